// The enemy base: damage, death and what it leaves behind, contacts, the hit blink, the companion
// object and its data; and the lives counter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Enemy.h"
#include "Components/Enemies/EnemyStats.h"
#include "Components/Others/TextComp.h"
#include "Components/Player/Controller.h"
#include "Composition/Archetype.h"
#include "Composition/Events.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Logic/Logic.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Support/GameplayStage.h"
#include "Support/TempFiles.h"
#include "Support/XmlText.h"
#include "Utilities/XMLSerializer.h"

using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

// The smallest concrete enemy: counts its hooks.
class TestEnemy : public Enemy {
public:
    // The copy constructor takes the counters along, so a clone starts from the counts of its
    // source and not from zero.
    QEZ::IComp* Clone() const override { return new TestEnemy(*this); }
    void OnInitialize() override { ++initialized; }
    void OnUpdate() override { ++updated; }
    void OnShutdown() override { ++shutDown; }
    int initialized = 0, updated = 0, shutDown = 0;
};

// Counts EnemyKilled on the process-wide dispatcher.
class KillCounter : public QEZ::Listener {
public:
    KillCounter() {
        // Both calls are needed. The first asks the dispatcher to send EnemyKilled, keyed by its
        // type name, to this listener; the second tells the listener which method handles it.
        EventDispatcher::Instance()->Subscribe(this, typeid(EnemyKilled).name());
        Subscribe(this, &KillCounter::OnKilled);
    }
    // The dispatcher outlives the test, so without this it would keep a pointer to a destroyed
    // counter and call it at the next kill.
    ~KillCounter() override { EventDispatcher::Instance()->Forget(this); }
    // The enemy may be deleted a frame later, so the stored pointers are for counting and
    // comparing, not for reading through.
    void OnKilled(const EnemyKilled& event) { killed.push_back(event.enemy); }
    std::vector<Enemy*> killed;
};

// The two lengths differ from each other, so a lifetime shows which animation it was taken from.
constexpr float kSmokeTime = 0.5f;
constexpr float kBoxBlastTime = 0.4f;

class EnemyTest : public testing::Test {
protected:
    EnemyTest() {
        // Effects and drops, each recognisable by its archetype name.
        auto withLifetime = [](GameObject& o) { o.AttachComp(new AutoDestroy()); };
        auto withSprite = [](GameObject& o) { o.AttachComp(new QEZ::Renderable()); };
        stage.AddArchetype("SmokeAnimation.arch", withLifetime);
        stage.AddArchetype("BoxDestroyAnim.arch", withLifetime);
        stage.AddArchetype("PowerUpLife.arch", withSprite);
        stage.AddArchetype("PowerUpUpgrade.arch", withSprite);
        stage.AddArchetype("PowerUpMana.arch", withSprite);
        // The scale of 20 is a base for measuring growth: a star enlarged 1.3 times must come out
        // 26 wide.
        stage.AddArchetype("StarScore.arch", withSprite, {20.0f, 20.0f});
        stage.AddArchetype("Enemy_Troll.arch");
        stage.AddAnimation("SmokeAnim.anim", kSmokeTime);
        stage.AddAnimation("FX_Box_Explosion.anim", kBoxBlastTime);
    }

    // An initialised enemy at p with a renderable and, when group >= 0, a body of that group.
    TestEnemy* MakeEnemy(QZVec2 p = {30.0f, -40.0f}, bool active = true, int group = -1) {
        GameObject* object = stage.Create("Enemy", p);
        object->AttachComp(new QEZ::Renderable());
        // A negative group means no body at all, which is a case of its own in the contact rules.
        if (group >= 0) {
            auto* body = new RigidBody();
            body->group = group;
            object->AttachComp(body);
        }
        auto* enemy = stage.Attach(object, new TestEnemy());
        // The flag is set before Initialize, so the enemy starts out awake or asleep as the test
        // asked.
        enemy->active = active;
        object->Initialize();
        return enemy;
    }

