/*
 * Keeps one table of the game's components, each with the resource names its code looks up, and
 * serves two purposes from it. RegisterComponents and UnregisterComponents walk the table to add
 * the types to the factory or take them out, and AllUses walks it to list which type needs which
 * name. MakeRows builds the table and Rows keeps it for the rest of the run. Install passes the
 * two registration functions and the loader for .anim files to the engine's GameSeam, so it has to
 * run before the engine reads them from there.
 */
#include "Components/GameRegistry.h"

#include <iterator>

#include "Audio/SoundEmitter.h"
#include "Components/Enemies/BandWagon.h"
#include "Components/Enemies/BandWagonCannon.h"
#include "Components/Enemies/Basic_Attack.h"
#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Bosses/Darkness/Darkness_Hands.h"
#include "Components/Enemies/Bosses/Spider/WebSpider.h"
#include "Components/Enemies/Bosses/Spider/Web_Boss.h"
#include "Components/Enemies/BoxLifePowerUp.h"
#include "Components/Enemies/BoxManaPowerUp.h"
#include "Components/Enemies/BoxTroll.h"
#include "Components/Enemies/BoxUpgradePowerUp.h"
#include "Components/Enemies/CentralOrbit.h"
#include "Components/Enemies/CowardEnemy.h"
#include "Components/Enemies/Enemy.h"
#include "Components/Enemies/EnemyStats.h"
#include "Components/Enemies/Enemy_That_Spawns.h"
#include "Components/Enemies/Guardian.h"
#include "Components/Enemies/Level1/Owl.h"
#include "Components/Enemies/Level2/BlowFish.h"
#include "Components/Enemies/Mucus.h"
#include "Components/Enemies/Mushroom.h"
#include "Components/Enemies/Orbitals.h"
#include "Components/Enemies/PathEnemy.h"
#include "Components/Enemies/Scorpion.h"
#include "Components/Enemies/SimpleEnemy.h"
#include "Components/Enemies/SpiralMovement.h"
#include "Components/Enemies/SquirrelLogic.h"
#include "Components/Enemies/Stalactites.h"
#include "Components/Enemies/Troll.h"
#include "Components/Enemies/WaveBat.h"
#include "Components/Interface/CollectiblesLogic.h"
#include "Components/Interface/Credits.h"
#include "Components/Interface/Explosion.h"
#include "Components/Interface/HUD.h"
#include "Components/Interface/Heart.h"
#include "Components/Interface/MenuPointer.h"
#include "Components/Interface/NavigationButtons.h"
#include "Components/Interface/ScoreDisappear.h"
#include "Components/Interface/TotalScore.h"
#include "Components/Interface/Transition.h"
#include "Components/Interface/VolumeButtons.h"
#include "Components/Interface/WindowButtons.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/CurvePath.h"
#include "Components/Others/EnemySpawner.h"
#include "Components/Others/TextComp.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/BigBubbleLogic.h"
#include "Components/Player/BubbleLogic.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/BulletLogic.h"
#include "Components/Player/Controller.h"
#include "Components/Player/LaserLogic.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Components/Player/SmallBubbleLogic.h"
#include "Components/Player/Spore.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/WaveBullet.h"
#include "Components/Player/Weapon_Logic.h"
#include "Core/GameSeam.h"
#include "Core/QEZFactory.h"
#include "Graphics/ParticleEmitter.h"
#include "Logic/AutoDestroy.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "QEZFont/QEZFont.h"
#include "Resources/ResourceManager.h"
#include "Scene/LevelSettings.h"

using namespace QEZ;
using namespace DataNames;

