// The darkness: its fight from hiding to the win cinematic, each attack with the objects it makes,
// the wave stretches, its death, and the hands' animation sequences.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Bosses/Darkness/DarknessRangedAttacks.h"
#include "Components/Enemies/Bosses/Darkness/Darkness_Hands.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/EnemySpawner.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Composition/Archetype.h"
#include "Composition/Events.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Scene/QEZScene.h"
#include "Support/GameplayStage.h"
#include "Utilities/XMLSerializer.h"

using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

// One frame of the fixed clock. The fixture gives the same value to the engine, so seconds in a
// test can be turned into a number of frames.
constexpr float kDt = 1.0f / 60.0f;

const char* const kAnims[] = {
    "Boss_D_Idle.anim",         "Boss_D_Entering.anim",     "Boss_D_Leaving.anim",
    "Boss_D_DEDASF.anim",       "Boss_Laser_Idle.anim",     "Boss_Laser_Leave.anim",
    "Boss_Hand_Idle.anim",      "Boss_Hand_Closing.anim",   "Boss_Hand_Closed_Idle.anim",
    "Boss_Hand_Opening.anim",   "Boss_Hand_Leave.anim",     "Boss_Big_Hand_Idle.anim",
    "Boss_Big_Hand_Leave.anim", "Boss_D_Intro.anim",        "P_victory.anim",
};

// The clones of the attacks' archetypes need the creators of their parts.
void RegisterParts() {
    QEZ::Factory* factory = QEZ::Factory::Instance();
    factory->Register<ColliderComp>();
    factory->Register<Darkness_Hands>();
    factory->Register<BossBehaviour>();
}

void WithSprite(GameObject& o) {
    o.AttachComp(new QEZ::Renderable());
    o.AttachComp(new QEZ::AnimComp());
}

// An effect object of the attacks: sprite, animation and the hands' sequence of that kind.
std::function<void(GameObject&)> Part(int attackType, bool body = false, bool collider = false) {
    // The returned function holds copies of the three arguments, because the stage calls it after
    // this function has returned. Body and collider are optional, since just some of the attack
    // objects are moved by velocity or can touch the player.
    return [=](GameObject& o) {
        WithSprite(o);
        if (body) {
            auto* rigid = new RigidBody();
            rigid->ApplyGravity = false;
            rigid->drag = 1.0f;
            o.AttachComp(rigid);
        }
        if (collider) {
            auto* shapes = new ColliderComp();
            shapes->shapes.push_back(ColliderShape());
            // Starts far out of reach, so the laser test can see the shape come back to the object
            // when the beam turns harmful.
            shapes->shapes.back().relativePosition = QZVec2(5000.0f, 5000.0f);
            o.AttachComp(shapes);
        }
        auto* hands = new Darkness_Hands();
        hands->AttackType = attackType;
        o.AttachComp(hands);
    };
}

