// The shooting pattern of simple enemies: timing, wind-up animation, the three volley shapes,
// staying quiet while the enemy is inactive, the animation-end timing, and its data.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Components/Enemies/Basic_Attack.h"
#include "Components/Enemies/SimpleEnemy.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/Archetype.h"
#include "Composition/Events.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Support/GameplayStage.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

class BasicAttackTest : public testing::Test {
protected:
    BasicAttackTest() {
        QEZ::Factory::Instance()->Register<Basic_Attack>();
        QEZ::Factory::Instance()->Register<SimpleEnemy>();
        stage.AddArchetype("Pellet.arch", [](GameObject& o) {
            auto* body = new RigidBody();
            body->ApplyGravity = false;
            // A speed of its own for the pellet shows which volleys keep part of it and which
            // replace it. With no gravity and a drag of 1 the velocity stays the same from step to
            // step.
            body->velocity = QZVec2(0.0f, 7.0f);
            body->drag = 1.0f;
            o.AttachComp(body);
        });
        idle = stage.AddAnimation("Idle.anim", 1.0f);
        attack = stage.AddAnimation("Attack.anim", 0.5f);
    }

    // An active simple enemy at (100, 50) moving at (-2, 1), with the attack component.
    Basic_Attack* MakeShooter(int type, float rate = 1.0f, float offset = 0.0f) {
        GameObject* object = stage.Create("Shooter", {100.0f, 50.0f});
        object->AttachComp(new QEZ::Renderable());
        object->AttachComp(new QEZ::AnimComp());
        auto* body = new RigidBody();
        body->ApplyGravity = false;
        body->drag = 1.0f;
        object->AttachComp(body);
        // Kept in the fixture so a test can switch the enemy off; it refers to the shooter made
        // last.
        enemy = new SimpleEnemy();
        enemy->active = true;
        enemy->IdleAnim = idle;
        object->AttachComp(enemy);
        auto* attackComp = new Basic_Attack();
        attackComp->AttackType = type;
        attackComp->RateofFire = rate;
        attackComp->AttackOffset = offset;
        attackComp->Speed = 300.0f;
        attackComp->Offset = QZVec2(10.0f, 5.0f);
        attackComp->Archetype = QEZ::ResourceManager::Instance()->GetArchetype("Pellet.arch");
        object->AttachComp(attackComp);
        object->Initialize();
        body->velocity = QZVec2(-2.0f, 1.0f);
        return attackComp;
    }

    // Finds pellets by the archetype they were cloned from, so the shooter itself is not counted.
    std::vector<GameObject*> Pellets() const { return stage.ClonesOf("Pellet.arch"); }

    GameplayStage stage;
    QEZ::Resource<QEZ::Animation>* idle = nullptr;
    QEZ::Resource<QEZ::Animation>* attack = nullptr;
    SimpleEnemy* enemy = nullptr;
};

