// The troll: walking in to its column, bobbing, the volleys and the mucus phase, rising after
// its time; and the blobs: growth, their weaving path and merging.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Components/Enemies/Mucus.h"
#include "Components/Enemies/Troll.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Composition/Archetype.h"
#include "Composition/Events.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Logic/AutoDestroy.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/QEZScene.h"
#include "Support/GameplayStage.h"

using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

// Vertical units the troll moves in a frame here; the walking test checks stepSpeed against it,
// and the bobbing and rising tests build their expected heights from it.
constexpr float kStep = 3.5f;

class TrollTest : public testing::Test {
protected:
    // The stage member is built before this body runs, so archetypes can be added here.
    // speedFactor is set before a test makes its troll, because the expected positions below hold
    // for this value.
    TrollTest() {
        QEZ::Factory::Instance()->Register<Troll>();
        QEZ::Factory::Instance()->Register<Mucus>();
        QEZ::Factory::Instance()->Register<Bullet::LinearBulletMovement>();
        QEZ::BackgroundSystem::Instance()->speedFactor = 1.75f;
        bulletArch = stage.AddArchetype("TrollShot.arch", [](GameObject& o) {
            o.AttachComp(new RigidBody());
            o.AttachComp(new Bullet::LinearBulletMovement());
        });
        // The body goes in before the Mucus: AttachComp refuses a Mucus on an object that has no
        // RigidBody, as NeedsARigidBody shows. Gravity is off so that nothing but the blob's own
        // path moves it.
        mucusArch = stage.AddArchetype("Mucus.arch", [](GameObject& o) {
            auto* body = new RigidBody();
            body->ApplyGravity = false;
            o.AttachComp(body);
            o.AttachComp(new AutoDestroy());
            o.AttachComp(new Mucus());
        });
    }
    // Drops the singleton whose speedFactor the constructor changed, so the value doesn't carry
    // into another test. Members are destroyed after this body, so the stage goes last.
    ~TrollTest() override { QEZ::BackgroundSystem::ReleaseInstance(); }

    // Sets the archetypes before Initialize. With withArchetypes false, BulletArch and MucusArch
    // keep what the Troll constructor gave them, and the troll moves without firing.
    Troll* MakeTroll(QZVec2 p, bool withArchetypes = true) {
        GameObject* object = stage.Create("Troll", p);
        auto* troll = new Troll();
        if (withArchetypes) {
            troll->BulletArch = QEZ::ResourceManager::Instance()->GetArchetype("TrollShot.arch");
            troll->MucusArch = QEZ::ResourceManager::Instance()->GetArchetype("Mucus.arch");
        }
        object->AttachComp(troll);
        object->Initialize();
        return troll;
    }

    // Gives an empty string while the machine has no current state, so EXPECT_STREQ gets a real
    // string to compare. The pointer refers to the state's own name and isn't a copy.
    const char* StateName(const Troll* troll) const {
        return troll->machine.current ? troll->machine.current->name.c_str() : "";
    }

    GameplayStage stage;
    Archetype* bulletArch = nullptr;
    Archetype* mucusArch = nullptr;
};

TEST_F(TrollTest, WalksToItsColumnAndTakesItsPlace) {
    struct Case {
        float startX;
        int framesToPlace;
        float placedX;
    };
    // From 1000 it needs 55 steps to come within 10 of 800 (1000 - 55 * 3.5 = 807.5).
    const Case cases[] = {{1000.0f, 55, 807.5f}, {800.0f, 1, 803.5f}, {700.0f, 26, 791.0f}};
    // From 700 it takes 26 steps: 25 reach 787.5, still 12.5 short, and one more gives 791.
    // Starting on 800 it still steps once, to 803.5, because the step comes before the troll is in
    // place. Trolls of earlier cases stay in the stage.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startX);
        Troll* troll = MakeTroll({c.startX, 0.0f});
        EXPECT_FLOAT_EQ(troll->stepSpeed, kStep);
        // Stopping one frame short pins the exact frame on which the troll takes its place, not
        // just that it does so in the end.
        stage.Frames(c.framesToPlace - 1);
        EXPECT_FALSE(troll->inPlace);
        stage.Frame();
        EXPECT_TRUE(troll->inPlace);
        EXPECT_NEAR(troll->Position().x, c.placedX, 1e-3f);
        stage.Frame();
        EXPECT_NEAR(troll->Position().x, c.placedX, 1e-3f) << "in place it no longer walks";
    }
}

