// The dogs' fight: the big dog's entrance, the attack order, the little dog's charge cycle, the
// turns they take, the flea stream and the fireball volleys, false deaths and the end.
#include <gtest/gtest.h>

#include <cmath>

#include "Components/Enemies/Bosses/Dogs/BigDogStates.h"
#include "Components/Others/CurvePath.h"
#include "Composition/TransformComp.h"
#include "Components/Enemies/Bosses/BossStage.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/ResourceManager.h"
#include "Physics/PhySys.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/QEZScene.h"

using dogspider::BossStage;
using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

// GoogleTest builds a new fixture for each test, so every TEST_F starts with its own stage. The
// helpers pair each archetype name with its boss type, 0 for the little dog and 1 for the big one,
// the same values the archetype data test expects.
class DogsTest : public ::testing::Test {
protected:
    BossStage stage;

    BossBehaviour* LittleDog(QZVec2 p = {600.0f, -350.0f}) { return stage.MakeBoss("LittleDog", 0, p); }
    BossBehaviour* BigDog(QZVec2 p = {1200.0f, -50.0f}) { return stage.MakeBoss("BigDog", 1, p); }
};

TEST_F(DogsTest, BigDogWaitsForTheBackgroundThenGlidesInAndOpensWithTheLineFireball) {
    // Set explicitly because the background system is a singleton, and the first half of the test
    // needs it still moving.
    QEZ::BackgroundSystem::Instance()->stopped = false;
    BossBehaviour* big = BigDog({1200.0f, 100.0f});
    LittleDog();
    stage.Frames(120);
    EXPECT_EQ(BossStage::StateOf(big), "Waiting_BD");
    EXPECT_FLOAT_EQ(GameplayStage::Position(big->owner).x, 1200.0f);
    EXPECT_EQ(big->healthBar, nullptr);

    QEZ::BackgroundSystem::Instance()->stopped = true;
    stage.Frames(30);
    // The glide covers 500 units, from x 1200 to 700, in about a second, so 30 frames give 1200 -
    // 250 = 950. The tolerance of 10 is a little more than one frame of travel, about 8.3 units.
    EXPECT_NEAR(GameplayStage::Position(big->owner).x, 950.0f, 10.0f);  // half way after half a second
    // Brings the total to 62 frames, just over the second the glide takes, which leaves room for
    // the change of state.
    stage.Frames(32);
    EXPECT_EQ(BossStage::StateOf(big), "Shoot_Line_BD");
    EXPECT_NEAR(GameplayStage::Position(big->owner).x, 700.0f, 10.0f);
    EXPECT_NEAR(GameplayStage::Position(big->owner).y, -50.0f, 3.0f);
    ASSERT_NE(big->healthBar, nullptr);
    EXPECT_FLOAT_EQ(big->barOrigin.x, 200.0f);
    EXPECT_FLOAT_EQ(big->barOrigin.y, 500.0f);

    // Together with the next run this brackets the shot: nothing at 2.4 seconds, one ball by 2.6.
    // The two further seconds at the end show that the state does not fire again.
    stage.RunFor(2.4f);
    EXPECT_TRUE(stage.ClonesOf("FireBall.arch").empty());
    stage.RunFor(0.2f);
    const auto balls = stage.ClonesOf("FireBall.arch");
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_FLOAT_EQ(GameplayStage::Scale(balls[0]).x, 50.0f);  // the archetype's 10, five times
    EXPECT_FLOAT_EQ(balls[0]->GetComp<RigidBody>()->velocity.x, -450.0f);
    EXPECT_FLOAT_EQ(balls[0]->GetComp<RigidBody>()->velocity.y, 0.0f);
    stage.RunFor(2.0f);
    EXPECT_EQ(stage.ClonesOf("FireBall.arch").size(), 1u);
}

