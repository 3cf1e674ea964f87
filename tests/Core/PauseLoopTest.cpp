#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZEngine.h"
#include "Core/WindowManager.h"
#include "Editor/Editor.h"
#include "Logic/Logic.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"
#include "Support/FakePlatform.h"
#include "Support/ProbeComp.h"
#include "Support/QuitSignals.h"
#include "Support/SceneSystems.h"

namespace {

using Log = std::vector<std::string>;

constexpr int kEscape = 27;
constexpr int kAlt = 18;
constexpr int kF4 = 115;

// The game on the fake platform with the cap off: the main window, the scenes "Main", "Pause"
// and "GameOver", and the level "Play" running in "Main" with one probe ("main"). The levels
// "Pause.lvl" and "Game Over.lvl" hold the probes "pause" and "gameover", whose updates run
// the hooks a test gives them.
class PauseLoop : public ::testing::Test {
protected:
    void SetUp() override {
        QEZ::QEZEngine::Instance()->running = true;
        QEZ::WindowManager::Instance()->Initialize();
        window = QEZ::WindowManager::Instance()->mainWindow;
        input = QEZ::Input::Instance();
        input->Initialize();
        testing_support::StopSceneSystems();
        testing_support::StartSceneSystems();
        testing_support::LoadDefaultList("./tests/Core/fixtures/Defaults.reslist");
        frc = QEZ::FRC::Instance();
        frc->PostInitialize();
        frc->capFrameRate = false;
        QEZ::SceneManager* scenes = QEZ::SceneManager::Instance();
        main = scenes->GetScene("Main");
        ASSERT_TRUE(main->ChangeLevel("Play.lvl", true));
        scenes->Update();
        ProbeComp::Log().clear();
    }
    void TearDown() override {
        ProbeComp::UpdateHooks().clear();
        testing_support::StopSceneSystems();
        QEZ::QEZEngine::Instance()->running = false;
    }

    // The window and input updates of a frame, which turn posted keys into states.
    void Pump() {
        QEZ::WindowManager::Instance()->Update();
        input->Update();
    }
    void KeyDown(int key) { host.KeyDown(window->handle, key); }
    void KeyUp(int key) { host.KeyUp(window->handle, key); }
    // The user presses Escape during a frame; the next frame opens with the controller.
    void PressEscapeThenOpenFrame() {
        KeyDown(kEscape);
        Pump();
        frc->Update();
    }
    std::string Showing() const {
        const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
        if (!scene) return "(none)";
        return scene->name + " " + (scene->currentLevel ? scene->currentLevel->name : "(no level)");
    }

