/*
 * Drives the player's special ability from its settings file through activation, the three weapon
 * effects and their end. Start sets the game's charge count and the weapon, then initializes the
 * ability; Activate presses the key for one step, and Steps lets time pass in fixed frames. The
 * charges live in the global SpecialUses between levels: Initialize takes them from there and
 * Shutdown puts them back. A second fixture adds the three charge indicators, which need real
 * textures, and skips its test when there is no GL context.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "Components/Player/BigBubbleLogic.h"
#include "Components/Player/Controller.h"
#include "Components/Player/LaserLogic.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "PlayerStage.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Support/GLContext.h"
#include "Support/RegisteredAssets.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

namespace {

// Both delays appear; only the first is read for both.
const char* const kSettings = R"(<root>
    <Special_Key value="65"/>
    <Special_Uses value="3"/>
    <Waves_Basic value="3"/>
    <Time value="0.450000"/>
    <Boxes value="2"/>
    <Bullet value="Bullet"/>
    <BoxPosition x="100.000000" y="500.000000"/>
    <BetweenPos x="50.000000" y="-10.000000"/>
    <BulletArchetype value="Wave.arch"/>
    <BigBubble value="BigBubble"/>
    <AliveTime value="1.000000"/>
    <BDamage value="0.500000"/>
    <BubbleArchetype value="BigBubble.arch"/>
    <OffsetTimer value="0.250000"/>
    <BigLaser value="BigLaser"/>
    <LDamage value="0.750000"/>
    <Distance x="900.000000" y="20.000000"/>
    <LaserTime value="1.500000"/>
    <LaserArchetype value="BigLaser.arch"/>
    <OffsetTimer value="2.000000"/>
</root>
)";

// Adds the archetypes and the settings file that the ability depends on to the player stage. Tests
// call Start themselves, so they can alter the ability before it reads its settings.
class SpecialAbilityTest : public PlayerStage {
protected:
    // The order matters: the settings refer to archetypes by name, so these are registered first,
    // and the path can be set only once MakePlayer has made the ability. The bubble and beam
    // archetypes carry their logic components because the ability passes damage and offset on to
    // them.
    void SetUp() override {
        PlayerStage::SetUp();
        stage.AddArchetype("Wave.arch");
        stage.AddArchetype("BigBubble.arch")->AddComp<BigBubbleLogic>();
        stage.AddArchetype("BigLaser.arch")->AddComp<LaserLogic>();
        MakePlayer();
        settings = testing_support::WriteTempFile("Special_Ability.info", kSettings);
        special->settingsPath = settings;
        // Frames of 0.1 s keep the delays clear of rounding.
        QEZ::FRC::Instance()->dt = 0.1;
    }

    // SpecialUses has to be set before Initialize, which copies it into the ability and passes
    // over the count in the file.
    void Start(int uses, int weapon = kBasicWeapon) {
        SpecialUses = uses;
        weapons->currentWeapon = weapon;
        special->Initialize();
    }
    // The special ability's update, then the controller's, as their order on the object has it.
    void Step() {
        special->Update();
        controller->Update();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // The key counts as pressed for a single step and as held afterwards, so later steps do not
    // see a new press.
    void Activate() {
        Press(kDown);
        Step();
        Hold(kDown);
    }

    std::string settings;
};

TEST_F(SpecialAbilityTest, InitializeReadsTheFileButTakesItsKeyAndChargesFromTheGame) {
    Start(2);
    EXPECT_TRUE(stage.recorder.boxes.empty());
    // The file says key 65 and 3 uses, and neither may get through: the key is fixed by the game
    // and the uses come from Start.
    EXPECT_EQ(special->Special_Key, 40);
    EXPECT_EQ(special->uses, 2);
    EXPECT_EQ(special->Waves_Basic, 3);
    EXPECT_FLOAT_EQ(special->Time, 0.45f);
    EXPECT_EQ(special->Boxes, 2);
    EXPECT_FLOAT_EQ(special->BoxPosition.y, 500.0f);
    EXPECT_FLOAT_EQ(special->BetweenPos.x, 50.0f);
    EXPECT_FLOAT_EQ(special->AliveTime, 1.0f);
    EXPECT_FLOAT_EQ(special->BDamage, 0.5f);
    EXPECT_FLOAT_EQ(special->LDamage, 0.75f);
    EXPECT_FLOAT_EQ(special->Distance.x, 900.0f);
    EXPECT_FLOAT_EQ(special->LaserTime, 1.5f);
    EXPECT_FLOAT_EQ(special->bubbleOffsetTimer, 0.25f);
    EXPECT_FLOAT_EQ(special->laserOffsetTimer, 0.25f) << "the file's first OffsetTimer serves both";
    auto* resources = QEZ::ResourceManager::Instance();
    EXPECT_EQ(special->waveArchetype, resources->GetArchetype("Wave.arch"));
    EXPECT_EQ(special->bubbleArchetype, resources->GetArchetype("BigBubble.arch"));
    EXPECT_EQ(special->laserArchetype, resources->GetArchetype("BigLaser.arch"));
    EXPECT_TRUE(special->waveLabel.empty()) << "labels are written, never read";
}

TEST_F(SpecialAbilityTest, AnArchetypeThatIsNotLoadedResolvesToTheDefault) {
    const std::string path = testing_support::WriteTempFile(
        "Unknown.info", "<root><BulletArchetype value=\"Nowhere.arch\"/><Boxes value=\"4\"/></root>");
    ASSERT_TRUE(special->ReadSettings(path.c_str()));
    // An unknown name gives the shared default archetype instead of null, so a null pointer here
    // means that the key was absent.
    EXPECT_EQ(special->waveArchetype, QEZ::ResourceManager::Instance()->GetArchetype("Default.arch"));
    EXPECT_EQ(special->bubbleArchetype, nullptr) << "an absent key leaves the field";
    EXPECT_EQ(special->Boxes, 4);
}

TEST_F(SpecialAbilityTest, AMissingFileIsReportedAndLeavesTheNumbers) {
    // An unusual value set beforehand, to show that a failed read leaves the numbers as they were.
    // The charges still arrive, since they do not come from the file.
    special->Boxes = 7;
    special->settingsPath = "./no/such/Special_Ability.info";
    Start(1);
    EXPECT_TRUE(stage.recorder.Saw("Couldn't find special file"));
    EXPECT_EQ(special->Boxes, 7);
    EXPECT_EQ(special->uses, 1);
}

TEST_F(SpecialAbilityTest, WritingSavesEveryKeyInOrderAndReadsBack) {
    Start(2);
    const std::string path = testing_support::TempDir() + "/Written.info";
    ASSERT_TRUE(special->WriteSettings(path.c_str()));
    // Parsed without the ability's own reader, so the order and the repeated OffsetTimer are
    // checked independently.
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
    std::vector<std::string> keys;
    for (auto* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) keys.push_back(e->Name());
    const std::vector<std::string> expected = {
        "Special_Key", "Special_Uses", "Waves_Basic", "Time",       "Boxes",          "Bullet",      "BoxPosition",
        "BetweenPos",  "BulletArchetype", "BigBubble", "AliveTime", "BDamage",        "BubbleArchetype",
        "OffsetTimer", "BigLaser",    "LDamage",     "Distance",    "LaserTime",      "LaserArchetype", "OffsetTimer"};
    EXPECT_EQ(keys, expected);
    EXPECT_STREQ(document.RootElement()->FirstChildElement("BubbleArchetype")->Attribute("value"), "BigBubble.arch");
    EXPECT_STREQ(document.RootElement()->FirstChildElement("BigLaser")->Attribute("value"), "BigLaser");

    // A fresh object, so what it holds after reading can only have come from the written file.
    Ultimate_Logic copy;
    ASSERT_TRUE(copy.ReadSettings(path.c_str()));
    EXPECT_EQ(copy.Boxes, 2);
    EXPECT_FLOAT_EQ(copy.Distance.y, 20.0f);
    EXPECT_EQ(copy.laserArchetype, special->laserArchetype);
}

TEST_F(SpecialAbilityTest, ChargesStayWithinZeroToThree) {
    struct Case {
        int start, delta, result;
    };
    // A change that would leave the range is dropped whole and not cut to fit: 2 + 2 stays at 2
    // and does not become 3. Changes that land exactly on an end, such as 1 + 2 or 3 - 3, are
    // applied.
    for (const Case& c : {Case{0, 1, 1}, Case{3, 1, 3}, Case{0, -1, 0}, Case{2, -1, 1}, Case{1, 2, 3}, Case{2, 2, 2},
                          Case{3, -3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
        special->uses = c.start;
        special->ChangeUses(c.delta);
        EXPECT_EQ(special->uses, c.result);
    }
}

TEST_F(SpecialAbilityTest, PressingTheKeyWithoutChargesOrWhileRunningDoesNothing) {
    Start(0);
    Activate();
    EXPECT_FALSE(special->active);

    special->uses = 2;
    // The key is down but was not pressed in this step, so a charge alone must not start anything.
    Hold(kDown);
    Step();
    EXPECT_FALSE(special->active) << "held is not pressed";
    Activate();
    EXPECT_TRUE(special->active);
    EXPECT_EQ(special->uses, 1);
    Activate();
    EXPECT_EQ(special->uses, 1) << "a second press while it runs";
}

TEST_F(SpecialAbilityTest, ActivationStartsTheEffectOfTheWeaponInHand) {
    struct Case {
        int weapon;
        bool waves, bubble, laser;
        int sentences;
    };
    for (const Case& c : {Case{kBasicWeapon, true, false, false, 1}, Case{kBubbleWeapon, false, true, false, 0},
                          Case{kLaserWeapon, false, false, true, 0}}) {
        SCOPED_TRACE(c.weapon);
        // One ability object goes through all three cases. It is put back to idle by hand, because
        // an ability that is still running ignores the key.
        special->active = special->wavesRunning = special->bubblePending = special->laserPending = false;
        special->timer = 0.0f;
        platform.host.vibrationLow = 0;
        // An earlier case's sound may still be playing, so only the difference is compared.
        const int sentences = EffectsPlaying("CrayonUltimateSentence.wav");
        Start(2, c.weapon);
        Press(kDown);
        special->Update();
        EXPECT_TRUE(special->active);
        EXPECT_EQ(special->uses, 1);
        EXPECT_EQ(special->wavesRunning, c.waves);
        EXPECT_EQ(special->bubblePending, c.bubble);
        EXPECT_EQ(special->laserPending, c.laser);
        // The largest 16-bit value, so both motors run at full strength.
        EXPECT_EQ(platform.host.vibrationLow, 65535);
        EXPECT_EQ(platform.host.vibrationHigh, 65535);
        EXPECT_EQ(EffectsPlaying("CrayonUltimateSentence.wav") - sentences, c.sentences);
        // Pairs with the Initialize in Start, so the ability does not stay subscribed to pickups
        // from one case to the next.
        special->Shutdown();
    }
}

TEST_F(SpecialAbilityTest, ThePadsYButtonActivatesToo) {
    Start(1);
    // Bit 15 of the pad's button state is the Y button. No key is down, so the pad alone has to
    // activate the ability.
    platform.Pad(1u << 15);
    Step();
    EXPECT_TRUE(special->active);
    EXPECT_EQ(special->uses, 0);
}

TEST_F(SpecialAbilityTest, TheBasicAbilityDropsItsWavesAndEndsTheFrameAfterTheLast) {
    Start(1);
    Activate();
    std::vector<int> waveFrames;
    int endFrame = 0;
    // Activation was frame 0. The bound of 30 only stops the loop if the ability never ends.
    for (int frame = 1; frame <= 30 && !endFrame; ++frame) {
        const int before = special->wavesDone;
        Step();
        // The count falls back to 0 at the end, so only a rise marks a wave.
        if (special->wavesDone > before) waveFrames.push_back(frame);
        if (!special->active) endFrame = frame;
    }
    // The 0.45 s delay is first passed at 0.5 s, in frame 5, and the timer then starts again from
    // zero. If the leftover 0.05 s were carried over, the third wave would fall in frame 14.
    EXPECT_EQ(waveFrames, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(endFrame, 16);
    EXPECT_FALSE(special->wavesRunning);
    EXPECT_EQ(special->wavesDone, 0);

    const auto boxes = stage.ClonesOf("Wave.arch");
    // Three waves of two boxes each.
    ASSERT_EQ(boxes.size(), 6u);
    // The second box is one BetweenPos away from BoxPosition: 100 + 50 = 150 and 500 - 10 = 490.
    const Transform& second = boxes[1]->GetComp<QEZ::TransformComp>()->Local;
    EXPECT_FLOAT_EQ(second.translation.x, 150.0f);
    EXPECT_FLOAT_EQ(second.translation.y, 490.0f);
    EXPECT_FLOAT_EQ(second.translationZ.x, 150.0f);
}

TEST_F(SpecialAbilityTest, TheBigBubbleShieldsThePlayerForItsTime) {
    PlacePlayer({-200.0f, 40.0f});
    Start(1, kBubbleWeapon);
    Activate();  // frame 0
    EXPECT_TRUE(stage.ClonesOf("BigBubble.arch").empty());
    Steps(2);  // the timer reaches the 0.25 s delay in frame 2
    const auto bubbles = stage.ClonesOf("BigBubble.arch");
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(special->bigBubble, bubbles[0]);
    EXPECT_FLOAT_EQ(bubbles[0]->GetComp<BigBubbleLogic>()->Damage, 0.5f);
    EXPECT_FLOAT_EQ(bubbles[0]->GetComp<QEZ::TransformComp>()->Local.translation.x, -200.0f);
    EXPECT_TRUE(controller->shield);

    // Contact with group 2 would cost a life if the shield were down.
    Touch(Other(2));
    EXPECT_EQ(controller->Lives, 3) << "no damage under the bubble";

    // The limit of 1.25 s is the 0.25 s delay plus the AliveTime of 1 s.
    Steps(9);  // frame 11: elapsed 1.1 of 1.25
    EXPECT_TRUE(special->active);
    Steps(2);
    EXPECT_FALSE(special->active);
    EXPECT_FALSE(controller->shield);
    // The ability lets go of its pointer when the effect ends. The clone is only made inactive at
    // this point, so the test can still read it.
    EXPECT_EQ(special->bigBubble, nullptr);
    EXPECT_FALSE(bubbles[0]->Active);
}

TEST_F(SpecialAbilityTest, TheBeamStandsAtItsDistanceFromThePlayerForItsTime) {
    PlacePlayer({-200.0f, 40.0f});
    Start(1, kLaserWeapon);
    Activate();
    Steps(2);
    const auto beams = stage.ClonesOf("BigLaser.arch");
    ASSERT_EQ(beams.size(), 1u);
    const LaserLogic* logic = beams[0]->GetComp<LaserLogic>();
    EXPECT_FLOAT_EQ(logic->offset.x, 900.0f);
    EXPECT_FLOAT_EQ(logic->Damage, 0.75f);
    // The player's position plus Distance: -200 + 900 = 700 across and 40 + 20 = 60 up.
    EXPECT_FLOAT_EQ(beams[0]->GetComp<QEZ::TransformComp>()->Local.translation.x, 700.0f);
    EXPECT_FLOAT_EQ(beams[0]->GetComp<QEZ::TransformComp>()->Local.translation.y, 60.0f);
    EXPECT_FALSE(controller->shield) << "the beam does not shield";

    // The beam's limit of 1.75 s is the same 0.25 s delay plus the LaserTime of 1.5 s.
    Steps(14);  // elapsed 1.6 of 1.75
    EXPECT_TRUE(special->active);
    Steps(2);
    EXPECT_FALSE(special->active);
    EXPECT_EQ(special->beam, nullptr);
    EXPECT_FALSE(beams[0]->Active);
}

TEST_F(SpecialAbilityTest, WithoutItsArchetypeTheAbilityEndsAtItsDelayInsteadOfRunningForever) {
    for (int weapon : {kBubbleWeapon, kLaserWeapon}) {
        SCOPED_TRACE(weapon);
        Start(1, weapon);
        // Cleared after Start, because Initialize reads the archetypes from the file and would
        // fill them in again.
        special->bubbleArchetype = special->laserArchetype = nullptr;
        Activate();
        Steps(2);
        EXPECT_FALSE(special->active);
        EXPECT_FALSE(controller->shield);
        EXPECT_EQ(special->uses, 0) << "the charge is spent";
        special->Shutdown();
    }
}

TEST_F(SpecialAbilityTest, MenuModeKeepsARunningAbilityButStartsNone) {
    Start(2);
    QEZ::FRC::Instance()->menuMode = true;
    Press(kDown);
    special->Update();
    EXPECT_FALSE(special->active);

    QEZ::FRC::Instance()->menuMode = false;
    // The key state has not moved on since the first update, so the same press now works. That
    // shows it was menu mode that held it back.
    special->Update();
    ASSERT_TRUE(special->active);
    QEZ::FRC::Instance()->menuMode = true;
    Hold(kDown);
    // Twenty updates are enough for the waves, which end in the sixteenth frame after activation.
    for (int i = 0; i < 20; ++i) special->Update();
    EXPECT_FALSE(special->active) << "the waves ran to their end";
    EXPECT_EQ(stage.ClonesOf("Wave.arch").size(), 6u);
}

TEST_F(SpecialAbilityTest, TheVibrationStopsAfterItsTime) {
    // Steps of 0.12 s keep clear of the 1.3 s limit: ten make 1.2 s and eleven make 1.32 s. Steps
    // of 0.1 s would land right on it, where rounding decides.
    QEZ::FRC::Instance()->dt = 0.12;
    Start(1);
    Activate();
    ASSERT_EQ(platform.host.vibrationLow, 65535);
    Steps(10);  // 1.2 s: not yet past 1.3 s
    EXPECT_EQ(platform.host.vibrationLow, 65535);
    Step();
    EXPECT_EQ(platform.host.vibrationLow, 0);
}

TEST_F(SpecialAbilityTest, ManaPickupsAddChargesUntilShutdownAndShutdownCarriesThem) {
    Start(1);
    controller->PickUp(Controller::kManaFull);
    EXPECT_EQ(special->uses, 2);
    // Tab held together with the 1 key adds a charge, which takes the count from 2 to 3.
    Hold(kTab);
    Press(kOne);
    special->Update();
    EXPECT_EQ(special->uses, 3) << "the debug key";
    // Lets go of the debug keys first, so that the activation step does not add another charge.
    ReleaseAll();
    Activate();
    EXPECT_EQ(special->uses, 2) << "spent one";

    // The level ends with what the level left, neither the start's 1 nor the file's 3.
    special->Shutdown();
    EXPECT_EQ(SpecialUses, 2);
    // The controller still announces the pickup, but the ability stopped listening at Shutdown.
    controller->PickUp(Controller::kManaFull);
    EXPECT_EQ(special->uses, 2) << "no longer subscribed";
    // The next level's ability starts with them.
    special->Initialize();
    EXPECT_EQ(special->uses, 2);
}

TEST_F(SpecialAbilityTest, TheControllerFollowsTheAbilityWithItsAnimationStateOnce) {
    Start(2);
    Press(kDown);
    Step();
    // The first step only queues the animation state; the next step makes it the current one.
    EXPECT_EQ(NextState(), "Ult_Tovi");
    EXPECT_TRUE(controller->specialLatch);
    Hold(kDown);
    Step();
    EXPECT_EQ(State(), "Ult_Tovi");
    // Forces the state away while the ability is still active. Without the latch the controller
    // would ask for the special state again in the next step.
    controller->stateMachine.ChangeState("Idle_Tovi");
    Step();
    EXPECT_EQ(State(), "Idle_Tovi") << "holding the key does not ask again while the latch is set";
    // The latch is released once the ability is over, so the next activation can ask for the
    // animation again.
    special->active = false;
    Step();
    EXPECT_FALSE(controller->specialLatch);
}

// The indicators need real textures, and textures need a GL context.
class SpecialAbilityIndicatorTest : public SpecialAbilityTest {
protected:
    // The context is made current before the textures are created. When there is none, the skip
    // returns from here, before the base set-up has run.
    void SetUp() override {
        context = testing_support::GLTestContext::Get();
        if (!context) GTEST_SKIP() << testing_support::GLTestContext::SkipReason();
        context->MakeCurrent();
        SpecialAbilityTest::SetUp();
        // Registered under the names by which the ability looks up its two indicator pictures.
        shine = testing_support::RegisterAsset("A_UltimateFeedbackRay_Shine_00.png", new QEZ::Texture());
        grey = testing_support::RegisterAsset("A_UltimateFeedbackRay_grey00.png", new QEZ::Texture());
        for (int i = 1; i <= 3; ++i) {
            QEZ::GameObject* ray = stage.Scene().CreateObject();
            // The ability finds its indicators by these names, numbered from 1, while the rays
            // vector counts from 0.
            ray->SetName("Ult_" + std::to_string(i));
            ray->AddComp<QEZ::Renderable>();
            rays.push_back(ray->GetComp<QEZ::Renderable>());
        }
    }
    void TearDown() override {
        // TearDown runs even after a skipped SetUp, and then the base was never set up, so there
        // is nothing to undo.
        if (!context) return;
        // The textures go before the base stage is taken down.
        testing_support::RemoveRegisteredAssets();
        SpecialAbilityTest::TearDown();
    }

    testing_support::GLTestContext* context = nullptr;
    QEZ::Resource<QEZ::Texture>* shine = nullptr;
    QEZ::Resource<QEZ::Texture>* grey = nullptr;
    std::vector<QEZ::Renderable*> rays;
};

TEST_F(SpecialAbilityIndicatorTest, TheRaysShineForEachCharge) {
    for (int uses = 0; uses <= 3; ++uses) {
        SCOPED_TRACE(uses);
        special->uses = uses;
        // Setting uses directly does not touch the rays. A change of 0 keeps the count and
        // refreshes the pictures.
        special->ChangeUses(0);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rays[i]->texture, i < uses ? shine : grey) << "ray " << i + 1;
    }
    // A missing ray is skipped.
    stage.Scene().FindObject("Ult_2")->SetName("Elsewhere");
    // The loop left 3 charges, so this makes 2: the first ray still shines and the third turns
    // grey, although the second cannot be found between them.
    special->ChangeUses(-1);
    EXPECT_EQ(rays[0]->texture, shine);
    EXPECT_EQ(rays[2]->texture, grey);
}

}  // namespace
