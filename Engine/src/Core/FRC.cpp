#include "Core/FRC.h"

#include "Audio/AudioManager.h"
#include "Core/EditorSeam.h"
#include "Core/Input.h"
#include "Core/QEZEngine.h"
#include "Core/WindowManager.h"
#include "Graphics/QEZGfxSystem.h"
#include "Logic/Logic.h"
#include "Physics/PhySys.h"
#include "Platform/Platform.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"

namespace QEZ {

QEZ_TYPE_DEF(FRC, ISystem, "class QEZ::FRC");
QEZ_SYSTEM_DEF(FRC)

FRC::~FRC() {
    if (backEditorOpen)
        if (EditorSeam* editor = EditorSeam::Installed()) editor->SetBackgroundEditorOpen(false);
}

namespace {

// The pause test: Start newly down on a connected pad, or else Esc pressed this frame. The pad
// query records Start's state, so it runs first, every time.
bool PauseTriggered() {
    Input* input = Input::Instance();
    if (input->padConnected && input->PadButtonTriggered(PAD_START_BUTTON)) return true;
    return input->keyStates[VK_ESCAPE_CODE] == 2;
}

// A press is the player's only in our shown window with the keyboard focus: on a display shared
// with other programs, keys typed elsewhere, or held while the window took the focus, reach it too.
bool PlayerWindowFocused() {
    const Window* window = WindowManager::Instance()->mainWindow;
    return window && platform::WindowFocused(window->handle);
}

// Between two levels no level is there to pause.
bool LevelChangePending() {
    const Scene* scene = SceneManager::currentScene;
    return scene && scene->nextLevel;
}

// Leaving the pause: Esc pressed this frame, or else Start newly down.
bool ResumeTriggered() {
    Input* input = Input::Instance();
    if (input->keyStates[VK_ESCAPE_CODE] == 2) return true;
    return input->padConnected && input->PadButtonTriggered(PAD_START_BUTTON);
}

}  // namespace

double FRC::Clock() {
    const uint64_t counter = platform::PerformanceCounter();
    const uint64_t frequency = platform::PerformanceFrequency();
    if (frequency == 0) return 0.0;
    // Whole seconds and the remainder apart, so that precision survives large counter values.
    const uint64_t whole = counter / frequency;
    return static_cast<double>(whole) + static_cast<double>(counter - whole * frequency) / static_cast<double>(frequency);
}

bool FRC::PostInitialize() {
    SceneManager* scenes = SceneManager::Instance();
    scenes->AddScene("Pause");
    scenes->AddScene("GameOver");
    targetFps = 60.0;
    Reset();
    return true;
}

void FRC::Reset() {
    fps = targetFps;
    dt = minFrameTime = 1.0 / targetFps;
    frameCount = 0;
}

void FRC::Update() {
    const Input* input = Input::Instance();
    if (input->keyStates[VK_B_CODE] != 0 && input->keyStates[VK_U_CODE] == 2) {
        backEditorOpen = !backEditorOpen;
        if (EditorSeam* editor = EditorSeam::Installed()) editor->SetBackgroundEditorOpen(backEditorOpen);
    }

    if (frameCount != 0) {
        // Busy wait: a sleep would overshoot the frame by the scheduler's granularity.
        do {
            const double now = Clock();
            frameEnd = now;
            dt = now - frameStart;
        } while (capFrameRate && dt < minFrameTime);
        ++frameCount;
        if (dt > 0.0) fps = 1.0 / dt;
    } else {
        frameCount = 1;
    }
    frameStart = Clock();

    // The press that ended a menu or splash was the menu's: the first frame after it tests none.
    const bool leftMenu = menuModeBefore_ && !inPauseLoop;
    if (!inPauseLoop) menuModeBefore_ = menuMode;
    if (menuMode) return;
    if (!EditorSeam::EditorPlaying()) return;
    if (!leftMenu) RunPauseLoop();
    if (freeze) return;
    levelTime += 1.0f / 60.0f;
}

void FRC::RunPauseLoop() {
    // No test while a pause runs: the nested update must neither start a second pause nor
    // consume the Start press that ends this one.
    if (inPauseLoop) return;
    if (!EditorSeam::EditorPlaying()) return;
    // The pad's Start is recorded every time; a key press counts only in the player's window.
    const bool pressed = PauseTriggered() && PlayerWindowFocused() && !LevelChangePending();
    if (!pressed && !pauseRequest) return;

    pauseRequest = false;
    inPauseLoop = true;
    PhySys::Instance()->ClearContacts();
    Logic* logic = Logic::Instance();
    logic->UsePauseList();

    SceneManager* scenes = SceneManager::Instance();
    Scene* pauseScene = scenes->GetScene(gameOver ? "GameOver" : "Pause");
    if (pauseScene) {
        scenes->pendingScene = pauseScene;
        pauseScene->ChangeLevel(gameOver ? DataNames::kGameOverLevel : DataNames::kPauseLevel, false);
    }

    do {
        // A player must be able to quit from here too, not only from the main loop.
        QEZEngine::CheckQuitKeys();
        if (!QEZEngine::KeepRunning()) break;
        WindowManager::Instance()->Update();
        Input::Instance()->Update();
        Update();
        scenes->Update();
        AudioManager::Instance()->Update();
        logic->Update();
        Graphics::Instance()->Update();
        if (!gameOver && ResumeTriggered()) break;
    } while (inPauseLoop);

    // The scene this pause opened: if the window closed before it became current, the game's
    // scene is still current and must keep its objects.
    if (pauseScene) pauseScene->Clear();
    logic->UseNormalList();
    if (Scene* main = scenes->GetScene("Main")) scenes->pendingScene = main;
    inPauseLoop = false;
}

}  // namespace QEZ