class DarknessTest : public testing::Test {
protected:
    DarknessTest() {
        RegisterParts();
        QEZ::FRC::Instance()->dt = kDt;
        // The selector and the two wave flags are globals that outlive the boss. Without this
        // reset a test would begin at whatever attack, and with whatever waves done, the one
        // before it left behind.
        bossAttackSelector = 0;
        darknessFirstWavesDone = false;
        darknessSecondWavesDone = false;
        for (const char* name : kAnims) stage.AddAnimation(name, 0.5f);
        for (const char* name : {"boss_big_hand_ataque.png", "boss_big_hand_choque.png", "boss_icon.png",
                                 "H_GreenBar_Idle_00.png", "H_GreenSquare_Idle_00.png"})
            stage.AddTexture(name);
        stage.AddArchetype("BossBar.arch", WithSprite);
        stage.AddArchetype("Red_Laser.arch", Part(Darkness_Hands::Laser, true, true));
        stage.AddArchetype("BlackShot.arch");
        stage.AddArchetype("Portal.arch", WithSprite);
        for (const char* name : {"Boss_UpHand.arch", "Boss_DownHand.arch", "Boss_LeftHand.arch", "Boss_RightHand.arch"})
            stage.AddArchetype(name, Part(Darkness_Hands::TentacleHand));
        stage.AddArchetype("LeftHand.arch", Part(Darkness_Hands::BigHand, true));
        stage.AddArchetype("RightHand.arch", Part(Darkness_Hands::BigHand, true));
        stage.AddArchetype("Boss_Darkness_Hue.arch", Part(Darkness_Hands::Copy));
        stage.AddArchetype("Double_Team_Bullet.arch", [](GameObject& o) {
            auto* rigid = new RigidBody();
            rigid->ApplyGravity = false;
            rigid->drag = 1.0f;
            o.AttachComp(rigid);
        });

        // Up and to the left of the centre. The order of the tentacles and the first direction of
        // the big hands in the tests below depend on this spot.
        player = stage.MakePlayer({-300.0f, 100.0f}, GameplayStage::kSprite);

        object = stage.Create("Darkness", {800.0f, 0.0f});
        WithSprite(*object);
        auto* shapes = new ColliderComp();
        shapes->shapes.push_back(ColliderShape());
        object->AttachComp(shapes);
        boss = new BossBehaviour();
        boss->BossType = 3;
        // With a maximum of 300 the two wave limits fall on whole numbers, 200 and 100, so the
        // tests can hit them exactly.
        boss->health = boss->maxHealth = 300.0f;
        object->AttachComp(boss);
        // Initialised last, when sprite, animation, collider and boss are all attached, because
        // the first state hides the sprite and moves the shape at once.
        object->Initialize();
        machine = &boss->machine;
    }

    std::string Current() const { return machine->current ? machine->current->name : ""; }
    // Rounds to the nearest frame, since a division by 1/60 can end just below a whole number and
    // cutting it off would lose a frame. 2.6 s becomes 156 frames.
    void Frames(float seconds) { stage.Frames(static_cast<int>(std::lround(seconds / kDt))); }
    // The boss's animation ran to its end; the next frame's step sees it.
    void EndAnim(GameObject* o = nullptr) {
        (o ? o : object)->HandleEvent(QEZ::OnAnimEnded());
        // The event just raises a flag; this frame lets the component act on it. Each call
        // therefore also moves the clock on by 1/60 s.
        stage.Frame();
    }
    std::string Playing(const GameObject* o = nullptr) const {
        auto* anim = (o ? o : object)->GetComp<QEZ::AnimComp>();
        return anim ? anim->AnimName : "";
    }
    QZVec2 Shape() const { return object->GetComp<ColliderComp>()->shapes.front().relativePosition; }
    bool Visible() const { return object->GetComp<QEZ::Renderable>()->Visible; }
    bool Paused() const { return object->GetComp<QEZ::AnimComp>()->paused; }
    // Jumps to a state as the machine's own step would.
    void Go(const char* name) {
        machine->ChangeState(name);
        stage.Frame();
        // An assertion in a helper leaves the helper and not the test, so after a failure here the
        // rest of the test still runs from the wrong state.
        ASSERT_EQ(Current(), name);
    }
    // From the idle: the idle animation, the leave after 2.5 s and the leaving animation's end.
    void IdleToNext() {
        EndAnim();
        Frames(2.6f);
        EndAnim();
    }

    GameplayStage stage;
    GameObject* player = nullptr;
    GameObject* object = nullptr;
    BossBehaviour* boss = nullptr;
    StateMachine* machine = nullptr;
};

// The steps of 7.9 s and 0.2 s stand on either side of the 8 s limit. Until then the boss is
// invisible and its shape is moved to 10000 on both axes, so it can be neither seen nor hit. The
// intro has no time limit and ends with its animation, and the bar exists once the idle state is
// reached.
TEST_F(DarknessTest, HiddenAndOutOfReachForEightSecondsThenIntroThenIdleWithItsBar) {
    EXPECT_EQ(std::string(boss->GetName()), "Darkness");
    EXPECT_EQ(machine->states.size(), 12u);
    EXPECT_EQ(Current(), "Enter_D");
    Frames(7.9f);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Shape(), QZVec2(10000.0f, 10000.0f));
    Frames(0.2f);
    EXPECT_EQ(Current(), "Intro_D");
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Shape(), QZVec2(0.0f, 10.0f));

    Frames(1.0f);
    EXPECT_EQ(Current(), "Intro_D") << "waits for its intro animation";
    EXPECT_EQ(boss->healthBar, nullptr);
    EndAnim();
    stage.Frame();
    EXPECT_EQ(Current(), "Idle_D");
    EXPECT_EQ(Playing(), "Boss_D_Idle.anim");
    ASSERT_NE(boss->healthBar, nullptr);
    EXPECT_EQ(boss->barOrigin, QZVec2(200.0f, 450.0f));
}

