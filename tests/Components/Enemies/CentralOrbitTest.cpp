// The central orbit enemy: its glide, path, drift and removal, the spawn and attack cycle; the
// orbiters: their circle, release by key or by the central's end, and the chase.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Components/Enemies/CentralOrbit.h"
#include "Components/Enemies/Orbitals.h"
#include "Components/Others/CurvePath.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Scene/QEZScene.h"
#include "Support/GameplayStage.h"

using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kKeyU = 85;

class CentralOrbitTest : public testing::Test {
protected:
    CentralOrbitTest() {
        QEZ::Factory* factory = QEZ::Factory::Instance();
        factory->Register<CentralOrbit>();
        factory->Register<Orbitals>();
        factory->Register<CurvePath>();
        stage.AddArchetype(CentralOrbit::kOrbiterArchetype, [](GameObject& o) { o.AttachComp(new Orbitals()); });
        stage.AddArchetype(CentralOrbit::kFeatherArchetype, [](GameObject& o) {
            auto* body = new RigidBody();
            body->ApplyGravity = false;
            // The spin starts at 1 and not 0 so that adding to it can be told from replacing it:
            // the attack test expects 1 + 5 = 6. With no gravity and a drag of 1 the feather keeps
            // its launch velocity for the later check.
            body->angularVelocity = 1.0f;
            body->drag = 1.0f;
            o.AttachComp(body);
        });
        for (auto& state : QEZ::Input::Instance()->keyStates) state = 0;
    }
    ~CentralOrbitTest() override {
        for (auto& state : QEZ::Input::Instance()->keyStates) state = 0;
    }

    // TimeToSpawn is the length of one phase in seconds and is set before Initialize. The central
    // glides in for its first second, so tests that read its place ask for Position() and don't
    // assume p.
    CentralOrbit* MakeCentral(QZVec2 p, float timeToSpawn = 5.0f) {
        GameObject* object = stage.Create("Central", p);
        auto* body = new RigidBody();
        body->ApplyGravity = false;
        object->AttachComp(body);
        object->AttachComp(new CurvePath());
        auto* central = new CentralOrbit();
        central->TimeToSpawn = timeToSpawn;
        object->AttachComp(central);
        object->Initialize();
        return central;
    }

    // This lists every orbiter in the scene, whether bound to a slot or already chasing, so its
    // size can differ from Bound().
    std::vector<Orbitals*> Orbiters() const {
        std::vector<Orbitals*> found;
        for (GameObject* o : stage.ClonesOf(CentralOrbit::kOrbiterArchetype)) found.push_back(o->GetComp<Orbitals>());
        return found;
    }

    static const char* StateName(const Orbitals* orbiter) {
        // A machine that has not yet entered a state has no current one; the empty string then
        // makes a comparison fail instead of crashing.
        return orbiter->machine.current ? orbiter->machine.current->name.c_str() : "";
    }

    int Bound(const CentralOrbit* central) const {
        int n = 0;
        for (const Orbitals* o : central->slots) n += o != nullptr;
        return n;
    }

    GameplayStage stage;
};

TEST_F(CentralOrbitTest, GlidesInFollowsItsPathDriftsAndGoes) {
    CentralOrbit* central = MakeCentral({1000.0f, 0.0f});
    auto* path = central->owner->GetComp<CurvePath>();
    ASSERT_NE(path, nullptr);
    // The glide covers 520 units in one second, so at 0.5 s the central is at 1000 - 260 = 740.
    // Until the glide ends the path is kept stopped at time zero.
    stage.Frames(30);  // age 0.5: half way along the straight glide
    EXPECT_NEAR(central->Position().x, 1000.0f - 520.0f * 0.5f, 0.5f);
    EXPECT_NEAR(central->Position().y, 0.0f, 1e-3f);
    EXPECT_FALSE(path->running);
    EXPECT_FLOAT_EQ(path->currentTime, 0.0f);

    stage.Frames(31);
    EXPECT_TRUE(path->running);
    // This makes 1206 frames, or 20.1 s. From 20 s on the central leaves the path and moves by
    // (-2.5, 5) each frame.
    stage.Frames(60 * 19 + 5);  // past 20 s: drifting
    const QZVec2 before = central->Position();
    stage.Frame();
    EXPECT_NEAR(central->Position().x, before.x - 2.5f, 1e-3f);
    EXPECT_NEAR(central->Position().y, before.y + 5.0f, 1e-3f);

    // The central goes with its object, so the object's address is taken while both exist. The
    // next two checks stand at about 24.1 s and 25.1 s, on either side of the 25 s limit.
    GameObject* own = central->owner;
    stage.Frames(60 * 4);
    EXPECT_TRUE(QEZ::Scene::HasObject(own));
    stage.Frames(60);
    EXPECT_FALSE(QEZ::Scene::HasObject(own)) << "removed after 25 s";
}