TEST_F(BasicAttackTest, VolleyShapes) {
    // Positions relative to the shooter.
    struct Expected {
        QZVec2 position;
        QZVec2 velocity;
    };
    struct Case {
        int type;
        std::vector<Expected> bullets;
    };
    const QZVec2 own(0.0f, 0.0f);
    const QZVec2 mover(-2.0f, 1.0f);
    const float up = 3.1415927f / 2.0f;
    // Single takes Offset away and sets only the x speed to 300, keeping the pellet's y of 7. The
    // other two add Offset and give each bullet the shooter's velocity plus the shot: (-2, 1) +
    // (300, 300) = (298, 301) per position, and (298, 1) for angle 0 or (-2, 301) for a quarter
    // turn. Type 7 matches no shape and fires nothing.
    const Case cases[] = {
        {Basic_Attack::Single, {{own - QZVec2(10.0f, 5.0f), {300.0f, 7.0f}}}},
        {Basic_Attack::FromPositions,
         {{own + QZVec2(10.0f, 5.0f) + QZVec2(0.0f, 20.0f), mover + QZVec2(300.0f, 300.0f)},
          {own + QZVec2(10.0f, 5.0f) + QZVec2(-5.0f, -20.0f), mover + QZVec2(300.0f, 300.0f)}}},
        {Basic_Attack::AlongAngles,
         {{own + QZVec2(10.0f, 5.0f), mover + QZVec2(300.0f, 0.0f)},
          {own + QZVec2(10.0f, 5.0f), mover + QZVec2(std::cos(up), std::sin(up)) * 300.0f}}},
        {7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Removes the shooter and pellets of the row before, which would otherwise be counted in
        // this one.
        stage.Scene().Clear();
        Basic_Attack* shooter = MakeShooter(c.type, 0.1f);
        shooter->Positions = {QZVec3(0.0f, 20.0f, 0.0f), QZVec3(-5.0f, -20.0f, 9.0f)};
        shooter->Angles = {0.0f, up};
        // A rate of 0.1 s comes due after about 6 frames of 1/60 s. Stopping at the first pellet
        // leaves just one volley to compare; type 7 runs through all 20 frames.
        for (int i = 0; i < 20 && Pellets().empty(); ++i) stage.Frame();
        std::vector<GameObject*> pellets = Pellets();
        // Has to be fatal: the loop below uses one index for both lists.
        ASSERT_EQ(pellets.size(), c.bullets.size());
        // The shooter moved before it fired; each pellet has taken one step of its own since.
        const QZVec2 shooterAt = GameplayStage::Position(shooter->owner);
        for (size_t i = 0; i < pellets.size(); ++i) {
            const RigidBody* body = pellets[i]->GetComp<RigidBody>();
            EXPECT_NEAR(body->velocity.x, c.bullets[i].velocity.x, 1e-3f);
            EXPECT_NEAR(body->velocity.y, c.bullets[i].velocity.y, 1e-3f);
            // One step is velocity / 60: for Single, (-10, -5) plus (300, 7) / 60 puts the pellet
            // at about (-5, -4.88) from the shooter.
            const QZVec2 expected = shooterAt + c.bullets[i].position + c.bullets[i].velocity / 60.0f;
            EXPECT_NEAR(GameplayStage::Position(pellets[i]).x, expected.x, 1e-2f);
            EXPECT_NEAR(GameplayStage::Position(pellets[i]).y, expected.y, 1e-2f);
        }
    }
}

TEST_F(BasicAttackTest, WindsUpWithItsAnimationThenFires) {
    // The wind-up begins at the rate, 0.5 s or frame 30, and the shot follows AttackOffset later,
    // 0.25 s or 15 frames, at frame 45. One frame of slack covers the rounding of the summed time.
    Basic_Attack* shooter = MakeShooter(Basic_Attack::Single, 0.5f, 0.25f);
    shooter->AttackAnim = attack;
    auto* animator = shooter->owner->GetComp<QEZ::AnimComp>();
    int animFrame = -1, shotFrame = -1;
    for (int frame = 1; frame <= 60 && shotFrame < 0; ++frame) {
        stage.Frame();
        // Notes only the first frame on which the attack animation shows; -1 means not seen yet.
        if (animFrame < 0 && animator->animation == attack) animFrame = frame;
        if (!Pellets().empty()) shotFrame = frame;
    }
    EXPECT_NEAR(animFrame, 30, 1);
    EXPECT_NEAR(shotFrame, 45, 1);
    EXPECT_FALSE(shooter->animationStarted);
    // Firing ends the cycle: the wind-up flag is cleared and the timer starts again from 0.
    EXPECT_FLOAT_EQ(shooter->attackTimer, 0.0f);
}

TEST_F(BasicAttackTest, FiresEveryFrameWithNoDelayAndNeverWhileInactive) {
    // With rate and offset both 0 the attack is due on each update, so 5 frames give 5 pellets.
    MakeShooter(Basic_Attack::Single, 0.0f, 0.0f);
    stage.Frames(5);
    EXPECT_EQ(Pellets().size(), 5u);
    enemy->active = false;
    stage.Frames(5);
    EXPECT_EQ(Pellets().size(), 5u);
}

TEST_F(BasicAttackTest, WithoutAnEnemyNothingHappens) {
    GameObject* object = stage.Create("Turret", {0.0f, 0.0f});
    auto* attackComp = new Basic_Attack();
    attackComp->Archetype = QEZ::ResourceManager::Instance()->GetArchetype("Pellet.arch");
    object->AttachComp(attackComp);
    object->Initialize();
    stage.Frames(5);
    EXPECT_TRUE(Pellets().empty());
    // The timer does not even run without a SimpleEnemy on the object, so no shot is stored up.
    EXPECT_FLOAT_EQ(attackComp->attackTimer, 0.0f);
}

TEST_F(BasicAttackTest, AnimationEndTimesTheNextAttackWhenTogether) {
    struct Case {
        bool together;
        bool withAnim;
        bool playingAttack;
        bool resets;
    };
    // With Boleana set, the end of the attack animation resets the timer. If no attack animation
    // is given, the end of another one is enough, as in the second row with idle playing. If one
    // is given but idle was playing, or Boleana is off, the timer stays.
    const Case cases[] = {
        {true, true, true, true},
        {true, false, false, true},
        {false, true, true, false},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.together << c.withAnim << c.playingAttack);
        stage.Scene().Clear();
        Basic_Attack* shooter = MakeShooter(Basic_Attack::Single, 10.0f);
        shooter->Boleana = c.together;
        shooter->AttackAnim = c.withAnim ? attack : nullptr;
        auto* animator = shooter->owner->GetComp<QEZ::AnimComp>();
        animator->SetAnim(c.playingAttack ? attack : idle);
        // Neither 0 nor the 10 s rate, so a reset is plain to see. No frame runs after it, which
        // leaves the event as the only thing that can change it.
        shooter->attackTimer = 3.0f;
        shooter->owner->HandleEvent(QEZ::OnAnimEnded());
        EXPECT_FLOAT_EQ(shooter->attackTimer, c.resets ? 0.0f : 3.0f);
        if (c.together && c.withAnim && c.playingAttack) {
            EXPECT_EQ(animator->animation, idle) << "the idle animation comes back";
        }
    }
}