// Steps of 2.4 s and 0.2 s enclose the 2.5 s limit. The next attack is chosen when the leaving
// animation ends and not when it starts, and choosing it moves the selector from 0 to 1.
TEST_F(DarknessTest, IdleLeavesAfterTwoAndAHalfSecondsAndHoldsItsLeavingPicture) {
    Go("Idle_D");
    EndAnim();
    EXPECT_EQ(Playing(), "Boss_D_Idle.anim");
    Frames(2.4f);
    EXPECT_NE(Playing(), "Boss_D_Leaving.anim");
    Frames(0.2f);
    EXPECT_EQ(Playing(), "Boss_D_Leaving.anim");
    EXPECT_FALSE(Paused());
    EndAnim();
    EXPECT_EQ(Current(), "Attack_LaserMove_D");
    EXPECT_EQ(bossAttackSelector, 1);
}

// Values 0 to 4 each name an attack and move the selector on by one, with 4 going back to 0. A
// value outside that range, such as 7, chooses nothing and stays as it is.
TEST_F(DarknessTest, AttacksComeInAFixedRotation) {
    struct Case {
        int selector;
        const char* next;
        int after;
    } cases[] = {{0, "Attack_LaserMove_D", 1}, {1, "Attack_LaserTP_D", 2}, {2, "Attack_Tentacles_V_D", 3},
                 {3, "Attack_Hand_Smash_D", 4}, {4, "Attack_Double_Team_D", 0}, {7, "Idle_D", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        Go("Idle_D");
        // Set after entering the idle state, because the selector is read when the boss leaves it.
        bossAttackSelector = c.selector;
        IdleToNext();
        EXPECT_EQ(Current(), c.next);
        EXPECT_EQ(bossAttackSelector, c.after);
        if (c.selector == 7) {
            EXPECT_TRUE(Paused()) << "nothing chosen: the boss holds its leaving picture";
        }
    }
}

// The rows build on each other through the two flags, so their order matters. At 200 the first
// stretch runs and is marked done; at 50 the second is then due; in the last row both are done and
// the normal rotation goes on.
TEST_F(DarknessTest, WaveStretchesRunOnceAtTwoThirdsAndOneThird) {
    struct Case {
        float health;
        const char* next;
    } cases[] = {
        {201.0f, "Attack_LaserMove_D"},  // above two thirds
        {200.0f, "Spawn_First_Waves_D"},  // exactly two thirds
        {50.0f, "Spawn_Second_Waves_D"},  // fell past both: the second comes at the next idle
        {50.0f, "Attack_LaserMove_D"},    // both done
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        Go("Idle_D");
        // Back to 0 in each round, so a row that brings no waves must lead to the first attack.
        bossAttackSelector = 0;
        boss->health = c.health;
        IdleToNext();
        EXPECT_EQ(Current(), c.next);
    }
    EXPECT_TRUE(darknessFirstWavesDone);
    EXPECT_TRUE(darknessSecondWavesDone);
}

TEST_F(DarknessTest, ExactlyOneThirdStartsTheSecondStretch) {
    // Marks the first stretch as done. At 100 of 300 both limits are met, and without the flag the
    // first stretch would come before the second.
    darknessFirstWavesDone = true;
    Go("Idle_D");
    boss->health = 100.0f;
    IdleToNext();
    EXPECT_EQ(Current(), "Spawn_Second_Waves_D");
}

// Each wave stretch moves the level clock to its own start, 0 or 20, and lets the spawner run from
// there. The checks stand on either side of two limits: 20.9 s and 21.1 s for the spawner, 24.9 s
// and 25.1 s for the return to idle.
TEST_F(DarknessTest, WaveStretchesSetTheLevelTimeHideTheBossAndComeBackAfterTwentyFiveSeconds) {
    auto* spawner = new EnemySpawner();
    stage.Create("Spawner")->AttachComp(spawner);
    for (auto [state, start] : {std::pair<const char*, double>{"Spawn_First_Waves_D", 0.0}, {"Spawn_Second_Waves_D", 20.0}}) {
        SCOPED_TRACE(state);
        // Clock and spawner get values that the state has to change: 55 is neither of the two
        // starts, and the spawner is paused.
        QEZ::FRC::Instance()->levelTime = 55.0;
        spawner->Paused = true;
        Go(state);
        EXPECT_EQ(QEZ::FRC::Instance()->levelTime, start);
        EXPECT_FALSE(spawner->Paused);
        EXPECT_EQ(Shape(), QZVec2(20000.0f, 20000.0f));
        Frames(20.9f);
        EXPECT_FALSE(spawner->Paused);
        Frames(0.2f);
        EXPECT_TRUE(spawner->Paused) << "the waves stop after 21 s";
        Frames(3.8f);
        EXPECT_EQ(Current(), state);
        Frames(0.2f);
        EXPECT_EQ(Current(), "Idle_D");
        EXPECT_EQ(Playing(), "Boss_D_Entering.anim");
        EXPECT_EQ(Shape(), QZVec2(0.0f, 10.0f));
    }
}

// One attack with two passes, first from y 350 and then from y -350. The beam is made 1000 to the
// left of the boss and 25 above it, which gives -200 and 375 for the top pass and -325 for the
// bottom one, and it keeps that offset while the boss moves.
TEST_F(DarknessTest, LaserSweepsFromTheTopThenFromTheBottom) {
    Go("Attack_LaserMove_D");
    EXPECT_EQ(GameplayStage::Position(object), QZVec2(800.0f, 350.0f));
    EndAnim();  // entering done: the idle starts and the phase clock restarts at 0.5
    EXPECT_EQ(Playing(), "Boss_D_Idle.anim");
    EXPECT_TRUE(stage.ClonesOf("Red_Laser.arch").empty());
    Frames(0.25f);
    auto lasers = stage.ClonesOf("Red_Laser.arch");
    ASSERT_EQ(lasers.size(), 1u);
    GameObject* top = lasers[0];
    EXPECT_FLOAT_EQ(GameplayStage::Position(top).x, -200.0f);
    EXPECT_FLOAT_EQ(GameplayStage::Position(top).y, 375.0f);

    // The beam turns harmful when its opening ends.
    EXPECT_EQ(top->GetComp<ColliderComp>()->shapes.front().relativePosition, QZVec2(5000.0f, 5000.0f));
    EndAnim(top);
    EXPECT_EQ(top->GetComp<ColliderComp>()->shapes.front().relativePosition, QZVec2(0.0f, 0.0f));

    // The phase clock stands at about 1.7 after this and at about 2.6 after the next 0.9 s, so the
    // first check falls in the middle of the sweep and the second after its end.
    Frames(0.9f);  // sweeping down
    const float y = GameplayStage::Position(object).y;
    EXPECT_LT(y, 350.0f);
    EXPECT_GT(y, 0.0f);
    EXPECT_FLOAT_EQ(GameplayStage::Position(top).y, y + 25.0f);

    Frames(0.9f);  // past 2.5: the beam leaves and narrows
    EXPECT_EQ(Playing(top), "Boss_Laser_Leave.anim");
    EXPECT_TRUE(top->GetComp<Darkness_Hands>()->remove);
    EXPECT_LT(top->GetComp<ColliderComp>()->shapes.front().relativeScale.y, 1.0f);
    // The beam has been told to go, and it goes when its leaving animation ends. The extra frame
    // gives the scene time to take it out.
    EndAnim(top);
    stage.Frame();
    EXPECT_TRUE(stage.ClonesOf("Red_Laser.arch").empty());

    Frames(0.6f);  // past 3: the bottom pass
    EXPECT_EQ(Playing(), "Boss_D_Leaving.anim");
    // Two animation ends are needed here: the first finishes the leaving and puts the boss at the
    // bottom, the second finishes the entering and lets the beam start.
    EndAnim();
    EXPECT_EQ(GameplayStage::Position(object), QZVec2(800.0f, -350.0f));
    EndAnim();
    Frames(0.3f);
    ASSERT_EQ(stage.ClonesOf("Red_Laser.arch").size(), 1u);
    EXPECT_FLOAT_EQ(GameplayStage::Position(stage.ClonesOf("Red_Laser.arch")[0]).y, -325.0f);
    Frames(3.0f);
    EXPECT_EQ(Current(), "Idle_D");
    EXPECT_EQ(GameplayStage::Position(object), QZVec2(800.0f, 0.0f));
}

// The heights alternate above and below the centre and come closer by 120 each time: 360, 240,
// 120. Each shot starts 100 to the left of the boss at 800.
TEST_F(DarknessTest, TeleportFiresOneBlackShotFromEachOfSixHeights) {
    Go("Attack_LaserTP_D");
    std::vector<float> heights;
    // Each round ends one animation, which is what drives this attack. The limit of 40 keeps a
    // state that does not finish from hanging the test.
    for (int i = 0; i < 40 && Current() == "Attack_LaserTP_D"; ++i) {
        const size_t before = stage.ClonesOf("BlackShot.arch").size();
        EndAnim();
        const auto shots = stage.ClonesOf("BlackShot.arch");
        // A shot is noticed by the growing number of clones, and the newest is read from the end
        // of the list.
        if (shots.size() > before) {
            const QZVec2 at = GameplayStage::Position(shots.back());
            EXPECT_FLOAT_EQ(at.x, 700.0f);
            heights.push_back(at.y);
        }
    }
    EXPECT_EQ(heights, (std::vector<float>{360.0f, -360.0f, 240.0f, -240.0f, 120.0f, -120.0f}));
    stage.Frame();
    EXPECT_EQ(Current(), "Idle_D");
    EXPECT_EQ(GameplayStage::Position(object), QZVec2(800.0f, 0.0f));
}

TEST_F(DarknessTest, TentaclesStrikeFourTimesThroughPortalsInAlternatingPairs) {
    Go("Attack_Tentacles_V_D");
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Shape(), QZVec2(20000.0f, 20000.0f));
    std::vector<std::string> hands;
    std::set<GameObject*> seen;
    // At most 1200 frames, or 20 s. A hand stays in the scene for many frames, so the set makes
    // sure that each one is noted once, in the order of appearance.
    for (int i = 0; i < 60 * 20 && Current() == "Attack_Tentacles_V_D"; ++i) {
        stage.Frame();
        for (const char* name : {"Boss_UpHand.arch", "Boss_DownHand.arch", "Boss_LeftHand.arch", "Boss_RightHand.arch"})
            for (GameObject* hand : stage.ClonesOf(name))
                if (seen.insert(hand).second) hands.push_back(name);
    }
    EXPECT_EQ(Current(), "Idle_D");
    ASSERT_EQ(hands.size(), 4u);
    // The player stands up and to the left: each pair starts on that side, the second comes from the other.
    EXPECT_EQ(hands, (std::vector<std::string>{"Boss_UpHand.arch", "Boss_LeftHand.arch", "Boss_DownHand.arch",
                                               "Boss_RightHand.arch"}));
    for (GameObject* hand : seen) {
        EXPECT_EQ(Playing(hand), "Boss_Hand_Leave.anim");
        EXPECT_TRUE(hand->GetComp<Darkness_Hands>()->remove);
    }
    stage.Frame();
    EXPECT_TRUE(stage.ClonesOf("Portal.arch").empty()) << "portals are destroyed with the attack";
}

