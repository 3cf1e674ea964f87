/*
 * Checks how the display elements follow the player's state, how hearts come to rest after their
 * animations, and how the score pop-up and the total score line behave. The fixture loads named
 * textures and one-frame animations, builds a player whose components do not run, and lets the
 * tests write weapon levels and charges directly. A frame then makes the element read those
 * values, and the tests look at the texture name, the animation name and the paused flag. The
 * element pointer refers to the object made last, and the small query helpers work on that one.
 */
#include <string>

#include "Components/Interface/HUD.h"
#include "Components/Interface/Heart.h"
#include "Components/Interface/ScoreDisappear.h"
#include "Components/Interface/TotalScore.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Graphics/QEZRenderable.h"
#include "InterfaceStage.h"
#include "Resources/ResourceManager.h"
#include "Scene/LevelSettings.h"
#include "Scene/QEZScene.h"

namespace {

using QEZ::GameObject;
using testing_support::GameplayStage;

class HudTest : public InterfaceStage {
protected:
    void SetUp() override {
        InterfaceStage::SetUp();
        for (const char* texture :
             {"A_Star_Win_00.png", "A_UltimateFeedbackRay_grey00.png", "H_Crayon_Idle_00.png", "H_Bubble_Idle_00.png",
              "H_Ray_Idle_00.png", "A_Heart_Win_12.png", "A_Heart_Win_00.png", "Data.png"})
            stage.AddTexture(texture);
        // One frame each; "Data.anim" shows "Data.png", the others the default texture.
        for (const char* anim : {"A_Star_Win.anim", "A_Star_Idle.anim", "A_Ray_Win.anim",
                                 "A_UltimateFeedbackRay_Shine.anim", "HeartWin.anim", "HeartLose.anim"})
            stage.AddFramedAnimation(anim, {kAnimLength});
        // The frame gets its own picture so that playing the animation keeps showing "Data.png"; a
        // test can then tell an untouched element from one that was given a new picture.
        stage.AddFramedAnimation("Data.anim", {kAnimLength})->Get()->frames[0].texture =
            QEZ::ResourceManager::Instance()->GetTexture("Data.png");
    }

    // The player with its three weapons (levels as given), the weapon switcher and the special
    // ability, none of them running.
    GameObject* Player(int basic = 0, int bubble = 0, int laser = 0, int uses = 0) {
        GameObject* player = stage.MakePlayer({}, GameplayStage::kWeapons | GameplayStage::kOnlyBodyStarts);
        weapons = player->GetComp<Weapon_Logic>();
        special = player->GetComp<Ultimate_Logic>();
        // On the first call playerObject is still null here, so SetLevels finds the new object in
        // the scene by the name "Player"; later calls in the same test use the stored pointer.
        SetLevels(basic, bubble, laser);
        special->uses = uses;
        playerObject = player;
        return player;
    }

    void SetLevels(int basic, int bubble, int laser) {
        playerObject = playerObject ? playerObject : stage.Scene().FindObject("Player");
        playerObject->GetComp<Basic_Weapon>()->level = basic;
        playerObject->GetComp<Bubble_Weapon>()->level = bubble;
        playerObject->GetComp<Laser_Weapon>()->level = laser;
    }

    // A display element showing "Data.png" and playing "Data.anim", as its level file gives it.
    HUD* Element(int kind, int star = 0) {
        GameObject* object = Sprite("Element", {0.0f, 0.0f});
        object->GetComp<QEZ::Renderable>()->texture = QEZ::ResourceManager::Instance()->GetTexture("Data.png");
        auto* anim = new QEZ::AnimComp();
        object->AttachComp(anim);
        anim->SetAnim(QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>("Data.anim"));
        auto* hud = new HUD();
        // Kind and star number are set before the component is attached and initialised, as they
        // would be when read from data.
        hud->HUDElement = kind;
        hud->Star = star;
        object->AttachComp(hud);
        object->Initialize();
        // AnimName, Paused and many checks read this pointer, so making a second element moves
        // them over to the new one.
        element = object;
        return hud;
    }

    std::string AnimName() const { return element->GetComp<QEZ::AnimComp>()->animation->GetName(); }
    bool Paused() const { return element->GetComp<QEZ::AnimComp>()->paused; }
    // Frames until the running animation has ended once (the one frame it lasts, and its end).
    void RunAnimationOut() { Frames(static_cast<int>(kAnimLength * 60.0f) + 3); }