namespace {

using NameUse = GameRegistry::NameUse;

// Wraps the factory call in a plain function without arguments, so that its address can be stored
// in a row and the table can treat all types alike. The factory is fetched when the function is
// called, so building the table registers nothing.
template <class T>
void RegisterType() {
    Factory::Instance()->Register<T>();
}

// The counterpart of RegisterType. Row stores the two side by side for the same T, so a type that
// is registered through the table can be taken out through it as well.
template <class T>
void UnregisterType() {
    Factory::Instance()->Unregister<T>();
}

// Builds the row of a component that the factory can make. The name comes from the type's own TYPE
// object, so it is not spelled a second time here and cannot drift from it. A component that looks
// nothing up leaves uses out and gets an empty list. The list is taken by value and moved into the
// row, which saves a second copy of the long ones.
template <class T>
GameRegistry::Row Row(std::vector<NameUse> uses = {}) {
    return {T::TYPE.Name(), &RegisterType<T>, &UnregisterType<T>, std::move(uses)};
}

// A base whose derived kinds share its look-ups; it is never made by name itself.
template <class T>
GameRegistry::Row Base(std::vector<NameUse> uses) {
    // The two null pointers mark the row as one to skip when registering, unregistering and
    // counting. Its names still reach AllUses, which does not look at the pointers; that is how
    // the names looked up by Enemy are listed once instead of in the row of each derived kind.
    return {T::TYPE.Name(), nullptr, nullptr, std::move(uses)};
}

// Lets a row combine a list written out in place with one that is computed, as the Controller row
// does with the player's animations. The first list is taken by value because it is extended and
// handed back; the second is only read.
std::vector<NameUse> Join(std::vector<NameUse> first, const std::vector<NameUse>& second) {
    // The order is kept: all of the first list, then all of the second. Names that occur in both
    // are not merged, so they appear twice.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Flattens the nested table of player animations, so that an animation added to kPlayerAnims is
// listed for the Controller without a change in this file.
std::vector<NameUse> PlayerAnimationUses() {
    std::vector<NameUse> uses;
    // Goes through poses, then the weapons of each pose, then the names of each weapon. Two poses
    // with three weapons of four names each would give 2 * 3 * 4 = 24 entries. An animation shared
    // by several weapons is entered once for each place it appears in. Only the name is filled in,
    // so these entries are not tied to a data field.
    for (const auto& pose : kPlayerAnims)
        for (const auto& weapon : pose)
            for (const char* anim : weapon) uses.push_back({anim});
    return uses;
}

// Not listed: FireBall.anim and P_TNT_Idle.anim, which the controller only compares with what
// the object that hit the player plays, and MainCamera, which only the editor's point picking
// looks up.
std::vector<GameRegistry::Row> MakeRows() {
    // A new component needs a row here, or RegisterComponents will not hand it to the factory.
    // Each use gives a name, then optionally a data field and the value, written as text, under
    // which the name is needed, and last the inMainScene flag. A name needed under several values
    // has one entry for each: kBoxDestroyAnimArch stands under PowerUpType 1, 2, 3 and 5. A name
    // without a field is not tied to any value. When a component's code starts or stops looking up
    // a name, its row has to follow, since nothing here derives the names from the code.
    return {
        Row<RigidBody>(),
        Row<Controller>(Join({{kToviGetHitSound},       {kScoreCatchArch},      {kPowerUpBubbleDestroyArch},
                              {kBubbleDestroyAnim},     {kFireExplosionArch},   {kFireExplosionAnim},
                              {kLifeUpSound},           {kPowerUpSound},        {kUltimateReadySound},
                              {kHeartWinAnim},          {kHeartLoseAnim},       {kScoreObject},
                              {kLive1Object},           {kLive2Object},         {kLive3Object},
                              {kLive4Object},           {kLive5Object},         {kDefaultdamageAnim},
                              {kCanonultimateAnim},     {kPCannonUltimateAnim}, {kPBubbleUltimateAnim},
                              {kPLaserUltimateIdleAnim}},
                             PlayerAnimationUses())),
        Row<BoxTroll>(),
        Row<AnimComp>(),
        Row<CurvePath>(),
        Row<BulletLogic>({{kBulletDestroyAnimArch}, {kBluecrayonexplosionAnim}, {kLaserShootSound}}),
        Row<ParticleEmitter>(),
        Row<Basic_Weapon>({{kBasicGunShotSound}}),
        Row<EnemySpawner>({{kLevelSettingsObject}}),
        Row<BossBehaviour>({{kHYellowBarIdle00Texture},
                            {kHYellowquareIdle00Texture},
                            {kHRedBarIdle00Texture},
                            {kHRedSquareIdle00Texture},
                            {kBossBarArch},
                            {kHGreenBarIdle00Texture},
                            {kHGreenSquareIdle00Texture},
                            {kFocusArch},
                            {kPVictoryAnim},
                            {kPVictory0009Texture},
                            {kHSmallDogFaceIdle00Texture, "BossType", "0"},
                            {kYouWinLevel, "BossType", "0"},
                            {kFireBallRainArch, "BossType", "0"},
                            {kSmallDogIdleAnim, "BossType", "0"},
                            {kSmalldogPrerunAnim, "BossType", "0"},
                            {kSmallDogRunAnim, "BossType", "0"},
                            {kSmallDogJumpAnim, "BossType", "0"},
                            {kLittleDogFalseDeadAnim, "BossType", "0"},
                            {kBSmalldogDead7Texture, "BossType", "0"},
                            {kBigDogObject, "BossType", "0"},
                            {kHBigDogFaceIdle00Texture, "BossType", "1"},
                            {kTransition12Level, "BossType", "1"},
                            {kBigDogIdleAnim, "BossType", "1"},
                            {kBigDogFleasAnim, "BossType", "1"},
                            {kFleaArch, "BossType", "1"},
                            {kBigDogFireBallAnim, "BossType", "1"},
                            {kFireBallArch, "BossType", "1"},
                            {kBigDogFireBallLineAnim, "BossType", "1"},
                            {kBigDogFalseDeadAnim, "BossType", "1"},
                            {kBBigdogDead6Texture, "BossType", "1"},
                            {kLittleDogObject, "BossType", "1"},
                            {kHSpiderBossIdle00Texture, "BossType", "2"},
                            {kYouWinFakeLevel, "BossType", "2"},
                            {kBossSpiderButtArch, "BossType", "2"},
                            {kBossSpiderHandsArch, "BossType", "2"},
                            {kBossSpiderKHandsArch, "BossType", "2"},
                            {kHandsAnim, "BossType", "2"},
                            {kKnittingHandsAnim, "BossType", "2"},
                            {kBossSpiderIdleAnim, "BossType", "2"},
                            {kSpiderAttackShootAnim, "BossType", "2"},
                            {kSpiderBallArch, "BossType", "2"},
                            {kWebBallArch, "BossType", "2"},
                            {kSpiderCallAttackAnim, "BossType", "2"},
                            {kWebBossHorizontalArch, "BossType", "2"},
                            {kWebBossVerticalArch, "BossType", "2"},
                            {kSTorsoDeadAnim, "BossType", "2"},
                            {kSArmsDeadAnim, "BossType", "2"},
                            {kSKnittingDeadAnim, "BossType", "2"},
                            {kBossIconTexture, "BossType", "3"},
                            {kYouWinLevel, "BossType", "3"},
                            {kBossDIdleAnim, "BossType", "3"},
                            {kBossDEnteringAnim, "BossType", "3"},
                            {kBossDLeavingAnim, "BossType", "3"},
                            {kRedLaserArch, "BossType", "3"},
                            {kBossLaserLeaveAnim, "BossType", "3"},
                            {kBlackShotArch, "BossType", "3"},
                            {kBossUpHandArch, "BossType", "3"},
                            {kBossDownHandArch, "BossType", "3"},
                            {kBossLeftHandArch, "BossType", "3"},
                            {kBossRightHandArch, "BossType", "3"},
                            {kPortalArch, "BossType", "3"},
                            {kBossHandLeaveAnim, "BossType", "3"},
                            {kLeftHandArch, "BossType", "3"},
                            {kRightHandArch, "BossType", "3"},
                            {kBossBigHandLeaveAnim, "BossType", "3"},
                            {kBossBigHandAtaqueTexture, "BossType", "3"},
                            {kBossBigHandChoqueTexture, "BossType", "3"},
                            {kBossDarknessHueArch, "BossType", "3"},
                            {kDoubleTeamBulletArch, "BossType", "3"},
                            {kBossDDedasfAnim, "BossType", "3"},
                            {kPlayerObject, "BossType", "3"},
                            {kSpawnerObject, "BossType", "3"}}),
        Row<Weapon_Logic>(),
        Row<LaserLogic>({{kLaserUltimateSentenceSound}, {kUltLaserSound}}),
        Row<Laser_Weapon>(),
        Row<BubbleLogic>({{kBubbleShotSound}, {kBubbleHittSound}, {kBubbleFireworksArch}}),
        Row<BigBubbleLogic>({{kBubbleUltimateSentenceSound}, {kUltBubblesSound}}),
        Row<SmallBubbleLogic>({{kBubbleFireworksSmallArch}}),
        Row<Bubble_Weapon>(),
        Row<Ultimate_Logic>({{kAUltimateFeedbackRayShine00Texture},
                             {kAUltimateFeedbackRayGrey00Texture},
                             {kCrayonUltimateSentenceSound},
                             {kUlt1Object},
                             {kUlt2Object},
                             {kUlt3Object},
                             {kPlayerObject}}),
        Row<EnemyStats>(),
        Row<LevelSettings>({{kTovisNivel1Sound, "LevelNumber", "1"},
                            {kTovisCuevaSound, "LevelNumber", "2"},
                            {kTovisBossSound, "LevelNumber", "3"},
                            {kTovisMenuSound, "LevelNumber", "20"},
                            {kSceneEditorLevel, "LevelNumber", "5"},
                            {kScreenTeamLevel, "LevelNumber", "100"},
                            {kTransitionSound, "LevelNumber", "101"},
                            {kScreenEngineLevel, "LevelNumber", "101"},
                            {kInitialComicLevel, "LevelNumber", "102"}}),
        Row<SquirrelLogic>(),
        Row<AutoDestroy>(),
        Row<SoundEmitter>(),
        Row<CollectiblesLogic>(),
        Row<CentralOrbit>(
            {{kEnemyOrbitalArch}, {kFeatherBulletArch}, {kCentralOrbitalIdleAnim}, {kCentralOrbitalAttackAnim}}),
        Row<Orbitals>(),
        Row<BlowFish>(),
        Row<Bullet::LinearBulletMovement>(),
        Row<PathEnemy>(),
        Row<SimpleEnemy>(),
        Row<Basic_Attack>(),
        Row<FontInfo>(),
        Row<TextComp>({{kTextShader}, {kLevelSettingsObject}}),
        Row<Menu::Continue>(),
        Row<Menu::Pointer>({{kPointerObject}}),
        Row<Menu::GoMenu>({{kStartSceneLevel}, {kPlayerObject, nullptr, nullptr, true}}),
        Row<Menu::Restart>({{kPlayerObject, nullptr, nullptr, true}}),
        Row<Menu::Start>({{kTransitionStart1Level}}),
        Row<Menu::Controls>({{kControlSceneLevel}}),
        Row<Menu::Exit>(),
        Row<Menu::Volume>(),
        Row<Menu::GoConfirm>(),
        Row<Menu::GoPause>({{kPauseLevel}}),
        Row<Menu::ChangeResolution>(),
        Row<SpiralMovement>(),
        Row<Enemy_That_Spawns>(),
        Row<CowardEnemy>(),
        Row<ColliderComp>(),
        Row<Guardian>({{kEnemySpiderWebArch}}),
        Row<WaveBat>(),
        Row<Bullet::WaveBullet>(),
        Row<Scorpion>(),
        Row<Mushroom>(),
        Row<Owl>({{kOwlAimAnim},
                  {kOwlRunAnim},
                  {kOwlIdleAnim},
                  {kOwlDissapearsAnim},
                  {kOwlAppearAnim},
                  {kOwlCastingAnim},
                  {kOwlScreamAnim},
                  {kFxOwlwave07Texture}}),
        Row<Bullet::Spore>(),
        Row<Stalactites>(),
        Row<BoxLifePowerUp>(),
        Row<BoxUpgradePowerUp>(),
        Row<BoxManaPowerUp>(),
        Row<Heart>({{kAHeartWin12Texture}, {kAHeartWin00Texture}}),
        Row<HUD>({{kHCrayonIdle00Texture},
                  {kHBubbleIdle00Texture},
                  {kHRayIdle00Texture},
                  {kAStarWin00Texture},
                  {kAUltimateFeedbackRayGrey00Texture},
                  {kAStarWinAnim},
                  {kAStarIdleAnim},
                  {kARayWinAnim},
                  {kAUltimateFeedbackRayShineAnim}}),
        Row<BandWagon>(),
        Row<BandWagon::Cannon>(),
        Row<Web_Boss>({{kBossMiniSpiderHorizontalArch}, {kBossMiniSpiderVerticalArch}}),
        Row<ScoreDisappear>(),
        Row<Credits>(
            {{kStartSceneLevel}, {kFmodLogoArch}, {kVornicEngineLogoArch}, {kYandleLogoArch}, {kHalvernLogoArch}}),
        Row<Explosion>({{kSpiderBallArch}}),
        Row<Troll>({{kETrollProjectileAnim}}),
        Row<TotalScore>(),
        Row<Mucus>(),
        Row<Menu::VolumeBarMaster>(),
        Row<WebSpider>(),
        Row<Transition>(),
        Row<Darkness_Hands>({{kBossHandIdleAnim},
                             {kBossHandClosingAnim},
                             {kBossHandClosedIdleAnim},
                             {kBossHandOpeningAnim},
                             {kBossLaserIdleAnim},
                             {kBossBigHandIdleAnim}}),
        Base<Enemy>({{kSmokeAnimationArch},
                     {kSmokeAnimAnim},
                     {kScoreObject},
                     {kPlayerObject},
                     {kPowerUpLifeArch, "PowerUpType", "1"},
                     {kBoxDestroyAnimArch, "PowerUpType", "1"},
                     {kFxBoxExplosionAnim, "PowerUpType", "1"},
                     {kPowerUpUpgradeArch, "PowerUpType", "2"},
                     {kBoxDestroyAnimArch, "PowerUpType", "2"},
                     {kFxBoxExplosionAnim, "PowerUpType", "2"},
                     {kPowerUpManaArch, "PowerUpType", "3"},
                     {kBoxDestroyAnimArch, "PowerUpType", "3"},
                     {kFxBoxExplosionAnim, "PowerUpType", "3"},
                     {kStarScoreArch, "PowerUpType", "4"},
                     {kEnemyTrollArch, "PowerUpType", "5"},
                     {kBoxDestroyAnimArch, "PowerUpType", "5"},
                     {kFxBoxExplosionAnim, "PowerUpType", "5"}}),
    };
}

// The game's own file kinds.
const std::vector<LoaderRow> kGameLoaders = {
    {".anim", &Animation::LoadFromFile, KindOf<Animation>()},
};

}  // namespace

// The table is built on the first call and the same one is returned from then on, so callers may
// hold on to references into it. Building it on demand, not as a global, also matters for the TYPE
// objects it reads: these are defined in other source files, and the order in which globals of
// different files are set up is not fixed. The first call should therefore come after static
// initialisation.
const std::vector<GameRegistry::Row>& GameRegistry::Rows() {
    // Inside the members of GameRegistry, Row means the nested struct; the function template of
    // the same name above is hidden here.
    static const std::vector<Row> rows = MakeRows();
    return rows;
}

// Gives the number of types that RegisterComponents adds, which is smaller than the number of rows
// as soon as there is a base row.
size_t GameRegistry::RegisteredCount() {
    size_t count = 0;
    // The comparison adds 1 when true and 0 when false. Three component rows and one base row give
    // 3.
    for (const Row& row : Rows()) count += row.registerType != nullptr;
    return count;
}

// Registers in table order. No record is kept of having run, so a second call passes every type to
// the factory again.
void GameRegistry::RegisterComponents() {
    // The test is needed for rows made by Base, whose pointer is null; calling it would crash.
    for (const Row& row : Rows())
        if (row.registerType) row.registerType();
}

// Goes through the same rows in the same order as the registration, not in reverse, so no type may
// depend on being taken out after another that is listed behind it.
void GameRegistry::UnregisterComponents() {
    for (const Row& row : Rows())
        if (row.unregisterType) row.unregisterType();
}

// Only stores pointers: no component is registered and no file is loaded until the engine calls
// through the seam.
void GameRegistry::Install() {
    // The reference is essential. With a plain GameSeam variable the assignments below would fill
    // a local copy, and the installed seam would stay as it was.
    GameSeam& seam = GameSeam::Installed();
    seam.registerComponents = &RegisterComponents;
    seam.unregisterComponents = &UnregisterComponents;
    // The seam keeps the address of the list, not its contents. That works because kGameLoaders is
    // a global that lives until the program ends; a local vector would leave the pointer dangling.
    seam.loaders = &kGameLoaders;
}

// Gives one flat list of the names from DataNames and the names from the rows. It is built once,
// on the first call, and later calls return the same vector.
const std::vector<DataNames::Use>& GameRegistry::AllUses() {
    // The lambda is called on the spot, so the list can be filled in a loop and still be const
    // afterwards.
    static const std::vector<DataNames::Use> uses = [] {
        // Starts from a vector of its own, so adding the rows' names does not change what
        // DataNames holds. Its entries come first, the component entries after them in table
        // order.
        std::vector<DataNames::Use> all = DataNames::Uses();
        // Each use becomes one entry that carries the name of its row's type: the Web_Boss row
        // gives two entries, a row without uses gives none. The loop must take the rows by
        // reference, because c_str() points into the string stored in the row; with a copy, that
        // pointer would be invalid after each pass. The rows themselves outlast this list, since
        // they are complete before it is and local statics are destroyed in reverse order.
        for (const Row& row : Rows())
            for (const NameUse& use : row.uses)
                all.push_back({row.typeName.c_str(), use.name, use.key, use.value, use.inMainScene});
        return all;
    }();
    return uses;
}