// The portal follows the player's x and stays at y 400. The player moves to 120 while it still
// follows, and to 500 at about 1.6 s, when it has stopped; the hand then comes out at 120 and not
// at 500.
TEST_F(DarknessTest, PortalFollowsThePlayerAndTheHandStrikesWhereItStands) {
    Go("Attack_Tentacles_V_D");
    Frames(0.8f);
    auto portals = stage.ClonesOf("Portal.arch");
    ASSERT_EQ(portals.size(), 1u);
    EXPECT_FLOAT_EQ(portals[0]->GetComp<QEZ::TransformComp>()->Local.rotation, 3.14159265f / 2.0f);
    testing_support::PlaceObject(player, {120.0f, 100.0f});
    Frames(0.4f);
    EXPECT_EQ(GameplayStage::Position(portals[0]), QZVec2(120.0f, 400.0f));
    Frames(0.4f);
    testing_support::PlaceObject(player, {500.0f, 100.0f});
    Frames(0.8f);  // past 1.5 the portal stays; at 2.25 the hand comes out under it
    auto up = stage.ClonesOf("Boss_UpHand.arch");
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(GameplayStage::Position(up[0]), QZVec2(120.0f, -60.0f));
}

// The hands first line up with the player's height and then rush at each other. With the player at
// y 100 they rise at 300, and at 92 the gap of 8 is inside the limit of 10, so the speed drops to
// zero.
TEST_F(DarknessTest, BigHandsTrackThePlayerAndClapExactlyTwice) {
    Go("Attack_Hand_Smash_D");
    EXPECT_FALSE(Visible());
    Frames(1.05f);
    auto left = stage.ClonesOf("LeftHand.arch"), right = stage.ClonesOf("RightHand.arch");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    RigidBody* l = left[0]->GetComp<RigidBody>();
    RigidBody* r = right[0]->GetComp<RigidBody>();
    EXPECT_EQ(GameplayStage::Position(right[0]).x, 800.0f);

    stage.Frame();
    EXPECT_EQ(l->velocity, QZVec2(0.0f, 300.0f)) << "below the player: up";
    EXPECT_EQ(r->velocity, l->velocity);
    testing_support::PlaceObject(left[0], {-800.0f, 92.0f});
    stage.Frame();
    EXPECT_EQ(l->velocity, QZVec2(0.0f, 0.0f)) << "within 10 units: still";

    int rushes = 0;
    bool wasRushing = false;
    for (int i = 0; i < 60 * 20 && Current() == "Attack_Hand_Smash_D"; ++i) {
        stage.Frame();
        // Compared exactly, because the speed is set outright and the bodies have no gravity and a
        // drag of 1. Counting the change from not rushing to rushing makes a clap that lasts many
        // frames count once.
        const bool rushing = l->velocity.x == 1400.0f;
        if (rushing && !wasRushing) {
            ++rushes;
            EXPECT_EQ(r->velocity, QZVec2(-1400.0f, 0.0f));
            EXPECT_TRUE(left[0]->GetComp<QEZ::AnimComp>()->paused);
        }
        wasRushing = rushing;
        // Stops as soon as the hands start to leave, since l and r point into objects that are
        // about to go away.
        if (Playing(left[0]) == "Boss_Big_Hand_Leave.anim") break;
    }
    EXPECT_EQ(rushes, 2);
    EXPECT_EQ(Playing(right[0]), "Boss_Big_Hand_Leave.anim");
    Frames(1.1f);
    EXPECT_EQ(Current(), "Idle_D");
}