    testing_support::FakePlatform fake;
    platform::FakeBackend& host = fake.host;
    QEZ::Window* window = nullptr;
    testing_support::ErrorRecorder errors;
    QEZ::FRC* frc = nullptr;
    QEZ::Input* input = nullptr;
    QEZ::Scene* main = nullptr;
};

TEST_F(PauseLoop, EscapeOpensThePauseAndEscapeAgainEndsIt) {
    Log seen;
    ProbeComp::UpdateHooks()["pause"] = [&](ProbeComp& probe) {
        seen.push_back(Showing());
        if (probe.updates == 1) KeyUp(kEscape);
        if (probe.updates == 2) KeyDown(kEscape);
    };
    PressEscapeThenOpenFrame();

    // The held key does not end the pause; the second press does, after that frame's updates.
    EXPECT_EQ(seen, (Log{"Pause Pause.lvl", "Pause Pause.lvl", "Pause Pause.lvl"}));
    EXPECT_EQ(ProbeComp::Log(), (Log{"init:pause", "update:pause", "update:pause", "update:pause", "shutdown:pause"}));
    EXPECT_FALSE(frc->inPauseLoop);
    EXPECT_TRUE(QEZ::SceneManager::Instance()->GetScene("Pause")->objects.empty());
    QEZ::Logic* logic = QEZ::Logic::Instance();
    EXPECT_EQ(logic->activeList, &logic->components);
    EXPECT_TRUE(logic->pauseComponents.empty());

    // The game's scene is current again after the next scene update, its objects unchanged.
    QEZ::SceneManager::Instance()->Update();
    EXPECT_EQ(Showing(), "Main Play.lvl");
    ASSERT_NE(main->FindObject("main"), nullptr);
    ProbeComp::Log().clear();
    logic->Update();
    EXPECT_EQ(ProbeComp::Log(), (Log{"update:main"}));
}

TEST_F(PauseLoop, StartOnThePadPausesOncePerPress) {
    host.padConnected = true;
    host.pad.buttons = 1u << QEZ::PAD_START_BUTTON;
    input->PollGamepad();
    ProbeComp::UpdateHooks()["pause"] = [&](ProbeComp&) { frc->inPauseLoop = false; };
    frc->Update();
    EXPECT_EQ(ProbeComp::Entries("init:pause").size(), 1u);

    // Still held: no new press, no pause.
    ProbeComp::Log().clear();
    frc->Update();
    EXPECT_TRUE(ProbeComp::Log().empty());
}

TEST_F(PauseLoop, TheGameOverRequestOpensGameOverWhichEscapeCannotEnd) {
    Log seen;
    ProbeComp::UpdateHooks()["gameover"] = [&](ProbeComp& probe) {
        seen.push_back(Showing());
        if (probe.updates % 2 == 1) KeyDown(kEscape);
        else KeyUp(kEscape);
        if (probe.updates == 4) {
            // What the menu's buttons do to leave.
            frc->inPauseLoop = false;
            frc->gameOver = false;
        }
    };
    frc->gameOver = true;
    frc->pauseRequest = true;
    frc->Update();
    EXPECT_EQ(seen, Log(4, "GameOver Game Over.lvl"));
    EXPECT_FALSE(frc->pauseRequest);
    EXPECT_FALSE(frc->inPauseLoop);
    EXPECT_TRUE(QEZ::SceneManager::Instance()->GetScene("GameOver")->objects.empty());
}

TEST_F(PauseLoop, APauseNeverStartsInsideAPause) {
    ProbeComp::UpdateHooks()["pause"] = [&](ProbeComp& probe) {
        frc->pauseRequest = true;
        if (probe.updates == 1) KeyUp(kEscape);
        if (probe.updates == 2) KeyDown(kEscape);
    };
    PressEscapeThenOpenFrame();
    EXPECT_EQ(ProbeComp::Entries("init:"), (Log{"init:pause"}));
    EXPECT_EQ(ProbeComp::Entries("update:").size(), 3u);
    // The request made inside is still pending: the next frame pauses again.
    EXPECT_TRUE(frc->pauseRequest);
}

TEST_F(PauseLoop, ClosingTheWindowEndsThePause) {
    ProbeComp::UpdateHooks()["pause"] = [&](ProbeComp&) { window->open = false; };
    PressEscapeThenOpenFrame();
    EXPECT_FALSE(frc->inPauseLoop);
    EXPECT_EQ(ProbeComp::Entries("update:").size(), 1u);
    EXPECT_EQ(ProbeComp::Entries("shutdown:"), (Log{"shutdown:pause"}));
    EXPECT_EQ(main->objects.size(), 1u);
}

TEST_F(PauseLoop, AWindowClosedBeforeThePauseSceneShowsLeavesTheGameAlone) {
    window->open = false;
    PressEscapeThenOpenFrame();
    EXPECT_FALSE(frc->inPauseLoop);
    EXPECT_TRUE(ProbeComp::Log().empty());
    EXPECT_EQ(main->objects.size(), 1u);
    EXPECT_EQ(QEZ::Logic::Instance()->components.size(), 1u);
}

TEST_F(PauseLoop, EscapePausesOnlyInPlayInTheFocusedWindowAndNotAsAMenuEnds) {
    const struct {
        const char* name;
        bool menuBefore, menuMode, freeze, play, focused, changing;
        bool pauses, timeSteps;
    } cases[] = {
        {"playing", false, false, false, true, true, false, true, true},
        {"in a menu", true, true, false, true, true, false, false, false},
        {"frozen", false, false, true, true, true, false, true, false},
        {"editing", false, false, false, false, true, false, false, false},
        // The Escape that skipped a splash or closed a menu belongs to it.
        {"the frame a menu ended", true, false, false, true, true, false, false, true},
        // Keys typed into another program's window on the same display.
        {"window without the focus", false, false, false, true, false, false, false, true},
        {"level change pending", false, false, false, true, true, true, false, true},
    };
    // The pause runs one frame: a menu button ends it.
    ProbeComp::UpdateHooks()["pause"] = [&](ProbeComp&) { frc->inPauseLoop = false; };
    QEZ::Resource<QEZ::Level> requested;  // declared, never loaded
    for (const auto& c : cases) {
        ProbeComp::Log().clear();
        frc->menuMode = c.menuBefore;
        frc->Update();  // the frame before
        frc->menuMode = c.menuMode;
        frc->freeze = c.freeze;
        QEZ::Editor::Instance()->play = c.play;
        host.keyboardFocus = c.focused;
        QEZ::SceneManager::currentScene->nextLevel = c.changing ? &requested : nullptr;
        frc->levelTime = 5.0;
        PressEscapeThenOpenFrame();
        const bool paused = !ProbeComp::Entries("init:pause").empty();
        EXPECT_EQ(paused, c.pauses) << c.name;
        // The loop's frame steps the time as well as the frame around it.
        const int steps = c.timeSteps ? (paused ? 2 : 1) : 0;
        EXPECT_DOUBLE_EQ(frc->levelTime, 5.0 + steps * double(1.0f / 60.0f)) << c.name;
        QEZ::SceneManager::currentScene->nextLevel = nullptr;
        host.keyboardFocus = true;
        KeyUp(kEscape);
        Pump();
    }
}

// Bodies in the game's scene, and frames of the main loop around the pause: the logic update
// moves the bodies, the collision pass after it pushes them apart and reports their contacts.
class PausePhysics : public PauseLoop {
protected:
    void SetUp() override {
        PauseLoop::SetUp();
        QEZ::PhySys::Instance()->Initialize();
    }
    void TearDown() override {
        PauseLoop::TearDown();
        QEZ::PhySys::ReleaseInstance();
    }

