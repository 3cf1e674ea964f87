/*
 * Drives the player's shot and the enemies' bullets through spawning, contacts and updates, and
 * checks velocity, damage, removal and the saved fields. Tests build objects through the fixture's
 * spawn helpers, which set fields inside the spawn callback, then step whole frames, report
 * contacts through GameplayStage, or call a bullet's Update directly. Removal is checked after the
 * scene's destroy list has been flushed or frames have run, because a contact only queues it.
 * Loops over case tables clear the scene at the end of a pass so that objects of one case can't be
 * counted in the next.
 */
#include <cmath>
#include <string>

#include "Support/RegisteredAssets.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"
#include "WeaponsWorld.h"

namespace weapons_test {
namespace {

// Adds to the weapons world the one archetype a shot leaves behind when it hits, plus helpers that
// build shots and enemy bullets with the components they need.
class BulletsTest : public WeaponsWorld {
protected:
    void SetUp() override {
        WeaponsWorld::SetUp();
        // Registered before a test body runs, so a contact can clone it by name. It carries a
        // timer because the tests read the lifetime that the shot gives to the clone.
        effect = AddArchetype("BulletDestroyAnim", [&](QEZ::GameObject& object) {
            AddTransform(object);
            Add<QEZ::Renderable>(object);
            Add<AutoDestroy>(object);
        });
    }
    void TearDown() override {
        // Reset by hand so the registered assets go before the base fixture tears down. Left to
        // the destructor, the member would outlive TearDown.
        assets.reset();
        WeaponsWorld::TearDown();
    }

    // A player shot in the scene: its fields set before it starts, as the weapons do.
    QEZ::GameObject* SpawnShot(QZVec2 position, float angle, float speed, float damage, bool pierce,
                               bool big = false) {
        return Spawn("Shot", [&](QEZ::GameObject& object) {
            AddTransform(object, position, {40.0f, 20.0f});
            Add<QEZ::Renderable>(object);
            AddBody(object, 1);
            auto* logic = Add<BulletLogic>(object);
            logic->Angle = angle;
            logic->Speed = speed;
            logic->Damage = damage;
            logic->Pierce = pierce;
            logic->Big = big;
        });
    }

    // An enemy bullet kind T on an object with a transform and a body.
    template <class T>
    T* SpawnEnemyBullet(const std::function<void(T&)>& set, QZVec2 position = {}) {
        // Filled by the callback below, so the return value relies on Spawn running it before it
        // returns. The pointer belongs to the scene's object; tests that flush or clear the scene
        // keep the owner pointer separately.
        T* bullet = nullptr;
        Spawn("EnemyShot", [&](QEZ::GameObject& object) {
            AddTransform(object, position, {20.0f, 20.0f});
            AddBody(object, 5);
            bullet = Add<T>(object);
            // A caller that wants default fields passes {}, which makes an empty std::function.
            // Calling that would throw std::bad_function_call, hence the test.
            if (set) set(*bullet);
        });
        return bullet;
    }

