/*
 * Exercises the player's controller from the outside: tests hold or press keys, set pad input or
 * report contacts, step frames, and then read position, lives, hearts, score and the state
 * machine. A state request made in one frame is carried out in the next, so many tests look at the
 * requested state first and the current one a frame later. PlayerStage supplies the scene, player,
 * weapons and hearts, and the fixtures here add the animations and a reset between table cases.
 * The carried score, the restart flag and the frame clock's flags live outside the controller, and
 * several tests set them directly.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <string>
#include <typeinfo>

#include "Components/Interface/CollectiblesLogic.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/TextComp.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Physics/RigidBody.h"
#include "PlayerStage.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/XMLSerializer.h"

namespace {

// Counts the game-wide events the controller sends.
struct EventProbe : QEZ::Listener {
    // An event needs two registrations: the first binds the member function that takes it, the
    // second asks the global dispatcher to deliver that type to this object. The dispatcher's key
    // is the typeid name, so it must be built from the same type the handler takes.
    EventProbe() {
        Subscribe(this, &EventProbe::OnUpgrade);
        Subscribe(this, &EventProbe::OnPicked);
        EventDispatcher::Instance()->Subscribe(this, typeid(OnPowerUpUpgrade).name());
        EventDispatcher::Instance()->Subscribe(this, typeid(OnPowerUpPicked).name());
    }
    void OnUpgrade(const OnPowerUpUpgrade&) { ++upgrades; }
    void OnPicked(const OnPowerUpPicked&) { ++picks; }
    int upgrades = 0;
    int picks = 0;
};

// Registers the animations but leaves MakePlayer to the tests, so a test can prepare outside
// state, such as the carried score, before the controller starts.
class ControllerTest : public PlayerStage {
protected:
    void SetUp() override {
        PlayerStage::SetUp();
        AddPlayerAnimations();
        for (const char* name : {"HeartWin.anim", "HeartLose.anim", "FireBall.anim", "P_TNT_Idle.anim", "Other.anim"})
            stage.AddFramedAnimation(name, {1.0f});
        // Given a length of its own so a test can recognise it later as the lifetime of an
        // explosion.
        stage.AddFramedAnimation("Fire_Explosion.anim", {kExplosionLength});
    }

    // Puts the player back to an idle, unhurt start between the cases of a table.
    void Restart(int lives = 3) {
        // Keys held by the previous case would go on moving the player. Score, weapon levels,
        // gravity and the squeeze timer are not reset here; a case that depends on one of them
        // must set it.
        ReleaseAll();
        controller->Lives = lives;
        // While this is set the next hit is ignored, so a table of hits would fail from its second
        // row on.
        controller->invulnerable = false;
        controller->invulTimer = 0.0f;
        controller->blinking = false;
        controller->shield = false;
        controller->stateMachine.SetInitialState("Idle_Tovi");
        PlacePlayer({0.0f, 0.0f});
        // Hearts are numbered from 1, matching the life they stand for. Clearing the animation
        // lets a test tell an untouched heart, whose name reads as empty, from one that was just
        // animated.
        for (int life = 1; life <= 5; ++life) {
            hearts[life]->GetComp<QEZ::AnimComp>()->animation = nullptr;
            hearts[life]->GetComp<QEZ::AnimComp>()->paused = true;
        }
    }

    static constexpr float kExplosionLength = 0.45f;
};

TEST_F(ControllerTest, InitializeBindsHandlersShowsTheCarriedScoreAndEntersIdle) {
    // Set before MakePlayer because the controller takes its starting score from here when it
    // initializes.
    CarriedScore = 420;
    MakePlayer();
    EXPECT_FLOAT_EQ(body->inverseMass, 50000.0f);
    // The body binds its own collision handlers first.
    EXPECT_EQ(player->BindingCount(typeid(QEZ::OnCollisionStarted).name()), 2u);
    EXPECT_EQ(player->BindingCount(typeid(QEZ::OnCollisionPersisted).name()), 2u);
    EXPECT_EQ(player->BindingCount(typeid(QEZ::OnAnimEnded).name()), 1u);
    EXPECT_EQ(controller->score, 420u);
    // The shown score starts level with the real one, so a carried score appears at once instead
    // of being counted up.
    EXPECT_EQ(controller->shownScore, 420u);
    EXPECT_EQ(stage.Scene().FindObject("Score")->GetComp<QEZ::TextComp>()->text, "Score : 420");

    // The player's states, in the order the machine must hold them.
    const std::vector<std::string> states = {"Idle_Tovi",      "Shoot_Tovi",   "Move_Left_Tovi",
                                             "Move_Right_Tovi", "Move_Up_Tovi", "Move_Down_Tovi",
                                             "Damage_Tovi",     "Ult_Tovi",     "Idle_Boss_Level_Tovi"};
    const auto names = [this] {
        std::vector<std::string> held;
        // The leading :: is needed: inside the fixture the plain name State finds the helper
        // method that returns the current state's name, which hides the type.
        for (const ::State* state : controller->stateMachine.states) held.push_back(state->name);
        return held;
    };
    EXPECT_EQ(names(), states);
    EXPECT_EQ(State(), "Idle_Tovi");
    EXPECT_EQ(PlayerAnimName(), "P_cannon1_idle.anim");

    // A second start builds the machine afresh rather than keeping stale states.
    controller->CreateStates();
    EXPECT_EQ(names(), states);
}

TEST_F(ControllerTest, KeyboardMovesInFixedStepsAndRequestsTheMatchingState) {
    MakePlayer();
    struct Case {
        std::vector<int> keys;
        float dx, dy;
        const char* next;
        float drag;
    };
    // A key moves the player 15 units in a frame. Opposite keys cancel, -15 + 15 = 0, yet D still
    // leaves its request because it is handled after A. Drag is 0.7 with no input and 0.98 with
    // any, even when the steps cancel.
    const Case cases[] = {
        {{}, 0, 0, "Idle_Tovi", 0.7f},
        {{kA}, -15, 0, "Move_Left_Tovi", 0.98f},
        {{kD}, 15, 0, "Move_Right_Tovi", 0.98f},
        {{kW}, 0, 15, "Move_Up_Tovi", 0.98f},
        {{kS}, 0, -15, "Move_Down_Tovi", 0.98f},
        {{kA, kW}, -15, 15, "Move_Up_Tovi", 0.98f},  // the last request of a frame wins
        {{kA, kD}, 0, 0, "Move_Right_Tovi", 0.98f},
        {{kSpace}, 0, 0, "Shoot_Tovi", 0.98f},
        {{kSpace, kD}, 15, 0, "Shoot_Tovi", 0.98f},  // moving while firing keeps the shot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.next << " dx " << c.dx << " dy " << c.dy);
        Restart();
        for (int key : c.keys) Hold(key);
        Frame();
        EXPECT_FLOAT_EQ(PlayerPosition().x, c.dx);
        EXPECT_FLOAT_EQ(PlayerPosition().y, c.dy);
        // The position is held twice in the transform, and a move has to write both copies.
        EXPECT_FLOAT_EQ(player->GetComp<QEZ::TransformComp>()->Local.translationZ.x, c.dx);
        EXPECT_EQ(NextState(), c.next);
        EXPECT_FLOAT_EQ(body->drag, c.drag);
        Frame();  // the request is carried out at the next step
        EXPECT_EQ(State(), c.next);
    }
}

TEST_F(ControllerTest, WithGravityWJumpsOnceFromAPlatformInsteadOfMovingUp) {
    MakePlayer();
    body->ApplyGravity = true;
    // Cleared so that the checks below see nothing but the jump's own contribution.
    body->acceleration = QZVec2();
    Press(kW);
    Frame();
    EXPECT_FLOAT_EQ(PlayerPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(body->acceleration.y, 0.0f) << "no platform touched yet";

    Touch(Other(0, "Platform"));
    EXPECT_TRUE(controller->canJump);
    Hold(kW);  // held, not pressed this frame
    Frame();
    EXPECT_FLOAT_EQ(body->acceleration.y, 0.0f);
    Press(kW);
    Frame();
    // The jump acts through acceleration and not position, which is why W no longer gives the 15
    // unit step here. It uses up the permission that the platform contact granted.
    EXPECT_FLOAT_EQ(body->acceleration.y, controller->Speed * 100.0f);
    EXPECT_FALSE(controller->canJump);
    Press(kW);
    Frame();
    EXPECT_FLOAT_EQ(body->acceleration.y, controller->Speed * 100.0f) << "one jump per platform touch";

    // The whole name is compared; a prefix match would accept this one.
    Touch(Other(0, "Platformer"));
    EXPECT_FALSE(controller->canJump) << "only an object named exactly Platform";
}

TEST_F(ControllerTest, MoveRequestsWaitForAPendingHurtOrSpecialStateButFiringDoesNot) {
    MakePlayer();
    for (const char* pending : {"Damage_Tovi", "Ult_Tovi"}) {
        SCOPED_TRACE(pending);
        Restart();
        // The request is placed by hand before the frame, as a hit would do, so the key handling
        // meets an already pending state.
        controller->stateMachine.ChangeState(pending);
        Hold(kA);
        Frame();
        // The machine stepped into the pending state; the move request is refused there too.
        EXPECT_EQ(State(), pending);
        EXPECT_EQ(NextState(), pending);
        EXPECT_FLOAT_EQ(PlayerPosition().x, -15.0f) << "the player still moves";
        // A is still held, so this frame both moves and fires. The firing branch doesn't look at
        // the pending state, unlike the plain move.
        Hold(kSpace);
        Frame();
        EXPECT_EQ(NextState(), "Shoot_Tovi") << "a move step while firing asks for the shot without guard";
        EXPECT_FLOAT_EQ(PlayerPosition().x, -30.0f);
    }
}

TEST_F(ControllerTest, ReleasingEverythingDuringAShotKeepsItOnTheKeyboardAndIdlesAtOnceWithAPad) {
    MakePlayer();
    controller->stateMachine.SetInitialState("Shoot_Tovi");
    Frame();
    EXPECT_EQ(NextState(), "Shoot_Tovi");

    // A connected pad with no button down is enough to change the outcome: its idle branch asks
    // for Idle_Tovi without waiting for the shot to finish.
    platform.Pad(0);
    Frame();
    EXPECT_EQ(NextState(), "Idle_Tovi");
}

TEST_F(ControllerTest, WithAPadTheSticksDPadAndKeysStepAndKeysCountTwice) {
    MakePlayer();
    // Buttons are bits of one mask, so a case can combine several with an or.
    constexpr unsigned kPadUp = 1u << 0, kPadLeft = 1u << 2, kPadA = 1u << 12;
    struct Case {
        const char* what;
        unsigned buttons;
        float stickX, stickY;
        int key;
        bool gravity;
        float dx, dy;
    };
    // With a pad connected a key is handled on two paths and gives 2 * 15 = 30. Gravity blocks one
    // of them for W, leaving 15; it also blocks the pad's up button but not the stick. A
    // deflection of 0.4 is ignored and 0.9 counts as a full step, not a scaled one.
    const Case cases[] = {
        {"key A", 0, 0, 0, kA, false, -30, 0},
        {"key D", 0, 0, 0, kD, false, 30, 0},
        {"key W", 0, 0, 0, kW, false, 0, 30},
        {"key W with gravity", 0, 0, 0, kW, true, 0, 15},
        {"stick left", 0, -0.9f, 0, 0, false, -15, 0},
        {"stick up with gravity", 0, 0, 0.9f, 0, true, 0, 15},
        {"stick down", 0, 0, -0.9f, 0, false, 0, -15},
        {"stick inside the dead zone", 0, 0.4f, -0.4f, 0, false, 0, 0},
        {"dpad left", kPadLeft, 0, 0, 0, false, -15, 0},
        {"dpad up", kPadUp, 0, 0, 0, false, 0, 15},
        {"dpad up with gravity", kPadUp, 0, 0, 0, true, 0, 0},
        {"A button alone", kPadA, 0, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // Written in every case because Restart doesn't touch gravity.
        body->ApplyGravity = c.gravity;
        platform.Pad(c.buttons, c.stickX, c.stickY);
        // 0 stands for no key in the table.
        if (c.key) Hold(c.key);
        Frame();
        EXPECT_FLOAT_EQ(PlayerPosition().x, c.dx);
        EXPECT_FLOAT_EQ(PlayerPosition().y, c.dy);
    }

    Restart();
    platform.Pad(kPadA);
    Frame();
    EXPECT_EQ(NextState(), "Shoot_Tovi");
    // The stick moves the player in the same frame as the button fires, and the shot must win over
    // Move_Left_Tovi.
    platform.Pad(kPadA, -0.9f, 0.0f);
    Frame();
    EXPECT_EQ(NextState(), "Shoot_Tovi") << "moving while the A button fires keeps the shot";
}

// Creates the player up front, for tests that care about contacts and not about how the controller
// starts.
class ControllerHitTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        MakePlayer();
        // Level 2 leaves room to see a single downgrade to 1 and to tell it from a reset to 0.
        basic->level = 2;
    }
};

TEST_F(ControllerHitTest, HitGroupsCostALifeEmptyTheHeartAndDowngradeTheWeaponInHand) {
    struct Case {
        int group;
        bool hurts;
        bool destroysOther;
    };
    // Groups 2, 4, 11 and 13 hurt. Of these, 4 and 11 also remove the other object, while bodies
    // in 2 and 13 stay and can touch the player again.
    const Case cases[] = {{2, true, false},  {4, true, true},   {11, true, true}, {13, true, false},
                          {0, false, false}, {3, false, false}, {8, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group);
        Restart();
        basic->level = 2;
        bubble->level = 2;
        // Earlier cases leave their sounds counted, so the test compares the difference and not
        // the total.
        const int effectsBefore = EffectsPlaying("ToviGetHit.wav");
        QEZ::GameObject* other = Other(c.group);
        Touch(other);
        EXPECT_EQ(controller->Lives, c.hurts ? 2 : 3);
        EXPECT_EQ(controller->invulnerable, c.hurts);
        EXPECT_EQ(controller->blinking, c.hurts);
        EXPECT_EQ(NextState(), c.hurts ? "Damage_Tovi" : "Idle_Tovi");
        EXPECT_EQ(EffectsPlaying("ToviGetHit.wav") - effectsBefore, c.hurts ? 1 : 0);
        // The heart that empties is the one numbered by the lives before the hit: going from 3 to
        // 2 animates heart 3.
        EXPECT_EQ(HeartAnim(3), c.hurts ? "HeartLose.anim" : "");
        EXPECT_EQ(HeartPaused(3), !c.hurts);
        if (c.hurts) {
            EXPECT_FALSE(HeartFull(3));
        }
        EXPECT_EQ(basic->level, c.hurts ? 1 : 2);
        EXPECT_EQ(bubble->level, 2) << "only the weapon in hand";
        EXPECT_EQ(other->Active, !c.destroysOther);
    }
}

TEST_F(ControllerHitTest, ASecondHitWithinTheInvulnerabilityOrUnderTheShieldDoesNothing) {
    Touch(Other(2));
    ASSERT_EQ(controller->Lives, 2);
    Frames(30);  // 0.5 s
    Touch(Other(2));
    EXPECT_EQ(controller->Lives, 2);
    // 30 + 13 = 43 frames are 0.717 s, just past the 0.7 s limit.
    Frames(13);  // past 0.7 s
    EXPECT_FALSE(controller->invulnerable);
    Touch(Other(2));
    EXPECT_EQ(controller->Lives, 1);

    Restart();
    // The shield turns the hit away before anything starts, so no invulnerability is granted
    // either.
    controller->shield = true;
    Touch(Other(4));
    EXPECT_EQ(controller->Lives, 3);
    EXPECT_FALSE(controller->invulnerable);
}

TEST_F(ControllerHitTest, TheHitBlinkAlternatesTintedAndClearPhasesAndStopsAfterSixTints) {
    // Six frames reach 0.18 s and the seventh 0.21 s, so a phase ends on its seventh frame. The
    // larger step keeps the phase boundaries clear of rounding.
    QEZ::FRC::Instance()->dt = 0.03;  // seven frames make a 0.2 s phase
    Touch(Other(2));
    auto red = [this] { return renderable->modulationColor[0]; };
    Frame();
    EXPECT_FLOAT_EQ(red(), 255.0f);
    EXPECT_FLOAT_EQ(renderable->modulationColor[1], 0.75f);
    Frames(5);
    EXPECT_FLOAT_EQ(red(), 255.0f);
    Frame();  // the first tinted phase ends
    EXPECT_FLOAT_EQ(red(), 1.0f);
    // Frame 14 ends the clear phase but still shows it; the tint is applied on the frame after.
    Frames(7);
    EXPECT_FLOAT_EQ(red(), 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(red(), 255.0f) << "the second tinted phase";
    // Six tinted phases with five clear ones between them make eleven phases of seven frames, so
    // the blink ends on frame 77.
    Frames(61);  // frame 76
    EXPECT_TRUE(controller->blinking);
    Frame();  // the sixth tinted phase ends
    EXPECT_FALSE(controller->blinking);
    EXPECT_FLOAT_EQ(red(), 1.0f);
    EXPECT_EQ(controller->blinksDone, 0u);
    EXPECT_TRUE(controller->blinkPhase) << "the next blink starts in the clear phase";
}

TEST_F(ControllerHitTest, TheLastLifeEndsTheGameAndHandsOverTheScore) {
    controller->Lives = 1;
    controller->score = 1234;
    // Weapons and special start above zero so that the reset is visible. The basic weapon stands
    // at 2, so reaching 0 shows a full reset and not the usual loss of one level.
    laser->level = 3;
    bubble->level = 2;
    special->uses = 2;
    Touch(Other(2));
    EXPECT_EQ(controller->Lives, 0);
    QEZ::FRC* frc = QEZ::FRC::Instance();
    EXPECT_TRUE(frc->pauseRequest);
    EXPECT_TRUE(frc->gameOver);
    EXPECT_FALSE(hearts[1]->GetComp<QEZ::Renderable>()->Visible);
    EXPECT_EQ(basic->level, 0);
    EXPECT_EQ(bubble->level, 0);
    EXPECT_EQ(laser->level, 0);
    EXPECT_EQ(special->uses, 0);
    // The score is handed over at the moment of death. A Shutdown with no lives left clears it
    // again, so whoever wants the final score has to read it before that.
    EXPECT_EQ(CarriedScore, 1234u);
    EXPECT_TRUE(hearts[1]->GetComp<QEZ::AnimComp>()->paused) << "the first heart is never animated";
}

TEST_F(ControllerHitTest, ASqueezeCostsALifeEveryTwoSecondsEvenWhileInvulnerable) {
    // Long enough that the first squeeze's invulnerability still runs during the second case. The
    // second lost life therefore shows that a squeeze ignores it.
    controller->InvulTime = 100.0f;
    QEZ::GameObject* wall = Other(7);
    QEZ::GameObject* crusher = Other(9);
    struct Case {
        float y;
        float pushedY;
    };
    int lives = 3;
    // The player is pushed 100 to the right and 100 vertically towards the other side of zero:
    // from (10, 50) to (110, -50), and from (10, -50) to (110, 50).
    for (const Case& c : {Case{50.0f, -50.0f}, Case{-50.0f, 50.0f}}) {
        SCOPED_TRACE(c.y);
        PlacePlayer({10.0f, c.y});
        // 121 frames are 2.017 s, just over the interval that must pass before a squeeze can cost
        // a life again.
        Frames(121);  // the squeeze timer passes 2 s
        KeepTouching(wall);
        Frame();
        EXPECT_EQ(controller->Lives, lives) << "one side alone does not squeeze";
        // A started contact marks group 7 just as a persisted one does. Both marks must fall in
        // the same frame, since the update forgets them at its end.
        Touch(wall);
        KeepTouching(crusher);
        Frame();
        --lives;
        EXPECT_EQ(controller->Lives, lives);
        EXPECT_FLOAT_EQ(PlayerPosition().x, 110.0f);
        EXPECT_FLOAT_EQ(PlayerPosition().y, c.pushedY);
        EXPECT_TRUE(controller->invulnerable);
        EXPECT_FALSE(controller->touchingGroup7) << "the touching flags are cleared every frame";
        Frame();
        EXPECT_EQ(State(), "Damage_Tovi");
        // Both sides press again, but the timer restarted with the last squeeze and only a few
        // frames have passed.
        KeepTouching(wall);
        KeepTouching(crusher);
        Frame();
        EXPECT_EQ(controller->Lives, lives) << "not again within 2 s";
    }
    EXPECT_FALSE(controller->blinking) << "a squeeze does not blink";
    EXPECT_EQ(basic->level, 2) << "nor downgrade";
}

TEST_F(ControllerHitTest, LosingTheLastLifeToASqueezeEndsTheGameAtTheNextContact) {
    controller->Lives = 1;
    // Brings the squeeze timer past 2 s; otherwise the contacts below would cost nothing.
    Frames(121);
    KeepTouching(Other(7));
    KeepTouching(Other(9));
    Frame();
    EXPECT_EQ(controller->Lives, 0);
    QEZ::FRC* frc = QEZ::FRC::Instance();
    EXPECT_FALSE(frc->gameOver) << "a squeeze does not end the game itself";
    // Group 0 does no harm, so this contact serves purely to trigger the check for no lives left.
    // That check comes after the invulnerability test, which is why the first attempt does
    // nothing.
    Touch(Other(0));
    EXPECT_FALSE(frc->gameOver) << "not while invulnerable";
    Frames(43);
    ASSERT_FALSE(controller->invulnerable);
    Touch(Other(0));
    EXPECT_TRUE(frc->gameOver);
    EXPECT_TRUE(frc->pauseRequest);

    // A hit at no lives left ends the game too, although it takes the count below zero.
    frc->gameOver = frc->pauseRequest = false;
    // Starting from 0 the hit leads to -1, so the end of the game must be tested as zero or less
    // and not as equal to zero.
    Restart(0);
    Touch(Other(2));
    EXPECT_EQ(controller->Lives, -1);
    EXPECT_TRUE(frc->gameOver);
}

TEST_F(ControllerHitTest, FireBallsAndTntLeaveAFireExplosionWhereTheyHit) {
    Archetype* explosion = stage.AddArchetype("Fire_Explosion.arch");
    explosion->AddComp<AutoDestroy>();
    struct Case {
        int group;
        const char* anim;
        float size;  // 0: no explosion
    };
    // Both group and animation must match. Group 11 with another animation leaves nothing, and
    // neither does the fire ball's animation in group 2. The balls are equally large in all cases,
    // so 90 against 170 comes from the kind that hit.
    const Case cases[] = {{4, "FireBall.anim", 90.0f},
                          {11, "P_TNT_Idle.anim", 170.0f},
                          {11, "Other.anim", 0.0f},
                          {2, "FireBall.anim", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " " << c.anim);
        Restart();
        // Removes the explosion of an earlier case, so that exactly one clone means one made by
        // this contact.
        for (QEZ::GameObject* old : stage.ClonesOf("Fire_Explosion.arch")) stage.Scene().DestroyObject(old);
        QEZ::GameObject* ball = Other(c.group, "Ball", {300.0f, 120.0f});
        ball->GetComp<QEZ::TransformComp>()->Local.scale = QZVec2(90.0f, 60.0f);
        ball->AddComp<QEZ::Renderable>();
        ball->AddComp<QEZ::AnimComp>();
        ball->GetComp<QEZ::AnimComp>()->SetAnim(
            QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(c.anim));
        Touch(ball);
        const auto made = stage.ClonesOf("Fire_Explosion.arch");
        if (c.size == 0.0f) {
            EXPECT_TRUE(made.empty());
            continue;
        }
        ASSERT_EQ(made.size(), 1u);
        const Transform& local = made[0]->GetComp<QEZ::TransformComp>()->Local;
        // The explosion sits 30 to the left of the ball's 300 and at the same height, and the
        // offset must reach both stored positions.
        EXPECT_FLOAT_EQ(local.translation.x, 270.0f);
        EXPECT_FLOAT_EQ(local.translationZ.x, 270.0f);
        EXPECT_FLOAT_EQ(local.translation.y, 120.0f);
        EXPECT_FLOAT_EQ(local.scale.x, c.size);
        EXPECT_FLOAT_EQ(local.scale.y, c.size);
        EXPECT_FLOAT_EQ(made[0]->GetComp<AutoDestroy>()->lifetime, kExplosionLength);
    }
}

TEST_F(ControllerTest, TheDebugLifeKeyFillsTheNextHeartAndAtFiveLivesSkipsTheRestOfTheUpdate) {
    MakePlayer();
    Hold(kTab);
    // The debug key works as a pair: Tab is held while 1 is newly pressed. One life is added to
    // the starting 3, so heart 4 is the one filled.
    Press(kOne);
    Frame();
    EXPECT_EQ(controller->Lives, 4);
    EXPECT_EQ(HeartAnim(4), "HeartWin.anim");
    EXPECT_FALSE(HeartPaused(4));

    controller->Lives = 5;
    // Used as a marker: a normal update clears this flag, so finding it still set proves the
    // update returned early. Tab alone, still held from above, brings that about at five lives.
    controller->touchingGroup7 = true;
    const float squeezeTimer = controller->squeezeTimer;
    Hold(kA);
    Frame();
    EXPECT_EQ(controller->Lives, 5);
    EXPECT_FLOAT_EQ(PlayerPosition().x, 0.0f) << "no movement";
    EXPECT_TRUE(controller->touchingGroup7) << "the touching flags are kept";
    EXPECT_FLOAT_EQ(controller->squeezeTimer, squeezeTimer);

    // A has been held all along, so the first normal frame moves the player by one step.
    Release(kTab);
    Frame();
    EXPECT_FLOAT_EQ(PlayerPosition().x, -15.0f);
}

TEST_F(ControllerTest, PickUpsApplyLivesEventsSoundsAndScore) {
    MakePlayer();
    EventProbe probe;
    for (int lives = 1; lives <= 5; ++lives) {
        SCOPED_TRACE(lives);
        controller->Lives = lives;
        const int sounds = EffectsPlaying("LifeUp.wav");
        // At five lives the pickup still plays its sound but adds nothing, and there is no sixth
        // heart to animate.
        controller->PickUp(Controller::kLifeUp);
        EXPECT_EQ(EffectsPlaying("LifeUp.wav"), sounds + 1);
        EXPECT_EQ(controller->Lives, lives < 5 ? lives + 1 : 5);
        if (lives < 5) {
            EXPECT_EQ(HeartAnim(lives + 1), "HeartWin.anim");
            EXPECT_TRUE(HeartFull(lives + 1));
        }
    }

    controller->PickUp(Controller::kUpgrade);
    EXPECT_EQ(probe.upgrades, 1);
    EXPECT_EQ(EffectsPlaying("PowerUp.wav"), 1);
    controller->PickUp(Controller::kManaFull);
    EXPECT_EQ(probe.picks, 1);
    EXPECT_EQ(EffectsPlaying("UltimateReady.wav"), 1);

    // Effects and sounds would show up as new scene objects, so an unchanged count means that an
    // unknown kind had no side effect.
    const size_t objects = stage.Scene().objects.size();
    for (int type : {0, 5, -1}) controller->PickUp(type);
    EXPECT_EQ(stage.Scene().objects.size(), objects) << "other kinds do nothing";
    EXPECT_EQ(probe.upgrades + probe.picks, 2);
}

TEST_F(ControllerTest, TouchingAPickupAppliesItsKindLeavesItsEffectAndRemovesIt) {
    MakePlayer();
    // A length different from the fire explosion's 0.45 shows that the lifetime is taken from this
    // animation.
    stage.AddFramedAnimation("BubbleDestroy.anim", {0.35f});
    stage.AddArchetype("PowerUpBubbleDestroy.arch")->AddComp<AutoDestroy>();
    stage.AddArchetype("ScoreCatch.arch")->AddComp<QEZ::Renderable>();
    EventProbe probe;
    struct Case {
        int type;
        int lives, upgrades, picks;
        unsigned score;
        const char* effect;
    };
    // The expected numbers are running totals, since neither the player nor the probe is reset
    // between rows. The first row takes the lives from 2 to 3 and later rows keep them there;
    // kNull changes nothing but still leaves the bubble effect.
    const Case cases[] = {{CollectiblesLogic::kLifeUp, 3, 0, 0, 0, "PowerUpBubbleDestroy.arch"},
                          {CollectiblesLogic::kUpgrade, 3, 1, 0, 0, "PowerUpBubbleDestroy.arch"},
                          {CollectiblesLogic::kManaFull, 3, 1, 1, 0, "PowerUpBubbleDestroy.arch"},
                          {CollectiblesLogic::kScore, 3, 1, 1, 100, "ScoreCatch.arch"},
                          {CollectiblesLogic::kNull, 3, 1, 1, 100, "PowerUpBubbleDestroy.arch"}};
    controller->Lives = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (const char* name : {"PowerUpBubbleDestroy.arch", "ScoreCatch.arch"})
            for (QEZ::GameObject* old : stage.ClonesOf(name)) stage.Scene().DestroyObject(old);
        QEZ::GameObject* pickup = Other(5, "Pickup", {120.0f, -40.0f});
        pickup->GetComp<QEZ::TransformComp>()->Local.scale = QZVec2(64.0f, 48.0f);
        pickup->AddComp<QEZ::Renderable>();
        pickup->GetComp<QEZ::Renderable>()->hslOffset[0] = 0.25f;
        pickup->AddComp<CollectiblesLogic>();
        pickup->GetComp<CollectiblesLogic>()->type = c.type;
        Touch(pickup);
        EXPECT_EQ(controller->Lives, c.lives);
        EXPECT_EQ(probe.upgrades, c.upgrades);
        EXPECT_EQ(probe.picks, c.picks);
        EXPECT_EQ(controller->score, c.score);
        EXPECT_FALSE(pickup->Active);
        const auto effects = stage.ClonesOf(c.effect);
        ASSERT_EQ(effects.size(), 1u);
        const Transform& local = effects[0]->GetComp<QEZ::TransformComp>()->Local;
        EXPECT_FLOAT_EQ(local.translation.x, 120.0f);
        EXPECT_FLOAT_EQ(local.translationZ.y, -40.0f);
        // The two effects are set up differently: the score effect takes over the pickup's size
        // and hue, while the bubble effect gets a lifetime from its animation.
        if (c.type == CollectiblesLogic::kScore) {
            EXPECT_FLOAT_EQ(local.scale.x, 64.0f);
            EXPECT_FLOAT_EQ(effects[0]->GetComp<QEZ::Renderable>()->hslOffset[0], 0.25f);
        } else {
            EXPECT_FLOAT_EQ(effects[0]->GetComp<AutoDestroy>()->lifetime, 0.35f);
        }
    }
    EXPECT_EQ(controller->Lives, 3) << "a pickup is no hit";

    // A body of the pickup group that is no pickup stays.
    QEZ::GameObject* stranger = Other(5, "Stranger");
    Touch(stranger);
    EXPECT_TRUE(stranger->Active);
}

TEST_F(ControllerTest, TheScoreLineCountsUpByTenAFrameAndStopsExactlyAtTheScore) {
    CarriedScore = 5;
    MakePlayer();
    controller->PickUp(Controller::kScore);
    controller->PickUp(Controller::kScore);
    EXPECT_EQ(controller->score, 205u);
    QEZ::TextComp* line = stage.Scene().FindObject("Score")->GetComp<QEZ::TextComp>();
    unsigned previous = 5;
    // From 5 to 205 are 200 points, which at 10 a frame takes exactly 20 frames.
    for (int frame = 1; frame <= 20; ++frame) {
        Frame();
        EXPECT_EQ(controller->shownScore, previous + 10) << frame;
        previous = controller->shownScore;
    }
    EXPECT_EQ(line->text, "Score : 205");
    // Frames beyond the target would reveal an overshoot or a roll that doesn't stop.
    Frames(3);
    EXPECT_EQ(controller->shownScore, 205u);
    EXPECT_FALSE(controller->scoreRolling);
    EXPECT_EQ(line->text, "Score : 205");

    // A line removed from the level is no longer written; the score still counts.
    stage.Scene().DestroyObject(line->GetOwner());
    // From here on the text component is gone with its owner, so line must not be used again. The
    // controller has to notice the loss too instead of writing through an old pointer.
    stage.Scene().FlushDestroyList();
    controller->PickUp(Controller::kScore);
    // 100 more points need ten frames; the eleventh checks that the count holds at 305.
    Frames(11);
    EXPECT_EQ(controller->shownScore, 305u);
}

TEST_F(ControllerTest, ShutdownHandsTheScoreToTheNextLevelUnlessRestartingOrDead) {
    MakePlayer();
    struct Case {
        int lives;
        bool restart;
        unsigned carriedBefore;
        unsigned carriedAfter;
    };
    // No lives left wins over everything and clears the carried score, with or without a restart.
    // With lives left, a restart keeps the old value, 50, and a normal end replaces it with the
    // current 300.
    const Case cases[] = {{2, false, 50, 300}, {2, true, 50, 50}, {0, false, 300, 0}, {0, true, 300, 0}, {-1, false, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " " << c.restart);
        // Run before the fields are set because initializing takes the score from CarriedScore and
        // would overwrite the 300.
        controller->Initialize();
        controller->Lives = c.lives;
        controller->score = 300;
        CarriedScore = c.carriedBefore;
        RestartFlag = c.restart;
        controller->Shutdown();
        EXPECT_EQ(CarriedScore, c.carriedAfter);
        // Shutdown consumes the flag, so one restart can't affect the end of a later level.
        EXPECT_FALSE(RestartFlag);
    }
}

TEST_F(ControllerTest, MenuModeStopsUpdatesAndContactsButStillClearsTheAnimationEnd) {
    MakePlayer();
    QEZ::FRC::Instance()->menuMode = true;
    // Sets the flag through the real event. The frame must clear it even though menu mode skips
    // the movement, or a stale animation end would still be pending when play resumes.
    player->HandleEvent(QEZ::OnAnimEnded());
    EXPECT_TRUE(controller->animEnded);
    Hold(kA);
    Frame();
    EXPECT_FALSE(controller->animEnded);
    EXPECT_FLOAT_EQ(PlayerPosition().x, 0.0f);
    Touch(Other(2));
    EXPECT_EQ(controller->Lives, 3);
    Touch(Other(0, "Platform"));
    EXPECT_FALSE(controller->canJump);
}

TEST_F(ControllerTest, ReadsAndWritesSpeedLivesAndInvulTimeOnly) {
    Controller written;
    written.Speed = 12.5f;
    written.Lives = 4;
    written.InvulTime = 1.25f;
    // A value that must not be saved: the key list below leaves it out and a freshly loaded
    // controller keeps 0.
    written.score = 999;
    QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
    written.StreamWrite(&root);
    std::vector<std::string> keys;
    // Walks the XML tree directly, so both the names and their order are checked before anything
    // goes to disk.
    for (auto* e = root.GetElement()->FirstChildElement(); e; e = e->NextSiblingElement()) keys.push_back(e->Name());
    EXPECT_EQ(keys, (std::vector<std::string>{"Speed", "Lives", "InvulTime"}));

    const std::string path = ::testing::TempDir() + "/controller.xml";
    ASSERT_TRUE(root.WriteToFile(path.c_str()));
    QEZ::XMLSerializer read(QEZ::ISerializer::eRead);
    ASSERT_TRUE(read.LoadFile(path.c_str()));
    Controller loaded;
    loaded.StreamRead(&read);
    EXPECT_FLOAT_EQ(loaded.Speed, 12.5f);
    EXPECT_EQ(loaded.Lives, 4);
    EXPECT_FLOAT_EQ(loaded.InvulTime, 1.25f);
    EXPECT_EQ(loaded.score, 0u);
}

TEST_F(ControllerTest, ACopyTakesTheFieldsButBuildsItsOwnStatesAndBindings) {
    MakePlayer(false);
    controller->Speed = 7.0f;
    controller->Lives = 5;
    // Not among the saved fields, so this also shows that a copy carries more than the file does.
    controller->scorePerPickup = 30;
    auto* copy = static_cast<Controller*>(controller->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), &Controller::TYPE);
    EXPECT_FLOAT_EQ(copy->Speed, 7.0f);
    EXPECT_EQ(copy->Lives, 5);
    EXPECT_EQ(copy->scorePerPickup, 30);
    // State objects belong to one machine. The copy starts with an empty list and gets its own
    // through CreateStates, so the two controllers never share a state.
    EXPECT_TRUE(copy->stateMachine.states.empty());
    EXPECT_EQ(copy->GetOwner(), nullptr);
    // With no owner the copy belongs to the test, which has to free it.
    delete copy;
}

}  // namespace