    // An initialised object of the game's scene: a 20 x 20 box with a body of group 6 (which
    // resolves with everything).
    RigidBody* AddBody(const char* name, QZVec2 at, bool dynamic, bool ghost = false) {
        QEZ::GameObject* object = main->CreateObject();
        object->name = name;
        auto* transform = new QEZ::TransformComp();
        transform->Local = Transform(at, QZVec2(20, 20), 0.0f);
        object->AttachComp(transform);
        auto* body = new RigidBody();
        body->Dynamic = dynamic;
        body->ApplyGravity = false;
        body->Ghost = ghost;
        body->drag = 1.0f;
        body->group = 6;
        object->AttachComp(body);
        object->AttachComp(new ColliderComp());
        object->Initialize();
        return body;
    }
    static QZVec2 Where(const RigidBody* body) { return body->transform->Local.translation; }

    // The fake clock moves a frame's time, so that a body that is stepped does move.
    void Tick() { host.counter += host.frequency / 60; }
    // A main-loop frame without drawing or sound; a pause the frame opens runs inside it.
    void MainFrame() {
        Tick();
        frc->Update();
        Pump();
        QEZ::SceneManager::Instance()->Update();
        QEZ::Logic::Instance()->Update();
        QEZ::PhySys::Instance()->Update();
    }
    // Escape pressed in one main frame; the next one pauses for `frames` frames, which a menu
    // button then ends, and goes on. `beforePause` runs between the two.
    void PauseFor(int frames, const ProbeComp::Action& eachFrame, const std::function<void()>& beforePause = {}) {
        KeyDown(kEscape);
        MainFrame();
        KeyUp(kEscape);
        if (beforePause) beforePause();
        ProbeComp::UpdateHooks()["pause"] = [=](ProbeComp& probe) {
            eachFrame(probe);
            Tick();
            if (probe.updates == frames) frc->inPauseLoop = false;
        };
        MainFrame();
        ProbeComp::UpdateHooks().erase("pause");
    }

