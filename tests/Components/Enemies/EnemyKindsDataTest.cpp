// The shipped enemy archetypes load with their kind and its settings.
#include <gtest/gtest.h>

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

class EnemyKindsDataTest : public testing::Test {
protected:
    bool Load(Archetype& arch, const char* name) {
        return arch.Load(std::string("./data/Objects/Archetypes/") + name);
    }
    KindsStage kinds;
};

TEST_F(EnemyKindsDataTest, EnemyArchetypesCarryTheirKind) {
    Archetype mushroom, bat, flea;
    ASSERT_TRUE(Load(mushroom, "Enemy_Mushroom.arch"));
    ASSERT_TRUE(Load(bat, "Enemy_WaveBat.arch"));
    ASSERT_TRUE(Load(flea, "Enemy_Flea.arch"));

    auto* m = mushroom.GetComp<Mushroom>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SporeNum, 4);
    EXPECT_GT(m->ShootSpeed, 0.0f);
    EXPECT_NE(m->BulletArch, nullptr);

    auto* b = bat.GetComp<WaveBat>();
    ASSERT_NE(b, nullptr);
    EXPECT_GT(b->speed, 0.0f);
    EXPECT_NE(b->BulletArch, nullptr);

    auto* f = flea.GetComp<SimpleEnemy>();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->Speed, f->speed) << "both speeds read the first element";
    EXPECT_NEAR(f->Direction, kPi, 1e-5f);
    for (Archetype* a : {&mushroom, &bat, &flea}) {
        ASSERT_NE(a->GetComp<RigidBody>(), nullptr);
        EXPECT_EQ(a->GetComp<RigidBody>()->group, 2);
    }
    EXPECT_EQ(kinds.stage.recorder.Count(), 0);
}

TEST_F(EnemyKindsDataTest, MoreEnemyArchetypesCarryTheirKind) {
    Archetype scorpion, stalactite, squirrel, coward;
    ASSERT_TRUE(Load(squirrel, "Enemy_Squirrel.arch"));
    ASSERT_TRUE(Load(coward, "Enemy_Coward.arch"));
    ASSERT_NE(squirrel.GetComp<SquirrelLogic>(), nullptr);
    EXPECT_GT(squirrel.GetComp<SquirrelLogic>()->AttackSpeed, squirrel.GetComp<SquirrelLogic>()->SearchSpeed);
    ASSERT_NE(coward.GetComp<CowardEnemy>(), nullptr);
    EXPECT_NE(coward.GetComp<CowardEnemy>()->BulletArch, nullptr);
    Archetype pathBat, spiral;
    ASSERT_TRUE(Load(pathBat, "Enemy_PathBat.arch"));
    ASSERT_TRUE(Load(spiral, "Enemy_SpiralFlea.arch"));
    ASSERT_NE(pathBat.GetComp<PathEnemy>(), nullptr);
    EXPECT_TRUE(pathBat.GetComp<PathEnemy>()->Random);
    ASSERT_NE(pathBat.GetComp<CurvePath>(), nullptr);
    EXPECT_EQ(pathBat.GetComp<CurvePath>()->points.size(), 5u);
    ASSERT_NE(spiral.GetComp<SpiralMovement>(), nullptr);
    EXPECT_LT(spiral.GetComp<SpiralMovement>()->speed, 0.0f) << "drifts in from the right";
    Archetype wagon, cannon;
    ASSERT_TRUE(Load(wagon, "Enemy_BandWagon.arch"));
    ASSERT_TRUE(Load(cannon, "Enemy_Cannon.arch"));
    ASSERT_NE(wagon.GetComp<BandWagon>(), nullptr);
    EXPECT_NE(wagon.GetComp<BandWagon>()->CannonArch, nullptr);
    EXPECT_FLOAT_EQ(wagon.GetComp<BandWagon>()->CannonOffset.y, 90.0f);
    auto* gun = cannon.GetComp<BandWagon::Cannon>();
    ASSERT_NE(gun, nullptr);
    EXPECT_LT(gun->minangle, gun->maxangle);
    EXPECT_LT(gun->BulletSpawnOffset, 0.0f);
    Archetype fish, fountain;
    ASSERT_TRUE(Load(fish, "Enemy_BlowFish.arch"));
    ASSERT_TRUE(Load(fountain, "Enemy_Fountain.arch"));
    ASSERT_NE(fish.GetComp<BlowFish>(), nullptr);
    EXPECT_EQ(fish.GetComp<BlowFish>()->BulletCount, 8);
    EXPECT_FLOAT_EQ(fish.GetComp<BlowFish>()->HSpeed, 150.0f);
    Archetype guardian, web;
    ASSERT_TRUE(Load(guardian, "Enemy_Guardian.arch"));
    ASSERT_TRUE(Load(web, "Enemy_Spider_Web.arch"));
    ASSERT_NE(guardian.GetComp<Guardian>(), nullptr);
    EXPECT_FLOAT_EQ(guardian.GetComp<Guardian>()->MaxRange, 300.0f);
    EXPECT_NE(web.GetComp<AutoDestroy>(), nullptr) << "the guardian gives its web a lifetime";
    ASSERT_TRUE(Load(scorpion, "Enemy_Scorpion.arch"));
    ASSERT_TRUE(Load(stalactite, "Enemy_Stalactite.arch"));
    auto* s = scorpion.GetComp<Scorpion>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ShootNum, 3);
    // The muzzle is on the player's side, against the direction the offset is applied in.
    EXPECT_LT(s->BulletSpawnOffset, 0.0f);
    ASSERT_NE(stalactite.GetComp<Stalactites>(), nullptr);
    EXPECT_GT(stalactite.GetComp<Stalactites>()->speed, 0.0f);
    EXPECT_EQ(kinds.stage.recorder.Count(), 0);
}

TEST_F(EnemyKindsDataTest, EnemyShotArchetypesAreEnemyBullets) {
    Archetype spore, wave, shot;
    ASSERT_TRUE(Load(spore, "Enemy_Spore.arch"));
    ASSERT_TRUE(Load(wave, "Enemy_WaveShot.arch"));
    ASSERT_TRUE(Load(shot, "Enemy_Shot.arch"));
    ASSERT_NE(shot.GetComp<Bullet::LinearBulletMovement>(), nullptr);
    EXPECT_EQ(shot.GetComp<RigidBody>()->group, 4);
    ASSERT_NE(spore.GetComp<Bullet::Spore>(), nullptr);
    ASSERT_NE(wave.GetComp<Bullet::WaveBullet>(), nullptr);
    EXPECT_EQ(spore.GetComp<RigidBody>()->group, 4);
    EXPECT_EQ(wave.GetComp<RigidBody>()->group, 4);
}

}  // namespace
