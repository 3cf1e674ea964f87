// Explosions: the wait, the stop, the volleys of balls and the removal at the animation's wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>

#include "Components/Interface/Explosion.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/RigidBody.h"
#include "Scene/QEZScene.h"
#include "Support/GameplayStage.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

// Single-precision pi has a sine that is tiny but not zero, so the direction checks below allow
// 1e-3 instead of comparing exactly.
constexpr float kPi = 3.1415927f;

class ExplosionTest : public testing::Test {
protected:
    ExplosionTest() {
        // Sixteenths of a second add up exactly in floats.
        QEZ::FRC::Instance()->dt = 0.0625;
        // Without gravity and with a drag of 1 the body keeps its velocity through a step, so a
        // ball can still be compared with its launch velocity after the frame has moved it.
        stage.AddArchetype("SpiderBall.arch", [](GameObject& o) {
            auto* body = new RigidBody();
            body->ApplyGravity = false;
            body->drag = 1.0f;
            o.AttachComp(body);
        });
        // Two frames over a second: the animation wraps one second after it starts.
        auto* anim = new QEZ::Animation();
        anim->frames = {{0.5f, nullptr}, {1.0f, nullptr}};
        anim->frameCount = 2;
        anim->duration = 1.0f;
        burst = stage.AddResource("Burst.anim", anim);
    }

    // A moving explosion object at (10, 20) with velocity (60, 0).
    Explosion* Make(std::list<float> angles, int volleys, float offset = 0.5f, float between = 0.2f) {
        GameObject* object = stage.Create("Explosion", {10.0f, 20.0f});
        object->AttachComp(new QEZ::Renderable());
        auto* anim = stage.Attach(object, new QEZ::AnimComp());
        anim->SetAnim(burst);
        auto* body = stage.Attach(object, new RigidBody());
        body->ApplyGravity = false;
        body->drag = 1.0f;
        body->velocity = QZVec2(60.0f, 0.0f);
        auto* explosion = stage.Attach(object, new Explosion());
        explosion->Angles = std::move(angles);
        explosion->BallCounter = volleys;
        explosion->Offset = offset;
        explosion->T_B_Balls = between;
        explosion->Speed = 300.0f;
        // Initialising comes last so that the explosion starts with the fields set above; when
        // Make returns, its animation is already paused.
        object->Initialize();
        return explosion;
    }

    // The number of balls after each update, as digits.
    std::string BallTrace(int updates) {
        // Each update adds the count as text, so the trace has one character per update only while
        // there are fewer than ten balls.
        std::string trace;
        for (int i = 0; i < updates; ++i) {
            stage.Frame();
            trace += std::to_string(stage.ClonesOf("SpiderBall.arch").size());
        }
        return trace;
    }

    GameplayStage stage;
    QEZ::Resource<QEZ::Animation>* burst = nullptr;
};

// Eight updates of 0.0625 s make up the 0.5 s wait. After a volley the time counts from zero
// again: 0.0625, 0.125 and 0.1875 are not above 0.2, but 0.25 is, so the next volley leaves on the
// fourth update. Two angles give two balls a volley, hence the counts 2, 4 and 6.
TEST_F(ExplosionTest, WaitsStopsAndThrowsItsVolleys) {
    Explosion* explosion = Make({0.0f, kPi}, 3);
    GameObject* object = explosion->owner;
    auto* anim = object->GetComp<QEZ::AnimComp>();
    EXPECT_TRUE(anim->paused) << "held until the burst";

    // Seven updates of waiting: the object moves on its body.
    EXPECT_EQ(BallTrace(7), "0000000");
    EXPECT_FALSE(explosion->started);
    EXPECT_TRUE(anim->paused);
    EXPECT_GT(GameplayStage::Position(object).x, 10.0f);

    // The eighth reaches 0.5 s: stop, first volley (0.5 > 0.2 as well), animation on.
    EXPECT_EQ(BallTrace(1), "2");
    EXPECT_TRUE(explosion->started);
    EXPECT_FALSE(anim->paused);
    EXPECT_FLOAT_EQ(object->GetComp<RigidBody>()->velocity.x, 0.0f);

    // Then one volley each time more than 0.2 s have passed: four updates (0.25 s) apart.
    EXPECT_EQ(BallTrace(8), "22244446");
    // Four more updates would be long enough for another volley, so a steady count shows that
    // BallCounter set the limit.
    EXPECT_EQ(BallTrace(4), "6666") << "three volleys in all";
    EXPECT_EQ(explosion->volleysFired, 3);
}

