/*
 * Gives data names as compile-time string constants, grouped by kind, then the tables built from
 * them and the record that ties a name to its user. A Use takes its name from these constants,
 * Uses returns the engine's records, and IsSystem decides how the user in a record is to be read:
 * as an engine system or as a component type. The constants are inline, so many source files can
 * include them and still share one definition. Order matters where a table is built from
 * constants, which have to be declared above it.
 */
#pragma once
// Every name the code looks up in data/ (levels, archetypes, animations, textures, sounds,
// shaders, models, fonts and scene objects), written once. The code uses these constants; the
// data checker reads every use to report a name that data/ lacks or that a level using it does
// not list.
#include <vector>

namespace DataNames {

// Levels
inline constexpr const char* kControlSceneLevel = "Control_Scene.lvl";
// The space belongs to the file name, so the string keeps it while the constant drops it.
inline constexpr const char* kGameOverLevel = "Game Over.lvl";
inline constexpr const char* kInitialComicLevel = "InitialComic.lvl";
// The engine's list has this and kGameOverLevel under QEZ::FRC. That user is a system, so the two
// names count as used by every level, not just by those with a certain component.
inline constexpr const char* kPauseLevel = "Pause.lvl";
inline constexpr const char* kSceneEditorLevel = "Scene_Editor.lvl";
inline constexpr const char* kScreenEngineLevel = "ScreenEngine.lvl";
// Of the three Screen levels this one has a row in the engine's list, under QEZ::QEZEngine.
inline constexpr const char* kScreenHalvernLevel = "ScreenHalvern.lvl";
inline constexpr const char* kScreenTeamLevel = "ScreenTeam.lvl";
inline constexpr const char* kStartSceneLevel = "Start_Scene.lvl";
// Dropping the underscore turns 1_2 into 12, which reads as one and two, not twelve.
inline constexpr const char* kTransition12Level = "Transition1_2.lvl";
inline constexpr const char* kTransitionStart1Level = "TransitionStart_1.lvl";
// Differs from kYouWinLevel by one word. Both are plain const char*, so swapping them compiles and
// simply loads the other level's name.
inline constexpr const char* kYouWinFakeLevel = "You Win Fake.lvl";
inline constexpr const char* kYouWinLevel = "You Win.lvl";

// Archetypes
inline constexpr const char* kBlackShotArch = "BlackShot.arch";
inline constexpr const char* kBossBarArch = "BossBar.arch";
// Underscores differ from file to file: Boss_Darkness_Hue has them, BossBar has none. The
// constants drop them all, so a string cannot be worked out from its constant and has to be copied
// from the file name.
inline constexpr const char* kBossDarknessHueArch = "Boss_Darkness_Hue.arch";
inline constexpr const char* kBossDownHandArch = "Boss_DownHand.arch";
inline constexpr const char* kBossLeftHandArch = "Boss_LeftHand.arch";
inline constexpr const char* kBossMiniSpiderHorizontalArch = "Boss_MiniSpider_Horizontal.arch";
inline constexpr const char* kBossMiniSpiderVerticalArch = "Boss_MiniSpider_Vertical.arch";
inline constexpr const char* kBossRightHandArch = "Boss_RightHand.arch";
inline constexpr const char* kBossSpiderButtArch = "BossSpider_Butt.arch";
inline constexpr const char* kBossSpiderHandsArch = "BossSpider_Hands.arch";
// One letter separates this from kBossSpiderHandsArch. Both are valid constants, so a slip here
// goes unnoticed by the compiler.
inline constexpr const char* kBossSpiderKHandsArch = "BossSpider_KHands.arch";
inline constexpr const char* kBossUpHandArch = "Boss_UpHand.arch";
inline constexpr const char* kBoxDestroyAnimArch = "BoxDestroyAnim.arch";
inline constexpr const char* kBubbleFireworksArch = "Bubble_Fireworks.arch";
inline constexpr const char* kBubbleFireworksSmallArch = "Bubble_Fireworks_Small.arch";
inline constexpr const char* kBulletDestroyAnimArch = "BulletDestroyAnim.arch";
// Shares its base name with kDefaultTexture. Both are listed under QEZ::ResourceManager, a system,
// so they are needed whatever components a level holds.
inline constexpr const char* kDefaultArch = "Default.arch";
inline constexpr const char* kDoubleTeamBulletArch = "Double_Team_Bullet.arch";
inline constexpr const char* kEnemyOrbitalArch = "Enemy_Orbital.arch";
inline constexpr const char* kEnemySpiderWebArch = "Enemy_Spider_Web.arch";
inline constexpr const char* kEnemyTrollArch = "Enemy_Troll.arch";
inline constexpr const char* kFeatherBulletArch = "FeatherBullet.arch";
// The suffix states the kind and keeps equal base names apart: FireBall.arch is kFireBallArch and
// FireBall.anim is kFireBallAnim. The type is the same for both, so the suffix is the only guard
// against passing an animation where an archetype is wanted.
inline constexpr const char* kFireBallArch = "FireBall.arch";
inline constexpr const char* kFireBallRainArch = "FireBall_Rain.arch";
inline constexpr const char* kFireExplosionArch = "Fire_Explosion.arch";
inline constexpr const char* kFleaArch = "Flea.arch";
inline constexpr const char* kFmodLogoArch = "FmodLogo.arch";
inline constexpr const char* kFocusArch = "Focus.arch";
inline constexpr const char* kHalvernLogoArch = "HalvernLogo.arch";
// A different file from kBossLeftHandArch, whose string starts with Boss_. The same holds for
// kRightHandArch and kBossRightHandArch.
inline constexpr const char* kLeftHandArch = "LeftHand.arch";
inline constexpr const char* kPortalArch = "Portal.arch";
inline constexpr const char* kPowerUpBubbleDestroyArch = "PowerUpBubbleDestroy.arch";
inline constexpr const char* kPowerUpLifeArch = "PowerUpLife.arch";
inline constexpr const char* kPowerUpManaArch = "PowerUpMana.arch";
inline constexpr const char* kPowerUpUpgradeArch = "PowerUpUpgrade.arch";
inline constexpr const char* kRedLaserArch = "Red_Laser.arch";
inline constexpr const char* kRightHandArch = "RightHand.arch";
inline constexpr const char* kScoreCatchArch = "ScoreCatch.arch";
// An archetype in spite of the word Animation in its name; the .anim file is kSmokeAnimAnim.
inline constexpr const char* kSmokeAnimationArch = "SmokeAnimation.arch";
inline constexpr const char* kSpiderBallArch = "SpiderBall.arch";
inline constexpr const char* kStarScoreArch = "StarScore.arch";
inline constexpr const char* kVornicEngineLogoArch = "VornicEngineLogo.arch";
inline constexpr const char* kWebBallArch = "Web_Ball.arch";
inline constexpr const char* kWebBossHorizontalArch = "Web_Boss_Horizontal.arch";
inline constexpr const char* kWebBossVerticalArch = "Web_Boss_Vertical.arch";
inline constexpr const char* kYandleLogoArch = "YandleLogo.arch";

// Animations
inline constexpr const char* kARayWinAnim = "A_Ray_Win.anim";
inline constexpr const char* kAStarIdleAnim = "A_Star_Idle.anim";
inline constexpr const char* kAStarWinAnim = "A_Star_Win.anim";
inline constexpr const char* kAUltimateFeedbackRayShineAnim = "A_UltimateFeedbackRay_Shine.anim";
inline constexpr const char* kBigDogFalseDeadAnim = "BigDog_FalseDead.anim";
inline constexpr const char* kBigDogFireBallAnim = "BigDogFireBall.anim";
inline constexpr const char* kBigDogFireBallLineAnim = "BigDogFireBallLine.anim";
inline constexpr const char* kBigDogFleasAnim = "BigDogFleas.anim";
inline constexpr const char* kBigDogIdleAnim = "BigDogIdle.anim";
// Capitals in a constant come from the capitals and underscores of the file name. This one has
// neither, so only its first letter is raised.
inline constexpr const char* kBluecrayonexplosionAnim = "bluecrayonexplosion.anim";
inline constexpr const char* kBossBigHandIdleAnim = "Boss_Big_Hand_Idle.anim";
inline constexpr const char* kBossBigHandLeaveAnim = "Boss_Big_Hand_Leave.anim";
inline constexpr const char* kBossDDedasfAnim = "Boss_D_DEDASF.anim";
inline constexpr const char* kBossDEnteringAnim = "Boss_D_Entering.anim";
inline constexpr const char* kBossDIdleAnim = "Boss_D_Idle.anim";
inline constexpr const char* kBossDLeavingAnim = "Boss_D_Leaving.anim";
inline constexpr const char* kBossHandClosedIdleAnim = "Boss_Hand_Closed_Idle.anim";
inline constexpr const char* kBossHandClosingAnim = "Boss_Hand_Closing.anim";
inline constexpr const char* kBossHandIdleAnim = "Boss_Hand_Idle.anim";
inline constexpr const char* kBossHandLeaveAnim = "Boss_Hand_Leave.anim";
inline constexpr const char* kBossHandOpeningAnim = "Boss_Hand_Opening.anim";
inline constexpr const char* kBossLaserIdleAnim = "Boss_Laser_Idle.anim";
inline constexpr const char* kBossLaserLeaveAnim = "Boss_Laser_Leave.anim";
inline constexpr const char* kBossSpiderIdleAnim = "BossSpider_Idle.anim";
inline constexpr const char* kBubbleDestroyAnim = "BubbleDestroy.anim";
inline constexpr const char* kCanonultimateAnim = "canonultimate.anim";
inline constexpr const char* kCentralOrbitalAttackAnim = "CentralOrbitalAttack.anim";
inline constexpr const char* kCentralOrbitalIdleAnim = "CentralOrbitalIdle.anim";
inline constexpr const char* kDefaultdamageAnim = "defaultdamage.anim";
inline constexpr const char* kETrollProjectileAnim = "E_Troll_Projectile.anim";
inline constexpr const char* kFireBallAnim = "FireBall.anim";
inline constexpr const char* kFireExplosionAnim = "Fire_Explosion.anim";
// The constant writes Fx, but the string keeps FX. On a case-sensitive file system a changed
// letter case would name a different file.
inline constexpr const char* kFxBoxExplosionAnim = "FX_Box_Explosion.anim";
inline constexpr const char* kHandsAnim = "Hands.anim";
inline constexpr const char* kHeartLoseAnim = "HeartLose.anim";
inline constexpr const char* kHeartWinAnim = "HeartWin.anim";
inline constexpr const char* kKnittingHandsAnim = "Knitting_Hands.anim";
inline constexpr const char* kLittleDogFalseDeadAnim = "LittleDog_FalseDead.anim";
inline constexpr const char* kOwlAimAnim = "Owl_aim.anim";
inline constexpr const char* kOwlAppearAnim = "Owl_appear.anim";
inline constexpr const char* kOwlCastingAnim = "Owl_casting.anim";
// The string is what gets looked up, so its spelling can change only together with the file's. The
// constant itself can be renamed freely as long as the code follows.
inline constexpr const char* kOwlDissapearsAnim = "Owl_dissapears.anim";
inline constexpr const char* kOwlIdleAnim = "Owl_Idle.anim";
inline constexpr const char* kOwlRunAnim = "Owl_run.anim";
inline constexpr const char* kOwlScreamAnim = "Owl_scream.anim";
// The five P_ animations in this group stand outside kPlayerAnims. That table is indexed by pose,
// weapon and upgrade level, and none of these names appears in its cells.
inline constexpr const char* kPBubbleUltimateAnim = "P_bubble_ultimate.anim";
inline constexpr const char* kPCannonUltimateAnim = "P_cannon_ultimate.anim";
inline constexpr const char* kPLaserUltimateIdleAnim = "P_laser_ultimate_idle.anim";
inline constexpr const char* kPTntIdleAnim = "P_TNT_Idle.anim";
inline constexpr const char* kPVictoryAnim = "P_victory.anim";
inline constexpr const char* kSArmsDeadAnim = "S_Arms_Dead.anim";
inline constexpr const char* kSKnittingDeadAnim = "S_Knitting_Dead.anim";
inline constexpr const char* kSmallDogIdleAnim = "SmallDog_Idle.anim";
inline constexpr const char* kSmallDogJumpAnim = "SmallDog_Jump.anim";
// The prefix is Smalldog here but SmallDog in the three neighbouring names, and LittleDog in
// kLittleDogFalseDeadAnim. Each constant follows its own file, so a shared prefix cannot be
// assumed when building a name.
inline constexpr const char* kSmalldogPrerunAnim = "Smalldog_prerun.anim";
inline constexpr const char* kSmallDogRunAnim = "SmallDog_run.anim";
// Anim stands twice because the base name already ends in it and the kind suffix is added
// regardless.
inline constexpr const char* kSmokeAnimAnim = "SmokeAnim.anim";
inline constexpr const char* kSpiderAttackShootAnim = "Spider_Attack_Shoot.anim";
inline constexpr const char* kSpiderCallAttackAnim = "Spider_Call_Attack.anim";
inline constexpr const char* kSTorsoDeadAnim = "S_Torso_Dead.anim";

// Textures
inline constexpr const char* kAHeartWin00Texture = "A_Heart_Win_00.png";
// The number is part of the file name, so 00 and 12 need a constant each. Its width varies between
// files: two digits here, one in B_BIGDOG_DEAD_6.png and four in P_victory_0009.png.
inline constexpr const char* kAHeartWin12Texture = "A_Heart_Win_12.png";
inline constexpr const char* kAStarWin00Texture = "A_Star_Win_00.png";
// Not a variant in letter case alone: grey and Shine are separate pictures' names, and this string
// has grey in lower case.
inline constexpr const char* kAUltimateFeedbackRayGrey00Texture = "A_UltimateFeedbackRay_grey00.png";
inline constexpr const char* kAUltimateFeedbackRayShine00Texture = "A_UltimateFeedbackRay_Shine_00.png";
inline constexpr const char* kBBigdogDead6Texture = "B_BIGDOG_DEAD_6.png";
inline constexpr const char* kBossBigHandAtaqueTexture = "boss_big_hand_ataque.png";
inline constexpr const char* kBossBigHandChoqueTexture = "boss_big_hand_choque.png";
inline constexpr const char* kBossIconTexture = "boss_icon.png";
inline constexpr const char* kBSmalldogDead7Texture = "B_SMALLDOG_DEAD_7.png";
inline constexpr const char* kDefaultTexture = "Default.png";
inline constexpr const char* kFxOwlwave07Texture = "FX_OWLWAVE_07.png";
inline constexpr const char* kHBigDogFaceIdle00Texture = "H_BigDogFace_Idle_00.png";
inline constexpr const char* kHBubbleIdle00Texture = "H_Bubble_Idle_00.png";
inline constexpr const char* kHCrayonIdle00Texture = "H_Crayon_Idle_00.png";
inline constexpr const char* kHGreenBarIdle00Texture = "H_GreenBar_Idle_00.png";
inline constexpr const char* kHGreenSquareIdle00Texture = "H_GreenSquare_Idle_00.png";
inline constexpr const char* kHRayIdle00Texture = "H_Ray_Idle_00.png";
inline constexpr const char* kHRedBarIdle00Texture = "H_RedBar_Idle_00.png";
inline constexpr const char* kHRedSquareIdle00Texture = "H_RedSquare_Idle_00.png";
inline constexpr const char* kHSmallDogFaceIdle00Texture = "H_SmallDogFace_Idle_00.png";
inline constexpr const char* kHSpiderBossIdle00Texture = "H_SpiderBoss_Idle_00.png";
inline constexpr const char* kHYellowBarIdle00Texture = "H_YellowBar_Idle_00.png";
inline constexpr const char* kHYellowquareIdle00Texture = "H_Yellowquare_Idle_00.png";
// Listed under QEZ::ResourceManager like kDefaultTexture, so it counts for every level.
inline constexpr const char* kPressSpaceToSkipTexture = "press_space_to_skip.png";
inline constexpr const char* kPVictory0009Texture = "P_victory_0009.png";

// Sounds
inline constexpr const char* kBasicGunShotSound = "BasicGunShot.wav";
// The extension belongs to the looked-up name, and .wav and .mp3 are mixed in this group.
// Converting a sound to the other format therefore means changing its string too.
inline constexpr const char* kBubbleHittSound = "BubbleHitt.mp3";
inline constexpr const char* kBubbleShotSound = "BubbleShot.mp3";
inline constexpr const char* kBubbleUltimateSentenceSound = "BubbleUltimateSentence.wav";
inline constexpr const char* kCrayonUltimateSentenceSound = "CrayonUltimateSentence.wav";
inline constexpr const char* kLaserShootSound = "LaserShoot.wav";
inline constexpr const char* kLaserUltimateSentenceSound = "LaserUltimateSentence.wav";
inline constexpr const char* kLifeUpSound = "LifeUp.wav";
inline constexpr const char* kPowerUpSound = "PowerUp.wav";
inline constexpr const char* kToviGetHitSound = "ToviGetHit.wav";
// The four TOVIS names are in capitals and contain spaces; TOVIS NIVEL 1.wav has two of them.
inline constexpr const char* kTovisBossSound = "TOVIS BOSS.wav";
inline constexpr const char* kTovisCuevaSound = "TOVIS CUEVA.wav";
inline constexpr const char* kTovisMenuSound = "TOVIS MENU.wav";
inline constexpr const char* kTovisNivel1Sound = "TOVIS NIVEL 1.wav";
inline constexpr const char* kTransitionSound = "Transition.wav";
inline constexpr const char* kUltBubblesSound = "UltBubbles.mp3";
inline constexpr const char* kUltimateReadySound = "UltimateReady.wav";
inline constexpr const char* kUltLaserSound = "UltLaser.mp3";

// Shaders, models and fonts
inline constexpr const char* kBatchPlainShader = "BatchPlain.shader";
inline constexpr const char* kBatchShader = "Batch.shader";
// A .frag name is looked up on its own, apart from the .shader with the same base name.
// QEZ::Graphics has a row for Line.frag and another for Line.shader, so having one of the files
// does not cover the other.
inline constexpr const char* kLineFrag = "Line.frag";
inline constexpr const char* kLineShader = "Line.shader";
inline constexpr const char* kPacificoFont = "Pacifico.ttf";
// Its row belongs to QEZ::Renderable, which is not a system, so the name counts where that
// component or a type derived from it is present.
inline constexpr const char* kQuadModel = "Quad.model";
inline constexpr const char* kTextShader = "Text.shader";
inline constexpr const char* kTextureMapFrag = "TextureMap.frag";
// Has two rows in the engine's list: one for the QEZ::Graphics system and one for the
// QEZ::Renderable component. Removing one look-up from the code leaves the other still in need of
// the file.
inline constexpr const char* kTextureMapShader = "TextureMap.shader";
inline constexpr const char* kVertexColorFrag = "VertexColor.frag";
inline constexpr const char* kVertexColorShader = "VertexColor.shader";
inline constexpr const char* kVertexTransformVert = "VertexTransform.vert";

// Scene objects
inline constexpr const char* kBigDogObject = "BigDog";
// Object names have no extension, since they name something inside a scene rather than a file. Two
// systems look this one up, QEZ::ResourceManager and QEZ::SceneManager, with a row each.
inline constexpr const char* kLevelSettingsObject = "LevelSettings";
inline constexpr const char* kLittleDogObject = "LittleDog";
// Live1 to Live5 count from one and have no underscore, unlike Ult_1 to Ult_3 below. A zero-based
// index has to be raised by one to match: index 0 is Live1.
inline constexpr const char* kLive1Object = "Live1";
inline constexpr const char* kLive2Object = "Live2";
inline constexpr const char* kLive3Object = "Live3";
inline constexpr const char* kLive4Object = "Live4";
inline constexpr const char* kLive5Object = "Live5";
inline constexpr const char* kMainCameraObject = "MainCamera";
inline constexpr const char* kPlayerObject = "Player";
inline constexpr const char* kPointerObject = "Pointer";
inline constexpr const char* kScoreObject = "Score";
inline constexpr const char* kSpawnerObject = "Spawner";
inline constexpr const char* kUlt1Object = "Ult_1";
inline constexpr const char* kUlt2Object = "Ult_2";
inline constexpr const char* kUlt3Object = "Ult_3";
// Looked up by QEZ::AudioManager, a system, so the object is expected in every level.
inline constexpr const char* kVolumeObject = "Volume";

// Settings and object templates the code reads by path.
inline constexpr const char* kDefaultResourcesFile = "./data/Levels/Resources/DefaultResources.reslist";
// Paths in this group carry their directory and are relative, so they depend on the process's
// working directory being the one that holds data/. The names in the groups above are bare.
inline constexpr const char* kBackgroundInfoFile = "./data/Images/Background/Background.info";
inline constexpr const char* kSpriteTemplateFile = "./data/Objects/Sprite.xml";
inline constexpr const char* kSpecialAbilityFile = "./data/Objects/Special_Ability.info";
inline constexpr const char* kWeaponsFile = "./data/Objects/Weapons.info";
inline constexpr const char* kBasicWeaponFile = "./data/Objects/Basic_Weapon/Basic_Weapon.info";
inline constexpr const char* kLaserWeaponFile = "./data/Objects/Laser_Weapon/Laser_Weapon.info";
// The file is Bubble.info, without the folder's _Weapon ending, whereas the basic and laser files
// repeat their folder's name.
inline constexpr const char* kBubbleWeaponFile = "./data/Objects/Bubble_Weapon/Bubble.info";
// The index is one less than the number in the name, and the first file has no number: [0] is
// Enemy_Spawner.info, [1] is Enemy_Spawner_2.info and [2] is Enemy_Spawner_3.info.
inline constexpr const char* kEnemySpawnerFiles[3] = {"./data/Objects/Enemy_Spawner.info",
                                                      "./data/Objects/Enemy_Spawner_2.info",
                                                      "./data/Objects/Enemy_Spawner_3.info"};
// Gathers the paths above so that they can be walked in one loop. Nothing ties it to them
// automatically: a path constant added above is absent until it is entered here, and a fourth
// spawner file would need its own element as well as a larger array bound. The length is deduced
// from the entries, at present eleven.
inline constexpr const char* kReadFiles[] = {
    kDefaultResourcesFile, kBackgroundInfoFile, kSpriteTemplateFile, kSpecialAbilityFile, kWeaponsFile,
    kBasicWeaponFile,      kLaserWeaponFile,    kBubbleWeaponFile,   kEnemySpawnerFiles[0], kEnemySpawnerFiles[1],
    kEnemySpawnerFiles[2],
};

// The player's animations by [pose][weapon][upgrade level]: poses idle, attack, back, up and down;
// weapons basic shot, bubbles and laser. The laser has no down pose and looks up instead.
inline constexpr const char* kPlayerAnims[5][3][4] = {
    {{"P_cannon1_idle.anim", "P_cannon2_idle.anim", "P_cannon3_idle.anim", "P_cannon4_idle.anim"},
     {"P_bubble1_idle.anim", "P_bubble2_idle.anim", "P_bubble3_idle.anim", "P_bubble4_idle.anim"},
     {"P_laser1_idle.anim", "P_laser2_idle.anim", "P_laser3_idle.anim", "P_laser4_idle.anim"}},
    {{"P_cannon1_attack.anim", "P_cannon2_attack.anim", "P_cannon3_attack.anim", "P_cannon4_attack.anim"},
     {"P_bubble1_attack.anim", "P_bubble2_attack.anim", "P_bubble3_attack.anim", "P_bubble4_attack.anim"},
     {"P_laser1_attack.anim", "P_laser2_attack.anim", "P_laser3_attack.anim", "P_laser4_attack.anim"}},
    {{"P_cannon1_back.anim", "P_cannon2_back.anim", "P_cannon3_back.anim", "P_cannon4_back.anim"},
     {"P_bubble1_back.anim", "P_bubble2_back.anim", "P_bubble3_back.anim", "P_bubble4_back.anim"},
     {"P_laser1_back.anim", "P_laser2_back.anim", "P_laser3_back.anim", "P_laser4_back.anim"}},
    {{"P_cannon1_up.anim", "P_cannon2_up.anim", "P_cannon3_up.anim", "P_cannon4_up.anim"},
     {"P_bubble1_up.anim", "P_bubble2_up.anim", "P_bubble3_up.anim", "P_bubble4_up.anim"},
     {"P_laser1_up.anim", "P_laser2_up.anim", "P_laser3_up.anim", "P_laser4_up.anim"}},
    {{"P_cannon1_down.anim", "P_cannon2_down.anim", "P_cannon3_down.anim", "P_cannon4_down.anim"},
     {"P_bubble1_down.anim", "P_bubble2_down.anim", "P_bubble3_down.anim", "P_bubble4_down.anim"},
     {"P_laser1_up.anim", "P_laser2_up.anim", "P_laser3_up.anim", "P_laser4_up.anim"}},
};

// One look-up: the component type that makes it (its derived types count too), only while the
// component's field `key` holds `value` when a key is given; or an engine system, whose names
// every level uses.
struct Use {
    // Full name with its namespace, as in "QEZ::Graphics"; IsSystem matches it whole and by letter
    // case. The record keeps bare pointers and copies no text, so the strings must live as long as
    // the record does. String literals do, as they last for the whole run.
    const char* user;
    // A record holds one name, so a user with several look-ups has several records, and a name
    // with several users is repeated for each of them.
    const char* name;
    // Null makes the look-up unconditional. The members from here on have defaults, which lets a
    // row give just user and name. Rows are filled by position, so a member inserted before this
    // one would shift the values of existing rows.
    const char* key = nullptr;
    // Has a meaning only together with key. It is held as text whatever the type of the field, so
    // a number is written as a string.
    const char* value = nullptr;
    // An object looked up in the game's main scene from a menu of another scene (the pause).
    bool inMainScene = false;
};

// The engine's look-ups of the names above (the game's registry adds its components').
const std::vector<Use>& Uses();

// The user is an engine system rather than a component type.
bool IsSystem(const char* user);

}  // namespace DataNames
