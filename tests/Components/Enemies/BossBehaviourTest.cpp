// The boss component: state sets and boss values, the machine step and the animation-ended
// flag, the health bar and its colours, copies and data, the death request and the win
// cinematic with the level that follows each fight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Bosses/WinCinematic_BG.h"
#include "Components/Others/AnimComp.h"
#include "Components/Player/Controller.h"
#include "Composition/Archetype.h"
#include "Composition/Events.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Support/GameplayStage.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

// Every name here is registered as a texture by the fixture, and the tests tell pictures apart by
// name alone. The case tables below must therefore repeat these strings letter for letter,
// H_Yellowquare included.
const char* const kBarTextures[] = {
    "H_GreenBar_Idle_00.png",  "H_GreenSquare_Idle_00.png", "H_YellowBar_Idle_00.png",
    "H_Yellowquare_Idle_00.png", "H_RedBar_Idle_00.png",     "H_RedSquare_Idle_00.png",
    "H_SmallDogFace_Idle_00.png", "H_BigDogFace_Idle_00.png", "H_SpiderBoss_Idle_00.png",
    "boss_icon.png",           "P_victory_0009.png",
};

// Records what the boss's flag says when the machine steps it.
struct ProbeState : State {
    explicit ProbeState(const char* stateName) : State(stateName) {}
    // Adds one entry for each step, so the length of seen is the number of steps and its order is
    // the order of frames. A missing owner or boss component is recorded as false and not
    // dereferenced.
    void Update() override {
        auto* boss = owner ? owner->GetComp<BossBehaviour>() : nullptr;
        seen.push_back(boss && boss->animEnded);
    }
    // Counts entries rather than keeping a flag, so that a test can tell a state entered once from
    // one entered again by a repeated request.
    void Enter() override { ++entered; }
    std::vector<bool> seen;
    int entered = 0;
};

// Gives an empty string for a null object, an object without a renderable and a renderable without
// a texture. A missing picture then shows up as a failed comparison of names and does not crash
// the test.
std::string TextureOf(const GameObject* object) {
    const auto* renderable = object ? object->GetComp<QEZ::Renderable>() : nullptr;
    return renderable && renderable->texture ? renderable->texture->GetName() : std::string();
}

class BossTest : public testing::Test {
protected:
    // Registers by name what the bar and the cinematic use, before any boss exists. The archetypes
    // carry just a renderable, because the tests look at texture, scale and position and at
    // nothing else on those objects.
    BossTest() {
        for (const char* name : kBarTextures) stage.AddTexture(name);
        stage.AddArchetype("BossBar.arch", [](GameObject& o) { o.AttachComp(new QEZ::Renderable()); });
        stage.AddArchetype("Focus.arch", [](GameObject& o) { o.AttachComp(new QEZ::Renderable()); },
                           {1920.0f, 1080.0f});
        stage.AddAnimation("P_victory.anim", 1.0f);
        for (const char* level : {"Transition1_2.lvl", "You Win Fake.lvl", "You Win.lvl"})
            stage.AddResource(level, new QEZ::Level());
        // The flag sits on a singleton that outlives the fixture, and entering the cinematic turns
        // it on. It is cleared here and again in the destructor so that one test's menu mode does
        // not reach the next.
        QEZ::FRC::Instance()->menuMode = false;
    }
    ~BossTest() override { QEZ::FRC::Instance()->menuMode = false; }

    // An initialised boss of the type; types outside 0..3 build no states.
    BossBehaviour* MakeBoss(int bossType, float health = 100.0f, float maxHealth = 100.0f) {
        // The type and both health values are set before the boss is attached and the object
        // initialised, because the name, the state list and the first state are expected to follow
        // from BossType by the time this returns. Setting BossType afterwards, as some tests do on
        // purpose, leaves the machine without that type's states.
        GameObject* object = stage.Create("Boss", {300.0f, 0.0f});
        object->AttachComp(new QEZ::Renderable());
        auto* boss = new BossBehaviour();
        boss->BossType = bossType;
        boss->health = health;
        boss->maxHealth = maxHealth;
        stage.Attach(object, boss);
        object->Initialize();
        return boss;
    }