TEST_F(TrollTest, BobsBetweenItsBoundsAndTurnsEveryFrameOutsideThem) {
    Troll* troll = MakeTroll({800.0f, 0.0f}, false);
    stage.Frame();
    ASSERT_TRUE(troll->inPlace);
    float lowest = 0.0f, highest = 0.0f;
    // 600 frames cover 2100 units, over twice the 800 between the bounds, so both ends are
    // reached. They also stay well below the 1800 or so frames after which the troll rises for
    // good.
    for (int i = 0; i < 600; ++i) {
        stage.Frame();
        lowest = std::min(lowest, troll->Position().y);
        highest = std::max(highest, troll->Position().y);
    }
    // The troll turns after it has passed a bound, so it must go beyond -450 and 350, but by no
    // more than one step.
    EXPECT_LT(lowest, -450.0f);
    EXPECT_GT(lowest, -450.0f - kStep - 1e-3f);
    EXPECT_GT(highest, 350.0f);
    EXPECT_LT(highest, 350.0f + kStep + 1e-3f);

    // 50 units below the lower bound, one step can't bring it back inside. The direction therefore
    // flips on each frame, and the height alternates between -503.5 and -500.
    testing_support::PlaceObject(troll->owner, {803.5f, -500.0f});
    troll->movingUp = false;
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i) {
        stage.Frame();
        ys.push_back(troll->Position().y);
    }
    EXPECT_NEAR(ys[0], -503.5f, 1e-3f);
    EXPECT_NEAR(ys[1], -500.0f, 1e-3f);
    EXPECT_NEAR(ys[2], -503.5f, 1e-3f);
    EXPECT_NEAR(ys[3], -500.0f, 1e-3f);
}

TEST_F(TrollTest, RisesForGoodAfterItsTime) {
    Troll* troll = MakeTroll({803.5f, 0.0f}, false);
    // 1799 frames stop just short of kLifeTime. The two frames that follow, instead of one, leave
    // slack for rounding in the summed time.
    stage.Frames(1799);
    EXPECT_LT(troll->timeAlive, Troll::kLifeTime);
    stage.Frames(2);
    const float alive = troll->timeAlive;
    ASSERT_GE(alive, Troll::kLifeTime);
    const QZVec2 before = troll->Position();
    stage.Frame();
    EXPECT_FLOAT_EQ(troll->Position().y, before.y + kStep);
    EXPECT_FLOAT_EQ(troll->Position().x, before.x);
    // The clock stands still once the troll is rising, so timeAlive keeps the value it had when it
    // crossed the limit.
    EXPECT_FLOAT_EQ(troll->timeAlive, alive);
}

TEST_F(TrollTest, FiresThreeVolleysOfFourAimedShotsThenSpitsTwelveBlobs) {
    GameObject* player = stage.MakePlayer({0.0f, 0.0f});
    Troll* troll = MakeTroll({800.0f, 0.0f});
    troll->movingUp = true;

    std::vector<int> shotFrames, blobFrames;
    size_t shots = 0;
    int blobs = 0;
    int frame = 0;
    // The cap is 40 s at 60 frames per second, so a troll that stops firing ends in a failed count
    // and not in an endless loop.
    for (; frame < 60 * 40 && blobFrames.size() < 12; ++frame) {
        stage.Frame();
        const std::vector<GameObject*> nowShots = stage.ClonesOf("TrollShot.arch");
        // The shot archetype has no AutoDestroy, so the number of clones grows with each shot, and
        // a rise marks the frame of firing.
        if (nowShots.size() > shots) {
            shotFrames.push_back(frame);
            GameObject* shot = nowShots.back();
            const auto* linear = shot->GetComp<Bullet::LinearBulletMovement>();
            // The shot may already have moved, but it flies along its heading, so the direction
            // from its present position to the player, who stands still, is the one it was aimed
            // along.
            const QZVec2 toPlayer = (GameplayStage::Position(player) - GameplayStage::Position(shot)).Normalize();
            QZVec2 heading;
            heading.FromAngle(linear->Angle);
            EXPECT_NEAR(heading.x, toPlayer.x, 1e-3f);
            EXPECT_NEAR(heading.y, toPlayer.y, 1e-3f);
            EXPECT_EQ(linear->shooter, troll->owner);
            EXPECT_FLOAT_EQ(linear->Damage, troll->damage);
        }
        shots = nowShots.size();
        // Blobs expire after 10 s, so releases are counted, not live blobs.
        const bool inMucus = troll->machine.current && troll->machine.current->name == "Troll_Mucus";
        if (inMucus && troll->shotCount > blobs) blobFrames.push_back(frame);
        // Held at 0 outside the mucus phase, so the first release of the phase shows up as a rise
        // from 0 to 1.
        blobs = inMucus ? troll->shotCount : 0;
        if (shots > 12) break;
    }
    ASSERT_EQ(shotFrames.size(), 12u);
    // Within a visit the shots are 0.2 s apart; between visits the idle state waits over 1 s.
    for (int visit = 0; visit < 3; ++visit)
        for (int k = 1; k < 4; ++k) {
            // shotFrames is flat, four entries to a visit: visit 1, shot 2 compares entries 6 and
            // 5. The 12 frames are 0.2 s at 60 frames per second.
            const int gap = shotFrames[visit * 4 + k] - shotFrames[visit * 4 + k - 1];
            EXPECT_NEAR(gap, 12, 1) << "visit " << visit << " shot " << k;
        }
    for (int visit = 1; visit < 3; ++visit) EXPECT_GT(shotFrames[visit * 4] - shotFrames[visit * 4 - 1], 60 + 30);
    ASSERT_EQ(blobFrames.size(), 12u);
    // A release follows about 1.5 s of growth, 90 frames, so consecutive releases lie some 91
    // frames apart.
    for (size_t i = 1; i < blobFrames.size(); ++i) EXPECT_NEAR(blobFrames[i] - blobFrames[i - 1], 91, 2);

    // The twelfth release ends the phase; the count starts again and the troll goes back to idle.
    stage.Frame();
    EXPECT_STREQ(StateName(troll), "Troll_Idle");
    EXPECT_EQ(troll->shotCount, 0);
    EXPECT_EQ(stage.ClonesOf("TrollShot.arch").size(), 12u);
}

