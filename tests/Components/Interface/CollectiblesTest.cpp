/*
 * Checks how pickups are drawn to the player, what removes them, how they load from XML and what
 * the player gains by catching them. CollectiblesTest runs logic frames and reads the pull from
 * the velocity of the pickup's body, so a contact there has to be reported by hand through Touch.
 * PickUpTest builds on it with a complete player and a physics pass after the logic pass, so that
 * a pickup really flies into the player and the Controller applies it. Destruction is deferred in
 * both, so Flush has to run before a test asks whether an object still exists.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Audio/SoundEmitter.h"
#include "Components/Interface/CollectiblesLogic.h"
#include "Components/Interface/Heart.h"
#include "Components/Interface/ScoreDisappear.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "InterfaceStage.h"
#include "Logic/AutoDestroy.h"
#include "Logic/Logic.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Support/SoundResources.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

namespace {

using QEZ::GameObject;
using testing_support::GameplayStage;

class CollectiblesTest : public InterfaceStage {
protected:
    // A pickup of the kind at p: a body of group 5 with a collider, initialised.
    CollectiblesLogic* Pickup(QZVec2 p, float maxRange, float speedRatio, int type = CollectiblesLogic::kScore) {
        GameObject* object = Sprite("Pickup", p, {40.0f, 40.0f});
        auto* body = new RigidBody();
        body->group = 5;
        body->ApplyGravity = false;
        object->AttachComp(body);
        object->AttachComp(new ColliderComp());
        auto* pickup = new CollectiblesLogic();
        // Type, range and speed are set before the pickup is attached and initialised, so they are
        // in place from its first frame.
        pickup->type = type;
        pickup->MaxRange = maxRange;
        pickup->SpeedRatio = speedRatio;
        object->AttachComp(pickup);
        object->Initialize();
        return pickup;
    }
    // The pull shows up as the velocity of the pickup's body, so that is what the tests read.
    static QZVec2 Velocity(const CollectiblesLogic* pickup) { return pickup->owner->GetComp<RigidBody>()->velocity; }
};

TEST_F(CollectiblesTest, APickupWithoutRangeNeverMoves) {
    stage.MakePlayer({0.0f, 0.0f});
    // The player is just 10 units away and the speed is high, so nothing but the range of 0 can
    // keep the pickup still.
    CollectiblesLogic* pickup = Pickup({10.0f, 0.0f}, 0.0f, 1000.0f);
    Frames(30);
    EXPECT_FALSE(pickup->attracted);
    EXPECT_EQ(Velocity(pickup), QZVec2());
    EXPECT_EQ(GameplayStage::Position(pickup->owner), QZVec2(10.0f, 0.0f));
}

TEST_F(CollectiblesTest, InRangeThePickupIsPulledTowardThePlayerHarderEveryFrame) {
    GameObject* player = stage.MakePlayer({0.0f, 0.0f});
    CollectiblesLogic* pickup = Pickup({0.0f, 100.0f}, 150.0f, 1000.0f);
    // Frozen in place, the pull is the same each frame and only the acceleration grows.
    pickup->owner->GetComp<RigidBody>()->Dynamic = false;
    // Without its logic update the body doesn't turn velocity into movement, so the pickup stays
    // 100 units from the player for all five frames.
    QEZ::Logic::Instance()->RemoveLogicComp(pickup->owner->GetComp<RigidBody>());
    for (int n = 1; n <= 5; ++n) {
        Frame();
        // Acceleration starts at 1 and gains a step on each frame, the first included. The
        // velocity is the direction times pullFactor times acceleration, with pullFactor =
        // SpeedRatio / distance = 1000 / 100 = 10.
        const float acceleration = 1.0f + n * CollectiblesLogic::kAccelerationStep;
        EXPECT_NEAR(pickup->acceleration, acceleration, 1e-5f) << n;
        EXPECT_FLOAT_EQ(pickup->pullFactor, 10.0f);
        EXPECT_NEAR(Velocity(pickup).x, 0.0f, 1e-5f);
        EXPECT_NEAR(Velocity(pickup).y, -10.0f * acceleration, 1e-4f) << n;
    }
    // Farther away the pull does not weaken: it never decreases.
    testing_support::PlaceObject(player, {0.0f, -900.0f});
    // At a distance of 1000 the quotient would be 1, yet the earlier 10 is kept. The player is
    // also far beyond the range of 150, which no longer matters once the pickup is attracted.
    Frame();
    EXPECT_FLOAT_EQ(pickup->pullFactor, 10.0f);
    EXPECT_TRUE(pickup->attracted);
}

TEST_F(CollectiblesTest, OnceAttractedThePickupFollowsThePlayerOutOfRange) {
    GameObject* player = stage.MakePlayer({0.0f, 0.0f});
    CollectiblesLogic* pickup = Pickup({50.0f, 0.0f}, 60.0f, 500.0f);
    Frame();
    ASSERT_TRUE(pickup->attracted);
    testing_support::PlaceObject(player, {50.0f, 2000.0f});
    Frames(2);
    const QZVec2 v = Velocity(pickup);
    EXPECT_GT(v.y, 0.0f);
    // The player is now straight above the pickup's starting x, so almost no sideways speed may
    // remain: the velocity is aimed anew and the earlier leftward pull doesn't linger in it.
    EXPECT_NEAR(v.x / v.Length(), 0.0f, 0.05f);
    // Out of range from the start, a pickup waits.
    CollectiblesLogic* far = Pickup({5000.0f, 0.0f}, 60.0f, 500.0f);
    Frames(5);
    EXPECT_FALSE(far->attracted);
    EXPECT_EQ(Velocity(far), QZVec2());
}

TEST_F(CollectiblesTest, WithoutAPlayerOrOnThePlayersSpotNothingGoesWrong) {
    CollectiblesLogic* alone = Pickup({0.0f, 0.0f}, 1000.0f, 500.0f);
    Frames(3);
    EXPECT_EQ(alone->player, nullptr);
    EXPECT_EQ(Velocity(alone), QZVec2());

    // Empties the scene for the second half; the first pickup must not be used after this.
    stage.Scene().Clear();
    stage.MakePlayer({20.0f, 20.0f});
    // The distance is 0 here, and dividing by it or normalising the direction could give infinity
    // or NaN, which would then spread into the position. The pickup still counts as attracted.
    CollectiblesLogic* onTop = Pickup({20.0f, 20.0f}, 100.0f, 500.0f);
    Frames(3);
    EXPECT_TRUE(onTop->attracted);
    EXPECT_TRUE(std::isfinite(Velocity(onTop).x) && std::isfinite(Velocity(onTop).y));
    EXPECT_TRUE(std::isfinite(onTop->pullFactor));
    EXPECT_EQ(stage.recorder.Count(), 0u);
}

TEST_F(CollectiblesTest, OnlyABodyOfTheRemovingGroupDestroysThePickup) {
    stage.MakePlayer();
    CollectiblesLogic* pickup = Pickup({500.0f, 0.0f}, 0.0f, 0.0f);
    // The list includes 5, the pickup's own group, so pickups that touch one another don't vanish.
    for (int group : {0, 1, 3, 5, 7, 9}) GameplayStage::Touch(pickup->owner, group);
    Flush();
    ASSERT_TRUE(QEZ::Scene::HasObject(pickup->owner));
    // Kept because the pickup is deleted along with its object in the Flush below; afterwards just
    // the address is compared.
    GameObject* object = pickup->owner;
    GameplayStage::Touch(object, CollectiblesLogic::kRemovingGroup);
    Flush();
    EXPECT_FALSE(QEZ::Scene::HasObject(object));
}

TEST_F(CollectiblesTest, ItsFileGivesTheKindOnlyWhenItIsOneOfTheFive) {
    struct Case {
        const char* type;
        int expected;
    };
    const Case cases[] = {{"3", 3}, {"0", 0}, {"4", 4}, {"5", 2}, {"-1", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string path = testing_support::WriteTempFile(
            "pickup.xml", std::string("<root><TypeOfTheCollectible value=\"") + c.type +
                              "\"/><SpeedRatio value=\"250\"/><MaxRange value=\"300\"/></root>");
        CollectiblesLogic pickup;
        // Preset to 2, a kind that no valid case uses, so a refused value shows up as an unchanged
        // 2. Speed and range must load even when the type is refused.
        pickup.type = 2;
        QEZ::LoadObjectFromFile(&pickup, path.c_str());
        EXPECT_EQ(pickup.type, c.expected);
        EXPECT_FLOAT_EQ(pickup.SpeedRatio, 250.0f);
        EXPECT_FLOAT_EQ(pickup.MaxRange, 300.0f);
    }
}

// ---------------------------------------------------------------- picked up by the player

// The player as a level has it, with the physics pass running: a pickup that flies into the
// player is applied by the player's controller.
class PickUpTest : public CollectiblesTest {
protected:
    void SetUp() override {
        CollectiblesTest::SetUp();
        QEZ::PhySys::Instance()->Initialize();
        QEZ::Factory* factory = QEZ::Factory::Instance();
        factory->Register<Controller>();
        factory->Register<SoundEmitter>();
        for (const char* sound : {"LifeUp.wav", "PowerUp.wav", "UltimateReady.wav", "ToviGetHit.wav"})
            testing_support::AddSoundResource(sound);
        stage.AddFramedAnimation("BubbleDestroy.anim", {0.25f});
        stage.AddArchetype("PowerUpBubbleDestroy.arch", [](GameObject& arch) {
            arch.AttachComp(new QEZ::Renderable());
            arch.AttachComp(new AutoDestroy());
        });
        stage.AddArchetype("ScoreCatch.arch", [](GameObject& arch) {
            arch.AttachComp(new QEZ::Renderable());
            auto* fade = new ScoreDisappear();
            // Short enough for the pop-up to be gone within the 40 frames that the score case
            // waits.
            fade->TimeForBlend = 0.5f;
            arch.AttachComp(fade);
        });
        stage.AddTexture("Star.png");

        // The player as a level has it, every part running, beside its hearts.
        player = stage.MakePlayer({0.0f, 0.0f},
                                  GameplayStage::kSprite | GameplayStage::kWeapons | GameplayStage::kController |
                                      GameplayStage::kHud,
                                  {100.0f, 100.0f});
        special = player->GetComp<Ultimate_Logic>();
        controller = player->GetComp<Controller>();
        // Three lives leave the fourth heart empty for the life pickup to fill.
        controller->Lives = 3;
    }

    // Frames with the physics pass after the logic pass, as the engine runs them.
    void PhysicsFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
            QEZ::PhySys::Instance()->Update();
            // A contact found by the physics pass may have destroyed the pickup; flushing here
            // lets the callers' HasObject check see it in the same round.
            Flush();
        }
    }

    GameObject* player = nullptr;
    Controller* controller = nullptr;
    Ultimate_Logic* special = nullptr;
};

TEST_F(PickUpTest, APickupThatReachesThePlayerIsAppliedAndReplacedByItsEffect) {
    struct Case {
        int type;
        const char* effect;
    };
    const Case cases[] = {
        {CollectiblesLogic::kNull, "PowerUpBubbleDestroy.arch"},
        {CollectiblesLogic::kLifeUp, "PowerUpBubbleDestroy.arch"},
        {CollectiblesLogic::kScore, "ScoreCatch.arch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Read afresh for each case, because the player carries over what the earlier pickups
        // gave.
        const int lives = controller->Lives;
        const unsigned score = controller->score;
        // 300 units away and inside the range of 400, with a pull of at least 100000 / 300, about
        // 333, so the pickup arrives well within the 120 frames allowed.
        CollectiblesLogic* pickup = Pickup({300.0f, 0.0f}, 400.0f, 100000.0f, c.type);
        pickup->owner->GetComp<QEZ::Renderable>()->texture = QEZ::ResourceManager::Instance()->GetTexture("Star.png");
        GameObject* object = pickup->owner;
        // Ends on the frame in which the pickup disappears, so its effect has just been made and
        // can still be counted.
        for (int frame = 0; frame < 120 && QEZ::Scene::HasObject(object); ++frame) PhysicsFrames(1);
        ASSERT_FALSE(QEZ::Scene::HasObject(object)) << "the pickup never reached the player";
        EXPECT_EQ(stage.ClonesOf(c.effect).size(), 1u);
        EXPECT_EQ(controller->Lives, lives + (c.type == CollectiblesLogic::kLifeUp ? 1 : 0));
        EXPECT_EQ(controller->score, score + (c.type == CollectiblesLogic::kScore ? 100u : 0u));
        if (c.type == CollectiblesLogic::kScore) {
            // The pop-up shows the pickup's own picture, then fades away.
            GameObject* popup = stage.ClonesOf("ScoreCatch.arch").front();
            EXPECT_EQ(TextureName(popup), "Star.png");
            PhysicsFrames(40);
            EXPECT_TRUE(stage.ClonesOf("ScoreCatch.arch").empty());
        }
        // The first two kinds share this effect, so a leftover would make the next case count two
        // clones.
        for (GameObject* effect : stage.ClonesOf("PowerUpBubbleDestroy.arch")) stage.Scene().DestroyObject(effect);
        Flush();
    }
    // The life went into the fourth heart, which rests full once its animation is over.
    EXPECT_TRUE(stage.Scene().FindObject("Live4")->GetComp<Heart>()->full);
}

TEST_F(PickUpTest, UpgradeAndManaPickupsRaiseTheWeaponAndTheCharges) {
    for (int type : {CollectiblesLogic::kUpgrade, CollectiblesLogic::kManaFull}) {
        // Both kinds go to the same player one after the other, and the checks come after the
        // loop: one upgrade raises the basic and the laser weapon together, and the mana pickup
        // adds the single charge.
        CollectiblesLogic* pickup = Pickup({-200.0f, 0.0f}, 400.0f, 100000.0f, type);
        GameObject* object = pickup->owner;
        for (int frame = 0; frame < 120 && QEZ::Scene::HasObject(object); ++frame) PhysicsFrames(1);
        ASSERT_FALSE(QEZ::Scene::HasObject(object));
    }
    EXPECT_EQ(player->GetComp<Basic_Weapon>()->level, 1);
    EXPECT_EQ(player->GetComp<Laser_Weapon>()->level, 1);
    EXPECT_EQ(special->uses, 1);
}

}  // namespace