TEST_F(ExplosionTest, BallsLeaveFromTheObjectInTheirDirections) {
    // The wait is exactly one step long, and with 0 between volleys the same update also passes
    // the second condition (0.0625 > 0), so a single frame throws the volley.
    Make({0.0f, kPi, kPi / 2.0f}, 1, 0.0625f, 0.0f);
    stage.Frame();
    const auto balls = stage.ClonesOf("SpiderBall.arch");
    ASSERT_EQ(balls.size(), 3u);
    const QZVec2 expected[] = {{300.0f, 0.0f}, {-300.0f, 0.0f}, {0.0f, 300.0f}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Balls are paired with angles by index, which relies on the clones being listed in the
        // order of the angle list.
        const QZVec2 v = balls[i]->GetComp<RigidBody>()->velocity;
        EXPECT_NEAR(v.x, expected[i].x, 1e-3);
        EXPECT_NEAR(v.y, expected[i].y, 1e-3);
        // Placed at the explosion, then moved one step by its own body in the same pass.
        const QZVec2 p = GameplayStage::Position(balls[i]);
        // The explosion itself moves 60 * 0.0625 = 3.75 before it stops, so the balls start at x =
        // 13.75. One step at speed 300 adds 18.75: the first ball ends at 32.5, the second at -5.
        EXPECT_NEAR(p.x, 10.0f + 60.0f * 0.0625f + expected[i].x * 0.0625f, 1e-3);
        EXPECT_NEAR(p.y, 20.0f + expected[i].y * 0.0625f, 1e-3);
    }
}

TEST_F(ExplosionTest, EmptyAnglesOrNoVolleysThrowNothingButTheAnimationStillRemovesIt) {
    const struct {
        const char* name;
        std::list<float> angles;
        int volleys;
        // A volley counts as fired even when the angle list is empty and no ball leaves, so the
        // first case still reaches 3.
        int countedVolleys;
    } cases[] = {{"empty angle list", {}, 3, 3}, {"no volleys", {0.0f, 1.0f}, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Explosion* explosion = Make(c.angles, c.volleys);
        GameObject* object = explosion->owner;
        // 0.5 s of waiting, then the second-long animation wraps on its 17th update.
        EXPECT_EQ(BallTrace(24), std::string(24, '0'));
        EXPECT_EQ(explosion->volleysFired, c.countedVolleys);
        // The 24 updates are 8 of waiting and 16 of animation. Those 16 add up to exactly 1 s,
        // which does not wrap yet; the next update does.
        EXPECT_TRUE(QEZ::Scene::HasObject(object));
        stage.Frames(1);
        EXPECT_FALSE(QEZ::Scene::HasObject(object)) << "removed at the wrap";
    }
}

TEST_F(ExplosionTest, AnAnimationEndRemovesItsObjectAtOnce) {
    Explosion* explosion = Make({0.0f}, 5);
    GameObject* object = explosion->owner;
    // The event is sent by hand during the wait, with five volleys still to come, so the removal
    // depends on neither the timer nor the volleys.
    object->HandleEvent(QEZ::OnAnimEnded());
    EXPECT_FALSE(object->Active);
    stage.Frame();
    EXPECT_FALSE(QEZ::Scene::HasObject(object));
}

TEST_F(ExplosionTest, ABallWithoutABodyIsSpawnedWithoutAVelocity) {
    // This uses the same name as the archetype from the constructor but passes no function to
    // attach a body, so the clones have no RigidBody to receive a velocity.
    stage.AddArchetype("SpiderBall.arch");
    Make({0.0f, 1.0f}, 1, 0.0625f, 0.0f);
    stage.Frame();
    EXPECT_EQ(stage.ClonesOf("SpiderBall.arch").size(), 2u);
    EXPECT_EQ(stage.recorder.Count(), 0u);
}

TEST_F(ExplosionTest, ItsKeysRoundTripInOrder) {
    Explosion written;
    // Both angles are exact in binary, so the lists can be compared with plain equality after
    // their trip through text; 0.3 is not, and gets a float comparison.
    written.Angles = {0.5f, -1.25f};
    written.BallCounter = 4;
    written.T_B_Balls = 0.3f;
    written.Offset = 1.5f;
    written.Speed = 250.0f;
    QEZ::XMLSerializer out(QEZ::ISerializer::eWrite);
    written.StreamWrite(out.BeginNode("Explosion"));
    const std::string path = testing_support::TempDir() + "/explosion.xml";
    ASSERT_TRUE(out.WriteToFile(path.c_str()));

    const std::string text = testing_support::ReadWholeFile(path);
    // Each search starts where the previous key was found, so a key written too early is missed
    // and the order is checked along with the presence.
    size_t at = 0;
    for (const char* key : {"Angles", "BallCounter", "T_B_Balls", "Offset", "Speed"}) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in order";
        at = found;
    }

    QEZ::XMLSerializer in(QEZ::ISerializer::eRead);
    ASSERT_TRUE(in.LoadFile(path.c_str()));
    Explosion read;
    read.StreamRead(in.FirstChild("Explosion"));
    EXPECT_EQ(read.Angles, written.Angles);
    EXPECT_EQ(read.BallCounter, 4);
    EXPECT_FLOAT_EQ(read.T_B_Balls, 0.3f);
    EXPECT_FLOAT_EQ(read.Offset, 1.5f);
    EXPECT_FLOAT_EQ(read.Speed, 250.0f);
}

}  // namespace
