// The owl's attack cycle: entry, aiming (and following the player from the first dash on), the
// dashes, vanishing, the scream and its shock wave, leaving, and the final dash to the left.
#include <gtest/gtest.h>

#include <functional>

#include "Components/Enemies/Level1/Owl.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/QEZScene.h"
#include "Support/GameplayStage.h"

using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

// Runs an owl frame by frame on a GameplayStage and checks the phases it passes through, its
// position and the animation it plays. The fixture prepares the animations and the wave texture
// before an owl exists, and MakeOwl assembles one from its components. Tests then write phase,
// counters or tracking directly to start in the middle of a cycle, and Until steps frames up to
// the phase they wait for. The stopped flag of the background singleton is shared state that can
// force the final dash, so the fixture clears it first and releases the singleton at the end.
constexpr float kAimAnimLength = 0.5f;
constexpr float kScreamLength = 1.0f;

class OwlTest : public testing::Test {
protected:
    OwlTest() {
        QEZ::Factory::Instance()->Register<Owl>();
        QEZ::Factory::Instance()->Register<ColliderComp>();
        QEZ::BackgroundSystem::Instance()->stopped = false;
        stage.AddAnimation(Owl::kAimAnim, kAimAnimLength);
        stage.AddAnimation(Owl::kRunAnim, 0.3f);
        stage.AddAnimation(Owl::kIdleAnim, 0.3f);
        stage.AddAnimation(Owl::kDisappearAnim, 0.4f);
        stage.AddAnimation(Owl::kAppearAnim, 0.4f);
        stage.AddAnimation(Owl::kCastingAnim, 0.3f);
        stage.AddAnimation(Owl::kScreamAnim, kScreamLength);
        stage.AddTexture(Owl::kWaveTexture);
    }
    ~OwlTest() override { QEZ::BackgroundSystem::ReleaseInstance(); }

    Owl* MakeOwl(QZVec2 p, float aimingTime = 2.0f) {
        GameObject* object = stage.Create("Owl", p, {100.0f, 100.0f});
        object->AttachComp(new QEZ::Renderable());
        object->AttachComp(new QEZ::AnimComp());
        auto* collider = new ColliderComp();
        ColliderShape body, circle;
        circle.type = ColliderShape::CIRCLE;
        circle.relativeScale = QZVec2(0.3f, 0.3f);
        // The order matters: Circle() reads index 1, so the circle has to stay second. Its 0.3 is
        // the resting scale that the scream test expects back afterwards.
        collider->shapes = {body, circle};
        object->AttachComp(collider);
        auto* owl = new Owl();
        owl->aiming_time = aimingTime;
        owl->active = true;
        object->AttachComp(owl);
        // The fields above are set before Initialize; tests change phase and counters after
        // MakeOwl returns, so initialising cannot overwrite them.
        object->Initialize();
        return owl;
    }

    // Steps until the predicate holds; the number of frames, or -1 when it never did.
    int Until(const std::function<bool()>& done, int limit = 2000) {
        // A frame runs before the first check, so a condition that already holds gives 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            stage.Frame();
            if (done()) return i;
        }
        return -1;
    }

    static const QEZ::Animation* Anim(const Owl* owl) {
        return owl->animator && owl->animator->animation ? owl->animator->animation->Get() : nullptr;
    }
    static bool Playing(const Owl* owl, const char* name) {
        const QEZ::Animation* anim = Anim(owl);
        return anim && anim->GetName() == name;
    }
    static ColliderShape& Circle(Owl* owl) { return owl->owner->GetComp<ColliderComp>()->shapes[1]; }

    GameplayStage stage;
};

TEST_F(OwlTest, EntersFromTheRightAndTheFirstAimDoesNotFollow) {
    stage.MakePlayer({0.0f, 300.0f});
    Owl* owl = MakeOwl({1000.0f, 0.0f});
    // From 1000, fifteen frames reach 850, which is not yet below the limit; the sixteenth reaches
    // 840.
    EXPECT_EQ(Until([&] { return owl->phase == Owl::Aim; }), 16) << "10 per frame until below 850";
    EXPECT_FLOAT_EQ(owl->Position().x, 840.0f);

    const int aimFrames = Until([&] { return owl->phase == Owl::Run; });
    EXPECT_NEAR(aimFrames, 2.0f / 0.01667f, 2.0f);
    // The player stands at height 300, so a y of 0 shows that this aim ignored it.
    EXPECT_FLOAT_EQ(owl->Position().y, 0.0f);
    EXPECT_EQ(owl->runCounter, 1u);
    EXPECT_TRUE(Playing(owl, Owl::kRunAnim));
}

TEST_F(OwlTest, DashArrivesWithinItsChargeTimeAndTurns) {
    Owl* owl = MakeOwl({840.0f, 0.0f});
    owl->phase = Owl::Run;
    const int frames = Until([&] { return owl->phase == Owl::Aim; });
    EXPECT_LE(frames * 0.01667f, owl->charge_time + 0.02f);
    // The dash ends just past the edge at -850, by less than two units.
    EXPECT_LT(owl->Position().x, -850.0f);
    EXPECT_GT(owl->Position().x, -852.0f);
    EXPECT_TRUE(owl->runDirection) << "the next dash goes right";
    EXPECT_TRUE(owl->owner->GetComp<QEZ::Renderable>()->FlipX);
    EXPECT_TRUE(owl->tracking);
    EXPECT_TRUE(Playing(owl, Owl::kIdleAnim));
}

