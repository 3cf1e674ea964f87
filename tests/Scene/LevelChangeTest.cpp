#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZEngine.h"
#include "Core/WindowManager.h"
#include "Logic/Logic.h"
#include "Support/FakePlatform.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/LevelSettings.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"
#include "Support/ProbeComp.h"
#include "Support/QuitSignals.h"
#include "Support/SceneSystems.h"

namespace {

using Log = std::vector<std::string>;

const std::string kFixtures = "./tests/Scene/fixtures/";
QEZ::Loader gArchetypeLoader = nullptr;

// Archetype loads go into the probes' log, so that they can be ordered against updates.
QEZ::IBase* LoggingArchetypeLoader(const FilePath& path) {
    ProbeComp::Log().push_back("load:" + path.FileName());
    return gArchetypeLoader(path);
}

// The fixture levels "First", "Second" and "Transit" (a transition level) as default resources
// of the scene "Main"; each level's own list names archetypes only it uses.
class LevelChanges : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::StopSceneSystems();
        testing_support::StartSceneSystems();
        QEZ::Factory::Instance()->Register<LevelSettings>();
        rm = QEZ::ResourceManager::Instance();
        gArchetypeLoader = rm->loaders[".arch"].load;
        rm->loaders[".arch"].load = &LoggingArchetypeLoader;
        testing_support::LoadDefaultList(kFixtures + "Lists/Defaults.reslist");
        ProbeComp::Log().clear();
        scene = QEZ::SceneManager::currentScene;
    }
    void TearDown() override {
        testing_support::StopSceneSystems();
        QEZ::Input::Instance()->keyStates[32] = 0;
    }

    // One frame's scene and logic updates.
    void Frame() {
        QEZ::SceneManager::Instance()->Update();
        QEZ::Logic::Instance()->Update();
    }
    void Enter(const char* level, bool reload = true) {
        ASSERT_TRUE(scene->ChangeLevel(level, reload)) << level;
        Frame();
        ProbeComp::Log().clear();
    }
    std::string LevelName() const { return scene->currentLevel ? scene->currentLevel->name : "(none)"; }
    bool Registered(const char* name) const { return rm->GetResource(name) != nullptr; }

    testing_support::ErrorRecorder errors;
    QEZ::ResourceManager* rm = nullptr;
    QEZ::Scene* scene = nullptr;
};