TEST_F(TrollTest, WithoutPlayerOrBulletNothingIsFiredAndTheTrollKeepsTrying) {
    for (bool withPlayer : {false, true}) {
        SCOPED_TRACE(withPlayer);
        if (withPlayer) stage.MakePlayer({0.0f, 0.0f});
        // The first pass has archetypes but no player, the second a player but no archetypes, so
        // each missing part is tested alone.
        Troll* troll = MakeTroll({800.0f, 0.0f}, /*withArchetypes=*/!withPlayer);
        stage.Frames(200);
        // Destruction is deferred until the next frame, so the troll can still be read below. The
        // Frame at the end of the pass clears it away before the next one begins.
        stage.Scene().DestroyObject(troll->owner);
        EXPECT_STREQ(StateName(troll), "Troll_Attack");
        EXPECT_EQ(troll->shotCount, 0);
        EXPECT_TRUE(stage.ClonesOf("TrollShot.arch").empty());
        stage.Frame();
    }
}

TEST_F(TrollTest, BlobGrowsBesideTheTrollThenWeavesToItsTarget) {
    Troll* troll = MakeTroll({800.0f, 0.0f});
    // Puts the troll where three volleys of four would leave it. After the first release the count
    // must read 1, not 13, so the phase has to start its own count.
    troll->shotCount = 12;
    troll->machine.ChangeState("Troll_Mucus");
    stage.Frame();  // enters the mucus phase
    stage.Frame();  // makes the first blob
    std::vector<GameObject*> blobs = stage.ClonesOf("Mucus.arch");
    ASSERT_EQ(blobs.size(), 1u);
    auto* blob = blobs[0]->GetComp<Mucus>();
    EXPECT_FLOAT_EQ(blobs[0]->GetComp<AutoDestroy>()->lifetime, 10.0f);
    EXPECT_FALSE(blob->destroyOnHit);

    stage.Frames(45);  // 0.75 s into the growth: half size, at the troll's mouth
    // Full size is 200 after 1.5 s, so one frame adds about 2.2; the tolerance of 3 forgives a
    // frame either way.
    EXPECT_NEAR(GameplayStage::Scale(blobs[0]).x, 100.0f, 3.0f);
    // Taken from the troll's position after the frames, since the growing blob has to follow it as
    // it bobs.
    const QZVec2 mouth = troll->Position() + QZVec2(-50.0f, 50.0f);
    EXPECT_NEAR(GameplayStage::Position(blobs[0]).x, mouth.x, 1e-3f);
    EXPECT_NEAR(GameplayStage::Position(blobs[0]).y, mouth.y, 1e-3f);
    EXPECT_FALSE(blob->released);

    // Stops on the very frame of release, because the checks below expect the blob's first step
    // and nothing later.
    for (int i = 0; i < 60 && !blob->released; ++i) stage.Frame();
    ASSERT_TRUE(blob->released);
    EXPECT_EQ(troll->shotCount, 1);
    const QZVec2 start = blob->start;
    const QZVec2 target = blob->target;
    // The test doesn't set the target, so its range is checked here and the path is worked out
    // from the blob's own start and target.
    EXPECT_GE(target.x, -600.0f);
    EXPECT_LE(target.x, 300.0f);
    EXPECT_GE(target.y, -400.0f);
    EXPECT_LE(target.y, 400.0f);

    // The blob updates after the troll, so it takes its first step on the release frame: 100 to
    // the side of the start.
    const QZVec2 n = (target - start).Normalize();
    // The heading turned a quarter clockwise: a blob going left, (-1, 0), gets (0, 1) and starts
    // 100 above its straight line.
    const QZVec2 side(n.y, -n.x);
    EXPECT_NEAR(GameplayStage::Position(blobs[0]).x, start.x + side.x * 100.0f, 1e-2f);
    EXPECT_NEAR(GameplayStage::Position(blobs[0]).y, start.y + side.y * 100.0f, 1e-2f);
    // pathTime grows by 0.01 a frame, so 120 frames are enough to pass 1 and end the path.
    stage.Frames(120);
    EXPECT_GE(blob->pathTime, 1.0f);
    const QZVec2 rest = GameplayStage::Position(blobs[0]);
    stage.Frames(5);
    EXPECT_EQ(GameplayStage::Position(blobs[0]), rest) << "rests at the end of its path";
    // The position was computed before pathTime took its last 0.01, hence the step back. Near t =
    // 1, cos(6) is about 0.96, so the blob rests some 96 units to the side of the target and not
    // on it.
    const float t = blob->pathTime - 0.01f;
    EXPECT_NEAR(rest.x, start.x + (target - start).x * t + side.x * 100.0f * std::cos(6.0f * t), 0.5f);
}