    static const float* Color(const Enemy* enemy) {
        return enemy->owner->GetComp<QEZ::Renderable>()->modulationColor;
    }

    GameplayStage stage;
    // Members are destroyed in reverse order, so the counter leaves the dispatcher before the
    // stage is taken down.
    KillCounter kills;
};

TEST_F(EnemyTest, DamageRules) {
    struct Case {
        const char* name;
        bool active;
        float health;
        float damage;
        float healthAfter;
        bool blinking;
        bool dies;
    };
    // Health is not held at zero: 3 - 7.5 leaves -4.5. Reaching zero exactly is enough to die, and
    // the killing hit starts the blink as well. A sleeping enemy takes neither damage nor blink.
    const Case cases[] = {
        {"inactive ignores the hit", false, 10, 4, 10, false, false},
        {"a hit that leaves health", true, 10, 4, 6, true, false},
        {"damage 0 still blinks", true, 10, 0, 10, true, false},
        {"exactly zero is dead", true, 10, 10, 0, true, true},
        {"below zero is dead", true, 3, 7.5f, -4.5f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnemy* enemy = MakeEnemy({}, c.active);
        enemy->health = c.health;
        // The enemy is still readable after a deadly hit, because its object is only marked as
        // inactive until the Frame at the end of the loop.
        GameObject* object = enemy->owner;
        enemy->TakeDamage(c.damage);
        EXPECT_FLOAT_EQ(enemy->health, c.healthAfter);
        EXPECT_EQ(enemy->blinking, c.blinking);
        EXPECT_EQ(enemy->dead, c.dies);
        EXPECT_EQ(object->Active, !c.dies) << "a dead enemy's object is destroyed";
        stage.Frame();
    }
    // Two of the five rows end in death, and each must have been announced once.
    EXPECT_EQ(kills.killed.size(), 2u);
}

TEST_F(EnemyTest, DeathSendsEnemyKilledLeavesSmokeAndRemovesTheObject) {
    TestEnemy* enemy = MakeEnemy({30.0f, -40.0f});
    GameObject* object = enemy->owner;
    // An enemy starts with 10 health, so 20 is enough to kill it in one hit.
    enemy->TakeDamage(20.0f);
    ASSERT_EQ(kills.killed.size(), 1u);
    EXPECT_EQ(kills.killed[0], enemy);

    const auto smoke = stage.ClonesOf("SmokeAnimation.arch");
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_FLOAT_EQ(GameplayStage::Position(smoke[0]).x, 30.0f);
    EXPECT_FLOAT_EQ(GameplayStage::Position(smoke[0]).y, -40.0f);
    // The smoke's lifetime is set to the length of its animation, so the effect goes as the
    // animation ends.
    EXPECT_FLOAT_EQ(smoke[0]->GetComp<AutoDestroy>()->lifetime, kSmokeTime);

    // A second hit before the object goes changes nothing more.
    enemy->TakeDamage(5.0f);
    EXPECT_EQ(kills.killed.size(), 1u);
    EXPECT_EQ(stage.ClonesOf("SmokeAnimation.arch").size(), 1u);

    // Until this frame the object was still in the scene, which is what made the second hit above
    // possible.
    stage.Frame();
    EXPECT_FALSE(QEZ::Scene::HasObject(object));
    EXPECT_EQ(stage.recorder.Count(), 0u);
}

TEST_F(EnemyTest, WithoutTheSmokeAnimationTheEffectKeepsItsOwnLifetime) {
    // The animation's name is still known, but there is no data behind it. The death must cope
    // with that and leave the lifetime the archetype came with.
    stage.AddAnimation("SmokeAnim.anim", 0.0f)->SetRaw(nullptr);
    MakeEnemy()->TakeDamage(20.0f);
    const auto smoke = stage.ClonesOf("SmokeAnimation.arch");
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_FLOAT_EQ(smoke[0]->GetComp<AutoDestroy>()->lifetime, AutoDestroy().lifetime);
}

TEST_F(EnemyTest, DropsByPowerUpType) {
    struct Case {
        int type;
        float maxHealth;
        const char* drop;  // null: nothing
        size_t count;
        float starScale;   // stars only
        bool blast;        // the box-destroy effect
    };
    // The star rows fit one star plus one for every whole 20 of maximum health: 19 gives 1, 60
    // gives 4, and -40 comes out below zero and gives none. Their scale fits 0.65 times the count,
    // held between 1 and 3: two stars give 1.3, and six would give 3.9 but stop at 3. Types
    // outside 1 to 5 drop nothing.
    const Case cases[] = {
        {0, 10, nullptr, 0, 0, false},
        {1, 10, "PowerUpLife.arch", 1, 0, true},
        {2, 10, "PowerUpUpgrade.arch", 1, 0, true},
        {3, 10, "PowerUpMana.arch", 1, 0, true},
        {4, 19, "StarScore.arch", 1, 1.0f, false},
        {4, 20, "StarScore.arch", 2, 1.3f, false},
        {4, 60, "StarScore.arch", 4, 2.6f, false},
        {4, 100, "StarScore.arch", 6, 3.0f, false},
        {4, -40, "StarScore.arch", 0, 0, false},
        {5, 10, "Enemy_Troll.arch", 1, 0, true},
        {6, 10, nullptr, 0, 0, false},
        {-1, 10, nullptr, 0, 0, false},
    };
    const char* everyDrop[] = {"PowerUpLife.arch", "PowerUpUpgrade.arch", "PowerUpMana.arch", "StarScore.arch",
                               "Enemy_Troll.arch"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", max health " << c.maxHealth);
        TestEnemy* enemy = MakeEnemy({-5.0f, 7.0f});
        enemy->powerUpType = c.type;
        enemy->maxHealth = c.maxHealth;
        // The drop depends on maxHealth, while the hit works on health, which is still 10, so 100
        // kills in every row.
        enemy->TakeDamage(100.0f);

        // All five kinds are counted, not just the expected one, so an extra drop fails as well as
        // a missing one.
        for (const char* name : everyDrop) {
            const auto clones = stage.ClonesOf(name);
            const bool expected = c.drop && std::string(name) == c.drop;
            ASSERT_EQ(clones.size(), expected ? c.count : 0u) << name;
            for (GameObject* clone : clones) {
                EXPECT_FLOAT_EQ(GameplayStage::Position(clone).x, -5.0f);
                EXPECT_FLOAT_EQ(GameplayStage::Position(clone).y, 7.0f);
                if (c.type != 4) continue;
                EXPECT_NEAR(GameplayStage::Scale(clone).x, 20.0f * c.starScale, 1e-4);
                // The hue has no fixed value to compare with, so the test asks only that it lies
                // in the range from 0 up to but not including 1.
                const float hue = clone->GetComp<QEZ::Renderable>()->hslOffset[0];
                EXPECT_GE(hue, 0.0f);
                EXPECT_LT(hue, 1.0f);
            }
        }
        const auto blasts = stage.ClonesOf("BoxDestroyAnim.arch");
        ASSERT_EQ(blasts.size(), c.blast ? 1u : 0u);
        if (c.blast) EXPECT_FLOAT_EQ(blasts[0]->GetComp<AutoDestroy>()->lifetime, kBoxBlastTime);
        // Clear the stage for the next case.
        for (GameObject* object : stage.Scene().objects) stage.Scene().DestroyObject(object);
        // The objects marked above leave the scene in this frame. Without it the clones of one
        // case would be counted in the next.
        stage.Frame();
    }
}