TEST_F(DarknessTest, DoubleTeamHidesTheDarknessAmongThreeTintedCopiesThatShootThePlayer) {
    Go("Attack_Double_Team_D");
    auto copies = stage.ClonesOf("Boss_Darkness_Hue.arch");
    ASSERT_EQ(copies.size(), 3u);
    auto* state = static_cast<Attack_Double_Team_D*>(machine->GetState("Attack_Double_Team_D"));
    EXPECT_EQ(state->figures[state->realIndex], object);
    for (int i = 0; i < 4; ++i) {
        if (i == state->realIndex) continue;
        EXPECT_FLOAT_EQ(state->figures[i]->GetComp<QEZ::Renderable>()->hslOffset[0], i * 0.05f + 0.05f);
    }
    Frames(1.55f);  // the first pair fires about 1.5 s in, before the spread
    auto bullets = stage.ClonesOf("Double_Team_Bullet.arch");
    ASSERT_EQ(bullets.size(), 2u);
    for (GameObject* bullet : bullets) {
        const QZVec2 v = bullet->GetComp<RigidBody>()->velocity;
        // The direction depends on where each figure stands, so the length of the velocity is
        // checked, with some room for rounding.
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 700.0f, 0.1f);
    }
    Frames(3.5f);  // spread out to about 361
    const QZVec2 p = GameplayStage::Position(object);
    // The figures circle the origin, so the distance from it is the radius, whatever the angle of
    // the boss happens to be.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 361.0f, 3.0f);

    Frames(11.1f);  // circles, closes in and leaves
    EXPECT_EQ(Playing(), "Boss_D_Leaving.anim");
    for (GameObject* copy : stage.ClonesOf("Boss_Darkness_Hue.arch")) EXPECT_TRUE(copy->GetComp<Darkness_Hands>()->remove);
    EndAnim();
    EXPECT_EQ(Current(), "Idle_D");
    EXPECT_EQ(GameplayStage::Position(object), QZVec2(800.0f, 0.0f));
}

