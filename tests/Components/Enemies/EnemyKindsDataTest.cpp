// The shipped enemy archetypes load with their kind and its settings.
#include <gtest/gtest.h>

#include <functional>

#include "Components/Enemies/BandWagon.h"
#include "Components/Enemies/BandWagonCannon.h"
#include "Components/Enemies/CowardEnemy.h"
#include "Components/Enemies/Guardian.h"
#include "Components/Enemies/Level2/BlowFish.h"
#include "Components/Enemies/Mushroom.h"
#include "Components/Enemies/PathEnemy.h"
#include "Components/Enemies/Scorpion.h"
#include "Components/Enemies/SimpleEnemy.h"
#include "Components/Enemies/SpiralMovement.h"
#include "Components/Enemies/SquirrelLogic.h"
#include "Components/Enemies/Stalactites.h"
#include "Components/Enemies/WaveBat.h"
#include "Components/Others/CurvePath.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Components/Player/Spore.h"
#include "Components/Player/WaveBullet.h"
#include "Composition/Archetype.h"
#include "KindsStage.h"
#include "Logic/AutoDestroy.h"
#include "Physics/RigidBody.h"

using namespace enemy_kinds_test;

namespace {

// These tests read the real data files and look at the archetypes directly, without spawning them.
// Values that other code or the design relies on are compared exactly, while tunable ones are
// checked for sign or order, so a designer can change a speed without breaking a test.
class EnemyKindsDataTest : public KindsStage {
protected:
    bool Load(Archetype& arch, const char* name) {
        // The path is relative, so the tests must run from the directory that holds data.
        return arch.Load(std::string("./data/Objects/Archetypes/") + name);
    }

    // Each archetype loaded and checked by its row.
    struct Row {
        const char* file;
        // A failed ASSERT inside a check returns from that check alone, so the rows after it still
        // run.
        std::function<void(const Archetype&)> check;
    };
    void CheckEach(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.file);
            // A new archetype for each row keeps components of the previous file from satisfying
            // the next check.
            Archetype archetype;
            // An ASSERT here leaves CheckEach itself: a file that fails to load ends the run, and
            // the later rows are not checked. The trace above names the file.
            ASSERT_TRUE(Load(archetype, row.file));
            row.check(archetype);
        }
    }
};

// The body is checked before its group is read, as an archetype may have none. In these tables
// enemies are expected in group 2 and their shots in group 4.
void InGroup(const Archetype& a, int group) {
    ASSERT_NE(a.GetComp<RigidBody>(), nullptr);
    EXPECT_EQ(a.GetComp<RigidBody>()->group, group);
}