TEST_F(EnemyTest, ContactRules) {
    struct Case {
        const char* name;
        int ownGroup;  // -1: no body
        bool active;
        int otherGroup;
        bool removed;
        bool activeAfter;
    };
    // Group 8 removes an enemy that is awake, and one whose own body is in group 9 even while it
    // sleeps. Group 0 wakes an enemy and does no harm.
    const Case cases[] = {
        {"group 8 removes an active enemy", 6, true, 8, true, true},
        {"an inactive one survives group 8", 6, false, 8, false, false},
        {"own group 9 goes at group 8 even inactive", 9, false, 8, true, false},
        {"without a body the own group is not 9", -1, false, 8, false, false},
        {"group 0 wakes it up", 6, false, 0, false, true},
        {"other groups do nothing", 9, false, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnemy* enemy = MakeEnemy({}, c.active, c.ownGroup);
        GameObject* object = enemy->owner;
        GameplayStage::Touch(object, c.otherGroup);
        // Two flags are easily mixed up here: the object's Active turns false when it is
        // destroyed, while the enemy's active says whether it is awake. An awake enemy removed by
        // group 8 therefore keeps active at true.
        EXPECT_EQ(!object->Active, c.removed);
        EXPECT_EQ(enemy->active, c.activeAfter);
        stage.Frame();
    }
}

TEST_F(EnemyTest, OnlyAWokenEnemyTakesDamage) {
    TestEnemy* enemy = MakeEnemy({}, false, 6);
    // The same hit is made before and after waking, so the contact is the only thing that can
    // explain the different result.
    enemy->TakeDamage(3.0f);
    EXPECT_FLOAT_EQ(enemy->health, 10.0f);
    GameplayStage::Touch(enemy->owner, 0);
    enemy->TakeDamage(3.0f);
    EXPECT_FLOAT_EQ(enemy->health, 7.0f);
}

// Grey (g) or white (w) after each update.
std::string BlinkTrace(GameplayStage& stage, const Enemy* enemy, int updates) {
    std::string trace;
    for (int i = 0; i < updates; ++i) {
        stage.Frame();
        // Looking at the red channel is enough, as white has 1 there and the grey less.
        trace += enemy->owner->GetComp<QEZ::Renderable>()->modulationColor[0] < 1.0f ? 'g' : 'w';
    }
    return trace;
}

TEST_F(EnemyTest, AHitBlinksThreeGreyHalvesAndASecondHitDoesNotRestartIt) {
    TestEnemy* enemy = MakeEnemy();
    enemy->TakeDamage(1.0f);
    // At 1/60 s per update a half of 0.07 s lasts five updates; the grey colour is set on the
    // updates of a grey half and white on the update that ends it.
    std::string trace = BlinkTrace(stage, enemy, 10);
    // This hit comes after ten updates, one grey and one white half into the blink. It takes its
    // health, but the pattern must go on as if nothing had happened.
    enemy->TakeDamage(1.0f);
    trace += BlinkTrace(stage, enemy, 30);
    // 0.07 s is 4.2 updates, so a half ends on its fifth. A grey half shows four g and the white
    // that ends it; with the five updates of the white half that makes 4 g and 6 w for each round.
    // After the third grey half the enemy stays white.
    EXPECT_EQ(trace, "ggggwwwwwwggggwwwwwwggggwwwwwwwwwwwwwwww");
    EXPECT_FALSE(enemy->blinking);
    EXPECT_EQ(enemy->blinkCount, 0u);
    EXPECT_FLOAT_EQ(enemy->health, 8.0f);

    // The next blink starts with a white half: the phase was left bright.
    enemy->TakeDamage(1.0f);
    // The order is now reversed: five white updates, four grey ones, and the white that ends the
    // grey half.
    EXPECT_EQ(BlinkTrace(stage, enemy, 10), "wwwwwggggw");
}

TEST_F(EnemyTest, HooksRunAtTheirPointsAndUpdateRunsWhileInactive) {
    TestEnemy* enemy = MakeEnemy({}, false);
    EXPECT_EQ(enemy->initialized, 1);
    EXPECT_TRUE(QEZ::Logic::Instance()->HasLogicComp(enemy));
    stage.Frames(3);
    EXPECT_EQ(enemy->updated, 3);
    // Shutting down must also take the enemy off the Logic list; otherwise it would still be
    // updated after its end.
    enemy->owner->Shutdown();
    EXPECT_EQ(enemy->shutDown, 1);
    EXPECT_FALSE(QEZ::Logic::Instance()->HasLogicComp(enemy));
}

TEST_F(EnemyTest, CompanionSpawnsAtTheOffsetAndGoesWithTheEnemy) {
    stage.AddArchetype("Lamp.arch");
    GameObject* object = stage.Create("Enemy", {100.0f, 50.0f});
    auto* enemy = stage.Attach(object, new TestEnemy());
    enemy->spawnArchetype = true;
    enemy->spawnArch = QEZ::ResourceManager::Instance()->GetArchetype("Lamp.arch");
    // The offset is added to the enemy's own position: 100 - 20 = 80 and 50 + 5 = 55.
    enemy->spawnOffset = QZVec2(-20.0f, 5.0f);
    // The companion is created while the object initialises, so the flag, archetype and offset
    // must be in place before this call.
    object->Initialize();

    ASSERT_NE(enemy->companion, nullptr);
    EXPECT_TRUE(QEZ::Scene::HasObject(enemy->companion));
    EXPECT_FLOAT_EQ(GameplayStage::Position(enemy->companion).x, 80.0f);
    EXPECT_FLOAT_EQ(GameplayStage::Position(enemy->companion).y, 55.0f);

    stage.Scene().DestroyObject(object);
    stage.Frame();
    EXPECT_TRUE(stage.ClonesOf("Lamp.arch").empty());
    // The enemy destroys the companion as it goes; one frame has to clear both.
    EXPECT_EQ(stage.Scene().objects.size(), 0u);
}

TEST_F(EnemyTest, CompanionFlagWithoutAnArchetypeSpawnsNothing) {
    GameObject* object = stage.Create("Enemy");
    auto* enemy = stage.Attach(object, new TestEnemy());
    enemy->spawnArchetype = true;
    object->Initialize();
    EXPECT_EQ(enemy->companion, nullptr);
    // The enemy is alone in the scene: a flag with no archetype behind it is passed over.
    EXPECT_EQ(stage.Scene().objects.size(), 1u);
}

TEST_F(EnemyTest, ACompanionAlreadyGoneIsNotDestroyedAgain) {
    stage.AddArchetype("Lamp.arch");
    GameObject* object = stage.Create("Enemy");
    auto* enemy = stage.Attach(object, new TestEnemy());
    enemy->spawnArchetype = true;
    enemy->spawnArch = QEZ::ResourceManager::Instance()->GetArchetype("Lamp.arch");
    object->Initialize();
    stage.Scene().DestroyObject(enemy->companion);
    // The companion is deleted here, while the enemy still holds its old address. When the enemy
    // goes in turn it must find out that the object has left the scene before it acts on the
    // pointer.
    stage.Frame();
    stage.Scene().DestroyObject(object);
    stage.Frame();
    EXPECT_TRUE(stage.Scene().objects.empty());
}

// ---- bosses ----

// The player as the physics system finds it (a dynamic collider of group 3) with its controller,
// the "Score" line, and a boss that is hit but not started.
class BossDeathTest : public EnemyTest {
protected:
    void AddPlayer() {
        controller = stage.MakePlayer({}, GameplayStage::kController | GameplayStage::kOnlyBodyStarts)
                         ->GetComp<Controller>();
        // Starting from 120 and not 0 shows that the bonus is added to the score and does not
        // replace it.
        controller->score = 120;
    }
    // Initialize is not called, so active is set by hand; a sleeping boss would ignore the hit.
    // Type 4 would give an ordinary enemy a star, which lets the two tests below tell the boss's
    // own death from the common one.
    BossBehaviour* AddBoss() {
        GameObject* object = stage.Create("Boss", {50.0f, 60.0f});
        auto* boss = stage.Attach(object, new BossBehaviour());
        boss->active = true;
        boss->powerUpType = 4;
        return boss;
    }
    // The score is shown by an object named Score with a TextComp. It is put in the scene before
    // each test so that the bonus has a line to write to.
    void SetUp() override {
        GameObject* line = stage.Create("Score");
        score = stage.Attach(line, new QEZ::TextComp());
    }

    Controller* controller = nullptr;
    QEZ::TextComp* score = nullptr;
};

TEST_F(BossDeathTest, ABossKilledBeforeThePlayerEyesGivesFiftyPickupsOfScoreOnceAndStays) {
    AddPlayer();
    BossBehaviour* boss = AddBoss();
    boss->TakeDamage(25.0f);
    EXPECT_TRUE(boss->dead);
    // Fifty pickups of 100 points make 5000, and with the 120 already there 5120. The text line
    // must show the new sum at once.
    EXPECT_EQ(controller->score, 120u + 50u * 100u);
    EXPECT_EQ(score->text, "Score : 5120");
    EXPECT_TRUE(kills.killed.empty()) << "a boss's death is not an EnemyKilled";
    EXPECT_TRUE(stage.ClonesOf("SmokeAnimation.arch").empty());
    EXPECT_TRUE(stage.ClonesOf("StarScore.arch").empty());
    EXPECT_TRUE(boss->owner->Active) << "the boss stays for its Dead state";

    // The boss is still in the scene and can be hit again, so being dead already has to stop a
    // second bonus.
    boss->TakeDamage(25.0f);
    EXPECT_EQ(controller->score, 5120u) << "no second bonus";
}

TEST_F(BossDeathTest, WithoutAPlayerABossDiesLikeAnyEnemy) {
    BossBehaviour* boss = AddBoss();
    // With no player to reward, the death takes the common path: it is announced, leaves the star
    // of type 4 and removes the object. The score line stays empty.
    boss->TakeDamage(25.0f);
    EXPECT_TRUE(boss->dead);
    ASSERT_EQ(kills.killed.size(), 1u);
    EXPECT_EQ(stage.ClonesOf("StarScore.arch").size(), 1u);
    EXPECT_FALSE(boss->owner->Active);
    EXPECT_EQ(score->text, "");
}

// ---- data ----

TEST_F(EnemyTest, EnemyTypeIsKeptInZeroToThree) {
    // A stored value outside the range is moved to its nearest end: 7 becomes 3 and -2 becomes 0.
    const struct {
        int stored, read;
    } cases[] = {{7, 3}, {3, 3}, {2, 2}, {1, 1}, {0, 0}, {-2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto root = testing_support::ReadXmlText("<EnemyType value=\"" + std::to_string(c.stored) + "\"/>");
        TestEnemy enemy;
        enemy.StreamRead(root.get());
        EXPECT_EQ(enemy.enemyType, c.read);
    }
}

TEST_F(EnemyTest, ReadsItsKeysAndMissingOnesKeepTheDefaults) {
    stage.AddArchetype("Lamp.arch");
    auto root = testing_support::ReadXmlText(
        "<EnemyActive value=\"true\"/><Health value=\"6\"/><MaxHealth value=\"9\"/><Speed value=\"2.5\"/>"
        "<SpawnArch value=\"true\"/><ArchOffset x=\"1\" y=\"-2\"/><ArchSpawn value=\"Lamp.arch\"/>"
        "<PowerUpType value=\"4\"/>");
    TestEnemy enemy;
    enemy.StreamRead(root.get());
    EXPECT_TRUE(enemy.active);
    EXPECT_FLOAT_EQ(enemy.health, 6.0f);
    EXPECT_FLOAT_EQ(enemy.maxHealth, 9.0f);
    EXPECT_FLOAT_EQ(enemy.speed, 2.5f);
    EXPECT_TRUE(enemy.spawnArchetype);
    EXPECT_FLOAT_EQ(enemy.spawnOffset.y, -2.0f);
    ASSERT_NE(enemy.spawnArch, nullptr);
    EXPECT_EQ(enemy.spawnArch->GetName(), "Lamp.arch");
    EXPECT_EQ(enemy.powerUpType, 4);
    // EnemyType and the damage are not in the text above, so they must still have the values the
    // enemy was created with.
    EXPECT_EQ(enemy.enemyType, 0);
    EXPECT_FLOAT_EQ(enemy.damage, 1.0f);

    auto unknown = testing_support::ReadXmlText("<ArchSpawn value=\"Nowhere.arch\"/>");
    TestEnemy other;
    other.StreamRead(unknown.get());
    // A name that can't be found does not give null: the manager returns Default.arch in its
    // place. A test for null therefore won't reveal a misspelt name.
    ASSERT_NE(other.spawnArch, nullptr);
    EXPECT_EQ(other.spawnArch->GetName(), "Default.arch");
}

TEST_F(EnemyTest, WritesWhatItReads) {
    stage.AddArchetype("Lamp.arch");
    // The values differ from the defaults, so a key that was not written or not read back shows up
    // as a default in the second enemy.
    TestEnemy written;
    written.active = true;
    written.health = 4.0f;
    written.maxHealth = 12.0f;
    written.speed = 3.0f;
    written.spawnArchetype = true;
    written.spawnOffset = QZVec2(7.0f, 8.0f);
    written.spawnArch = QEZ::ResourceManager::Instance()->GetArchetype("Lamp.arch");
    written.enemyType = 2;
    written.powerUpType = 3;
    written.damage = 9.0f;

    const std::string path = testing_support::TempDir() + "/enemy_written.xml";
    QEZ::XMLSerializer out(QEZ::ISerializer::eWrite);
    written.StreamWrite(out.BeginNode("Enemy"));
    ASSERT_TRUE(out.WriteToFile(path.c_str()));
    QEZ::XMLSerializer back(QEZ::ISerializer::eRead);
    ASSERT_TRUE(back.LoadFile(path.c_str()));
    TestEnemy read;
    // The enemy was written inside a node of its own, so reading has to begin from that node and
    // not from the document.
    read.StreamRead(back.FirstChild("Enemy"));
    EXPECT_TRUE(read.active);
    EXPECT_FLOAT_EQ(read.health, 4.0f);
    EXPECT_FLOAT_EQ(read.maxHealth, 12.0f);
    EXPECT_FLOAT_EQ(read.speed, 3.0f);
    EXPECT_TRUE(read.spawnArchetype);
    EXPECT_FLOAT_EQ(read.spawnOffset.x, 7.0f);
    // The file holds the archetype's name. Looking it up again gives the same object, so the
    // pointers can be compared.
    EXPECT_EQ(read.spawnArch, written.spawnArch);
    EXPECT_EQ(read.enemyType, 2);
    EXPECT_EQ(read.powerUpType, 3);
    EXPECT_FLOAT_EQ(read.damage, 1.0f) << "the damage value is not saved";
}

// ---- EnemyStats ----

TEST_F(EnemyTest, LivesCounterIsEmptiedByGroup8AndThenRemovesItsObject) {
    struct Case {
        int lives;
        int otherGroup;
        int livesAfter;
        bool removed;
    };
    // Contact with group 8 takes all the lives at once. Any contact then removes the object if no
    // lives are left, which is why the last row goes at group 5 although that group takes nothing.
    const Case cases[] = {{3, 8, 0, true}, {3, 5, 3, false}, {1, 0, 1, false}, {0, 5, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, group " << c.otherGroup);
        GameObject* object = stage.Create("Stats");
        auto* stats = stage.Attach(object, new EnemyStats());
        stats->EnemyLives = c.lives;
        object->Initialize();
        GameplayStage::Touch(object, c.otherGroup);
        EXPECT_EQ(stats->EnemyLives, c.livesAfter);
        EXPECT_EQ(!object->Active, c.removed);
        stage.Frame();
    }
}

}  // namespace