    // The contact events an object receives: 'S'tarted, 'P'ersisted, 'E'nded.
    struct Touches {
        void Listen(QEZ::GameObject* object) {
            object->Subscribe(this, &Touches::Started);
            object->Subscribe(this, &Touches::Persisted);
            object->Subscribe(this, &Touches::Ended);
        }
        void Started(const QEZ::OnCollisionStarted&) { kinds += 'S'; }
        void Persisted(const QEZ::OnCollisionPersisted&) { kinds += 'P'; }
        void Ended(const QEZ::OnCollisionEnded&) { kinds += 'E'; }
        std::string kinds;
    };
};

TEST_F(PausePhysics, APausedBodyNeitherMovesNorIsPushedAndMovesOnAfter) {
    RigidBody* mover = AddBody("mover", {0, 0}, true);
    mover->velocity = QZVec2(120, 0);
    MainFrame();
    ASSERT_FLOAT_EQ(Where(mover).x, 2.0f);
    RigidBody* post = nullptr;
    QZVec2 atPause, postAt;
    int pausedFrames = 0;
    PauseFor(
        3,
        [&](ProbeComp& probe) {
            ++pausedFrames;
            EXPECT_EQ(Where(mover), atPause) << "paused frame " << probe.updates;
            EXPECT_EQ(Where(post), postAt) << "paused frame " << probe.updates;
        },
        [&] {
            // Placed under the mover as the pause begins: a collision pass would lift it off.
            atPause = Where(mover);
            postAt = atPause - QZVec2(0, 15);
            post = AddBody("post", postAt, false);
        });
    EXPECT_EQ(pausedFrames, 3);
    // The frame that ended the pause stepped the mover and lifted it off the post.
    EXPECT_NEAR(Where(mover).x, atPause.x + 2, 0.01);
    EXPECT_FLOAT_EQ(Where(mover).y, 5);
    const float resumedAt = Where(mover).x;
    MainFrame();
    EXPECT_GT(Where(mover).x, resumedAt + 1) << "still moving";
}

TEST_F(PausePhysics, ThePauseForgetsEveryContactSoATouchStartsAgainAfterIt) {
    RigidBody* sensor = AddBody("sensor", {0, 0}, true, true);  // a ghost: the touch lasts
    RigidBody* post = AddBody("post", {10, 0}, false);
    Touches touches;
    touches.Listen(sensor->owner);
    MainFrame();
    MainFrame();
    ASSERT_EQ(touches.kinds, "SP");

    int pausedFrames = 0;
    PauseFor(3, [&](ProbeComp& probe) {
        ++pausedFrames;
        for (const RigidBody* body : {sensor, post}) {
            EXPECT_TRUE(body->contacts.empty()) << body->owner->name << ", paused frame " << probe.updates;
            EXPECT_TRUE(body->previousContacts.empty()) << body->owner->name << ", paused frame " << probe.updates;
        }
    });
    EXPECT_EQ(pausedFrames, 3);
    // Escape's frame still touched (P); after the pause the touch is new, and it ends no earlier one.
    EXPECT_EQ(touches.kinds, "SPPS");
    MainFrame();
    EXPECT_EQ(touches.kinds, "SPPSP");
}

enum class Quit { AltF4, Close, Sigterm };

// The pause or the game over (true), and the way the player quits from it.
class PauseLoopQuit : public PauseLoop, public ::testing::WithParamInterface<std::tuple<bool, Quit>> {};

TEST_P(PauseLoopQuit, EndsTheLoopAndTheGame) {
    const bool over = std::get<0>(GetParam());
    const Quit quit = std::get<1>(GetParam());
    testing_support::QuitSignals signals;
    int updates = 0;
    ProbeComp::UpdateHooks()[over ? "gameover" : "pause"] = [&](ProbeComp&) {
        if (++updates == 2) {
            switch (quit) {
            case Quit::AltF4:
                // A key-sender's chord: all four messages reach the same pump.
                KeyDown(kAlt);
                KeyDown(kF4);
                KeyUp(kF4);
                KeyUp(kAlt);
                break;
            case Quit::Close: host.Post(window->handle, platform::kWmClose); break;
            case Quit::Sigterm: std::raise(SIGTERM); break;
            }
        }
        if (updates == 20) frc->inPauseLoop = frc->gameOver = false;  // a menu button, so a failure ends
    };
    frc->gameOver = over;
    frc->pauseRequest = true;
    frc->Update();

    // Seen by the pump of the next loop frame, which still completes; no frame after it starts.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(frc->inPauseLoop);
    EXPECT_FALSE(QEZ::QEZEngine::KeepRunning()) << "the main loop would go on";
    if (quit == Quit::AltF4) {
        EXPECT_FALSE(QEZ::QEZEngine::Instance()->running);
    } else {
        EXPECT_FALSE(window->open);
    }
    // The clean-up of a pause that ends normally.
    EXPECT_TRUE(QEZ::SceneManager::Instance()->GetScene(over ? "GameOver" : "Pause")->objects.empty());
    EXPECT_EQ(main->objects.size(), 1u);
    QEZ::Logic* logic = QEZ::Logic::Instance();
    EXPECT_EQ(logic->activeList, &logic->components);
}

std::string CaseName(const ::testing::TestParamInfo<PauseLoopQuit::ParamType>& info) {
    static const char* const kHow[] = {"AltF4", "Close", "Sigterm"};
    return std::string(std::get<0>(info.param) ? "GameOver" : "Pause") + kHow[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(PauseAndGameOver, PauseLoopQuit,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(Quit::AltF4, Quit::Close, Quit::Sigterm)),
                         CaseName);

}  // namespace
