// Moving enemies over frames at a fixed step: flight lines, curve reshaping, loops, the
// squirrel's dive, the bat's waves, the coward's single shot and the blowfish's ring.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

#include "Audio/SoundEmitter.h"
#include "Components/Enemies/CowardEnemy.h"
#include "Components/Enemies/Level2/BlowFish.h"
#include "Components/Enemies/PathEnemy.h"
#include "Components/Enemies/SimpleEnemy.h"
#include "Components/Enemies/SpiralMovement.h"
#include "Components/Enemies/SquirrelLogic.h"
#include "Components/Enemies/WaveBat.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/CurvePath.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Components/Player/WaveBullet.h"
#include "Composition/QEZGameObject.h"
#include "Graphics/QEZRenderable.h"
#include "KindsStage.h"
#include "Logic/AutoDestroy.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::GameObject;
using testing_support::GameplayStage;
using namespace enemy_kinds_test;

namespace {

using MovingEnemiesTest = KindsStage;

struct FlightCase {
    float direction;
    float speed;
    QZVec2 velocity;
};

TEST_F(MovingEnemiesTest, SimpleEnemyGivesItsBodyTheVelocityOfItsAngle) {
    const FlightCase cases[] = {
        {kPi, 100.0f, {-100.0f, 0.0f}},
        {0.0f, 50.0f, {50.0f, 0.0f}},
        {kPi / 2.0f, 20.0f, {0.0f, 20.0f}},
    };
    for (const FlightCase& c : cases) {
        GameObject* object = stage.Create("Flyer");
        auto* body = new RigidBody();
        body->ApplyGravity = false;
        object->AttachComp(body);
        auto* enemy = new SimpleEnemy();
        enemy->Direction = c.direction;
        enemy->Speed = c.speed;
        object->AttachComp(enemy);
        object->Initialize();
        EXPECT_NEAR(body->velocity.x, c.velocity.x, 1e-3f) << c.direction;
        EXPECT_NEAR(body->velocity.y, c.velocity.y, 1e-3f) << c.direction;
    }
}

TEST_F(MovingEnemiesTest, PathEnemyReshapesEvenPointsOnceASecondWithTheFourthNegated) {
    GameObject* object = stage.Create("Path");
    auto* body = new RigidBody();
    body->ApplyGravity = false;
    object->AttachComp(body);
    auto* path = new CurvePath();
    for (int i = 0; i < 5; ++i) path->points.push_back(QZVec3(10.0f * i, 7.0f, static_cast<float>(i)));
    ASSERT_TRUE(object->AttachComp(path));
    auto* enemy = new PathEnemy();
    enemy->Random = true;
    enemy->minRandom = 100.0f;
    enemy->maxRandom = 200.0f;
    object->AttachComp(enemy);
    object->Initialize();

    stage.Frames(59);
    for (const QZVec3& p : path->points) EXPECT_FLOAT_EQ(p.y, 7.0f) << "reshaped before a second";
    stage.Frames(3);
    auto at = [&](int number) { return std::next(path->points.begin(), number - 1)->y; };
    EXPECT_FLOAT_EQ(at(1), 7.0f);
    EXPECT_FLOAT_EQ(at(3), 7.0f);
    EXPECT_FLOAT_EQ(at(5), 7.0f);
    EXPECT_GE(at(2), 100.0f);
    EXPECT_LE(at(2), 200.0f);
    EXPECT_GE(at(4), -200.0f);
    EXPECT_LE(at(4), -100.0f);
}

TEST_F(MovingEnemiesTest, SpiralDriftsRightAndLoopsByItsRadius) {
    GameObject* straight = stage.Create("Straight", {0.0f, 0.0f});
    auto* drift = new SpiralMovement();
    drift->speed = 60.0f;
    drift->AngularSpeed = 3.0f;
    straight->AttachComp(drift);
    straight->Initialize();

    GameObject* looping = stage.Create("Loop", {0.0f, 0.0f});
    auto* loop = new SpiralMovement();
    loop->AngularSpeed = 2.0f * kPi;  // one turn a second
    loop->mRadius = 2.0f;
    looping->AttachComp(loop);
    looping->Initialize();

    stage.Frames(60);
    EXPECT_NEAR(GameplayStage::Position(straight).x, 60.0f, 1e-2f);
    EXPECT_NEAR(GameplayStage::Position(straight).y, 0.0f, 1e-4f);
    // A full turn of per-frame steps closes the loop near where it started.
    EXPECT_NEAR(GameplayStage::Position(looping).x, 0.0f, 0.5f);
    EXPECT_NEAR(GameplayStage::Position(looping).y, 0.0f, 0.5f);
    stage.Frames(15);  // a quarter turn further: well off the start
    EXPECT_GT(GameplayStage::Position(looping).Length(), 10.0f);
}

TEST_F(MovingEnemiesTest, SquirrelSearchesLeftThenDivesAtWhereThePlayerWas) {
    stage.MakePlayer({-300.0f, 0.0f});
    auto* search = stage.AddAnimation("Search.anim", 0.5f);
    auto* attack = stage.AddFramedAnimation("Dive.anim", {0.1f, 0.2f});
    auto* lastTexture = attack->Get()->frames.back().texture = stage.AddTexture("DiveEnd.png");
    GameObject* object = MakeAnimated("Squirrel", {0.0f, 0.0f});
    auto* squirrel = new SquirrelLogic();
    squirrel->TimeSearching = 1.005f;  // clear of the sum of sixty steps
    squirrel->SearchSpeed = 60.0f;
    squirrel->AttackSpeed = 120.0f;
    squirrel->SearchAnim = search;
    squirrel->AttackAnim = attack;
    object->AttachComp(squirrel);
    object->Initialize();
    auto* anim = object->GetComp<QEZ::AnimComp>();
    EXPECT_EQ(anim->animation, search);

    stage.Frames(60);
    EXPECT_NEAR(GameplayStage::Position(object).x, -60.0f, 1e-2f);
    EXPECT_EQ(squirrel->player, nullptr);

    stage.Frame();  // the search is over: the dive starts
    ASSERT_NE(squirrel->player, nullptr);
    EXPECT_EQ(anim->animation, attack);
    // Away from the player is +x: rotation is 0 minus a quarter turn.
    EXPECT_NEAR(Rotation(object), -0.7853982f, 1e-4f);
    const float start = GameplayStage::Position(object).x;
    stage.Frames(30);
    EXPECT_NEAR(GameplayStage::Position(object).x, start - 60.0f, 1e-2f);

    // The dive ended its animation at least once: it rests on the last picture.
    EXPECT_TRUE(anim->paused);
    EXPECT_EQ(object->GetComp<QEZ::Renderable>()->texture, lastTexture);
    EXPECT_EQ(stage.recorder.Count(), 0);
}

TEST_F(MovingEnemiesTest, SquirrelWithoutPlayerAssertsOnceAndKeepsDrifting) {
    GameObject* object = MakeAnimated("Squirrel", {0.0f, 0.0f});
    auto* squirrel = new SquirrelLogic();
    squirrel->TimeSearching = 0.5f;
    squirrel->SearchSpeed = 60.0f;
    object->AttachComp(squirrel);
    object->Initialize();
    stage.Frames(120);
    EXPECT_TRUE(stage.recorder.Saw("no player for squirrel"));
    EXPECT_EQ(stage.recorder.Count(), 1);
    EXPECT_NEAR(GameplayStage::Position(object).x, -120.0f, 1e-2f);
}

TEST_F(MovingEnemiesTest, WaveBatShootsAWaveAtTheEndOfEachAttack) {
    auto* fly = stage.AddAnimation("Fly.anim", 0.3f);
    auto* attack = stage.AddAnimation("BatAttack.anim", 0.5f);
    GameObject* object = MakeAnimated("Bat", {0.0f, 0.0f});
    auto* bat = new WaveBat();
    bat->speed = 60.0f;
    bat->ShootSpeed = 1.0f;
    bat->BulletSpawnOffset = 20.0f;
    bat->FlyAnim = fly;
    bat->AttackAnim = attack;
    bat->BulletArch = QEZ::ResourceManager::Instance()->GetArchetype("Wave.arch");
    ASSERT_TRUE(object->AttachComp(bat));
    object->Initialize();

    int firstShotFrame = 0, secondShotFrame = 0;
    for (int frame = 1; frame <= 200 && !secondShotFrame; ++frame) {
        const size_t before = Shots("Wave.arch").size();
        const float x = GameplayStage::Position(object).x;
        stage.Frame();
        if (Shots("Wave.arch").size() == before) continue;
        (firstShotFrame ? secondShotFrame : firstShotFrame) = frame;
        GameObject* shot = Shots("Wave.arch").back();
        auto* wave = shot->GetComp<Bullet::WaveBullet>();
        EXPECT_NEAR(wave->Angle, kPi, 1e-6f);
        EXPECT_EQ(wave->shooter, object);
        EXPECT_TRUE(wave->IsEnemy);
        EXPECT_FLOAT_EQ(wave->Damage, 1.0f);
        EXPECT_NEAR(GameplayStage::Position(shot).x, x - 1.0f - 20.0f, 1.5f);
    }
    // About 1.5 s to the first wave, and 1.5 s between waves; the bat flies on meanwhile.
    EXPECT_NEAR(firstShotFrame, 91, 2);
    EXPECT_NEAR(secondShotFrame - firstShotFrame, 91, 2);
    EXPECT_EQ(object->GetComp<QEZ::AnimComp>()->animation, fly);
    EXPECT_NEAR(GameplayStage::Position(object).x, -secondShotFrame, 1e-1f);
}

TEST_F(MovingEnemiesTest, WaveBatWithoutItsComponentsIsRefused) {
    GameObject* object = stage.Create("Bat");
    EXPECT_FALSE(object->AttachComp(new WaveBat()));
    EXPECT_EQ(object->GetComp<WaveBat>(), nullptr);
}

TEST_F(MovingEnemiesTest, CowardFliesInShootsOnceAtThePlayerTurnsAndFliesAway) {
    stage.MakePlayer({-200.0f, -200.0f});
    auto* fly = stage.AddAnimation("CowardFly.anim", 0.2f);
    auto* attack = stage.AddFramedAnimation("CowardAttack.anim", {0.25f, 0.5f});
    auto* turn = stage.AddFramedAnimation("CowardTurn.anim", {0.25f});
    GameObject* object = MakeAnimated("Coward", {0.0f, 0.0f});
    auto* coward = new CowardEnemy();
    coward->speed = 60.0f;
    coward->TimeFlying = 1.005f;
    coward->BulletSpawnOffset = 10.0f;
    coward->FlyAnim = fly;
    coward->AttackAnim = attack;
    coward->TurnAnim = turn;
    coward->BulletArch = QEZ::ResourceManager::Instance()->GetArchetype("Shot.arch");
    ASSERT_TRUE(object->AttachComp(coward));
    object->Initialize();

    stage.Frames(60);
    EXPECT_NEAR(GameplayStage::Position(object).x, -60.0f, 1e-2f);
    EXPECT_TRUE(Shots("Shot.arch").empty());
    stage.Frames(40);  // leaves the flight, plays the attack, shoots
    ASSERT_EQ(Shots("Shot.arch").size(), 1u);
    auto* shot = Shots("Shot.arch").front()->GetComp<Bullet::LinearBulletMovement>();
    // From about (-61, 0) towards (-200, -200): down and to the left.
    EXPECT_LT(shot->Angle, -kPi / 2.0f);
    EXPECT_GT(shot->Angle, -kPi);

    stage.Frames(60);
    EXPECT_TRUE(object->GetComp<QEZ::Renderable>()->FlipX);
    const float x = GameplayStage::Position(object).x;
    stage.Frames(60);
    EXPECT_NEAR(GameplayStage::Position(object).x, x + 60.0f, 1e-2f);
    EXPECT_EQ(Shots("Shot.arch").size(), 1u) << "only one shot";
}

TEST_F(MovingEnemiesTest, CowardWithoutPlayerShootsNothingButStillTurns) {
    GameObject* object = MakeAnimated("Coward", {0.0f, 0.0f});
    auto* coward = new CowardEnemy();
    coward->speed = 60.0f;
    coward->TimeFlying = 0.1f;
    coward->BulletArch = QEZ::ResourceManager::Instance()->GetArchetype("Shot.arch");
    ASSERT_TRUE(object->AttachComp(coward));
    object->Initialize();
    stage.Frames(30);
    EXPECT_TRUE(Shots("Shot.arch").empty());
    EXPECT_TRUE(object->GetComp<QEZ::Renderable>()->FlipX);
}

class BlowFishTest : public MovingEnemiesTest {
protected:
    GameObject* MakeFish(int bulletCount, std::vector<float> ends) {
        anim = stage.AddFramedAnimation("Fish.anim", ends);
        GameObject* object = MakeAnimated("Fish", {0.0f, 0.0f});
        object->AttachComp(new SoundEmitter());
        auto* collider = new ColliderComp();
        collider->shapes.resize(1);
        object->AttachComp(collider);
        fish = new BlowFish();
        fish->HorizontalT = 0.5f;
        fish->VSpeed = 60.0f;
        fish->HSpeed = 30.0f;
        fish->BulletCount = bulletCount;
        fish->BulletSpeed = 150.0f;
        fish->Anim = anim;
        fish->Bullet = QEZ::ResourceManager::Instance()->GetArchetype("Shot.arch");
        fish->Font = QEZ::ResourceManager::Instance()->GetArchetype("Fountain.arch");
        EXPECT_TRUE(object->AttachComp(fish));
        object->Initialize();
        return object;
    }
    static std::vector<float> Frames(int count) {
        std::vector<float> ends;
        for (int i = 1; i <= count; ++i) ends.push_back(0.1f * i);
        return ends;
    }
    QEZ::Resource<QEZ::Animation>* anim = nullptr;
    BlowFish* fish = nullptr;
};

TEST_F(BlowFishTest, SurfacesFiresARingSinksAndIsRemovedLater) {
    GameObject* object = MakeFish(4, Frames(14));
    ColliderComp* collider = object->GetComp<ColliderComp>();
    auto* renderable = object->GetComp<QEZ::Renderable>();
    ASSERT_EQ(Shots("Fountain.arch").size(), 1u);
    GameObject* fountain = Shots("Fountain.arch").front();
    EXPECT_FLOAT_EQ(GameplayStage::Position(fountain).y, -50.0f);
    EXPECT_FALSE(renderable->Visible);
    EXPECT_GT(collider->shapes.front().relativePosition.x, 1e8f);

    stage.Frames(31);  // hidden for HorizontalT
    EXPECT_TRUE(renderable->Visible);
    EXPECT_FLOAT_EQ(collider->shapes.front().relativePosition.x, 0.0f);
    // Fish and fountain scroll left together.
    EXPECT_FLOAT_EQ(GameplayStage::Position(object).x, GameplayStage::Position(fountain).x);
    EXPECT_NEAR(GameplayStage::Position(object).x, -31.0f * 30.0f * kDt, 1e-2f);

    for (int i = 0; i < 200 && Shots("Shot.arch").empty(); ++i) stage.Frame();
    const auto shots = Shots("Shot.arch");
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_GT(GameplayStage::Position(object).y, 0.0f) << "rose before firing";
    const QZVec2 centre = GameplayStage::Position(object);
    for (int i = 0; i < 4; ++i) {
        const QZVec2 offset = GameplayStage::Position(shots[i]) - centre;
        // The shots take their first step in the frame they are made.
        EXPECT_NEAR(offset.x, 100.0f * std::cos(i * kPi / 2.0f), 3.0f) << i;
        EXPECT_NEAR(offset.y, 100.0f * std::sin(i * kPi / 2.0f), 3.0f) << i;
        auto* linear = shots[i]->GetComp<Bullet::LinearBulletMovement>();
        EXPECT_NEAR(linear->Angle, (i + 1) * kPi / 2.0f, 1e-4f) << i;
        EXPECT_FLOAT_EQ(linear->Speed, 150.0f);
    }

    for (int i = 0; i < 200 && fish->script.steps.size(); ++i) stage.Frame();
    EXPECT_TRUE(fish->script.steps.empty());
    EXPECT_FALSE(renderable->Visible);
    EXPECT_GT(collider->shapes.front().relativePosition.x, 1e8f);
    // Sunk back to the fountain's mouth (the last step may overshoot by one frame's share).
    EXPECT_LT(GameplayStage::Position(object).y, GameplayStage::Position(fountain).y + 50.0f + 0.5f);
    EXPECT_GT(GameplayStage::Position(object).y, GameplayStage::Position(fountain).y + 30.0f);
    auto* lifetime = object->GetComp<AutoDestroy>();
    ASSERT_NE(lifetime, nullptr);
    EXPECT_FLOAT_EQ(lifetime->lifetime, 20.0f);

    // Its shutdown takes the fountain with it.
    stage.Scene().DestroyObject(object);
    stage.Frames(2);
    EXPECT_TRUE(Shots("Fountain.arch").empty());
}

TEST_F(BlowFishTest, ShortAnimationOrNoBulletsNeitherCrashNorFire) {
    struct Case {
        int bullets;
        int frames;
    };
    for (const Case c : {Case{0, 14}, Case{4, 3}, Case{4, 0}}) {
        MakeFish(c.bullets, Frames(c.frames));
        stage.Frames(200);
        EXPECT_EQ(Shots("Shot.arch").size(), static_cast<size_t>(c.bullets));
        EXPECT_TRUE(fish->script.steps.empty()) << c.bullets << " " << c.frames;
        for (GameObject* o : stage.Scene().objects) stage.Scene().DestroyObject(o);
        stage.Frames(2);
    }
}

}  // namespace