TEST_F(EnemyKindsDataTest, EnemyArchetypesCarryTheirKind) {
    // Each row first looks for the component that makes the kind, then for settings it can't work
    // without. The fountain has an empty check, so for it the test is that the file loads.
    CheckEach({
        {"Enemy_Mushroom.arch",
         [](const Archetype& a) {
             auto* m = a.GetComp<Mushroom>();
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->SporeNum, 4);
             EXPECT_GT(m->ShootSpeed, 0.0f);
             // This shows that the file names an archetype for the shots, but not which one; a
             // wrong name could still give a non-null pointer.
             EXPECT_NE(m->BulletArch, nullptr);
             InGroup(a, 2);
         }},
        {"Enemy_WaveBat.arch",
         [](const Archetype& a) {
             auto* b = a.GetComp<WaveBat>();
             ASSERT_NE(b, nullptr);
             EXPECT_GT(b->speed, 0.0f);
             EXPECT_NE(b->BulletArch, nullptr);
             InGroup(a, 2);
         }},
        {"Enemy_Flea.arch",
         [](const Archetype& a) {
             auto* f = a.GetComp<SimpleEnemy>();
             ASSERT_NE(f, nullptr);
             EXPECT_FLOAT_EQ(f->Speed, f->speed) << "both speeds read the first element";
             // An angle of pi points along negative x, so the flea heads left, into the screen
             // from the right.
             EXPECT_NEAR(f->Direction, kPi, 1e-5f);
             InGroup(a, 2);
         }},
        {"Enemy_Squirrel.arch",
         [](const Archetype& a) {
             ASSERT_NE(a.GetComp<SquirrelLogic>(), nullptr);
             // The squirrel must attack faster than it searches; the order is what is checked, not
             // the two values.
             EXPECT_GT(a.GetComp<SquirrelLogic>()->AttackSpeed, a.GetComp<SquirrelLogic>()->SearchSpeed);
         }},
        {"Enemy_Coward.arch",
         [](const Archetype& a) {
             ASSERT_NE(a.GetComp<CowardEnemy>(), nullptr);
             EXPECT_NE(a.GetComp<CowardEnemy>()->BulletArch, nullptr);
         }},
        {"Enemy_PathBat.arch",
         [](const Archetype& a) {
             ASSERT_NE(a.GetComp<PathEnemy>(), nullptr);
             EXPECT_TRUE(a.GetComp<PathEnemy>()->Random);
             // The bat needs a CurvePath beside its PathEnemy, and the path must bring its points
             // from the file.
             ASSERT_NE(a.GetComp<CurvePath>(), nullptr);
             EXPECT_EQ(a.GetComp<CurvePath>()->points.size(), 5u);
         }},
        {"Enemy_SpiralFlea.arch",
         [](const Archetype& a) {
             ASSERT_NE(a.GetComp<SpiralMovement>(), nullptr);
             EXPECT_LT(a.GetComp<SpiralMovement>()->speed, 0.0f) << "drifts in from the right";
         }},
        {"Enemy_BandWagon.arch",
         [](const Archetype& a) {
             ASSERT_NE(a.GetComp<BandWagon>(), nullptr);
             EXPECT_NE(a.GetComp<BandWagon>()->CannonArch, nullptr);
             EXPECT_FLOAT_EQ(a.GetComp<BandWagon>()->CannonOffset.y, 90.0f);
         }},
        {"Enemy_Cannon.arch",
         [](const Archetype& a) {
             auto* gun = a.GetComp<BandWagon::Cannon>();
             ASSERT_NE(gun, nullptr);
             // The cannon's angles must form a real range. With the two swapped or equal there
             // would be nothing to turn through.
             EXPECT_LT(gun->minangle, gun->maxangle);
             EXPECT_LT(gun->BulletSpawnOffset, 0.0f);
         }},
        {"Enemy_BlowFish.arch",
         [](const Archetype& a) {
             ASSERT_NE(a.GetComp<BlowFish>(), nullptr);
             // The count and speed are compared exactly, so a change to either in the data has to
             // be made here as well.
             EXPECT_EQ(a.GetComp<BlowFish>()->BulletCount, 8);
             EXPECT_FLOAT_EQ(a.GetComp<BlowFish>()->HSpeed, 150.0f);
         }},
        {"Enemy_Fountain.arch", [](const Archetype&) {}},
        {"Enemy_Guardian.arch",
         [](const Archetype& a) {
             ASSERT_NE(a.GetComp<Guardian>(), nullptr);
             EXPECT_FLOAT_EQ(a.GetComp<Guardian>()->MaxRange, 300.0f);
         }},
        {"Enemy_Spider_Web.arch",
         [](const Archetype& a) {
             EXPECT_NE(a.GetComp<AutoDestroy>(), nullptr) << "the guardian gives its web a lifetime";
         }},
        {"Enemy_Scorpion.arch",
         [](const Archetype& a) {
             auto* s = a.GetComp<Scorpion>();
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->ShootNum, 3);
             // The muzzle is on the player's side, against the direction the offset is applied in.
             EXPECT_LT(s->BulletSpawnOffset, 0.0f);
         }},
        {"Enemy_Stalactite.arch",
         [](const Archetype& a) {
             ASSERT_NE(a.GetComp<Stalactites>(), nullptr);
             EXPECT_GT(a.GetComp<Stalactites>()->speed, 0.0f);
         }},
    });
    // One check after the table covers all the loads: anything recorded while reading any of the
    // files makes it fail.
    EXPECT_EQ(stage.recorder.Count(), 0);
}

TEST_F(EnemyKindsDataTest, EnemyShotArchetypesAreEnemyBullets) {
    // The three shots differ in how they move but share group 4. The group is what other objects
    // see at a contact, so a shot in another group would be treated as something else, however
    // well it flew.
    CheckEach({
        {"Enemy_Shot.arch",
         [](const Archetype& a) {
             ASSERT_NE(a.GetComp<Bullet::LinearBulletMovement>(), nullptr);
             InGroup(a, 4);
         }},
        {"Enemy_Spore.arch",
         [](const Archetype& a) {
             ASSERT_NE(a.GetComp<Bullet::Spore>(), nullptr);
             InGroup(a, 4);
         }},
        {"Enemy_WaveShot.arch",
         [](const Archetype& a) {
             ASSERT_NE(a.GetComp<Bullet::WaveBullet>(), nullptr);
             InGroup(a, 4);
         }},
    });
}

}  // namespace