// The copies are separate objects and would stay on screen if the boss died in the middle of the
// attack. Leaving the attack must start their leaving animation and mark them for removal, just as
// its normal end does.
TEST_F(DarknessTest, DeathCutsTheDoubleTeamShortAndSendsTheCopiesAway) {
    Go("Attack_Double_Team_D");
    Frames(2.0f);
    Go("Dead");
    EXPECT_EQ(Playing(), "Boss_D_DEDASF.anim");
    for (GameObject* copy : stage.ClonesOf("Boss_Darkness_Hue.arch")) {
        EXPECT_EQ(Playing(copy), "Boss_D_Leaving.anim");
        EXPECT_TRUE(copy->GetComp<Darkness_Hands>()->remove);
    }
    // The end of the death animation pauses the boss on its picture, and one frame later the
    // cinematic takes over.
    EndAnim();
    EXPECT_TRUE(Paused());
    stage.Frame();
    EXPECT_EQ(Current(), "WinCinematic");
}

// The ability is put into its running state by hand: active, with a bubble and time left. Dying
// must switch it off, let go of the bubble and remove it from the scene. The tint starts at 0.5,
// so the return to 1 shows in every channel.
TEST_F(DarknessTest, DyingEndsTheRunningSpecialAbilityAndClearsThePlayersTint) {
    auto* special = new Ultimate_Logic();
    player->AttachComp(special);
    GameObject* bubble = stage.Create("Bubble");
    bubble->Initialize();
    special->active = true;
    special->bigBubble = bubble;
    special->AliveTime = 5.0f;
    std::fill(std::begin(player->GetComp<QEZ::Renderable>()->modulationColor),
              std::end(player->GetComp<QEZ::Renderable>()->modulationColor), 0.5f);
    Go("Dead");
    EXPECT_FALSE(special->active);
    EXPECT_EQ(special->bigBubble, nullptr);
    stage.Frame();
    EXPECT_FALSE(QEZ::Scene::HasObject(bubble));
    for (float c : player->GetComp<QEZ::Renderable>()->modulationColor) EXPECT_EQ(c, 1.0f);
}