TEST_F(LevelChanges, ALevelLoadsChangesToASecondAndBack) {
    ASSERT_EQ(rm->resources.size(), 4u);
    QEZ::IResource* keep = rm->GetResource("Keep.arch");

    ASSERT_TRUE(scene->ChangeLevel("First.lvl", true));
    Frame();
    EXPECT_EQ(LevelName(), "First.lvl");
    EXPECT_EQ(ProbeComp::Log(), (Log{"load:FirstOnly.arch", "load:Keep.arch", "init:first-a", "init:first-b",
                                     "update:first-a", "update:first-b"}));
    EXPECT_EQ(rm->resources.size(), 5u);
    EXPECT_NE(rm->GetResource("Keep.arch"), keep);  // the level's own copy of a default

    ProbeComp::Log().clear();
    ASSERT_TRUE(scene->ChangeLevel("Second.lvl", true));
    Frame();
    EXPECT_EQ(LevelName(), "Second.lvl");
    // The old level is cleared before the new list loads.
    EXPECT_EQ(ProbeComp::Log(), (Log{"shutdown:first-a", "shutdown:first-b", "load:SecondOnly.arch", "init:second-c",
                                     "update:second-c"}));
    EXPECT_EQ(rm->resources.size(), 5u);
    EXPECT_FALSE(Registered("FirstOnly.arch"));
    EXPECT_EQ(rm->GetResource("Keep.arch"), keep);
    EXPECT_EQ(QEZ::Logic::Instance()->components.size(), 1u);

    ProbeComp::Log().clear();
    Enter("First.lvl");
    EXPECT_EQ(LevelName(), "First.lvl");
    EXPECT_TRUE(Registered("FirstOnly.arch"));
    EXPECT_FALSE(Registered("SecondOnly.arch"));
    EXPECT_EQ(scene->objects.size(), 2u);
    EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(LevelChanges, AChangeWithoutReloadKeepsTheResources) {
    Enter("First.lvl");
    QEZ::IResource* firstOnly = rm->GetResource("FirstOnly.arch");
    Enter("Second.lvl", false);
    EXPECT_EQ(rm->GetResource("FirstOnly.arch"), firstOnly);
    EXPECT_FALSE(Registered("SecondOnly.arch"));
    EXPECT_EQ(scene->FindObject("C") != nullptr, true);
}

TEST_F(LevelChanges, AReloadIntoALevelOutsideTheDefaultsReadsItsOwnFiles) {
    // "Solo" is loaded by itself, so the reload deletes its wrapper; its own list declares it again.
    QEZ::Resource<QEZ::Level>* solo = rm->Load<QEZ::Level>((kFixtures + "Levels/Solo.lvl").c_str());
    ASSERT_NE(solo, nullptr);
    Enter("Solo.lvl");
    EXPECT_NE(scene->FindObject("C"), nullptr);
    ASSERT_NE(scene->currentLevel, nullptr);
    EXPECT_EQ(scene->currentLevel, rm->GetResource("Solo.lvl"));
    EXPECT_NE(scene->currentLevel, solo);
    EXPECT_TRUE(Registered("SecondOnly.arch"));
    EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(LevelChanges, ALevelWhoseSceneFileIsMissingRunsEmptyAndNamesTheFile) {
    Enter("First.lvl");
    ASSERT_NE(rm->Load<QEZ::Level>((kFixtures + "Levels/Lost.lvl").c_str()), nullptr);
    Enter("Lost.lvl", false);
    EXPECT_EQ(LevelName(), "Lost.lvl");
    EXPECT_TRUE(scene->objects.empty());
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_TRUE(errors.Saw("./tests/Scene/fixtures/Scenes/Lost.scene: the scene of level \"Lost.lvl\" is missing"));
}

TEST_F(LevelChanges, TheSecondRequestOfAFrameWins) {
    EXPECT_TRUE(scene->ChangeLevel("First.lvl", true));
    EXPECT_TRUE(scene->ChangeLevel("Second.lvl", true));
    Frame();
    EXPECT_EQ(LevelName(), "Second.lvl");
    EXPECT_EQ(ProbeComp::Entries("init:"), (Log{"init:second-c"}));
    EXPECT_TRUE(ProbeComp::Entries("load:FirstOnly").empty());
    EXPECT_EQ(scene->nextLevel, nullptr);
}

TEST_F(LevelChanges, AnUnregisteredLevelIsRefusedAndTheCurrentOneRuns) {
    Enter("First.lvl");
    EXPECT_FALSE(scene->ChangeLevel("Nowhere.lvl", true));
    EXPECT_FALSE(scene->ChangeLevel("Keep.arch", true));  // registered, but not a level
    EXPECT_FALSE(scene->ChangeLevel(nullptr, true));
    EXPECT_EQ(scene->nextLevel, nullptr);
    Frame();
    EXPECT_EQ(LevelName(), "First.lvl");
    EXPECT_EQ(ProbeComp::Entries("update:"), (Log{"update:first-a", "update:first-b"}));
}

// Loading frames run while the main window is open and the engine runs: a window on the fake
// platform.
class LoadingFrames : public LevelChanges {
protected:
    void SetUp() override {
        QEZ::WindowManager::Instance()->Initialize();
        window = QEZ::WindowManager::Instance()->mainWindow;
        QEZ::QEZEngine::Instance()->running = true;
        LevelChanges::SetUp();
    }
    void TearDown() override {
        LevelChanges::TearDown();
        QEZ::QEZEngine::Instance()->running = false;
    }
    testing_support::FakePlatform fake;
    platform::FakeBackend& host = fake.host;
    QEZ::Window* window = nullptr;
};

TEST_F(LoadingFrames, ATransitionLevelStaysThroughTheLoadingFramesAndGoesAfter) {
    ASSERT_NE(window, nullptr);
    Enter("Transit.lvl");
    EXPECT_TRUE(QEZ::FRC::Instance()->menuMode);
    // The curtain reads a resource of its own level in every frame it runs; that resource is
    // unloaded by the change but must stay valid until the curtain is gone.
    QEZ::Resource<Archetype>* own = rm->GetTyped<Archetype>("TransitOnly.arch");
    ASSERT_NE(own, nullptr);
    ProbeComp* curtain = scene->FindObject("Curtain")->GetComp<ProbeComp>();
    std::vector<std::string> seen;
    curtain->onUpdate = [own, &seen](ProbeComp&) {
        seen.push_back(own->name);
        if (seen.size() == 3) QEZ::Input::Instance()->keyStates[32] = 2;  // Space
    };

    ASSERT_TRUE(scene->ChangeLevel("Second.lvl", true));
    QEZ::SceneManager::Instance()->Update();
    EXPECT_TRUE(QEZ::LoadingScreenRequested);
    // One loading frame before the load, then frames until Space.
    EXPECT_EQ(ProbeComp::Log(), (Log{"update:curtain", "load:SecondOnly.arch", "update:curtain", "update:curtain",
                                     "shutdown:curtain", "init:second-c"}));
    EXPECT_EQ(seen, (Log{"TransitOnly.arch", "TransitOnly.arch", "TransitOnly.arch"}));
    EXPECT_FALSE(Registered("TransitOnly.arch"));
    EXPECT_FALSE(QEZ::FRC::Instance()->menuMode);
    // Only the new level's objects remain: the skip sprite went with the transition level.
    ASSERT_EQ(scene->objects.size(), 1u);
    EXPECT_EQ(scene->objects[0]->name, "C");
}

TEST_F(LoadingFrames, ALoadingFrameIsDueOnceTheLoadsOutlastTheLastOne) {
    Enter("Transit.lvl");
    QEZ::LoadingScreen& screen = rm->loadingScreen;
    const uint64_t ms = host.frequency / 1000;
    uint64_t frameMs = 0;
    scene->FindObject("Curtain")->GetComp<ProbeComp>()->onUpdate = [&](ProbeComp&) { host.counter += frameMs * ms; };
    // A cheap frame waits a thirtieth of a second; a dear one as long as it took itself.
    struct Case {
        uint64_t frameMs, loadsMs;
        bool due;
    };
    for (const Case& c : {Case{10, 0, false}, Case{10, 33, false}, Case{10, 34, true}, Case{50, 49, false},
                          Case{50, 50, true}}) {
        SCOPED_TRACE(testing::Message() << c.frameMs << " ms frame, " << c.loadsMs << " ms of loads");
        screen.StartFrames();
        EXPECT_TRUE(screen.FrameDue());  // the first one always
        frameMs = c.frameMs;
        screen.RunFrame();
        host.counter += c.loadsMs * ms;
        EXPECT_EQ(screen.FrameDue(), c.due);
    }
}

TEST_F(LoadingFrames, TheLoadingWaitEndsWhenTheWindowCloses) {
    ASSERT_NE(window, nullptr);
    Enter("Transit.lvl");
    int frames = 0;
    QEZ::Window* closing = window;
    scene->FindObject("Curtain")->GetComp<ProbeComp>()->onUpdate = [closing, &frames](ProbeComp&) {
        if (++frames == 2) closing->open = false;
    };
    ASSERT_TRUE(scene->ChangeLevel("Second.lvl", true));
    QEZ::SceneManager::Instance()->Update();
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(LevelName(), "Second.lvl");
}

enum class Quit { AltF4, Close, Sigterm };

class LoadingWaitQuit : public LoadingFrames, public ::testing::WithParamInterface<Quit> {};

// The player quits while "press Space" waits: the wait ends as soon as the quit is seen, and
// the level change finishes.
TEST_P(LoadingWaitQuit, EndsTheWait) {
    ASSERT_NE(window, nullptr);
    testing_support::QuitSignals signals;
    Enter("Transit.lvl");
    int frames = 0;
    const platform::WindowHandle handle = window->handle;
    const Quit quit = GetParam();
    scene->FindObject("Curtain")->GetComp<ProbeComp>()->onUpdate = [&](ProbeComp&) {
        if (++frames == 2) {
            switch (quit) {
            case Quit::AltF4:
                host.KeyDown(handle, 18);
                host.KeyDown(handle, 115);
                host.KeyUp(handle, 115);
                host.KeyUp(handle, 18);
                break;
            case Quit::Close: host.Post(handle, platform::kWmClose); break;
            case Quit::Sigterm: std::raise(SIGTERM); break;
            }
        }
        if (frames == 20) QEZ::Input::Instance()->keyStates[32] = 2;  // Space, so a failure ends
    };
    ASSERT_TRUE(scene->ChangeLevel("Second.lvl", true));
    QEZ::SceneManager::Instance()->Update();
    // The next loading frame pumps the messages; Alt+F4 is then checked at the start of the one
    // after, which still completes.
    EXPECT_EQ(frames, quit == Quit::AltF4 ? 4 : 3);
    EXPECT_FALSE(QEZ::QEZEngine::KeepRunning());
    EXPECT_EQ(LevelName(), "Second.lvl");
}

std::string QuitName(const ::testing::TestParamInfo<Quit>& info) {
    static const char* const kHow[] = {"AltF4", "Close", "Sigterm"};
    return kHow[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Quits, LoadingWaitQuit, ::testing::Values(Quit::AltF4, Quit::Close, Quit::Sigterm), QuitName);

TEST_F(LevelChanges, LeavingAnOrdinaryLevelShowsNoLoadingFrames) {
    Enter("First.lvl");
    ASSERT_TRUE(scene->ChangeLevel("Second.lvl", true));
    QEZ::SceneManager::Instance()->Update();
    EXPECT_FALSE(QEZ::LoadingScreenRequested);
    EXPECT_TRUE(ProbeComp::Entries("update:").empty());
}

}  // namespace