TEST_F(CentralOrbitTest, AlternatesSpawnAndAttackPhases) {
    CentralOrbit* central = MakeCentral({480.0f, 0.0f});
    std::vector<int> orbiterFrames, featherFrames;
    size_t orbiters = 0, feathers = 0;
    // Eleven seconds cover two spawn phases and the attack phase between them, five seconds each.
    // A rise in the number of clones marks a spawn.
    for (int frame = 1; frame <= 60 * 11; ++frame) {
        stage.Frame();
        const size_t o = stage.ClonesOf(CentralOrbit::kOrbiterArchetype).size();
        const size_t f = stage.ClonesOf(CentralOrbit::kFeatherArchetype).size();
        if (o > orbiters) orbiterFrames.push_back(frame);
        if (f > feathers) featherFrames.push_back(frame);
        orbiters = o;
        feathers = f;
    }
    // One orbiter comes in the first frame and the next near frame 600. The feathers leave at
    // about 300, 400 and 500, within the attack phase. Three frames of tolerance allow for
    // rounding in the summed time.
    ASSERT_EQ(orbiterFrames.size(), 2u);
    EXPECT_EQ(orbiterFrames[0], 1);
    EXPECT_NEAR(orbiterFrames[1], 600, 3);
    ASSERT_EQ(featherFrames.size(), 3u);
    EXPECT_NEAR(featherFrames[0], 300, 3);
    EXPECT_NEAR(featherFrames[1], 400, 3);
    EXPECT_NEAR(featherFrames[2], 500, 3);

    GameObject* feather = stage.ClonesOf(CentralOrbit::kFeatherArchetype).front();
    auto* body = feather->GetComp<RigidBody>();
    EXPECT_FLOAT_EQ(body->velocity.x, -750.0f);
    EXPECT_FLOAT_EQ(body->velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(body->angularVelocity, 6.0f) << "the spin is added to the archetype's";
    EXPECT_EQ(central->slots[3], Orbiters()[0]) << "the highest free slot is filled first";
}

TEST_F(CentralOrbitTest, OrbitersCircleEvenlyAndAtMostFourAreBound) {
    // With phases of half a second a spawn phase starts about once a second, so the fourth orbiter
    // is there by about 3 s. Five seconds therefore include a later spawn phase that finds every
    // slot taken.
    CentralOrbit* central = MakeCentral({480.0f, 0.0f}, 0.5f);
    stage.Frames(60 * 5);
    EXPECT_EQ(Bound(central), 4);
    EXPECT_EQ(Orbiters().size(), 4u) << "with every slot bound a spawn phase spawns nothing";

    const QZVec2 c = central->Position();
    // Slot and orbiter must name each other: the slot points to the orbiter, and the orbiter holds
    // the slot's index and the central.
    for (int i = 0; i < 4; ++i) {
        Orbitals* orbiter = central->slots[i];
        ASSERT_NE(orbiter, nullptr);
        EXPECT_EQ(orbiter->slotIndex, i);
        EXPECT_EQ(orbiter->central, central);
        const QZVec2 offset = GameplayStage::Position(orbiter->owner) - c;
        EXPECT_NEAR(offset.Length(), 200.0f, 0.5f);
        // The orbiters update after the central within a frame, so they see this frame's age.
        const float theta = i * kPi / 2.0f + 2.0f * static_cast<float>(central->age);
        // The slots are a quarter turn apart and the ring turns at 2 radians a second. At an age
        // of 5 s, slot 1 stands at pi / 2 + 10 radians, on a circle of radius 200.
        EXPECT_NEAR(offset.x, 200.0f * std::cos(theta), 0.5f);
        EXPECT_NEAR(offset.y, 200.0f * std::sin(theta), 0.5f);
        EXPECT_NEAR(orbiter->velocity.Length(), central->Initial_Rigidness, 1e-3f);
    }
}

TEST_F(CentralOrbitTest, KeyUSendsOrbitersToChaseAndFreesTheirSlots) {
    stage.MakePlayer({-400.0f, 0.0f});
    CentralOrbit* central = MakeCentral({480.0f, 0.0f}, 0.5f);
    stage.Frames(60 * 4);
    ASSERT_EQ(Bound(central), 4);
    // The key is down for a single frame. The second frame lets the orbiters' machines carry out
    // the change to Chase.
    QEZ::Input::Instance()->keyStates[kKeyU] = 2;
    stage.Frame();
    QEZ::Input::Instance()->keyStates[kKeyU] = 0;
    stage.Frame();
    for (Orbitals* orbiter : Orbiters()) {
        EXPECT_STREQ(StateName(orbiter), "Chase");
        EXPECT_EQ(orbiter->slotIndex, -1);
    }
    EXPECT_EQ(Bound(central), 0);
    // Two seconds are long enough for another spawn phase, which can use a slot only if the
    // release has emptied it.
    stage.Frames(60 * 2);
    EXPECT_GT(Bound(central), 0) << "later spawn phases fill the slots again";
}

TEST_F(CentralOrbitTest, CentralsEndReleasesItsOrbiters) {
    CentralOrbit* central = MakeCentral({480.0f, 0.0f}, 0.5f);
    stage.Frames(60 * 3 + 30);
    // The pointers are gathered before the central goes; the orbiters outlive it, so they stay
    // valid.
    std::vector<Orbitals*> orbiters = Orbiters();
    ASSERT_EQ(orbiters.size(), 4u);
    stage.Scene().DestroyObject(central->owner);
    stage.Frame();  // the central is deleted at the start of this scene update
    stage.Frame();
    for (Orbitals* orbiter : orbiters) {
        EXPECT_STREQ(StateName(orbiter), "Chase");
        // The central has been deleted by now, so an orbiter that kept the pointer would reach
        // into freed memory.
        EXPECT_EQ(orbiter->central, nullptr);
        EXPECT_EQ(orbiter->slotIndex, -1);
    }
}

TEST_F(CentralOrbitTest, OrbiterRemovedWhileOrbitingFreesItsSlot) {
    CentralOrbit* central = MakeCentral({480.0f, 0.0f});
    stage.Frame();
    ASSERT_NE(central->slots[3], nullptr);
    // The orbiter has to clear its slot as it goes. Otherwise the central would keep a pointer to
    // a deleted object, and the slot would count as taken.
    stage.Scene().DestroyObject(central->slots[3]->owner);
    stage.Frame();
    EXPECT_EQ(central->slots[3], nullptr);
}

TEST_F(CentralOrbitTest, ChaseCurvesToThePlayersPointThenSpeedsAway) {
    stage.MakePlayer({0.0f, 0.0f});
    GameObject* object = stage.Create("Loose", {300.0f, 0.0f});
    auto* orbiter = new Orbitals();
    object->AttachComp(orbiter);
    object->Initialize();
    // The start velocity is at a right angle to the line to the player, so the orbiter can reach
    // the point only by curving towards it.
    orbiter->velocity = QZVec2(0.0f, 5.0f);
    orbiter->machine.ChangeState("Chase");
    stage.Frame();
    auto* chase = static_cast<Chase*>(orbiter->machine.GetState("Chase"));
    ASSERT_EQ(orbiter->machine.current, chase);
    EXPECT_EQ(chase->target, QZVec2(0.0f, 0.0f));

    float closest = 1e9f;
    int frames = 0;
    // The limit of 600 frames, ten seconds, keeps a chase that never arrives from hanging the
    // test.
    for (; frames < 600 && !chase->reached; ++frames) {
        stage.Frame();
        closest = std::min(closest, GameplayStage::Position(object).Length());
    }
    ASSERT_TRUE(chase->reached);
    // Velocity is a step per frame here. The place is measured after the move, so it may lie one
    // step beyond the reach of 10.
    EXPECT_LT(closest, 10.0f + orbiter->velocity.Length());
    const float speed = orbiter->velocity.Length();
    stage.Frame();
    // Once the point is reached, each frame makes the orbiter 21 percent faster: a step of 5
    // becomes 6.05. The object is turned to the opposite of its velocity, so a flight straight to
    // the left means no rotation.
    EXPECT_NEAR(orbiter->velocity.Length(), speed * 1.21f, speed * 1e-3f);
    EXPECT_NEAR(object->GetComp<QEZ::TransformComp>()->Local.rotation, (-orbiter->velocity).GetAngle(), 1e-4f);
}

TEST_F(CentralOrbitTest, LooseOrbiterStandsStillAndChaseWithoutPlayerStaysPut) {
    GameObject* object = stage.Create("Loose", {300.0f, 40.0f});
    auto* orbiter = new Orbitals();
    object->AttachComp(orbiter);
    object->Initialize();
    stage.Frames(10);
    EXPECT_EQ(GameplayStage::Position(object), QZVec2(300.0f, 40.0f));
    orbiter->machine.ChangeState("Chase");
    stage.Frames(10);
    auto* chase = static_cast<Chase*>(orbiter->machine.GetState("Chase"));
    // With no player the target is the orbiter's own position, so it has nowhere to go.
    EXPECT_EQ(chase->target, QZVec2(300.0f, 40.0f));
}

}  // namespace