    // Kept so that a test can delete this archetype and register a different one under the same
    // name.
    QEZ::Resource<Archetype>* effect = nullptr;
    std::unique_ptr<testing_support::RegisteredAssets> assets = std::make_unique<testing_support::RegisteredAssets>();
};

// The player's shot --------------------------------------------------------------------------------

TEST_F(BulletsTest, AShotFliesAlongItsAngleWithOneRandomHueOnSpriteAndTrail) {
    // Built by hand because SpawnShot adds no particle emitter. The emitter goes on before the
    // logic, which has to find it to pass on its hue.
    QEZ::GameObject* shot = Spawn("Shot", [&](QEZ::GameObject& object) {
        AddTransform(object, {0, 0});
        Add<QEZ::Renderable>(object);
        Add<ParticleEmitter>(object);
        AddBody(object, 1);
        auto* logic = Add<BulletLogic>(object);
        logic->Angle = 0.5f;
        logic->Speed = 600.0f;
    });
    const QZVec2 velocity = shot->GetComp<RigidBody>()->velocity;
    // Angles are in radians: 600 at 0.5 gives about 526.6 across and 287.7 up.
    EXPECT_NEAR(velocity.x, 600.0f * std::cos(0.5f), 1e-3f);
    EXPECT_NEAR(velocity.y, 600.0f * std::sin(0.5f), 1e-3f);
    const float hue = shot->GetComp<BulletLogic>()->hue;
    EXPECT_GE(hue, 0.0f);
    EXPECT_LE(hue, 1.0f);
    // Compared exactly, since the sprite and the trail must hold the very number the logic drew
    // and not a second random one.
    EXPECT_EQ(shot->GetComp<QEZ::Renderable>()->hslOffset[0], hue);
    EXPECT_EQ(shot->GetComp<ParticleEmitter>()->hslOffset[0], hue);

    // Set once: a frame later it has moved by a frame's worth, at the same speed.
    Frame();
    // A frame lasts 1/60 s, so the shot has moved about 526.6 / 60 = 8.78 across.
    EXPECT_NEAR(PositionOf(shot).x, 600.0f * std::cos(0.5f) / 60.0f, 1e-3f);
    EXPECT_NEAR(shot->GetComp<RigidBody>()->velocity.x, velocity.x, 1e-3f);
}

TEST_F(BulletsTest, AShotThatHitsIsRemovedAndLeavesAnEffectOnlyOnEnemiesAndTargets) {
    struct Case {
        int group;
        bool withEnemy;
        bool effect;
        float damage;
    };
    // The group decides, not the presence of an enemy component: an enemy in group 5 takes no
    // damage and gets no effect, while plain bodies in 2, 9 and 11 get the effect. Group 8 stops
    // the shot without one.
    const Case cases[] = {
        {2, true, true, 3.0f},  {10, true, true, 3.0f}, {9, false, true, 0.0f},  {9, true, true, 3.0f},
        {11, false, true, 0.0f}, {2, false, true, 0.0f}, {8, false, false, 0.0f}, {5, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + (c.withEnemy ? " with an enemy" : ""));
        QEZ::GameObject* shot = SpawnShot({10, 20}, 0, 100, 3.0f, false);
        QEZ::GameObject* other = c.withEnemy ? SpawnEnemy({500, 0}, c.group) : SpawnBody("Wall", {500, 0}, c.group);
        // Made anew in the loop, so the count starts at zero for the case.
        HitCounter hits;
        GameplayStage::Touch(shot, other);
        EXPECT_EQ(hits.hits, 1) << "every contact counts as a hit";
        EXPECT_EQ(CountNamed("BulletDestroyAnim"), c.effect ? 1u : 0u);
        if (c.withEnemy) {
            EXPECT_FLOAT_EQ(DamageTaken(other), c.damage);
        }
        // The contact queues the shot for removal, and the flush carries it out. The effect was
        // counted above without any flush, so it appears during the contact itself.
        scene()->FlushDestroyList();
        EXPECT_TRUE(Destroyed(shot));
        // Without this the effect of the first case would still be in the scene and the second
        // would count two.
        scene()->Clear();
    }
}

TEST_F(BulletsTest, TheEffectSitsWhereTheShotStoppedInItsHueForTheLengthOfTheSplash) {
    auto* splash = new QEZ::Animation();
    splash->duration = 0.25f;
    testing_support::RegisterAsset<QEZ::Animation>("bluecrayonexplosion.anim", splash);
    // Speed 0 keeps the shot at (10, 20), so the effect's position can be compared with plain
    // numbers.
    QEZ::GameObject* shot = SpawnShot({10, 20}, 0, 0, 1.0f, false);
    GameplayStage::Touch(shot, SpawnEnemy({0, 0}));

    ASSERT_EQ(CountNamed("BulletDestroyAnim"), 1u);
    QEZ::GameObject* shown = ObjectsNamed("BulletDestroyAnim")[0];
    EXPECT_FLOAT_EQ(PositionOf(shown).x, 10.0f);
    EXPECT_FLOAT_EQ(PositionOf(shown).y, 20.0f);
    // The shot is read here, before any frame runs, while its removal is still pending.
    EXPECT_EQ(shown->GetComp<QEZ::Renderable>()->hslOffset[0], shot->GetComp<BulletLogic>()->hue);
    EXPECT_FLOAT_EQ(shown->GetComp<AutoDestroy>()->lifetime, 0.25f);
    // The splash lasts 0.25 s, which is 15 frames. After 14 frames (0.233 s) the effect must stand
    // and after 16 (0.267 s) it must be gone; the 15th is left out because rounding could tip it
    // either way.
    Frames(14);
    EXPECT_FALSE(Destroyed(shown));
    Frames(2);
    EXPECT_TRUE(Destroyed(shown));
}

// With no splash registered there is no duration to copy, so the lifetime stays 0 and one update
// is enough to remove the effect. The contact must cope with the missing asset.
TEST_F(BulletsTest, WithoutTheSplashAnimationTheEffectGoesAtItsFirstUpdate) {
    QEZ::GameObject* shot = SpawnShot({0, 0}, 0, 0, 1.0f, false);
    GameplayStage::Touch(shot, SpawnEnemy({0, 0}));
    ASSERT_EQ(CountNamed("BulletDestroyAnim"), 1u);
    QEZ::GameObject* shown = ObjectsNamed("BulletDestroyAnim")[0];
    EXPECT_EQ(shown->GetComp<AutoDestroy>()->lifetime, 0.0f);
    Frame();
    EXPECT_TRUE(Destroyed(shown));
}

TEST_F(BulletsTest, AnEffectArchetypeWithoutATimerStillGoes) {
    // The entry is erased before the archetype is deleted, so the manager never holds a dangling
    // pointer and the name is free for the replacement. From here on the fixture's effect pointer
    // must not be used.
    QEZ::ResourceManager::Instance()->resources.erase("BulletDestroyAnim.arch");
    delete effect;
    AddArchetype("BulletDestroyAnim", [&](QEZ::GameObject& object) { AddTransform(object); });
    QEZ::GameObject* shot = SpawnShot({0, 0}, 0, 0, 1.0f, false);
    GameplayStage::Touch(shot, SpawnEnemy({0, 0}));
    Frames(2);
    EXPECT_EQ(CountNamed("BulletDestroyAnim"), 0u);
}

TEST_F(BulletsTest, APiercingShotDamagesOnEveryFrameOfContactAndFliesOn) {
    QEZ::GameObject* enemy = SpawnEnemy({0, 0});
    QEZ::GameObject* shot = SpawnShot({0, 0}, 0, 0, 0.5f, true);
    HitCounter hits;
    GameplayStage::Touch(shot, enemy);
    EXPECT_FALSE(Destroyed(shot));
    // The start of the contact counts as a hit but does no damage; the 30 persisted contacts do
    // 0.5 each. That gives 15 damage and 31 hits.
    for (int i = 0; i < 30; ++i) GameplayStage::KeepTouching(shot, enemy);
    EXPECT_FLOAT_EQ(DamageTaken(enemy), 15.0f);
    EXPECT_EQ(hits.hits, 31);
    EXPECT_EQ(CountNamed("BulletDestroyAnim"), 0u);

    // Walls of other groups let it through; the level's bounds stop it.
    GameplayStage::KeepTouching(shot, SpawnBody("Wall", {0, 0}, 9));
    scene()->FlushDestroyList();
    EXPECT_FALSE(Destroyed(shot));
    // Group 8 ends the flight even for a piercing shot, and here it does so from a persisted
    // contact, not a started one.
    GameplayStage::KeepTouching(shot, SpawnBody("Bounds", {0, 0}, 8));
    scene()->FlushDestroyList();
    EXPECT_TRUE(Destroyed(shot));
}

TEST_F(BulletsTest, ThroughThePhysicsPassAPiercingShotDamagesAnEnemyItOverlaps) {
    QEZ::GameObject* enemy = SpawnEnemy({0, 0});
    // Shot and enemy share a position and the shot has no speed, so they overlap from the first
    // frame to the last and contacts come from the physics pass instead of the test.
    SpawnShot({0, 0}, 0, 0, 1.0f, true);
    Frames(10);
    // The first frame is the contact's start; nine more frames persist.
    EXPECT_FLOAT_EQ(DamageTaken(enemy), 9.0f);
}

TEST_F(BulletsTest, ABasicShotFlyingIntoAnEnemyHurtsItOnceAndIsGone) {
    QEZ::GameObject* enemy = SpawnEnemy({300, 0});
    // At 1200 units a second the shot covers 20 a frame and needs at most 15 frames to reach the
    // enemy 300 away. The other frames would show a second hit if the shot survived the first.
    QEZ::GameObject* shot = SpawnShot({0, 0}, 0, 1200, 2.0f, false);
    Frames(30);
    EXPECT_FLOAT_EQ(DamageTaken(enemy), 2.0f);
    EXPECT_TRUE(Destroyed(shot));
}

TEST_F(BulletsTest, ABigPiercingShotAnnouncesItself) {
    AddSounds({"FX/LaserShoot.wav"});
    SpawnShot({0, 0}, 0, 0, 1.0f, true, false);
    // One shot pierces without being big and one is big without piercing. Neither may play the
    // sound, which needs both flags and comes at the start of the shot, before any frame.
    SpawnShot({0, 0}, 0, 0, 1.0f, false, true);
    EXPECT_EQ(Plays("LaserShoot.wav"), 0);
    SpawnShot({0, 0}, 0, 0, 1.0f, true, true);
    EXPECT_EQ(Plays("LaserShoot.wav"), 1);
}

TEST_F(BulletsTest, ShotFieldsAreReadAndWrittenInTheirOrder) {
    // The constructor takes the angle first and the speed second, the reverse of the order in
    // which the two are written to the file.
    BulletLogic logic(0.25f, 300.0f);
    logic.Big = true;
    logic.Damage = 2.0f;
    QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
    logic.StreamWrite(&root);
    const std::string path = testing_support::TempDir() + "/bullet.xml";
    ASSERT_TRUE(root.WriteToFile(path.c_str()));
    QEZ::XMLSerializer read(QEZ::ISerializer::eRead);
    ASSERT_TRUE(read.LoadFile(path.c_str()));
    std::vector<std::string> keys;
    for (QEZ::XMLSerializer* child : read.Children()) keys.push_back(child->GetName());
    EXPECT_EQ(keys, (std::vector<std::string>{"Speed", "Angle", "Big", "Pierce", "Damage"}));
    BulletLogic back;
    back.StreamRead(&read);
    EXPECT_FLOAT_EQ(back.Speed, 300.0f);
    EXPECT_FLOAT_EQ(back.Angle, 0.25f);
    EXPECT_TRUE(back.Big);
    EXPECT_FALSE(back.Pierce);
    EXPECT_FLOAT_EQ(back.Damage, 2.0f);
}

// The enemies' bullets -----------------------------------------------------------------------------

TEST_F(BulletsTest, AnEnemyStraightShotFliesAndGoesAtItsFirstContactWhateverItTouches) {
    for (int group : {3, 6, 8, 9}) {
        SCOPED_TRACE(group);
        auto* bullet = SpawnEnemyBullet<Bullet::LinearBulletMovement>([](Bullet::LinearBulletMovement& b) {
            // Half a turn in radians: the cosine is -1, so the bullet flies left at 250. The float
            // is not exactly pi, which leaves a tiny vertical part and calls for EXPECT_NEAR.
            b.Angle = 3.14159265f;
            b.Speed = 250.0f;
        });
        EXPECT_NEAR(bullet->body->velocity.x, -250.0f, 1e-3f);
        EXPECT_NEAR(bullet->body->velocity.y, 0.0f, 1e-3f);
        // Taken now because the bullet component goes with its object once the destroy list is
        // flushed.
        QEZ::GameObject* object = bullet->owner;
        HitCounter hits;
        GameplayStage::Touch(object, SpawnBody("Thing", {0, 0}, group));
        EXPECT_EQ(hits.hits, 0) << "an enemy's bullet hits no enemy";
        scene()->FlushDestroyList();
        EXPECT_TRUE(Destroyed(object));
        scene()->Clear();
    }
}

TEST_F(BulletsTest, ABulletOfThePlayersSideDamagesEnemiesOfBothEnemyGroups) {
    struct Case {
        int group;
        float damage;
    };
    // Group 9 separates the two results: the contact still counts as a hit although the enemy
    // there loses nothing.
    for (const Case& c : {Case{2, 4.0f}, Case{10, 4.0f}, Case{9, 0.0f}}) {
        auto* bullet = SpawnEnemyBullet<Bullet::LinearBulletMovement>([](Bullet::LinearBulletMovement& b) {
            b.IsEnemy = false;
            b.Damage = 4.0f;
        });
        QEZ::GameObject* enemy = SpawnEnemy({0, 0}, c.group);
        HitCounter hits;
        GameplayStage::Touch(bullet->owner, enemy);
        EXPECT_FLOAT_EQ(DamageTaken(enemy), c.damage) << c.group;
        EXPECT_EQ(hits.hits, 1);
        scene()->Clear();
    }
}

TEST_F(BulletsTest, ABulletThatSurvivesHitsGoesOnlyAtTheLevelsBounds) {
    auto* bullet = SpawnEnemyBullet<Bullet::LinearBulletMovement>({});
    // Set after the spawn, which works because the flag is looked at when a contact arrives. Group
    // 8 removes the bullet regardless of it.
    bullet->destroyOnHit = false;
    QEZ::GameObject* object = bullet->owner;
    for (int group : {3, 6, 9, 13}) GameplayStage::Touch(object, SpawnBody("Thing", {0, 0}, group));
    scene()->FlushDestroyList();
    EXPECT_FALSE(Destroyed(object));
    GameplayStage::Touch(object, SpawnBody("Bounds", {0, 0}, 8));
    scene()->FlushDestroyList();
    EXPECT_TRUE(Destroyed(object));
}

TEST_F(BulletsTest, ASporeRisesSlowingDownThenFallsSwinging) {
    // Update is called directly with this step, so no physics moves the body. A quarter is exact
    // in binary, which lets the time limits be met exactly.
    frc->dt = 0.25;
    auto* spore = SpawnEnemyBullet<Bullet::Spore>([](Bullet::Spore& s) {
        s.Speed = 10.0f;
        s.TimeGoingUp = 2.0f;
        s.FallingSpeed = 30.0f;
        s.DanglingSpeed = 5.0f;
        s.TimeDangling = 0.5f;
        s.DispersionSpeed = 4.0f;
        s.dispersionFactor = -0.5f;
    });
    RigidBody* body = spore->body;
    EXPECT_FLOAT_EQ(body->velocity.y, 10.0f);
    // The sideways drift is the factor times the dispersion speed: -0.5 * 4 = -2.
    EXPECT_FLOAT_EQ(body->velocity.x, -2.0f);
    // Vertical speed after each quarter second: a straight line from 10 down to 0 at 2 s.
    for (int step = 1; step <= 8; ++step) {
        // After 4 steps, 1 s, the speed is 10 - 10 * 1 / 2 = 5. After 8 steps exactly 2 s have
        // passed and the spore still counts as rising, since the rise ends only when the time is
        // exceeded.
        spore->Update();
        EXPECT_FALSE(spore->falling) << step;
        EXPECT_NEAR(body->velocity.y, 10.0f - 10.0f * 0.25f * step / 2.0f, 1e-4f) << step;
    }
    spore->Update();
    EXPECT_TRUE(spore->falling);
    EXPECT_FLOAT_EQ(body->velocity.y, -30.0f);
    EXPECT_FLOAT_EQ(body->velocity.x, 5.0f);
    // The sideways swing flips each time more than TimeDangling has passed.
    std::vector<float> xs;
    for (int step = 0; step < 6; ++step) {
        spore->Update();
        xs.push_back(body->velocity.x);
    }
    // The fall has its own swing timer: two steps give 0.5 s, which is not yet more than 0.5, and
    // the third gives 0.75 and flips the sign. The timer then starts over, so the next flip is
    // three steps later.
    EXPECT_EQ(xs, (std::vector<float>{5.0f, 5.0f, -5.0f, -5.0f, -5.0f, 5.0f}));
    EXPECT_FLOAT_EQ(body->velocity.y, -30.0f);
}

TEST_F(BulletsTest, ASporeWithNoRiseTimeFallsAtOnce) {
    auto* spore = SpawnEnemyBullet<Bullet::Spore>([](Bullet::Spore& s) {
        s.Speed = 0.0f;
        // Speed over rise time would be 0 / 0 here, which is NaN. The checks make sure no such
        // value reaches the velocity.
        s.TimeGoingUp = 0.0f;
    });
    spore->Update();
    EXPECT_TRUE(spore->falling);
    EXPECT_FLOAT_EQ(spore->body->velocity.y, -spore->FallingSpeed);
    EXPECT_FALSE(std::isnan(spore->body->velocity.x));
}

TEST_F(BulletsTest, AWaveShotGrowsUpToItsLimitAndGoesAtItsFirstContact) {
    struct Case {
        float maxGrowth;
        float heightAfterOneSecond;
    };
    // The limit is held against the current height, not the growth so far, and before a step is
    // added. Steps are 60 * 0.125 = 7.5: with limit 30 the height goes 20, 27.5, 35 and stops,
    // overshooting by part of a step. Limit 0 allows no step, and 1000 allows all eight, 20 + 60 =
    // 80.
    for (const Case& c : {Case{0.0f, 20.0f}, Case{30.0f, 35.0f}, Case{1000.0f, 80.0f}}) {
        SCOPED_TRACE(c.maxGrowth);
        frc->dt = 0.125;
        auto* wave = SpawnEnemyBullet<Bullet::WaveBullet>([&](Bullet::WaveBullet& w) {
            w.Speed = 100.0f;
            w.Angle = 1.5707964f;
            w.GrowthRate = 60.0f;
            w.MaxGrowth = c.maxGrowth;
        });
        for (int i = 0; i < 8; ++i) wave->Update();
        EXPECT_NEAR(wave->transform->Local.scale.y, c.heightAfterOneSecond, 1e-3f);
        EXPECT_FLOAT_EQ(wave->transform->Local.scale.x, 20.0f);
        EXPECT_NEAR(wave->body->velocity.y, 100.0f, 1e-3f);
        QEZ::GameObject* object = wave->owner;
        wave->destroyOnHit = false;  // its own handler removes it all the same
        GameplayStage::Touch(object, SpawnBody("Thing", {0, 0}, 6));
        scene()->FlushDestroyList();
        EXPECT_TRUE(Destroyed(object));
        scene()->Clear();
    }
}

TEST_F(BulletsTest, EnemyBulletsNeedTheirBodyAndTransform) {
    QEZ::GameObject* object = scene()->CreateObject();
    // A bullet is refused when a component it needs is absent: the object stays empty and the
    // error names what was lacking. The order below adds the body, then the transform, to show the
    // requirements one at a time.
    object->AttachComp(new Bullet::LinearBulletMovement());
    EXPECT_TRUE(object->GetComps().empty());
    EXPECT_TRUE(errors.Saw("RigidBody"));

    AddBody(*object, 4);
    object->AttachComp(new Bullet::WaveBullet());
    EXPECT_EQ(object->GetComp<Bullet::WaveBullet>(), nullptr) << "no transform";
    AddTransform(*object);
    object->AttachComp(new Bullet::Spore());
    EXPECT_NE(object->GetComp<Bullet::Spore>(), nullptr);
}

TEST_F(BulletsTest, EnemyBulletKindsReadAndWriteTheirFieldsAfterTheCommonOnes) {
    struct Case {
        Bullet::Base* bullet;
        std::vector<std::string> keys;
    };
    Bullet::Spore spore;
    spore.TimeGoingUp = 3.0f;
    Bullet::WaveBullet wave;
    wave.MaxGrowth = 7.0f;
    Bullet::LinearBulletMovement straight;
    straight.Angle = 1.25f;
    const Case cases[] = {
        {&straight, {"Damage", "Speed", "Angle"}},
        {&spore, {"Damage", "Speed", "DanglingSpeed", "TimeDangling", "FallingSpeed", "TimeGoingUp", "DispersionSpeed"}},
        {&wave, {"Damage", "Speed", "GrowthRate", "MaxGrowth", "Angle"}},
    };
    for (const Case& c : cases) {
        c.bullet->Damage = 6.0f;
        const std::string path = testing_support::TempDir() + "/enemy_bullet.xml";
        QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
        c.bullet->StreamWrite(&root);
        ASSERT_TRUE(root.WriteToFile(path.c_str()));
        QEZ::XMLSerializer read(QEZ::ISerializer::eRead);
        ASSERT_TRUE(read.LoadFile(path.c_str()));
        std::vector<std::string> keys;
        for (QEZ::XMLSerializer* child : read.Children()) keys.push_back(child->GetName());
        EXPECT_EQ(keys, c.keys);
        // Clone yields the concrete kind through the base pointer, so one loop can read back three
        // classes. Damage is zeroed first, otherwise the copied 6 would pass without anything
        // being read.
        QEZ::IComp* copy = c.bullet->Clone();
        auto* back = dynamic_cast<Bullet::Base*>(copy);
        ASSERT_NE(back, nullptr);
        back->Damage = 0.0f;
        back->StreamRead(&read);
        EXPECT_FLOAT_EQ(back->Damage, 6.0f);
        delete copy;
    }
    // The clones above already carried their own kind's fields. A fresh spore proves that
    // TimeGoingUp really comes from the file.
    Bullet::Spore sporeBack;
    QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
    spore.StreamWrite(&root);
    const std::string path = testing_support::TempDir() + "/spore.xml";
    ASSERT_TRUE(root.WriteToFile(path.c_str()));
    QEZ::XMLSerializer read(QEZ::ISerializer::eRead);
    ASSERT_TRUE(read.LoadFile(path.c_str()));
    sporeBack.StreamRead(&read);
    EXPECT_FLOAT_EQ(sporeBack.TimeGoingUp, 3.0f);
}

}  // namespace
}  // namespace weapons_test