TEST_F(DogsTest, AttackOrderNeverRepeatsAnAttack) {
    struct Case {
        int selector;
        const char* state;  // null: no order
        int even, odd;
    };
    // The last two columns give the selector left behind after an even or an odd draw. Selector 0
    // orders the fleas and then becomes 2 or 1, so it can't repeat; 3 and -1 order nothing and
    // stay as they are.
    const Case cases[] = {
        {0, "Send_Fleas_BD", 2, 1}, {1, "Shoot_Cone_BD", 2, 0}, {2, "Shoot_Line_BD", 1, 0}, {3, nullptr, 3, 3},
        {-1, nullptr, -1, -1},
    };
    BossBehaviour* big = BigDog();
    for (const Case& c : cases)
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(testing::Message() << "selector " << c.selector << " seed " << seed);
            QZSeedRandom(seed);
            // Peeks at the number the order will draw. Seeding again on the next line rewinds the
            // generator, so OrderBigDogAttack gets the same one; without that the parity would
            // belong to a different draw.
            const bool even = QZRand() % 2 == 0;
            QZSeedRandom(seed);
            // Clears the order left by the previous case. For selectors 3 and -1 next must still
            // be the current state, Waiting_BD, and a stale order would spoil that check.
            big->machine.next = big->machine.current;
            bossAttackSelector = c.selector;
            OrderBigDogAttack(&big->machine);
            EXPECT_EQ(bossAttackSelector, even ? c.even : c.odd);
            EXPECT_EQ(big->machine.next->name, c.state ? c.state : "Waiting_BD");
        }
}

TEST_F(DogsTest, LittleDogChargeCycleRunsLeftJumpsBackAndOrdersTheBigDogsAttack) {
    BossBehaviour* big = BigDog();
    BossBehaviour* little = LittleDog();
    // The starting value decides the end of this test: selector 0 means the attack ordered after
    // the jump is Send_Fleas_BD.
    EXPECT_EQ(bossAttackSelector, 0);
    big->machine.ChangeState("Idle_BD");
    stage.Frame();  // the big dog's idle sends the little dog off
    stage.Frame();
    EXPECT_EQ(BossStage::StateOf(little), "Preparation_LD");
    EXPECT_EQ(little->healthBar, nullptr);

    stage.EndAnim(little);
    stage.Frames(2);
    EXPECT_EQ(BossStage::StateOf(little), "Charge_LD");
    ASSERT_NE(little->healthBar, nullptr);
    EXPECT_FLOAT_EQ(little->barOrigin.y, 440.0f);
    const float x0 = GameplayStage::Position(little->owner).x;
    stage.Frames(10);
    // The charge moves left 10 units a frame.
    EXPECT_FLOAT_EQ(GameplayStage::Position(little->owner).x, x0 - 100.0f);
    EXPECT_TRUE(stage.ClonesOf("FireBall_Rain.arch").empty());
    // Makes 50 frames of charge, about 0.83 seconds, so just one pair is due.
    stage.Frames(40);
    EXPECT_EQ(stage.ClonesOf("FireBall_Rain.arch").size(), 2u);  // a pair every 0.8 s of the run

    stage.Frames(160);
    EXPECT_EQ(BossStage::StateOf(little), "PrepareJump_LD");
    stage.RunFor(1.05f);
    EXPECT_EQ(BossStage::StateOf(little), "JumpBack_LD");
    stage.Frames(30);
    EXPECT_GT(GameplayStage::Position(little->owner).y, 100.0f);  // high over the screen mid-jump
    stage.RunFor(1.6f);
    EXPECT_EQ(BossStage::StateOf(little), "RecoverJump_LD");
    EXPECT_GE(GameplayStage::Position(little->owner).x, 600.0f);  // landed, then creeping right
    EXPECT_LE(GameplayStage::Position(little->owner).x, 650.0f);
    EXPECT_NEAR(GameplayStage::Position(little->owner).y, -350.0f, 15.0f);

    // The end of the recovery animation does two things at once: the little dog goes idle, and the
    // big dog receives the attack chosen by the selector, which then moves on from 0.
    stage.EndAnim(little);
    stage.Frames(2);
    EXPECT_EQ(BossStage::StateOf(little), "Idle_LD");
    EXPECT_EQ(BossStage::StateOf(big), "Send_Fleas_BD");
    EXPECT_NE(bossAttackSelector, 0);
}

