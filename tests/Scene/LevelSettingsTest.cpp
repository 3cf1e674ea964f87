/*
 * Drives the LevelSettings component by hand, one Update at a time, against fake window, pad and
 * audio backends, and checks what it leaves in the shared engine singletons. A level change is
 * observed only as a request: the tests look at the scene's nextLevel and reload and do not run
 * the scene manager's update, so the requested level is not entered. Timer tests use a bare
 * LevelSettings on the stack, while music, pulse and menu tests attach one to an object in the
 * current scene and initialize that object. The last part covers reading, writing, cloning and the
 * inspector.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Audio/AudioManager.h"
#include "Audio/SoundEmitter.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Core/WindowManager.h"
#include "Editor/Editor.h"
#include "Graphics/QEZGfxSystem.h"
#include "Support/FakePlatform.h"
#include "Logic/Logic.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/LevelSettings.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"
#include "Support/FakeAudio.h"
#include "Support/ImGuiFrame.h"
#include "Support/SceneSystems.h"
#include "Support/SoundResources.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::AudioManager;
using QEZ::Level;
using QEZ::Resource;

namespace {

// Indexes into Input::keyStates. The tests write 2 there for a key that has just gone down, 1 for
// one that is held and 0 for one that is up; nothing advances these states between updates, so
// each test sets them itself.
constexpr int kCtrl = 17, kF = 70, kEscape = 27, kF4 = 115, kF7 = 118, kF8 = 119;

// Scene systems, the fake audio manager, the levels the settings may switch to and the level
// music, registered as the default list would have them.
class LevelSettingsTest : public ::testing::Test {
protected:
    // Runs after the fake platform and fake audio members are constructed, so the scene systems
    // start with the fakes already in place. The component types are registered before a test adds
    // them to objects, and the levels and sounds exist before a LevelSettings looks them up by
    // name.
    void SetUp() override {
        testing_support::StartSceneSystems();
        QEZ::Factory* factory = QEZ::Factory::Instance();
        factory->Register<QEZ::Sound>();
        factory->Register<SoundEmitter>();
        factory->Register<LevelSettings>();
        for (const char* name : {"ScreenTeam.lvl", "ScreenEngine.lvl", "InitialComic.lvl", "Scene_Editor.lvl",
                                 "Level1.lvl"})
            AddLevel(name);
        for (const char* name :
             {"TOVIS NIVEL 1.wav", "TOVIS CUEVA.wav", "TOVIS BOSS.wav", "TOVIS MENU.wav", "Transition.wav"})
            ASSERT_NE(testing_support::AddSoundResource(name), nullptr);
        // The Input instance outlives a single test, so its keys are cleared on both sides of each
        // test; a leftover 2 would count as a press in the next one.
        ClearKeys();
        // A fixed frame time makes the update counts below exact: 181 updates come to just over 3
        // seconds on any machine.
        QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    }
    void TearDown() override {
        testing_support::StopSceneSystems();
        QEZ::Graphics::ReleaseInstance();
        ClearKeys();
    }

    // The Level is empty and names no scene. That is enough here, because the tests only compare
    // the wrapper's address with nextLevel and do not enter the level.
    static Resource<Level>* AddLevel(const char* name) {
        auto* wrapper = new Resource<Level>();
        wrapper->SetName(name);
        wrapper->SetRaw(new Level());
        QEZ::ResourceManager::Instance()->AddResource(wrapper);
        return wrapper;
    }
    static Resource<Level>* LevelNamed(const char* name) {
        return QEZ::ResourceManager::Instance()->GetTyped<Level>(name);
    }
    static void ClearKeys() {
        for (auto& state : QEZ::Input::Instance()->keyStates) state = 0;
    }
    static void SetKey(int key, uint8_t state) { QEZ::Input::Instance()->keyStates[key] = state; }

    // A "LevelSettings" object in the current scene, optionally with a sound emitter first.
    LevelSettings* MakeSettings(int levelNumber, bool withEmitter = true) {
        QEZ::GameObject* object = scene()->CreateObject();
        object->SetName("LevelSettings");
        if (withEmitter) object->AddComp<SoundEmitter>();
        object->AddComp<LevelSettings>();
        auto* settings = object->GetComp<LevelSettings>();
        settings->LevelNumber = levelNumber;
        return settings;
    }
    // Initializes the whole owner, so the sound emitter is initialized along with the settings.
    // The component therefore has to come from MakeSettings; one built on the stack has no owner.
    static void Start(LevelSettings* settings) { settings->owner->Initialize(); }
    static SoundEmitter* EmitterOf(LevelSettings* settings) { return settings->owner->GetComp<SoundEmitter>(); }

    // Updates until the scene has a level change pending; the number of that update, 0 if none
    // came within the limit.
    int UpdatesUntilRequest(LevelSettings* settings, int limit = 1000) {
        // The check follows the update, so a change requested by the very first update gives 1. A
        // request left over from earlier would also give 1, so a caller that loops over cases has
        // to reset nextLevel before each.
        for (int i = 1; i <= limit; ++i) {
            settings->Update();
            if (scene()->nextLevel) return i;
        }
        return 0;
    }

    static QEZ::Scene* scene() { return QEZ::SceneManager::currentScene; }

    // Declaration order matters: host refers into platform, and audio and backend are copied out
    // of fake, so the two fakes have to be constructed before the members that read them.
    testing_support::FakePlatform platform;  // windows and the pad
    platform::FakeBackend& host = platform.host;
    testing_support::FakeAudio fake;
    AudioManager* audio = fake.audio;
    QEZ::FakeAudioBackend* backend = fake.backend;
};

TEST_F(LevelSettingsTest, TheSplashChainCountsFixedSteps) {
    struct Case {
        int levelNumber;
        const char* target;
        int update;
    };
    // The counts are exact, so a timer that fires one update early or late fails its case. Level
    // 5, for example, must still have no request after update 600 and have one after update 601.
    for (const Case& c : {Case{100, "ScreenTeam.lvl", 182}, Case{101, "ScreenEngine.lvl", 124},
                          Case{102, "InitialComic.lvl", 123}, Case{5, "Scene_Editor.lvl", 601}}) {
        SCOPED_TRACE(c.levelNumber);
        // The scene is shared by the cases. Without this reset the request of level 100 would
        // still be pending and level 101 would report update 1 instead of 124.
        scene()->nextLevel = nullptr;
        LevelSettings settings;
        settings.LevelNumber = c.levelNumber;
        EXPECT_EQ(UpdatesUntilRequest(&settings), c.update);
        EXPECT_EQ(scene()->nextLevel, LevelNamed(c.target));
        EXPECT_TRUE(scene()->reload);
    }
}

TEST_F(LevelSettingsTest, LevelFiveRunsTwoLightnessPulses) {
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    LevelSettings* settings = MakeSettings(5, false);
    Start(settings);
    EXPECT_TRUE(graphics->pulseActive);
    EXPECT_FLOAT_EQ(graphics->pulseDuration, 10.0f);
    EXPECT_FLOAT_EQ(graphics->pulseTimer, 5.0f);  // starts at its darkest point

    int fullPulseAt = 0;
    // Nothing advances the graphics pulse in this test, so the timer changes only when the
    // settings write it. Exactly 10, the full duration, therefore marks the update that starts the
    // second pulse.
    for (int i = 1; i <= 400 && !fullPulseAt; ++i) {
        settings->Update();
        if (graphics->pulseTimer == 10.0f) fullPulseAt = i;
    }
    EXPECT_EQ(fullPulseAt, 301);
    EXPECT_TRUE(settings->pulseStarted);
    graphics->pulseTimer = 3.0f;  // the second pulse starts only once
    // These bring the total to 501 updates, still short of the 601 at which level 5 asks for its
    // next level. The 3 written by hand would be overwritten if the pulse were started again.
    for (int i = 0; i < 200; ++i) settings->Update();
    EXPECT_FLOAT_EQ(graphics->pulseTimer, 3.0f);
}

TEST_F(LevelSettingsTest, AnEphemeralLevelSwitchesOnTheFirstUpdatePastItsTime) {
    QEZ::FRC* frc = QEZ::FRC::Instance();
    LevelSettings settings;
    settings.EphemeralLevel = true;
    settings.LevelTime = 3.0f;
    settings.NextLevel = LevelNamed("Level1.lvl");
    // Both values are set away from what the switch should leave behind, so the checks below show
    // that the switch itself resets the level time and ends menu mode.
    frc->levelTime = 12.5;
    frc->menuMode = true;
    // 181 frame times of 1/60, summed in single precision, are the first to exceed 3.
    EXPECT_EQ(UpdatesUntilRequest(&settings), 181);
    EXPECT_EQ(scene()->nextLevel, LevelNamed("Level1.lvl"));
    EXPECT_TRUE(scene()->reload);
    EXPECT_EQ(frc->levelTime, 0.0);
    EXPECT_FALSE(frc->menuMode);
}

TEST_F(LevelSettingsTest, AnEphemeralLevelWaitsOutsidePlayAndWithoutANextLevel) {
    // LevelTime is left at its default of 0, so this level would be due on its first update; only
    // the stopped editor play holds it back, and its timer does not even start.
    LevelSettings paused;
    paused.EphemeralLevel = true;
    paused.NextLevel = LevelNamed("Level1.lvl");
    QEZ::Editor::Instance()->play = false;
    EXPECT_EQ(UpdatesUntilRequest(&paused, 10), 0);
    EXPECT_EQ(paused.ephemeralTimer, 0.0f);

    QEZ::Editor::Instance()->play = true;
    LevelSettings nowhere;
    nowhere.EphemeralLevel = true;
    EXPECT_EQ(UpdatesUntilRequest(&nowhere, 10), 0);
    // Without a next level the timer still runs, ten frames of 1/60 here, although it is past the
    // level time of 0 from the first update on.
    EXPECT_FLOAT_EQ(nowhere.ephemeralTimer, 10.0f / 60.0f);
}

TEST_F(LevelSettingsTest, EscapeOnASkippableLevelEndsItsTime) {
    struct Case {
        const char* what;
        bool skippable;
        bool ephemeral;
        float levelTimeAfter;
        bool switches;
    };
    // Trace of the first case: update one brings the timer to 1/60, far below 100, and then Escape
    // sets LevelTime to 0. Update two finds 2/60 above 0 and requests the level. The second case
    // loses its time too but has no timed switch, and the third ignores the key.
    for (const Case& c : {Case{"skippable ephemeral", true, true, 0.0f, true},
                          Case{"skippable, not ephemeral", true, false, 0.0f, false},
                          Case{"not skippable", false, true, 100.0f, false}}) {
        SCOPED_TRACE(c.what);
        scene()->nextLevel = nullptr;
        LevelSettings settings;
        settings.Skippable = c.skippable;
        settings.EphemeralLevel = c.ephemeral;
        settings.LevelTime = 100.0f;
        settings.NextLevel = LevelNamed("Level1.lvl");
        SetKey(kEscape, 2);
        settings.Update();
        EXPECT_EQ(settings.LevelTime, c.levelTimeAfter);
        EXPECT_EQ(scene()->nextLevel, nullptr);  // the skip takes effect at the next update
        // Held rather than pressed, so the second update shows the effect of the first press and
        // not of another one.
        SetKey(kEscape, 1);
        settings.Update();
        EXPECT_EQ(scene()->nextLevel != nullptr, c.switches);
        ClearKeys();
    }
}

TEST_F(LevelSettingsTest, ThePadsAButtonSkipsOncePerPress) {
    QEZ::Input* input = QEZ::Input::Instance();
    input->padConnected = true;
    // The pad entry stays at 1 for as long as the button is down. Unlike the key states it does
    // not tell a new press from a held one, so the press has to be found by comparing with the
    // state before.
    input->padButtons[12] = 1;
    LevelSettings settings;
    settings.Skippable = true;
    settings.LevelTime = 100.0f;
    settings.Update();
    EXPECT_EQ(settings.LevelTime, 0.0f);
    // Put back to 100 so that a second skip would be visible as another drop to 0.
    settings.LevelTime = 100.0f;
    settings.Update();  // still down: not a new press
    EXPECT_EQ(settings.LevelTime, 100.0f);
}

TEST_F(LevelSettingsTest, CtrlFTogglesFullScreenOncePerPress) {
    // Full screen is a property of the main window, so one has to be created first, on the fake
    // platform.
    ASSERT_TRUE(QEZ::WindowManager::Instance()->Initialize());
    QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    ASSERT_NE(window, nullptr);
    const bool before = window->fullscreen;
    LevelSettings settings;
    SetKey(kCtrl, 2);
    SetKey(kF, 2);
    settings.Update();
    EXPECT_NE(window->fullscreen, before);
    SetKey(kCtrl, 1);
    SetKey(kF, 1);
    settings.Update();
    EXPECT_NE(window->fullscreen, before);
    // Ctrl is still held at 1 while F is pressed anew. The shortcut needs a fresh press of F only,
    // so full screen can be toggled repeatedly without letting go of Ctrl.
    SetKey(kF, 2);
    settings.Update();
    EXPECT_EQ(window->fullscreen, before);
    SetKey(kCtrl, 0);  // F alone does nothing
    settings.Update();
    EXPECT_EQ(window->fullscreen, before);
}

TEST_F(LevelSettingsTest, HotKeysActOncePerPress) {
    LevelSettings settings;
    SetKey(kF4, 2);
    settings.Update();
    EXPECT_TRUE(audio->muted);
    SetKey(kF4, 1);  // held
    settings.Update();
    EXPECT_TRUE(audio->muted);
    SetKey(kF4, 2);
    settings.Update();
    EXPECT_FALSE(audio->muted);
    ClearKeys();

    SetKey(kF8, 2);
    settings.Update();
    SetKey(kF8, 1);
    settings.Update();
    // Two updates but one press: the second sees the key held, so these are the volumes after a
    // single step.
    EXPECT_FLOAT_EQ(audio->volumes[2], 0.45f);
    EXPECT_FLOAT_EQ(audio->volumes[0], 1.0f);
    ClearKeys();

    // The state is set to 2 before each update, so this makes twelve separate presses. The volumes
    // have to end at exactly 0, with no rounding remainder and nothing below zero.
    for (int i = 0; i < 12; ++i) {
        SetKey(kF7, 2);
        settings.Update();
    }
    for (float volume : audio->volumes) EXPECT_EQ(volume, 0.0f);
}

TEST_F(LevelSettingsTest, LevelMusicLoopsOnTheOwnersEmitter) {
    struct Case {
        int levelNumber;
        const char* sound;
    };
    for (const Case& c : {Case{1, "TOVIS NIVEL 1.wav"}, Case{2, "TOVIS CUEVA.wav"}, Case{3, "TOVIS BOSS.wav"}}) {
        SCOPED_TRACE(c.levelNumber);
        LevelSettings* settings = MakeSettings(c.levelNumber);
        Start(settings);
        SoundEmitter* emitter = EmitterOf(settings);
        ASSERT_NE(emitter->voice, nullptr);
        EXPECT_EQ(emitter->currentSound->GetName(), c.sound);
        const auto& channel = backend->At(emitter->voice->index);
        EXPECT_TRUE(channel.playing);
        // A loop count of -1 repeats without end, while 0, as the transition sound uses, plays
        // once.
        EXPECT_EQ(channel.loopCount, -1);
        // Clearing the scene ends level music together with its emitter, which is why no voice is
        // in use after the loop. The menu and transition sounds behave differently and survive the
        // same call.
        scene()->Clear();
    }
    EXPECT_TRUE(audio->usedVoices.empty());
    EXPECT_FALSE(audio->menuMusicStarted);
}

TEST_F(LevelSettingsTest, EnteringTheMenuTwiceStartsOneMenuMusic) {
    LevelSettings* first = MakeSettings(20);
    Start(first);
    // The audio manager keeps the voice itself, because the emitter that started it goes away with
    // the scene. After the Clear below, only this pointer may be used to reach the music, not
    // first.
    QEZ::Voice* menuVoice = audio->menuMusicVoice;
    ASSERT_NE(menuVoice, nullptr);
    EXPECT_EQ(menuVoice, EmitterOf(first)->voice);
    EXPECT_TRUE(audio->menuMusicStarted);
    scene()->Clear();  // leaving the level keeps the music playing
    EXPECT_TRUE(backend->At(menuVoice->index).playing);

    LevelSettings* second = MakeSettings(20);
    Start(second);
    // The music is already marked as started, so the second menu level leaves its own emitter
    // silent, and the one voice in use is still that of the first.
    EXPECT_EQ(EmitterOf(second)->voice, nullptr);
    EXPECT_EQ(audio->menuMusicVoice, menuVoice);
    EXPECT_EQ(audio->usedVoices, std::vector<QEZ::Voice*>{menuVoice});
}

TEST_F(LevelSettingsTest, TheTransitionPlaysOnceAndStaysAcrossTheChange) {
    LevelSettings* settings = MakeSettings(101);
    Start(settings);
    QEZ::Voice* voice = audio->transitionVoice;
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(backend->At(voice->index).loopCount, 0);
    EXPECT_TRUE(audio->transitionStarted);
    scene()->Clear();
    EXPECT_TRUE(backend->At(voice->index).playing);
}

// A started flag does not imply a voice: here both flags are true while both voice pointers are
// null. Code that wants to act on the music has to check the pointer.
TEST_F(LevelSettingsTest, TheMusicFlagsAreSetEvenWithoutAnEmitter) {
    Start(MakeSettings(20, false));
    Start(MakeSettings(101, false));
    EXPECT_TRUE(audio->menuMusicStarted);
    EXPECT_TRUE(audio->transitionStarted);
    EXPECT_EQ(audio->menuMusicVoice, nullptr);
    EXPECT_EQ(audio->transitionVoice, nullptr);
    EXPECT_TRUE(audio->usedVoices.empty());
}

// Initializing a menu level turns menu mode on and registers the component for logic updates;
// clearing the scene has to undo both, or the next level would inherit menu mode.
TEST_F(LevelSettingsTest, AMenuLevelHoldsMenuModeAndTheLogicUpdate) {
    QEZ::FRC* frc = QEZ::FRC::Instance();
    LevelSettings* settings = MakeSettings(20, false);
    settings->IsMenu = true;
    Start(settings);
    EXPECT_TRUE(frc->menuMode);
    EXPECT_TRUE(QEZ::Logic::Instance()->HasLogicComp(settings));
    scene()->Clear();
    EXPECT_FALSE(frc->menuMode);
    EXPECT_FALSE(QEZ::Logic::Instance()->HasLogicComp(settings));
}

// Reads the settings from a body of keys.
LevelSettings Read(const std::string& body) {
    QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
    EXPECT_TRUE(root.LoadFile(testing_support::WriteTempFile("settings.xml", "<root>" + body + "</root>").c_str()));
    LevelSettings settings;
    // Marker values that differ from the values in the files. If one is still there after reading,
    // its key was skipped, which a default of 0 could not show as clearly.
    settings.LevelTime = 7.0f;
    settings.Menu_Type = 9;
    settings.StreamRead(&root);
    return settings;
}

// LevelTime is read only when EphemeralLevel is set, and Menu_Type only when IsMenu is. The same
// two keys leave 7 and 9 alone in the first read and give 3.5 and 4 in the second, where the flags
// come first.
TEST_F(LevelSettingsTest, ReadingSkipsTheKeysOfUnsetFlags) {
    const std::string timed = "<LevelTime value=\"3.5\"/><Menu_Type value=\"4\"/>";
    LevelSettings plain = Read(timed);
    EXPECT_EQ(plain.LevelTime, 7.0f);
    EXPECT_EQ(plain.Menu_Type, 9);

    LevelSettings flagged = Read("<EphemeralLevel value=\"true\"/><IsMenu value=\"true\"/>" + timed);
    EXPECT_EQ(flagged.LevelTime, 3.5f);
    EXPECT_EQ(flagged.Menu_Type, 4);

    LevelSettings all = Read(
        "<ActiveBackground value=\"true\"/><LevelNumber value=\"101\"/><Skippable value=\"true\"/>"
        "<NextLevel value=\"Level1.lvl\"/>");
    EXPECT_TRUE(all.ActiveBackground);
    EXPECT_EQ(all.LevelNumber, 101);
    EXPECT_TRUE(all.Skippable);
    EXPECT_EQ(all.NextLevel, LevelNamed("Level1.lvl"));

    // A name that is not registered and a name that belongs to a sound both give a null next
    // level, so a wrong reference cannot end up as a pointer to another resource type.
    EXPECT_EQ(Read("<NextLevel value=\"Unknown.lvl\"/>").NextLevel, nullptr);
    EXPECT_EQ(Read("<NextLevel value=\"TOVIS MENU.wav\"/>").NextLevel, nullptr);  // not a level
    EXPECT_EQ(Read("").LevelNumber, 2);
}

// No timer ever compares greater than nan or inf, so such a level would never end by itself. A
// refused value is reported once, the earlier 7 stays, and reading goes on to the menu keys behind
// it.
TEST_F(LevelSettingsTest, ALevelTimeThatIsNoTimeIsReportedAndTheOtherKeysStillRead) {
    for (const char* bad : {"nan", "inf", "-2"}) {
        testing_support::ErrorRecorder rec;
        LevelSettings settings = Read(std::string("<EphemeralLevel value=\"true\"/><LevelTime value=\"") + bad +
                                      "\"/><IsMenu value=\"true\"/><Menu_Type value=\"4\"/>");
        EXPECT_EQ(settings.LevelTime, 7.0f) << bad;
        EXPECT_EQ(rec.Count(), 1u) << bad;
        EXPECT_TRUE(rec.Saw(std::string("\"LevelTime\" is ") + bad)) << bad;
        EXPECT_EQ(settings.Menu_Type, 4) << bad;
    }
}

TEST_F(LevelSettingsTest, AnEphemeralLevelWithoutALevelTimeSwitchesAtOnce) {
    LevelSettings settings = Read("<EphemeralLevel value=\"true\"/><NextLevel value=\"Level1.lvl\"/>");
    // Read leaves its marker of 7 here, which would take about 420 updates and run past the limit
    // of 5. With 0 the first update's 1/60 is already greater, hence update 1.
    settings.LevelTime = 0.0f;  // the default of a fresh component
    EXPECT_EQ(UpdatesUntilRequest(&settings, 5), 1);
}

TEST_F(LevelSettingsTest, WritingSkipsTheKeysOfUnsetFlags) {
    struct Case {
        const char* what;
        bool isMenu;
        bool withNext;
    };
    for (const Case& c : {Case{"plain", false, false}, Case{"menu with a next level", true, true}}) {
        SCOPED_TRACE(c.what);
        LevelSettings settings;
        settings.IsMenu = c.isMenu;
        settings.Menu_Type = 4;
        settings.LevelTime = 2.5f;
        settings.LevelNumber = 101;
        settings.NextLevel = c.withNext ? LevelNamed("Level1.lvl") : nullptr;
        QEZ::XMLSerializer out(QEZ::ISerializer::eWrite);
        settings.StreamWrite(&out);
        const std::string path = testing_support::TempDir() + "/settings-out.xml";
        ASSERT_TRUE(out.WriteToFile(path.c_str()));
        const std::string text = testing_support::ReadWholeFile(path);
        EXPECT_NE(text.find("LevelTime"), std::string::npos);  // always written
        // Menu_Type is written only for a menu and NextLevel only when there is one. In the plain
        // case the 4 set above is therefore lost, and the component read back has 0.
        EXPECT_EQ(text.find("Menu_Type") != std::string::npos, c.isMenu);
        EXPECT_EQ(text.find("NextLevel") != std::string::npos, c.withNext);

        QEZ::XMLSerializer in(QEZ::ISerializer::eRead);
        ASSERT_TRUE(in.LoadFile(path.c_str()));
        LevelSettings back;
        back.EphemeralLevel = true;  // so that LevelTime is read back
        back.StreamRead(&in);
        EXPECT_EQ(back.LevelNumber, 101);
        EXPECT_EQ(back.IsMenu, c.isMenu);
        EXPECT_EQ(back.Menu_Type, c.isMenu ? 4 : 0);
        EXPECT_EQ(back.NextLevel, settings.NextLevel);
    }
}

TEST_F(LevelSettingsTest, ACopyKeepsEveryField) {
    LevelSettings* settings = MakeSettings(101, false);
    settings->ActiveBackground = settings->EphemeralLevel = settings->Skippable = settings->IsMenu = true;
    settings->Menu_Type = 4;
    settings->LevelTime = 2.0f;
    // A running timer is part of the copied state too, so a clone taken in the middle of a splash
    // goes on from the same point.
    settings->splashTimer = 1.5f;
    settings->NextLevel = LevelNamed("Level1.lvl");
    std::unique_ptr<LevelSettings> copy(static_cast<LevelSettings*>(settings->Clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), &LevelSettings::TYPE);
    EXPECT_TRUE(copy->ActiveBackground && copy->EphemeralLevel && copy->Skippable && copy->IsMenu);
    EXPECT_EQ(copy->Menu_Type, 4);
    EXPECT_EQ(copy->LevelTime, 2.0f);
    EXPECT_EQ(copy->splashTimer, 1.5f);
    EXPECT_EQ(copy->NextLevel, settings->NextLevel);
    EXPECT_EQ(copy->LevelNumber, 101);
    // The original has an owner and the copy must not: a clone belongs to no object until it is
    // attached to one, which is also why the test holds it in a unique_ptr.
    EXPECT_EQ(copy->owner, nullptr);
}

// Type 4 is the last one with a name. Both 5 and -1 give the fallback text, so the lookup has to
// check both ends of the range.
TEST(LevelSettingsNames, MenuTypes) {
    EXPECT_STREQ(LevelSettings::MenuTypeName(0), "No Specific menu Selected");
    EXPECT_STREQ(LevelSettings::MenuTypeName(4), "Transition Level");
    EXPECT_STREQ(LevelSettings::MenuTypeName(5), "Out of Bounds");
    EXPECT_STREQ(LevelSettings::MenuTypeName(-1), "Out of Bounds");
}

TEST_F(LevelSettingsTest, TheInspectorDrawsEveryBranch) {
    testing_support::ImGuiFrame frame;
    LevelSettings plain;
    LevelSettings full;
    full.IsMenu = full.EphemeralLevel = true;
    // Past the last named type, 4, so the inspector has to draw an out-of-range value without
    // clamping it or writing it back.
    full.Menu_Type = 17;
    full.NextLevel = LevelNamed("Level1.lvl");
    for (int i = 0; i < 2; ++i) {
        plain.Edit(nullptr);
        full.Edit(nullptr);
        frame.Next();
    }
    EXPECT_EQ(full.Menu_Type, 17);  // drawing changes nothing by itself
}

}  // namespace