class DarknessHandsTest : public testing::Test {
protected:
    DarknessHandsTest() {
        RegisterParts();
        for (const char* name : kAnims) stage.AddAnimation(name, 0.5f);
    }
    GameObject* Make(int attackType) {
        GameObject* o = stage.Create("Part");
        // Calls the function Part returns directly on the object, so a single part can be tested
        // without an archetype or a running attack.
        Part(attackType, false, true)(*o);
        o->Initialize();
        return o;
    }
    GameplayStage stage;
};

// Kind 0 opens and closes once, six ends in all, and then stays on the idle animation; the other
// known kinds repeat one animation. The unknown kind 9 plays nothing, yet its step still goes up
// to 2, because each end is counted whether or not an animation follows.
TEST_F(DarknessHandsTest, EachKindPlaysItsSequenceAtEveryAnimationEnd) {
    struct Case {
        int attackType;
        std::vector<std::string> played;
    } cases[] = {
        {0, {"Boss_Hand_Idle.anim", "Boss_Hand_Closing.anim", "Boss_Hand_Closed_Idle.anim", "Boss_Hand_Opening.anim",
             "Boss_Hand_Idle.anim", "Boss_Hand_Idle.anim"}},
        {1, {"Boss_Laser_Idle.anim", "Boss_Laser_Idle.anim"}},
        {2, {"Boss_D_Idle.anim", "Boss_D_Idle.anim"}},
        {3, {"Boss_Big_Hand_Idle.anim", "Boss_Big_Hand_Idle.anim"}},
        {9, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attackType);
        GameObject* o = Make(c.attackType);
        auto* anim = o->GetComp<QEZ::AnimComp>();
        std::vector<std::string> played;
        for (size_t i = 0; i < c.played.size(); ++i) {
            o->HandleEvent(QEZ::OnAnimEnded());
            stage.Frame();
            played.push_back(anim->AnimName);
        }
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(o->GetComp<Darkness_Hands>()->step, static_cast<int>(c.played.size()));
        // The trigger is used up by the frame that handled it. The next frame, without a new end,
        // must leave the step alone.
        EXPECT_FALSE(o->GetComp<Darkness_Hands>()->trigger);
        stage.Frame();
        EXPECT_EQ(o->GetComp<Darkness_Hands>()->step, static_cast<int>(c.played.size())) << "no end, no step";
    }
}