    // The player the cinematic moves: drawn, with a controller that does not run.
    GameObject* MakePlayer(QZVec2 p, QZVec2 scale) {
        return stage.MakePlayer(
            p, GameplayStage::kSprite | GameplayStage::kController | GameplayStage::kOnlyBodyStarts, scale);
    }

    // Objects of the scene that the bar made, other than the bar itself: the frame and the face.
    std::vector<GameObject*> Sprites() const {
        // Selects by the name "Sprite" and skips inactive objects. Other code could make objects
        // of that name too, so the bar test compares the count before and after and does not
        // expect an absolute number.
        std::vector<GameObject*> sprites;
        for (GameObject* object : stage.Scene().objects)
            if (object->Active && object->GetName() == "Sprite") sprites.push_back(object);
        return sprites;
    }

    GameplayStage stage;
};

// The selector starts at 7, a value that none of the types writes, so a type that leaves it alone
// can be told from one that sets it. Types 0 and 3 set 0, type 2 sets 1, while type 1 and the
// unknown type 9 keep the 7.
TEST_F(BossTest, EachTypeNamesItselfAndSetsTheAttackSelector) {
    struct Case {
        int type;
        int selectorBefore;
        const char* name;
        int selectorAfter;
    };
    const Case cases[] = {
        {0, 7, "LittleDog", 0}, {1, 7, "BigDog", 7}, {2, 7, "Spider", 1}, {3, 7, "Darkness", 0}, {9, 7, "", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The selector is a global shared by all bosses, and making the boss is what changes it,
        // so it has to be set before MakeBoss in each round.
        bossAttackSelector = c.selectorBefore;
        BossBehaviour* boss = MakeBoss(c.type);
        EXPECT_EQ(boss->GetName(), c.name);
        EXPECT_EQ(bossAttackSelector, c.selectorAfter);
        EXPECT_EQ(boss->machine.owner, boss->owner);
        EXPECT_TRUE(boss->active);
    }
}

// Compares the whole list, order included, so a state added, dropped or moved in any fight fails
// here. The first state entered need not be the first in the list: both dogs list their idle state
// first but start in the waiting one.
TEST_F(BossTest, EachTypeBuildsItsStatesInOrderAndEntersTheFirst) {
    struct Case {
        int type;
        std::vector<std::string> states;
        const char* initial;
    };
    const Case cases[] = {
        {0,
         {"Idle_LD", "Waiting_LD", "Preparation_LD", "Charge_LD", "PrepareJump_LD", "JumpBack_LD", "RecoverJump_LD",
          "Dead"},
         "Waiting_LD"},
        {1, {"Idle_BD", "Waiting_BD", "Send_Fleas_BD", "Shoot_Cone_BD", "Shoot_Line_BD", "Dead", "WinCinematic"},
         "Waiting_BD"},
        {2,
         {"Enter_S", "Intro_S", "Idle_S", "Attack_Cone_S", "Attack_WebBall_S", "Spawn_Spiders_UD_S",
          "Spawn_Spiders_LR_S", "WinCinematic", "Dead"},
         "Enter_S"},
        {3,
         {"Enter_D", "Intro_D", "Idle_D", "Attack_LaserMove_D", "Attack_LaserTP_D", "Attack_Tentacles_V_D",
          "Attack_Hand_Smash_D", "Attack_Double_Team_D", "Spawn_First_Waves_D", "Spawn_Second_Waves_D",
          "WinCinematic", "Dead"},
         "Enter_D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        BossBehaviour* boss = MakeBoss(c.type);
        std::vector<std::string> names;
        for (const State* state : boss->machine.states) {
            names.push_back(state->name);
            // A state reaches its fight through this back pointer, so it must point at the machine
            // of its own boss and not at that of a boss made in an earlier round.
            EXPECT_EQ(state->machine, &boss->machine);
        }
        EXPECT_EQ(names, c.states);
        ASSERT_NE(boss->machine.current, nullptr);
        EXPECT_EQ(boss->machine.current->name, c.initial);
        QEZ::Scene::Current()->Clear();
    }
}

// Both dogs share one selector, and the result must not depend on which is made first. Starting
// from 2, little dog first gives 0 and the big dog leaves it there; big dog first keeps 2 until
// the little dog sets 0.
TEST_F(BossTest, DogsStartTheirFightAtSelectorZeroInEitherOrder) {
    for (bool littleFirst : {true, false}) {
        bossAttackSelector = 2;
        MakeBoss(littleFirst ? 0 : 1);
        MakeBoss(littleFirst ? 1 : 0);
        EXPECT_EQ(bossAttackSelector, 0) << (littleFirst ? "little dog first" : "big dog first");
    }
}

// Type 9 has no states of its own, so the probe is the one state that runs. The first frame
// records false, the event raises the flag between frames, the second frame records true, and the
// third false again because the flag is dropped after the step that saw it.
TEST_F(BossTest, AnimationEndIsSeenByExactlyOneStep) {
    BossBehaviour* boss = MakeBoss(9);
    auto* probe = new ProbeState("Probe");
    boss->machine.AddState(probe);
    boss->machine.SetInitialState("Probe");
    stage.Frame();
    boss->owner->HandleEvent(QEZ::OnAnimEnded());
    EXPECT_TRUE(boss->animEnded);
    stage.Frames(2);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(boss->animEnded);
}

// A boss of an unknown type has an empty machine and a null current state, and its update must put
// up with that frame after frame.
TEST_F(BossTest, StateWithoutMachineStatesDoesNothingWhenStepped) {
    BossBehaviour* boss = MakeBoss(9);
    EXPECT_EQ(boss->machine.current, nullptr);
    stage.Frames(3);
    EXPECT_EQ(boss->machine.current, nullptr);
}

// Damage of 20 against a health of 10 takes the boss below zero, and one frame later the machine
// stands in Dead. Damage to a boss that is already dead must not ask for the state again, or its
// entry code would run twice.
TEST_F(BossTest, DeathRequestsTheDeadStateOnce) {
    MakePlayer({0.0f, 0.0f}, {50.0f, 50.0f});
    BossBehaviour* boss = MakeBoss(9, 10.0f, 10.0f);
    auto* idle = new ProbeState("Idle");
    auto* dead = new ProbeState("Dead");
    boss->machine.AddState(idle);
    boss->machine.AddState(dead);
    boss->machine.SetInitialState("Idle");
    boss->TakeDamage(20.0f);
    stage.Frame();
    EXPECT_EQ(boss->machine.current, dead);
    EXPECT_EQ(dead->entered, 1);
    EXPECT_TRUE(QEZ::Scene::HasObject(boss->owner));  // a boss keeps its object
    boss->TakeDamage(5.0f);
    stage.Frame();
    EXPECT_EQ(dead->entered, 1);
}

// At a maximum of 100 the bar is 0.35 wide for each point of health and its centre sits half a
// width right of the origin, so the left edge stays put while it shrinks. Full health gives width
// 35 and centre 217.5; health 25 gives 8.75 and 204.375. The limits belong to the lower colour:
// 50.0 is yellow already and 25.0 red.
TEST_F(BossTest, BarWidthAndColourFollowTheHealth) {
    struct Case {
        float health;
        const char* bar;  // null: the bar is gone
        const char* square;
    };
    const Case cases[] = {
        {100.0f, "H_GreenBar_Idle_00.png", "H_GreenSquare_Idle_00.png"},
        {50.1f, "H_GreenBar_Idle_00.png", "H_GreenSquare_Idle_00.png"},
        {50.0f, "H_YellowBar_Idle_00.png", "H_Yellowquare_Idle_00.png"},
        {25.1f, "H_YellowBar_Idle_00.png", "H_Yellowquare_Idle_00.png"},
        {25.0f, "H_RedBar_Idle_00.png", "H_RedSquare_Idle_00.png"},
        {0.5f, "H_RedBar_Idle_00.png", "H_RedSquare_Idle_00.png"},
        {0.0f, nullptr, "H_RedSquare_Idle_00.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        BossBehaviour* boss = MakeBoss(9);
        boss->CreateHealthBar({200.0f, 500.0f});
        // Both pointers are kept from before the frame, because at zero health the boss clears
        // healthBar and the test still has to ask the scene about the old object.
        GameObject* bar = boss->healthBar;
        GameObject* square = boss->barSquare;
        ASSERT_NE(bar, nullptr);
        boss->health = c.health;
        stage.Frame();
        EXPECT_EQ(TextureOf(square), c.square);
        // At zero the bar leaves the scene while the square stays and shows red. The bar pointer
        // is stale from then on, so the checks of width and position below are skipped.
        if (!c.bar) {
            EXPECT_EQ(boss->healthBar, nullptr);
            EXPECT_FALSE(QEZ::Scene::HasObject(bar));
            EXPECT_TRUE(QEZ::Scene::HasObject(square));
            continue;
        }
        EXPECT_EQ(TextureOf(bar), c.bar);
        const float w = c.health * 0.35f;
        EXPECT_FLOAT_EQ(GameplayStage::Scale(bar).x, w);
        EXPECT_FLOAT_EQ(GameplayStage::Scale(bar).y, 15.0f);
        EXPECT_FLOAT_EQ(GameplayStage::Position(bar).x, 200.0f + w * 0.5f);
        EXPECT_FLOAT_EQ(GameplayStage::Position(bar).y, 500.0f);
        QEZ::Scene::Current()->Clear();
    }
}

// A new bar is green whatever the health is; the colour is worked out in the boss's update. With
// 40 of 100 the bar is green right after creation and yellow one frame later.
TEST_F(BossTest, BarFramesTheHealthAtCreationAndShowsTheFace) {
    struct Case {
        int type;
        const char* face;
        float size;
    };
    const Case cases[] = {{0, "H_SmallDogFace_Idle_00.png", 60.0f},
                          {1, "H_BigDogFace_Idle_00.png", 60.0f},
                          {2, "H_SpiderBoss_Idle_00.png", 65.0f},
                          {3, "boss_icon.png", 65.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        QEZ::Scene::Current()->Clear();
        BossBehaviour* boss = MakeBoss(9, 40.0f, 100.0f);
        // The type is changed after initialisation, so the bar picks the face of that boss while
        // the machine stays empty and no fight runs during the test.
        boss->BossType = c.type;
        // Switched off first, so that the check below proves that creating the bar turns the boss
        // on.
        boss->active = false;
        const size_t spritesBefore = Sprites().size();
        boss->CreateHealthBar({200.0f, 440.0f});
        EXPECT_TRUE(boss->active);
        EXPECT_EQ(TextureOf(boss->healthBar), "H_GreenBar_Idle_00.png");
        EXPECT_FLOAT_EQ(boss->barOrigin.x, 200.0f);
        std::vector<GameObject*> sprites = Sprites();
        ASSERT_EQ(sprites.size(), spritesBefore + 2);
        GameObject* square = boss->barSquare;
        EXPECT_FLOAT_EQ(GameplayStage::Scale(square).x, 14.0f);
        EXPECT_FLOAT_EQ(GameplayStage::Scale(square).y, 20.0f);
        // The square is 14 wide and centred 7 right of the origin at 200, so its left edge lines
        // up with the left edge of the bar. The face stands 50 to the left of the origin, at 150.
        EXPECT_FLOAT_EQ(GameplayStage::Position(square).x, 207.0f);
        // The two new sprites are the last in the list, but their order is not taken for granted:
        // the face is whichever of them is not barSquare.
        GameObject* face = sprites.back() == square ? sprites[sprites.size() - 2] : sprites.back();
        EXPECT_EQ(TextureOf(face), c.face);
        EXPECT_FLOAT_EQ(GameplayStage::Scale(face).x, c.size);
        EXPECT_FLOAT_EQ(GameplayStage::Position(face).x, 150.0f);
        EXPECT_FLOAT_EQ(GameplayStage::Position(face).y, 440.0f);
        // Below half already: yellow in the first frame.
        stage.Frame();
        EXPECT_EQ(TextureOf(boss->healthBar), "H_YellowBar_Idle_00.png");
    }
}

// The second call uses another position on purpose. The same pointer, the same number of objects
// and the old origin together show that it was ignored, and that it neither moved the bar nor made
// a spare one.
TEST_F(BossTest, SecondBarRequestChangesNothing) {
    BossBehaviour* boss = MakeBoss(1);
    boss->CreateHealthBar({200.0f, 500.0f});
    GameObject* bar = boss->healthBar;
    const size_t objects = stage.Scene().objects.size();
    boss->CreateHealthBar({10.0f, 10.0f});
    EXPECT_EQ(boss->healthBar, bar);
    EXPECT_EQ(stage.Scene().objects.size(), objects);
    EXPECT_FLOAT_EQ(boss->barOrigin.x, 200.0f);
}

// Bar, origin and colour belong to the single boss. At 20 of 100 the little dog's bar turns red,
// while the big dog's stays green at its own height of 500.
TEST_F(BossTest, TwoDogsKeepBarsOfTheirOwn) {
    BossBehaviour* little = MakeBoss(0);
    BossBehaviour* big = MakeBoss(1);
    little->CreateHealthBar({200.0f, 440.0f});
    big->CreateHealthBar({200.0f, 500.0f});
    ASSERT_NE(little->healthBar, big->healthBar);
    little->health = 20.0f;
    stage.Frame();
    EXPECT_EQ(TextureOf(little->healthBar), "H_RedBar_Idle_00.png");
    EXPECT_EQ(TextureOf(big->healthBar), "H_GreenBar_Idle_00.png");
    EXPECT_FLOAT_EQ(GameplayStage::Position(big->healthBar).y, 500.0f);
}

// The three spider parts are made by hand because a boss of type 9 builds none. A frame runs after
// the shutdown before the scene is asked, and from then on the local pointers serve as addresses
// to look up and must not be dereferenced.
TEST_F(BossTest, ShutdownRemovesTheBarAndTheSpiderParts) {
    BossBehaviour* boss = MakeBoss(9);
    boss->CreateHealthBar({200.0f, 500.0f});
    GameObject* bar = boss->healthBar;
    GameObject* parts[] = {stage.Create("Butt"), stage.Create("Hands"), stage.Create("Knitting")};
    boss->spiderButt = parts[0];
    boss->spiderHands = parts[1];
    boss->spiderKnittingHands = parts[2];
    boss->owner->Shutdown();
    stage.Frame();
    EXPECT_FALSE(QEZ::Scene::HasObject(bar));
    for (GameObject* part : parts) EXPECT_FALSE(QEZ::Scene::HasObject(part));
}

// Initialising a second time must both clear the pointer and take the old object out of the scene.
// Clearing the pointer alone would leave a bar on screen that no boss updates or removes.
TEST_F(BossTest, InitializeDropsABarLeftFromBefore) {
    BossBehaviour* boss = MakeBoss(9);
    boss->CreateHealthBar({200.0f, 500.0f});
    GameObject* bar = boss->healthBar;
    boss->OnInitialize();
    stage.Frame();
    EXPECT_EQ(boss->healthBar, nullptr);
    EXPECT_FALSE(QEZ::Scene::HasObject(bar));
}

// Health, maximum and type go to the copy; states, bar pointers and the running flags do not. With
// a shared bar pointer, shutting down the copy would remove the bar of the original.
TEST_F(BossTest, CopyTakesEnemyFieldsAndTypeOnly) {
    BossBehaviour* boss = MakeBoss(9, 77.0f, 90.0f);
    boss->BossType = 2;
    boss->down = true;
    boss->animEnded = true;
    boss->CreateHealthBar({200.0f, 500.0f});
    boss->machine.AddState(new ProbeState("Probe"));
    // Clone needs a creator for the type in the factory. The factory is a singleton, so the
    // registration is taken back at the end of the test.
    QEZ::Factory::Instance()->Register<BossBehaviour>();
    auto* copy = static_cast<BossBehaviour*>(boss->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), &BossBehaviour::TYPE);
    EXPECT_EQ(copy->BossType, 2);
    EXPECT_FLOAT_EQ(copy->health, 77.0f);
    EXPECT_FLOAT_EQ(copy->maxHealth, 90.0f);
    EXPECT_TRUE(copy->machine.states.empty());
    EXPECT_EQ(copy->healthBar, nullptr);
    EXPECT_EQ(copy->barSquare, nullptr);
    EXPECT_FALSE(copy->down);
    EXPECT_FALSE(copy->animEnded);
    // The copy was not attached to an object, so the test owns it and has to delete it.
    delete copy;
    QEZ::Factory::Instance()->Unregister<BossBehaviour>();
}

TEST_F(BossTest, BossTypeIsReadAndWritten) {
    const std::string path = testing_support::WriteTempFile("boss.xml", "<root><BossType value=\"3\"/></root>");
    QEZ::XMLSerializer in(QEZ::ISerializer::eRead);
    ASSERT_TRUE(in.LoadFile(path.c_str()));
    BossBehaviour boss;
    boss.StreamReadExtra(&in);
    EXPECT_EQ(boss.BossType, 3);

    // A file without the element must leave the member as it was: the 3 read above is still there
    // afterwards.
    QEZ::XMLSerializer missing(QEZ::ISerializer::eRead);
    ASSERT_TRUE(missing.LoadFile(testing_support::WriteTempFile("none.xml", "<root><X value=\"1\"/></root>").c_str()));
    boss.StreamReadExtra(&missing);
    EXPECT_EQ(boss.BossType, 3);

    QEZ::XMLSerializer out(QEZ::ISerializer::eWrite);
    // Differs from the 3 read before, so the written text can be matched to this value and not to
    // an earlier one.
    boss.BossType = 2;
    boss.StreamWriteExtra(&out);
    const std::string written = testing_support::TempDir() + "/boss_out.xml";
    ASSERT_TRUE(out.WriteToFile(written.c_str()));
    EXPECT_NE(testing_support::ReadWholeFile(written).find("<BossType value=\"2\""), std::string::npos);
}

// The cinematic of each fight, driven through its own machine.
class CinematicTest : public BossTest {
protected:
    // A boss whose machine holds the marker state of a fight and the cinematic, entered at once.
    WinCinematic_BG* Start(const char* marker) {
        // The player has to exist before the cinematic is entered, because entering stores the
        // player's position and scale as the start of the glide. The marker is an empty state with
        // just the right name, and that is enough for the cinematic to tell which fight it
        // follows.
        player = MakePlayer({400.0f, -200.0f}, {50.0f, 80.0f});
        boss = MakeBoss(9);
        if (marker) boss->machine.AddState(new ProbeState(marker));
        auto* cinematic = new WinCinematic_BG();
        boss->machine.AddState(cinematic);
        boss->machine.SetInitialState("WinCinematic");
        return cinematic;
    }
    // Runs the cinematic's update at state time t.
    void At(WinCinematic_BG* cinematic, float t) {
        // Sets the clock and calls the update directly, so a test can jump to any moment without
        // running frames. Values are then exact and do not depend on a sum of frame times.
        cinematic->timer = t;
        cinematic->Update();
    }
    std::string NextLevel() const {
        QEZ::Scene* scene = QEZ::Scene::Current();
        return scene && scene->nextLevel ? scene->nextLevel->GetName() : std::string();
    }
    GameObject* player = nullptr;
    BossBehaviour* boss = nullptr;
};

// Entering changes the player's depth but leaves x at 400, so the glide starts where the fight
// ended. The focus starts 9600 wide, five times the 1920 of its archetype, centred on the origin.
TEST_F(CinematicTest, EnterRaisesThePlayerAndClosesTheFocusIn) {
    WinCinematic_BG* cinematic = Start(nullptr);
    auto* transform = player->GetComp<QEZ::TransformComp>();
    EXPECT_FLOAT_EQ(transform->Local.translationZ.z, 15.0f);
    EXPECT_FLOAT_EQ(transform->Local.translation.x, 400.0f);
    EXPECT_TRUE(QEZ::FRC::Instance()->menuMode);
    ASSERT_NE(cinematic->focus, nullptr);
    EXPECT_TRUE(QEZ::Scene::HasObject(cinematic->focus));
    EXPECT_FLOAT_EQ(GameplayStage::Scale(cinematic->focus).x, 9600.0f);
    EXPECT_FLOAT_EQ(GameplayStage::Position(cinematic->focus).x, 0.0f);
    EXPECT_FLOAT_EQ(cinematic->startPosition.y, -200.0f);
    EXPECT_FLOAT_EQ(cinematic->startScale.y, 80.0f);
}

// After one second half of the way is done: 400 becomes 200 and -200 becomes -100, while the scale
// has doubled from 50 by 80 to 100 by 160. The focus has closed from five to three times its
// archetype's size, 5760 by 3240. Both translation members have to carry the same x.
TEST_F(CinematicTest, PlayerGlidesToTheOriginAndGrows) {
    WinCinematic_BG* cinematic = Start(nullptr);
    At(cinematic, 1.0f);
    EXPECT_FLOAT_EQ(GameplayStage::Position(player).x, 200.0f);
    EXPECT_FLOAT_EQ(GameplayStage::Position(player).y, -100.0f);
    EXPECT_FLOAT_EQ(player->GetComp<QEZ::TransformComp>()->Local.translationZ.x, 200.0f);
    EXPECT_FLOAT_EQ(GameplayStage::Scale(player).x, 100.0f);
    EXPECT_FLOAT_EQ(GameplayStage::Scale(player).y, 160.0f);
    EXPECT_FLOAT_EQ(GameplayStage::Scale(cinematic->focus).x, 5760.0f);
    EXPECT_FLOAT_EQ(GameplayStage::Scale(cinematic->focus).y, 3240.0f);
    EXPECT_EQ(NextLevel(), "");
}

TEST_F(CinematicTest, VictoryPlaysThenHoldsItsLastPicture) {
    WinCinematic_BG* cinematic = Start(nullptr);
    auto* anim = player->GetComp<QEZ::AnimComp>();
    At(cinematic, 2.5f);
    EXPECT_TRUE(cinematic->victoryStarted);
    ASSERT_NE(anim->animation, nullptr);
    EXPECT_EQ(anim->animation->GetName(), "P_victory.anim");
    // The player's controller does not run here, so the end of the victory animation is reported
    // by hand. The frame index is set to 5 to make its return to 0 visible.
    player->GetComp<Controller>()->animEnded = true;
    anim->frameIndex = 5;
    At(cinematic, 3.0f);
    EXPECT_TRUE(anim->paused);
    EXPECT_EQ(anim->frameIndex, 0);
    EXPECT_EQ(TextureOf(player), "P_victory_0009.png");
    EXPECT_EQ(NextLevel(), "");
}

// The level is requested once the clock is past 4: nothing at 4.0, the request at 4.1. The step at
// 2.5 comes first because that is where the victory animation starts.
TEST_F(CinematicTest, NextLevelDependsOnTheFight) {
    struct Case {
        const char* marker;
        const char* level;
    };
    const Case cases[] = {{"Shoot_Line_BD", "Transition1_2.lvl"},
                          {"Idle_S", "You Win Fake.lvl"},
                          {"Idle_D", "You Win.lvl"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        QEZ::Scene::Current()->nextLevel = nullptr;
        WinCinematic_BG* cinematic = Start(c.marker);
        At(cinematic, 2.5f);
        At(cinematic, 4.0f);
        EXPECT_EQ(NextLevel(), "");
        At(cinematic, 4.1f);
        EXPECT_EQ(NextLevel(), c.level);
        EXPECT_TRUE(QEZ::Scene::Current()->reload);
        // The scene is shared by the rounds, so the request is dropped and the objects are cleared
        // before the next fight. A level left from this round would make the empty-name check of
        // the next one fail.
        QEZ::Scene::Current()->nextLevel = nullptr;
        QEZ::Scene::Current()->Clear();
    }
}

}  // namespace
