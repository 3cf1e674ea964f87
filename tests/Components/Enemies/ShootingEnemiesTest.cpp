// Shooting enemies over frames at a fixed step: the wagon and its cannon, the guardian and its
// web, the mushroom's spores, the scorpion's volleys and the stalactites.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Components/Enemies/BandWagon.h"
#include "Components/Enemies/BandWagonCannon.h"
#include "Components/Enemies/Guardian.h"
#include "Components/Enemies/Mushroom.h"
#include "Components/Enemies/Scorpion.h"
#include "Components/Enemies/Stalactites.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Components/Player/Spore.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Graphics/QEZRenderable.h"
#include "KindsStage.h"
#include "Logic/AutoDestroy.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::GameObject;
using testing_support::GameplayStage;
using namespace enemy_kinds_test;

namespace {

// Looks up an archetype by name, for the shooting enemies that the tests below build and run at a
// fixed step. Enemies are given their speed, timing and bullet archetype, attached, initialised
// and then stepped for a counted number of frames. Since most move at 60 units per second, one
// frame is about one unit, and positions double as a count of rolling frames. Shots are found as
// clones of their archetype in the scene, so loops that build several enemies clear the scene
// between cases. The aim test instead calls the cannon directly, without frames.
QEZ::Resource<Archetype>* Arch(const char* name) { return QEZ::ResourceManager::Instance()->GetArchetype(name); }

using ShootingEnemiesTest = KindsStage;

class BandWagonTest : public ShootingEnemiesTest {
protected:
    BandWagonTest() {
        // Set before the archetype is added, because the lambda below reads attack through this.
        attack = stage.AddAnimation("CannonAttack.anim", 0.25f);
        stage.AddArchetype("Cannon.arch", [this](GameObject& o) {
            o.AttachComp(new QEZ::Renderable());
            o.AttachComp(new QEZ::AnimComp());
            auto* cannon = new BandWagon::Cannon();
            cannon->AttackAnim = attack;
            cannon->BulletArch = Arch("Shot.arch");
            cannon->minangle = -1.0f;
            cannon->maxangle = 1.0f;
            o.AttachComp(cannon);
        });
    }
    BandWagon* MakeWagon(QZVec2 p, float shootSpeed, const char* cannonArch = "Cannon.arch") {
        GameObject* object = MakeAnimated("Wagon", p);
        auto* wagon = new BandWagon();
        wagon->speed = 60.0f;
        wagon->ShootSpeed = shootSpeed;
        wagon->CannonOffset = QZVec3(0.0f, 20.0f, -1.0f);
        // Passing null leaves CannonArch unset, which gives a wagon that has no cannon.
        if (cannonArch) wagon->CannonArch = Arch(cannonArch);
        EXPECT_TRUE(object->AttachComp(wagon));
        // The offset and the archetype must be in place by now: the cannon already exists when
        // MakeWagon returns.
        object->Initialize();
        return wagon;
    }
    QEZ::Resource<QEZ::Animation>* attack = nullptr;
};

TEST_F(BandWagonTest, RollsCarriesItsCannonAndFiresEveryCycle) {
    stage.MakePlayer({-400.0f, -100.0f});
    BandWagon* wagon = MakeWagon({0.0f, -200.0f}, 1.0f);
    ASSERT_NE(wagon->cannon, nullptr);
    EXPECT_EQ(wagon->cannon->wagon, wagon);
    GameObject* cannon = wagon->cannon->owner;

    stage.Frames(30);
    EXPECT_NEAR(GameplayStage::Position(wagon->owner).x, -30.0f, 1e-2f);
    EXPECT_NEAR(GameplayStage::Position(cannon).x, -30.0f, 1e-2f);
    // The wagon's height of -200 plus the offset of 20.
    EXPECT_NEAR(GameplayStage::Position(cannon).y, -180.0f, 1e-2f);
    EXPECT_TRUE(Shots("Shot.arch").empty());

    int shotFrames[2] = {0, 0};
    int found = 0;
    // Counting goes on from the 30 frames already run, so the stored values are frame numbers
    // since the start. The limit of 200 ends the loop if the wagon stops firing.
    for (int frame = 31; frame <= 200 && found < 2; ++frame) {
        const size_t before = Shots("Shot.arch").size();
        stage.Frame();
        if (Shots("Shot.arch").size() > before) shotFrames[found++] = frame;
    }
    // Stops here unless both entries were filled, since their difference is used next.
    ASSERT_EQ(found, 2);
    // A cycle is just over ShootSpeed of rolling and two standing frames.
    EXPECT_NEAR(shotFrames[1] - shotFrames[0], 63, 2);
    auto* shot = Shots("Shot.arch").front()->GetComp<Bullet::LinearBulletMovement>();
    // The shooter is the cannon's object, not the wagon's.
    EXPECT_EQ(shot->shooter, cannon);
    EXPECT_TRUE(shot->IsEnemy);
    // The cannon's picture is a quarter turn off its firing direction, so that turn is added back
    // for the bullet.
    EXPECT_NEAR(shot->Angle, Rotation(cannon) + kPi / 2.0f, 1e-4f);
    // The flag must be down again after a shot; otherwise one request would go on firing.
    EXPECT_FALSE(wagon->cannon->fire);
}

TEST_F(BandWagonTest, ShutdownRemovesTheCannon) {
    BandWagon* wagon = MakeWagon({0.0f, -200.0f}, 1.0f);
    ASSERT_EQ(Shots("Cannon.arch").size(), 1u);
    // Only the wagon is destroyed here; the cannon is an object of its own, so it goes only if the
    // wagon takes it along.
    stage.Scene().DestroyObject(wagon->owner);
    stage.Frames(2);
    EXPECT_TRUE(Shots("Cannon.arch").empty());
}

TEST_F(BandWagonTest, WagonWithoutCannonStillRollsAndLooseCannonNeverFires) {
    stage.MakePlayer({-400.0f, -100.0f});
    BandWagon* wagon = MakeWagon({0.0f, -200.0f}, 0.2f, nullptr);
    GameObject* loose = Arch("Cannon.arch")->Get()->Clone();
    QEZ::Scene::AddObject(loose);
    // Fire is requested by hand and a player is present, so the missing wagon is what keeps this
    // cannon from shooting and turning.
    loose->GetComp<BandWagon::Cannon>()->fire = true;
    stage.Frames(120);
    // Rolling without a pause would reach about -120; the bound leaves room for standing frames in
    // each cycle.
    EXPECT_LT(GameplayStage::Position(wagon->owner).x, -80.0f);
    EXPECT_TRUE(Shots("Shot.arch").empty());
    EXPECT_FLOAT_EQ(Rotation(loose), 0.0f);
}

struct AimCase {
    QZVec2 cannon;
    QZVec2 player;
    float min, max;
    float rotation;
};

TEST_F(ShootingEnemiesTest, CannonAimTurnsAboveTheLineAndClampsBelowIt) {
    const float down = -kPi / 2.0f;  // angle of (0, -1)
    // The raw angle is the direction from cannon to player minus a quarter turn. Straight down
    // gives -pi, and the half turn added at y = 0 makes it 0. Straight up gives 0. Left gives
    // pi/2, above the range, so 0.5; right gives -pi/2, so -0.5. Left and slightly down, (-100,
    // -10), is about -3.04, which becomes -4.61: below -pi, so it clamps to the top, the side
    // nearer to the player.
    const AimCase cases[] = {
        // At or above y = 0: raw angle plus a half turn, never clamped.
        {{0.0f, 0.0f}, {0.0f, -100.0f}, -0.1f, 0.1f, down - kPi / 2.0f + kPi},
        // Below: in range, as is.
        {{0.0f, -10.0f}, {0.0f, 100.0f}, -1.0f, 1.0f, 0.0f},
        // Out of range with the raw angle above 0: the top of the range.
        {{0.0f, -10.0f}, {-100.0f, -10.0f}, -0.5f, 0.5f, 0.5f},
        // Out of range between -pi and 0: the bottom of the range.
        {{0.0f, -10.0f}, {100.0f, -10.0f}, -0.5f, 0.5f, -0.5f},
        // Raw angle below -pi: the top of the range.
        {{0.0f, -10.0f}, {-100.0f, -20.0f}, -0.5f, 0.5f, 0.5f},
    };
    GameObject* player = stage.MakePlayer({0.0f, 0.0f});
    for (const AimCase& c : cases) {
        GameObject* object = MakeAnimated("Cannon", c.cannon);
        auto* cannon = new BandWagon::Cannon();
        cannon->minangle = c.min;
        cannon->maxangle = c.max;
        object->AttachComp(cannon);
        testing_support::PlaceObject(player, c.player);
        // The object is not initialised, so the pointers that Aim reads are filled in by hand.
        cannon->transform = object->GetComp<QEZ::TransformComp>();
        cannon->player = player;
        cannon->playerTransform = player->GetComp<QEZ::TransformComp>();
        cannon->Aim();
        EXPECT_NEAR(Rotation(object), c.rotation, 1e-4f) << c.player.x << "," << c.player.y;
    }
}

TEST_F(ShootingEnemiesTest, GuardianChasesThePlayerInsideTheSquareAroundItsWeb) {
    stage.MakePlayer({-1000.0f, 0.0f});
    GameObject* object = stage.Create("Guardian", {0.0f, 0.0f});
    auto* guardian = new Guardian();
    guardian->Speed = 60.0f;
    // Half the side of the square: the guardian may move between -10 and 10 around the web on each
    // axis.
    guardian->MaxRange = 10.0f;
    object->AttachComp(guardian);
    object->Initialize();
    ASSERT_EQ(Shots("Enemy_Spider_Web.arch").size(), 1u);
    GameObject* web = Shots("Enemy_Spider_Web.arch").front();
    EXPECT_FLOAT_EQ(web->GetComp<AutoDestroy>()->lifetime, 25.0f);

    stage.Frames(5);
    EXPECT_NEAR(GameplayStage::Position(object).x, -5.0f, 1e-3f);
    // Faces the player: away-vector (1, 0) turned back by a quarter.
    EXPECT_NEAR(Rotation(object), -kPi / 2.0f, 1e-4f);
    stage.Frames(20);
    // The step that would reach -10 leaves the square, so it stops short of the edge.
    EXPECT_NEAR(GameplayStage::Position(object).x, -9.0f, 1e-3f);

    stage.Scene().DestroyObject(web);
    stage.Frame();
    GameObject* player = stage.Scene().FindObject("Player");
    // The player moves to a new direction, so a guardian that had stopped turning would keep its
    // old rotation and fail below.
    testing_support::PlaceObject(player, {0.0f, -1000.0f});
    // Taken after the frame that follows the web's removal, so movement before that point does not
    // count.
    const QZVec2 before = GameplayStage::Position(object);
    stage.Frames(5);
    EXPECT_FLOAT_EQ(GameplayStage::Position(object).x, before.x);
    // The away-vector is guardian minus player, (-9, 1000), again turned back by a quarter.
    EXPECT_NEAR(Rotation(object), std::atan2(1000.0f, -9.0f) - kPi / 2.0f, 1e-3f) << "still turns";
}

TEST_F(ShootingEnemiesTest, GuardianSpeedRoundTripKeepsTheBaseValue) {
    Guardian written;
    // The base class's speed and the guardian's own Speed get different values, so the result
    // shows which element each was read from. The 80 does not survive the round trip.
    written.speed = 5.0f;
    written.Speed = 80.0f;
    written.MaxRange = 40.0f;
    const std::string path = testing_support::TempDir() + "/guardian_written.xml";
    QEZ::XMLSerializer out(QEZ::ISerializer::eWrite);
    written.StreamWrite(out.BeginNode("Guardian"));
    ASSERT_TRUE(out.WriteToFile(path.c_str()));
    QEZ::XMLSerializer back(QEZ::ISerializer::eRead);
    ASSERT_TRUE(back.LoadFile(path.c_str()));
    Guardian read;
    read.StreamRead(back.FirstChild("Guardian"));
    EXPECT_FLOAT_EQ(read.speed, 5.0f);
    EXPECT_FLOAT_EQ(read.Speed, 5.0f) << "both speeds take the first element";
    EXPECT_FLOAT_EQ(read.MaxRange, 40.0f);
}

struct SporeCase {
    int count;
    std::vector<float> spreads;
};

TEST_F(ShootingEnemiesTest, MushroomReleasesAFanOfSporesAfterEachAttack) {
    // The fan starts at -pi/4 and steps by pi/2 divided by the count. Four spores are pi/8 apart
    // and end at +pi/8, so the upper edge of +pi/4 is not reached. A single spore sits at the
    // lower edge, and a count of 0 releases none.
    const SporeCase cases[] = {
        {1, {-0.7853982f}},
        {4, {-0.7853982f, -0.3926991f, 0.0f, 0.3926991f}},
        {0, {}},
    };
    auto* attack = stage.AddAnimation("Puff.anim", 0.25f);
    for (const SporeCase& c : cases) {
        GameObject* object = MakeAnimated("Mushroom", {0.0f, 0.0f});
        auto* mushroom = new Mushroom();
        mushroom->speed = 60.0f;
        mushroom->ShootSpeed = 0.5f;
        mushroom->SporeNum = c.count;
        mushroom->BulletSpawnOffset = 30.0f;
        mushroom->AttackAnim = attack;
        mushroom->BulletArch = Arch("Spore.arch");
        ASSERT_TRUE(object->AttachComp(mushroom));
        object->Initialize();

        // Forty frames are about 0.67 seconds, short of the 0.75 at which the spores are due; ten
        // more bring it to about 0.83.
        stage.Frames(40);  // half a second of rolling, a quarter of attack
        EXPECT_TRUE(Shots("Spore.arch").empty()) << c.count;
        stage.Frames(10);
        const auto spores = Shots("Spore.arch");
        // Must hold before the loop, which indexes spreads by the number of spores found.
        ASSERT_EQ(spores.size(), c.spreads.size()) << c.count;
        for (size_t i = 0; i < spores.size(); ++i) {
            auto* spore = spores[i]->GetComp<Bullet::Spore>();
            EXPECT_NEAR(spore->dispersionFactor, c.spreads[i], 1e-5f) << c.count << " #" << i;
            EXPECT_EQ(spore->shooter, object);
        }
        // It kept rolling through the attack.
        EXPECT_NEAR(GameplayStage::Position(object).x, -50.0f, 1e-2f);
        for (GameObject* o : stage.Scene().objects) stage.Scene().DestroyObject(o);
        stage.Frames(2);
    }
}

struct VolleyCase {
    int shootNum;
    size_t shots;
};

TEST_F(ShootingEnemiesTest, ScorpionStandsStillForAVolleyAimedAtThePlayer) {
    auto* attack = stage.AddAnimation("Sting.anim", 0.25f);
    // A ShootNum of 0 still gives one shot, the same as 1.
    for (const VolleyCase c : {VolleyCase{0, 1}, VolleyCase{1, 1}, VolleyCase{3, 3}}) {
        // Made anew for each case, because the clean-up at the end of the loop destroys the player
        // as well.
        stage.MakePlayer({-300.0f, 0.0f});
        GameObject* object = MakeAnimated("Scorpion", {0.0f, 0.0f});
        auto* scorpion = new Scorpion();
        scorpion->speed = 60.0f;
        scorpion->ShootSpeed = 0.5f;
        scorpion->ShootNum = c.shootNum;
        scorpion->BulletSpawnOffset = -10.0f;
        scorpion->AttackAnim = attack;
        scorpion->BulletArch = Arch("Shot.arch");
        ASSERT_TRUE(object->AttachComp(scorpion));
        object->Initialize();

        // Rolling takes 0.5 seconds, about 30 frames, so after 32 the scorpion has stopped.
        stage.Frames(32);  // the volley has begun
        const float stopped = GameplayStage::Position(object).x;
        stage.Frames(10);
        EXPECT_FLOAT_EQ(GameplayStage::Position(object).x, stopped) << "still during the volley";
        // One shot takes a 0.25 second attack, 15 frames, plus one. For three shots that makes 95
        // frames in all, with the volley over at about 79; the 16 left are enough to see it roll
        // but fewer than the 30 before another volley would spoil the count.
        stage.Frames(static_cast<int>(c.shots) * 16 + 5);
        ASSERT_EQ(Shots("Shot.arch").size(), c.shots) << c.shootNum;
        auto* shot = Shots("Shot.arch").front()->GetComp<Bullet::LinearBulletMovement>();
        // At the player, straight left.
        EXPECT_NEAR(std::fabs(shot->Angle), kPi, 1e-4f);
        EXPECT_EQ(shot->shooter, object);
        EXPECT_LT(GameplayStage::Position(object).x, stopped) << "rolls again after the volley";
        // As this walks the live object list, it needs DestroyObject to put off the removal until
        // the frames that follow.
        for (GameObject* o : stage.Scene().objects) stage.Scene().DestroyObject(o);
        stage.Frames(2);
    }
}

TEST_F(ShootingEnemiesTest, StalactitesScrollLeftInTheFragileGroup) {
    GameObject* object = stage.Create("Stalactite", {0.0f, 100.0f});
    auto* body = new RigidBody();
    body->ApplyGravity = false;
    // A spin is given beforehand so that the check for 0 shows initialising stops it.
    body->angularVelocity = 2.0f;
    object->AttachComp(body);
    auto* stalactite = new Stalactites();
    stalactite->speed = 30.0f;
    object->AttachComp(stalactite);
    object->Initialize();
    EXPECT_EQ(body->group, 9);
    EXPECT_FLOAT_EQ(body->angularVelocity, 0.0f);
    stage.Frames(60);
    // Sixty frames are about one second at 30 units per second; with gravity off, the height stays
    // at 100.
    EXPECT_NEAR(GameplayStage::Position(object).x, -30.0f, 1e-2f);
    EXPECT_FLOAT_EQ(GameplayStage::Position(object).y, 100.0f);
}

}  // namespace