TEST_F(DogsTest, FleasComeAfterNineTenthsOfEachPlayEveryFifthOfASecondForThreePlays) {
    BossBehaviour* big = BigDog();
    LittleDog();
    big->machine.ChangeState("Send_Fleas_BD");
    stage.Frame();
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        // Clones from earlier plays may still be in the scene, so each play is measured against
        // the count at its start.
        const size_t before = stage.ClonesOf("Flea.arch").size();
        // 54 frames are 0.9 seconds, the part of the play that must pass without a flea.
        stage.Frames(54);
        EXPECT_EQ(stage.ClonesOf("Flea.arch").size(), before);
        stage.RunFor(1.0f);
        const size_t released = stage.ClonesOf("Flea.arch").size() - before;
        // One second at a flea every 0.2 seconds gives five, or four when the last falls just past
        // the final frame.
        EXPECT_GE(released, 4u);
        EXPECT_LE(released, 5u);
        stage.EndAnim(big);
        stage.Frame();
    }
    stage.Frame();
    EXPECT_EQ(BossStage::StateOf(big), "Idle_BD");

    const GameObject* flea = stage.ClonesOf("Flea.arch").front();
    ASSERT_NE(flea->GetComp<CurvePath>(), nullptr);
    const auto& points = flea->GetComp<CurvePath>()->points;
    ASSERT_EQ(points.size(), 5u);
    EXPECT_FLOAT_EQ(points.back().x, -2500.0f);
    EXPECT_FLOAT_EQ(points.back().z, 4.0f);
}

TEST_F(DogsTest, ConeVolleysFireThreeBallsEachAndStopWhenTheAnimationEnds) {
    BossBehaviour* big = BigDog();
    LittleDog();
    struct Step {
        // Measured from entry into the state, so the loop runs just the difference: from 1.75 to
        // 1.85 it advances 0.1 seconds. The rows show three volleys about 0.4 seconds apart, then
        // no more up to 3.5.
        float until;  // state time
        size_t balls;
    };
    const Step steps[] = {{1.75f, 0}, {1.85f, 3}, {2.25f, 6}, {2.65f, 9}, {3.5f, 9}};
    big->machine.ChangeState("Shoot_Cone_BD");
    stage.Frame();
    float t = 0.0f;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.until);
        stage.RunFor(s.until - t);
        t = s.until;
        EXPECT_EQ(stage.ClonesOf("FireBall.arch").size(), s.balls);
    }
    for (const GameObject* ball : stage.ClonesOf("FireBall.arch")) EXPECT_NEAR(BossStage::Speed(ball), 700.0f, 0.1f);
    const GameObject* first = stage.ClonesOf("FireBall.arch").front();
    // The angle is in radians and is not wrapped: 365 degrees is about 6.37, and comparing with 5
    // degrees would fail although the ball points the same way.
    EXPECT_NEAR(first->GetComp<QEZ::TransformComp>()->Local.rotation, 365.0f * 3.14159265f / 180.0f, 1e-4f);

    // A shorter animation drops the volleys still to come.
    for (GameObject* ball : stage.ClonesOf("FireBall.arch")) stage.Scene().DestroyObject(ball);
    // Passing through idle makes the second Shoot_Cone_BD a fresh entry, with its volley timing
    // starting over.
    big->machine.ChangeState("Idle_BD");
    stage.Frame();
    big->machine.ChangeState("Shoot_Cone_BD");
    stage.Frame();
    // Falls between the first volley, out by 1.85 seconds, and the second, seen by 2.25. Ending
    // the animation here must leave the count at three even after another second.
    stage.RunFor(1.9f);
    stage.EndAnim(big);
    stage.Frame();
    stage.RunFor(1.0f);
    EXPECT_EQ(stage.ClonesOf("FireBall.arch").size(), 3u);
    EXPECT_EQ(BossStage::StateOf(big), "Idle_BD");
}