namespace {

TEST_F(MovingEnemiesTest, StraightFlyerWritesVoidForNoAnimationAndReadsItBackAsNone) {
    auto* idle = stage.AddAnimation("Idle.anim", 0.5f);
    for (QEZ::Resource<QEZ::Animation>* anim : {idle, static_cast<QEZ::Resource<QEZ::Animation>*>(nullptr)}) {
        SimpleEnemy written;
        written.speed = 7.0f;
        written.Speed = 90.0f;
        written.Direction = 1.5f;
        written.IdleAnim = anim;
        const std::string path = testing_support::TempDir() + "/simple_written.xml";
        QEZ::XMLSerializer out(QEZ::ISerializer::eWrite);
        written.StreamWrite(out.BeginNode("SimpleEnemy"));
        ASSERT_TRUE(out.WriteToFile(path.c_str()));
        QEZ::XMLSerializer back(QEZ::ISerializer::eRead);
        ASSERT_TRUE(back.LoadFile(path.c_str()));
        SimpleEnemy read;
        read.IdleAnim = idle;  // a "VOID" must clear it
        read.StreamRead(back.FirstChild("SimpleEnemy"));
        EXPECT_EQ(read.IdleAnim, anim);
        EXPECT_FLOAT_EQ(read.Speed, 7.0f) << "both speeds take the first element";
        EXPECT_FLOAT_EQ(read.Direction, 1.5f);
    }
}

}  // namespace