TEST_F(BasicAttackTest, DataRoundTripAndMissingResources) {
    const std::string path = testing_support::TempDir() + "/basic_attack.xml";
    {
        Basic_Attack written;
        written.RateofFire = 1.5f;
        written.AttackType = 2;
        written.AttackOffset = 0.2f;
        written.Speed = 250.0f;
        written.Offset = QZVec2(3.0f, -4.0f);
        written.Boleana = true;
        written.Positions = {QZVec3(1.0f, 2.0f, 0.0f)};
        // Two different values, so that a change of order in the list would show.
        written.Angles = {0.5f, -0.5f};
        written.Archetype = QEZ::ResourceManager::Instance()->GetArchetype("Pellet.arch");
        written.AttackAnim = attack;
        ASSERT_TRUE(QEZ::SaveObjectToFile(&written, path.c_str()));
    }
    Basic_Attack read;
    QEZ::LoadObjectFromFile(&read, path.c_str());
    EXPECT_FLOAT_EQ(read.RateofFire, 1.5f);
    EXPECT_EQ(read.AttackType, 2);
    EXPECT_FLOAT_EQ(read.AttackOffset, 0.2f);
    EXPECT_FLOAT_EQ(read.Speed, 250.0f);
    EXPECT_EQ(read.Offset, QZVec2(3.0f, -4.0f));
    EXPECT_TRUE(read.Boleana);
    ASSERT_EQ(read.Positions.size(), 1u);
    EXPECT_FLOAT_EQ(read.Positions.front().y, 2.0f);
    EXPECT_EQ(read.Angles, (std::list<float>{0.5f, -0.5f}));
    ASSERT_NE(read.Archetype, nullptr);
    EXPECT_EQ(read.Archetype->GetName(), "Pellet.arch");
    // Resources are stored by name and looked up on reading, which gives the same resource object
    // again.
    EXPECT_EQ(read.AttackAnim, attack);
    EXPECT_EQ(read.AttackSound, nullptr) << "written as \"VOID\"";
    EXPECT_NE(testing_support::ReadWholeFile(path).find("VOID"), std::string::npos);
}

}  // namespace