    // RunAnimationOut turns this length into 0.1 * 60 = 6 frames and adds 3, so it runs 9 frames:
    // enough to pass the end and let the element react to it.
    static constexpr float kAnimLength = 0.1f;
    GameObject* playerObject = nullptr;
    GameObject* element = nullptr;
    Weapon_Logic* weapons = nullptr;
    Ultimate_Logic* special = nullptr;
};

// A star compares its number with the level of the current weapon. Star 2 stays unlit at level 1,
// plays the win animation once at level 2, then moves on to the idle animation by itself. Going
// back to level 1 has to pause it again, otherwise the idle animation would keep replacing the
// unlit picture.
TEST_F(HudTest, AStarIsUnlitBelowItsLevelLightsUpWhenReachedThenIdles) {
    Player(1);
    Element(HUD::kStar, 2);
    Frame();
    EXPECT_EQ(TextureName(element), "A_Star_Win_00.png");
    EXPECT_TRUE(Paused());
    SetLevels(2, 0, 0);
    Frame();
    EXPECT_EQ(AnimName(), "A_Star_Win.anim");
    EXPECT_FALSE(Paused());
    RunAnimationOut();
    EXPECT_EQ(AnimName(), "A_Star_Idle.anim");
    EXPECT_FALSE(Paused());
    // A hit that downgrades the weapon puts the star out again.
    SetLevels(1, 0, 0);
    Frame();
    EXPECT_EQ(TextureName(element), "A_Star_Win_00.png");
    EXPECT_TRUE(Paused());
}

// Lighting up needs a paused element, a level that is high enough and a star not yet lit for that
// weapon. What was lit is remembered per weapon: after the detour over the bubble weapon the star
// goes straight to the idle animation instead of repeating the win animation.
TEST_F(HudTest, BackToAWeaponWhoseStarWasLitTheStarIdlesWithoutLightingUpAgain) {
    Player(1, 0, 0);
    Element(HUD::kStar, 1);
    Frame();  // the level is reached, but the animation from the data still runs: no change
    EXPECT_EQ(AnimName(), "Data.anim");
    weapons->currentWeapon = kBubbleWeapon;
    Frame();  // the bubble's level 0 is below the star: unlit and paused
    weapons->currentWeapon = kBasicWeapon;
    Frame();  // paused and not lit for the basic weapon: it lights up
    EXPECT_EQ(AnimName(), "A_Star_Win.anim");
    RunAnimationOut();
    weapons->currentWeapon = kBubbleWeapon;
    // Level 0 is below star 1, so this frame pauses the star without forgetting that it was lit
    // for the basic weapon.
    Frame();
    EXPECT_TRUE(Paused());
    weapons->currentWeapon = kBasicWeapon;
    Frame();
    EXPECT_EQ(AnimName(), "A_Star_Idle.anim");
    EXPECT_FALSE(Paused());
}

TEST_F(HudTest, WeaponIconsShowTheCurrentNextAndPreviousWeaponAndKindTwoNeverChanges) {
    struct Case {
        int current;
        // The kind is used directly as the index, so slot 0 is only a filler that the loop from 1
        // to 4 never reads.
        const char* shown[5];  // by kind 0..4; kinds 0 and 2 are not icons
    };
    // The weapons form a ring of basic, bubble and laser. Kind 1 shows the current one, kind 3 the
    // next and kind 4 the previous, so with the laser the next wraps round to the crayon and the
    // previous is the bubble.
    const Case cases[] = {
        {kBasicWeapon, {nullptr, "H_Crayon_Idle_00.png", "Data.png", "H_Bubble_Idle_00.png", "H_Ray_Idle_00.png"}},
        {kBubbleWeapon, {nullptr, "H_Bubble_Idle_00.png", "Data.png", "H_Ray_Idle_00.png", "H_Crayon_Idle_00.png"}},
        {kLaserWeapon, {nullptr, "H_Ray_Idle_00.png", "Data.png", "H_Crayon_Idle_00.png", "H_Bubble_Idle_00.png"}},
    };
    Player();
    for (const Case& c : cases) {
        for (int kind = 1; kind <= 4; ++kind) {
            SCOPED_TRACE(::testing::Message() << "weapon " << c.current << ", kind " << kind);
            Element(kind);
            // The weapon changes only after the element was initialised, so the picture must come
            // from the update and not from the start.
            weapons->currentWeapon = c.current;
            Frame();
            EXPECT_EQ(TextureName(element), c.shown[kind]);
            if (kind == HUD::kStill) {
                EXPECT_EQ(AnimName(), "Data.anim");
            }
            // Destroying is deferred until the scene's own update, so Flush is needed before the
            // next round creates another object named "Element".
            stage.Scene().DestroyObject(element);
            Flush();
        }
    }
}

// A ray is lit when the charges reach its number: ray 2 is grey with 1 charge and lit with 2.
// Dropping to 0 also clears its lit state, which is why 3 charges play the win animation again and
// not the shining one.
TEST_F(HudTest, ARayShowsTheChargesAndTurnsGreyWhenTheyAreSpent) {
    Player(0, 0, 0, 1);
    Element(HUD::kRay, 2);
    Frame();
    EXPECT_EQ(TextureName(element), "A_UltimateFeedbackRay_grey00.png");
    EXPECT_TRUE(Paused());
    special->uses = 2;
    Frame();
    EXPECT_EQ(AnimName(), "A_Ray_Win.anim");
    RunAnimationOut();
    EXPECT_EQ(AnimName(), "A_UltimateFeedbackRay_Shine.anim");
    EXPECT_FALSE(Paused());
    special->uses = 0;  // game over
    Frame();
    EXPECT_EQ(TextureName(element), "A_UltimateFeedbackRay_grey00.png");
    EXPECT_TRUE(Paused());
    // A new charge lights it up again.
    special->uses = 3;
    Frame();
    EXPECT_EQ(AnimName(), "A_Ray_Win.anim");
    EXPECT_FALSE(Paused());
}

TEST_F(HudTest, WithoutAPlayerAnElementKeepsWhatItsDataGaveIt) {
    Element(HUD::kStar, 5);
    // The pointer stays null when no player exists at the start; the three frames that follow must
    // cope with that without changing the picture or raising a message.
    EXPECT_EQ(stage.Scene().FindObject("Element")->GetComp<HUD>()->player, nullptr);
    Frames(3);
    EXPECT_EQ(TextureName(element), "Data.png");
    EXPECT_EQ(AnimName(), "Data.anim");
    EXPECT_EQ(stage.recorder.Count(), 0u);
}

// A level lists its display before the player, so an element started first finds the player later.
TEST_F(HudTest, AnElementStartedBeforeThePlayerFollowsItOnceItIsThere) {
    HUD* hud = Element(HUD::kCurrentWeapon);
    // These frames run without a player, so the lookup at the start has already failed and the
    // element has to search again during an update.
    Frames(2);
    EXPECT_EQ(TextureName(element), "Data.png");
    Player();
    weapons->currentWeapon = kBubbleWeapon;
    Frame();
    EXPECT_EQ(hud->player, playerObject);
    EXPECT_EQ(TextureName(element), "H_Bubble_Idle_00.png");
}

// ---------------------------------------------------------------- hearts

class HeartTest : public HudTest {
protected:
    Heart* MakeHeart(const char* name = "Live4") {
        GameObject* object = Sprite(name, {0.0f, 0.0f});
        auto* anim = new QEZ::AnimComp();
        object->AttachComp(anim);
        anim->SetAnim(QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>("HeartWin.anim"));
        // Frame index and timer start at values other than zero on purpose, so that the heart's
        // own initialisation is what brings both back to 0.
        anim->frameIndex = 3;
        anim->timer = 0.05f;
        auto* heart = new Heart();
        object->AttachComp(heart);
        object->Initialize();
        element = object;
        return heart;
    }
    QEZ::AnimComp* Anim() const { return element->GetComp<QEZ::AnimComp>(); }
    // As the controller starts a heart's animation.
    void Start(Heart* heart, const char* anim, bool full) {
        Anim()->SetAnim(QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(anim));
        Anim()->paused = false;
        // This flag, not the name of the animation, tells the heart which picture to rest on when
        // the animation ends.
        heart->full = full;
    }
};

TEST_F(HeartTest, AHeartStartsFullAndPausedOnItsFirstFrame) {
    MakeHeart();
    EXPECT_EQ(TextureName(element), "A_Heart_Win_12.png");
    EXPECT_TRUE(Anim()->paused);
    EXPECT_EQ(Anim()->frameIndex, 0);
    EXPECT_FLOAT_EQ(Anim()->timer, 0.0f);
    // Twenty frames are well beyond the 9 that would run the animation out, so an unpaused heart
    // would have changed its picture by now.
    Frames(20);
    EXPECT_EQ(TextureName(element), "A_Heart_Win_12.png");
}

TEST_F(HeartTest, AfterItsAnimationAHeartRestsOnTheFullOrEmptyPicture) {
    struct Case {
        const char* anim;
        bool full;
        const char* rests;
    };
    const Case cases[] = {{"HeartLose.anim", false, "A_Heart_Win_00.png"}, {"HeartWin.anim", true, "A_Heart_Win_12.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anim);
        // Both rounds use the same heart name, so the first heart is removed before the second is
        // made.
        stage.Scene().Clear();
        Heart* heart = MakeHeart();
        Start(heart, c.anim, c.full);
        Frame();
        EXPECT_FALSE(Anim()->paused);  // the animation drives the picture meanwhile
        // The one frame of these animations has no picture of its own, so the default texture
        // proves that the animation is drawing and the heart does not interfere.
        EXPECT_EQ(TextureName(element), "Default.png");
        RunAnimationOut();
        EXPECT_EQ(TextureName(element), c.rests);
        EXPECT_TRUE(Anim()->paused);
        EXPECT_EQ(Anim()->frameIndex, 0);
        // The end flag has to be cleared once it is handled; left set, it would cut the next
        // animation short.
        EXPECT_FALSE(heart->animEnded);
    }
}

TEST_F(HeartTest, TheControllersLifeChangesEndOnTheRightPicture) {
    // The number in the name matches the 4 passed to FillHeart and EmptyHeart below.
    MakeHeart("Live4");
    auto* controller = stage.MakePlayer({}, GameplayStage::kController)->GetComp<Controller>();
    controller->Lives = 3;
    controller->FillHeart(4);
    RunAnimationOut();
    EXPECT_EQ(TextureName(element), "A_Heart_Win_12.png");
    controller->EmptyHeart(4);
    RunAnimationOut();
    EXPECT_EQ(TextureName(element), "A_Heart_Win_00.png");
}

// ---------------------------------------------------------------- score pop-up and total

TEST_F(HudTest, AScorePopUpFadesOutWhileGrowingForItsTimeThenGoes) {
    GameObject* popup = Sprite("Popup", {0.0f, 0.0f}, {40.0f, 20.0f});
    auto* fade = new ScoreDisappear();
    fade->TimeForBlend = 1.0f;
    fade->scaleAdd = QZVec2(1.0f, 1.0f);
    popup->AttachComp(fade);
    popup->Initialize();
    // Thirty frames fade the colour by 0.5, which is 1/60 a frame. Had the new length of 1/30 been
    // used, the pop-up would be fully faded by then.
    QEZ::FRC::Instance()->dt = 1.0 / 30.0;  // the step is fixed by the first frame's length
    const QEZ::Renderable* renderable = popup->GetComp<QEZ::Renderable>();
    Frames(30);
    EXPECT_NEAR(renderable->modulationColor[3], 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(renderable->modulationColor[0], 1.0f);
    // The growth is spread over the blend time: half of it adds half of scaleAdd, so the width
    // goes from 40 to 40.5.
    EXPECT_NEAR(testing_support::GameplayStage::Scale(popup).x, 40.5f, 1e-4f);
    Frames(29);
    // The pending deletions are carried out before looking, so finding the object after 59 frames
    // means that its removal was not even requested.
    Flush();
    ASSERT_TRUE(QEZ::Scene::HasObject(popup));
    // Two frames bring the total to 61, so the result does not hang on sixty rounded steps adding
    // up to exactly one second.
    Frames(2);
    Flush();
    EXPECT_FALSE(QEZ::Scene::HasObject(popup));
}

TEST_F(HudTest, APopUpWithoutBlendTimeGoesOnItsFirstUpdate) {
    GameObject* popup = Sprite("Popup", {0.0f, 0.0f});
    popup->AttachComp(new ScoreDisappear());
    popup->Initialize();
    Frame();
    Flush();
    EXPECT_FALSE(QEZ::Scene::HasObject(popup));
}

TEST_F(HudTest, TheTotalScoreLineShowsTheCarriedScoreAndCopiesArePlainText) {
    CarriedScore = 1234;
    GameObject* object = stage.Create("Total");
    auto* total = new QEZ::TotalScore();
    object->AttachComp(total);
    object->Initialize();
    EXPECT_EQ(total->text, "Total score : 1234");
    // The score is a global that outlives the test, so it goes back to zero for the tests after
    // this one.
    CarriedScore = 0;

    // White text except on level 1.
    GameObject* settingsObject = stage.Create("LevelSettings");
    auto* settings = new LevelSettings();
    settings->LevelNumber = 7;
    settingsObject->AttachComp(settings);
    Frame();
    EXPECT_FLOAT_EQ(total->color[0], 255.0f);
    settings->LevelNumber = 1;
    Frame();
    EXPECT_FLOAT_EQ(total->color[0], 0.0f);

    // The copy's type is plain TextComp, so a copy no longer carries the behaviour of the total
    // score line. It is attached to no object and must be deleted here.
    QEZ::IComp* copy = total->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), &QEZ::TextComp::TYPE);
    delete copy;
}

}  // namespace