TEST_F(TrollTest, BlobRemovedWhileGrowingIsForgotten) {
    Troll* troll = MakeTroll({800.0f, 0.0f});
    troll->shotCount = 12;
    troll->machine.ChangeState("Troll_Mucus");
    stage.Frames(2);
    std::vector<GameObject*> blobs = stage.ClonesOf("Mucus.arch");
    ASSERT_EQ(blobs.size(), 1u);
    stage.Scene().DestroyObject(blobs[0]);
    stage.Frames(3);
    EXPECT_EQ(stage.ClonesOf("Mucus.arch").size(), 1u) << "a new blob replaces the lost one";
    // The lost blob was never released, so it must not use up one of the twelve.
    EXPECT_EQ(troll->shotCount, 0);
}

class MucusMergeTest : public TrollTest {
protected:
    // Sets released and pathTime directly after Initialize, which skips the growth and puts the
    // blob part way along its path.
    Mucus* Blob(QZVec2 scale, bool released, float pathTime = 0.3f) {
        GameObject* object = stage.Create("Blob", {0.0f, 0.0f}, scale);
        object->AttachComp(new RigidBody());
        auto* blob = new Mucus();
        object->AttachComp(blob);
        object->Initialize();
        blob->released = released;
        blob->pathTime = pathTime;
        return blob;
    }
    static void Touch(Mucus* a, Mucus* b) { GameplayStage::Touch(a->owner, b->owner); }
};

TEST_F(MucusMergeTest, TouchingReleasedBlobsMergeUpToTheCap) {
    struct Case {
        float a, b;
        bool aReleased, bReleased;
        float expected;
        bool merged;
    };
    // The merged size is twice the larger of the two, not their sum: 190 and 150 give 380, not
    // 340. 380 would double to 760 and is cut to 600. The blob touched first survives even when it
    // is the smaller one, and both must be released.
    const Case cases[] = {
        {190.0f, 150.0f, true, true, 380.0f, true},
        {150.0f, 190.0f, true, true, 380.0f, true},
        {380.0f, 50.0f, true, true, 600.0f, true},
        {190.0f, 150.0f, false, true, 190.0f, false},
        {190.0f, 150.0f, true, false, 190.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.aReleased << c.bReleased);
        Mucus* a = Blob({c.a, c.a}, c.aReleased);
        Mucus* b = Blob({c.b, c.b}, c.bReleased);
        Touch(a, b);
        EXPECT_FLOAT_EQ(GameplayStage::Scale(a->owner).x, c.expected);
        EXPECT_FLOAT_EQ(GameplayStage::Scale(a->owner).y, c.expected);
        // The absorbed blob is switched off at once but not yet deleted, so b can still be read
        // and touched below.
        EXPECT_EQ(!b->owner->Active, c.merged);
        if (c.merged) {
            EXPECT_GE(a->pathTime, 1.0f) << "the absorbing blob stops";
        }
        // The other side of the same contact finds its partner gone and does nothing.
        Touch(b, a);
        EXPECT_EQ(a->owner->Active, true);
    }
}

TEST_F(MucusMergeTest, TakesTheOthersFinishedPathTime) {
    Mucus* a = Blob({100.0f, 100.0f}, true, 0.2f);
    Mucus* b = Blob({100.0f, 100.0f}, true, 1.04f);
    Touch(a, b);
    // A partner that is already past its end hands over its exact time, 1.04, where a plain stop
    // would give just 1.
    EXPECT_FLOAT_EQ(a->pathTime, 1.04f);
}

TEST_F(MucusMergeTest, NeedsARigidBody) {
    GameObject* object = stage.Create("Bare");
    EXPECT_FALSE(object->AttachComp(new Mucus()));
    EXPECT_EQ(object->GetComp<Mucus>(), nullptr);
}

}  // namespace