TEST_F(OwlTest, LaterAimsFollowThePlayersHeightUnlessTheAimIsShorterThanItsAnimation) {
    struct Case {
        float aimingTime;
        bool follows;
    };
    // The aim animation lasts 0.5 seconds: an aim of 2.0 outlasts it and follows, one of 0.3 ends
    // before it and keeps its height.
    const Case cases[] = {{2.0f, true}, {0.3f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aimingTime);
        stage.Scene().Clear();
        stage.MakePlayer({0.0f, 300.0f});
        Owl* owl = MakeOwl({-860.0f, 0.0f}, c.aimingTime);
        // Phase and tracking are set by hand to the state a first dash leaves behind: at the left
        // edge, with tracking on.
        owl->phase = Owl::Aim;
        owl->tracking = true;
        bool sawAimAnim = false;
        // The predicate also samples the animation after each frame, because the aim animation may
        // no longer be playing when Run begins.
        Until([&] {
            sawAimAnim = sawAimAnim || Playing(owl, Owl::kAimAnim);
            return owl->phase == Owl::Run;
        });
        EXPECT_TRUE(sawAimAnim);
        if (c.follows) {
            EXPECT_GT(owl->Position().y, 250.0f);
            EXPECT_LE(owl->Position().y, 300.0f + 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(owl->Position().y, 0.0f);
        }
    }
}

TEST_F(OwlTest, AfterThreeDashesItVanishesReappearsScreamsAndLeaves) {
    Owl* owl = MakeOwl({840.0f, 0.0f}, 0.6f);
    owl->phase = Owl::Aim;
    ASSERT_GT(Until([&] { return owl->phase == Owl::Disappear; }), 0);
    EXPECT_EQ(owl->runCounter, 0u);
    EXPECT_FALSE(owl->runDirection);
    EXPECT_TRUE(Playing(owl, Owl::kDisappearAnim));

    ASSERT_GT(Until([&] { return owl->phase == Owl::Appear; }), 0);
    EXPECT_EQ(owl->Position(), QZVec2(0.0f, 0.0f));
    EXPECT_TRUE(Playing(owl, Owl::kAppearAnim));
    ASSERT_GT(Until([&] { return owl->phase == Owl::Scream; }), 0);
    EXPECT_TRUE(Playing(owl, Owl::kCastingAnim));

    // Half way through the scream: the circle has grown by t^4, the owl cannot be hurt and the
    // wave matches the circle.
    stage.Frames(30);
    const float t = owl->phaseTimer / kScreamLength;
    // At t = 0.5 the factor t^4 is 0.0625, so the circle has gained only a sixteenth of the way
    // from 0.3 to max_range.
    EXPECT_NEAR(Circle(owl).relativeScale.x, (owl->max_range - 0.3f) * t * t * t * t + 0.3f, 1e-4f);
    EXPECT_FALSE(owl->active);
    ASSERT_NE(owl->wave, nullptr);
    // Kept in a local because owl->wave is null once the scream ends, and the scene is asked about
    // this object after that.
    GameObject* wave = owl->wave;
    EXPECT_EQ(wave->GetComp<QEZ::Renderable>()->texture->GetName(), Owl::kWaveTexture);
    const float radius = Circle(owl).GetWorldSize().x;
    // The wave's scale is a full width, hence twice the circle's radius.
    EXPECT_NEAR(GameplayStage::Scale(wave).x, 2.0f * radius, 1e-3f);
    EXPECT_NEAR(wave->GetComp<QEZ::Renderable>()->hslOffset[1], 5.0f * t, 1e-4f);
    EXPECT_TRUE(Playing(owl, Owl::kScreamAnim));

    ASSERT_GT(Until([&] { return owl->phase == Owl::Leave; }), 0);
    EXPECT_FLOAT_EQ(Circle(owl).relativeScale.x, 0.3f);
    EXPECT_TRUE(owl->active);
    EXPECT_EQ(owl->wave, nullptr);
    EXPECT_FALSE(QEZ::Scene::HasObject(wave)) << "the wave goes with the scream";

    const int leaving = Until([&] { return owl->phase == Owl::Aim; });
    // After 85 frames the owl has covered 850, still short of 851, so the 86th is the one that
    // ends the phase.
    EXPECT_EQ(leaving, 86) << "10 per frame from 0 to beyond 851";
    EXPECT_EQ(owl->cycleCounter, 1u);
}

TEST_F(OwlTest, FinalDashGoesFarLeftAndStays) {
    struct Case {
        const char* why;
        unsigned cycles;
        bool backgroundStopped;
    };
    // Either reason alone must trigger the final dash, so each case sets one and leaves the other
    // off.
    const Case cases[] = {{"cycles done", 5, false}, {"background stopped", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        stage.Scene().Clear();
        QEZ::BackgroundSystem::Instance()->stopped = c.backgroundStopped;
        Owl* owl = MakeOwl({840.0f, 0.0f});
        owl->cycleCounter = c.cycles;
        owl->phase = Owl::Run;
        stage.Frames(120);
        EXPECT_EQ(owl->phase, Owl::Run);
        EXPECT_NEAR(owl->Position().x, -1702.0f, 1.0f);
        // The second case starts from 0, so a stopped background has to raise the counter to the
        // limit.
        EXPECT_EQ(owl->cycleCounter, owl->cycleLimit);
    }
}

}  // namespace