// The mark by itself does nothing for ten frames; the object goes at the next animation end. That
// lets an attack mark its parts and still have their leaving animation play to its end.
TEST_F(DarknessHandsTest, RemovesItsObjectOnlyAtTheEndOfAnAnimationOnceTold) {
    GameObject* o = Make(0);
    o->GetComp<Darkness_Hands>()->remove = true;
    stage.Frames(10);
    EXPECT_TRUE(QEZ::Scene::HasObject(o));
    o->HandleEvent(QEZ::OnAnimEnded());
    stage.Frame();
    EXPECT_FALSE(QEZ::Scene::HasObject(o));
}

TEST_F(DarknessHandsTest, AttackTypeIsReadWrittenAndCopied) {
    Darkness_Hands hands;
    hands.AttackType = 3;
    hands.step = 2;
    // Clone returns a plain pointer, which the smart pointer takes over and frees. The step is
    // copied along with the kind, so a copy goes on from the same place in the sequence.
    std::unique_ptr<QEZ::IComp> copy(hands.Clone());
    EXPECT_EQ(static_cast<Darkness_Hands*>(copy.get())->AttackType, 3);
    EXPECT_EQ(static_cast<Darkness_Hands*>(copy.get())->step, 2);
}

// Reads the object files of the game through a relative path, so the test has to run from the
// folder that holds data. The kind stored in each file picks the sequence: a laser saved as 0
// would play the animations of a hand.
TEST_F(DarknessHandsTest, ShippedAttackObjectsCarryTheirSequence) {
    struct Case {
        const char* file;
        int attackType;
    } cases[] = {
        {"./data/Objects/Archetypes/Red_Laser.arch", 1},       {"./data/Objects/Archetypes/Boss_UpHand.arch", 0},
        {"./data/Objects/Archetypes/Boss_DownHand.arch", 0},   {"./data/Objects/Archetypes/Boss_LeftHand.arch", 0},
        {"./data/Objects/Archetypes/Boss_RightHand.arch", 0},  {"./data/Objects/Archetypes/LeftHand.arch", 3},
        {"./data/Objects/Archetypes/RightHand.arch", 3},       {"./data/Objects/Archetypes/Boss_Darkness_Hue.arch", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GameObject object;
        QEZ::LoadObjectFromFile(&object, c.file);
        auto* hands = object.GetComp<Darkness_Hands>();
        ASSERT_NE(hands, nullptr);
        EXPECT_EQ(hands->AttackType, c.attackType);
        // The sequence is played on the animation component, so each of these objects needs one
        // next to the hands.
        EXPECT_NE(object.GetComp<QEZ::AnimComp>(), nullptr);
        EXPECT_NE(object.GetComp<ColliderComp>(), nullptr);
    }
}

}  // namespace