TEST_F(DogsTest, LittleDogFallingWhileChargingSinksAndLeavesTheBigDogToChooseAlone) {
    BossBehaviour* big = BigDog();
    // Starts 350 units above the height where the body comes to rest, so the sinking can be
    // measured.
    BossBehaviour* little = LittleDog({0.0f, 0.0f});
    little->machine.ChangeState("Charge_LD");
    stage.Frames(5);
    little->machine.ChangeState("Dead");
    stage.Frame();
    EXPECT_TRUE(little->down);
    EXPECT_FLOAT_EQ(BossStage::FirstShape(little->owner).y, 150000.0f);
    const float x = GameplayStage::Position(little->owner).x;
    stage.Frames(10);
    // The fallen dog drifts right at 2 units a frame, against the direction of its charge, until
    // it settles; after that x must stay fixed.
    EXPECT_FLOAT_EQ(GameplayStage::Position(little->owner).x, x + 20.0f);
    stage.Frames(60);
    EXPECT_NEAR(GameplayStage::Position(little->owner).y, -350.0f, 10.0f);
    const float settledX = GameplayStage::Position(little->owner).x;
    stage.Frames(10);
    EXPECT_FLOAT_EQ(GameplayStage::Position(little->owner).x, settledX);

    // With the little dog down, idling no longer sends it off. The big dog stays idle until its
    // own animation ends and then takes the attack from the selector, set to 1 below so that the
    // cone is the expected result.
    big->machine.ChangeState("Idle_BD");
    stage.Frames(3);
    EXPECT_EQ(BossStage::StateOf(big), "Idle_BD");
    EXPECT_EQ(BossStage::StateOf(little), "Dead");
    bossAttackSelector = 1;
    stage.EndAnim(big);
    stage.Frames(2);
    EXPECT_EQ(BossStage::StateOf(big), "Shoot_Cone_BD");
}

TEST_F(DogsTest, BigDogFallingBeforeTheLittleDogStartedSendsItOff) {
    BossBehaviour* big = BigDog();
    BossBehaviour* little = LittleDog();
    // The big dog dies without having idled, so its death has to give the order that its idle
    // gives in the charge cycle test.
    big->machine.ChangeState("Dead");
    stage.Frames(3);
    EXPECT_TRUE(big->down);
    EXPECT_EQ(BossStage::StateOf(little), "Preparation_LD");
    EXPECT_FLOAT_EQ(BossStage::FirstShape(big->owner).y, 150000.0f);

    // Alone, the little dog starts its next run at the end of each idle animation.
    little->machine.ChangeState("Idle_LD");
    stage.Frames(3);
    EXPECT_EQ(BossStage::StateOf(little), "Idle_LD");
    stage.EndAnim(little);
    stage.Frames(2);
    EXPECT_EQ(BossStage::StateOf(little), "Preparation_LD");
}

// Uses no fixture because each pass builds its own stage, so the second order of deaths starts
// with new dogs and a new player.
TEST(DogsEndTest, TheCinematicWaitsForBothDeathPicturesWhicheverFellFirst) {
    for (bool bigFirst : {true, false}) {
        SCOPED_TRACE(bigFirst ? "big dog first" : "little dog first");
        BossStage local;
        local.MakePlayer({-500.0f, 0.0f}, GameplayStage::kController | GameplayStage::kOnlyBodyStarts);
        ASSERT_NE(QEZ::PhySys::Instance()->FindPlayerBody(), nullptr);
        BossBehaviour* big = local.MakeBoss("BigDog", 1, {700.0f, -50.0f});
        BossBehaviour* little = local.MakeBoss("LittleDog", 0, {0.0f, -350.0f});
        BossBehaviour* first = bigFirst ? big : little;
        BossBehaviour* second = bigFirst ? little : big;

        first->TakeDamage(1000.0f);
        local.Frame();
        local.EndAnim(first);
        // The first dog's death animation is over, yet the cinematic must hold off while the other
        // dog lives.
        local.Frames(3);
        EXPECT_EQ(BossStage::StateOf(first), "Dead");
        EXPECT_NE(BossStage::StateOf(big), "WinCinematic");
        second->TakeDamage(1000.0f);
        // Both dogs are dead here, but the second one's animation is still playing, so the big dog
        // must remain in Dead. Ending that animation releases the cinematic, which runs on the big
        // dog's machine in either order.
        local.Frames(3);
        EXPECT_EQ(BossStage::StateOf(big), "Dead");
        local.EndAnim(second);
        local.Frames(3);
        EXPECT_EQ(BossStage::StateOf(big), "WinCinematic");
        EXPECT_EQ(big->owner->GetComp<QEZ::Renderable>()->texture,
                  QEZ::ResourceManager::Instance()->GetTexture("B_BIGDOG_DEAD_6.png"));
        EXPECT_EQ(little->owner->GetComp<QEZ::Renderable>()->texture,
                  QEZ::ResourceManager::Instance()->GetTexture("B_SMALLDOG_DEAD_7.png"));
    }
}

}  // namespace
