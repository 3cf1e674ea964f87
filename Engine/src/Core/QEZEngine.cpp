/*
 * Starts, runs and shuts down the game by walking constant tables of steps, so the order of the
 * systems is data. RunPhase and RunUpdates reach each system through its accessor, RunReleases
 * through its release function. Run prepares the first level and the window with StartGame, then
 * repeats CheckQuitKeys and Frame while KeepRunning holds. The static methods share running and
 * withEditor through Instance(). Run counts on the window that Initialize makes and PostInitialize
 * shows; the destructor clears the scenes, then releases the editor, then the systems.
 */
#include "Core/QEZEngine.h"

#include <chrono>
#include <cstdint>
#include <iostream>
#include <vector>

#include "Audio/AudioManager.h"
#include "Audio/SoundEmitter.h"
#include "Core/DebugError.h"
#include "Core/EditorSeam.h"
#include "Core/FRC.h"
#include "Core/GameSeam.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Core/WindowManager.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZGfxSystem.h"
#include "Logic/AutoDestroy.h"
#include "Logic/Logic.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Platform/Platform.h"
#include "QEZFont/QEZFont.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/Level.h"
#include "Scene/LevelSettings.h"
#include "Scene/SceneManager.h"

namespace QEZ {

// The record's name drops the leading word: "class QEZ::QEZEngine" is filed as "QEZ::QEZEngine".
QEZ_TYPE_DEF(QEZEngine, ISystem, "class QEZ::QEZEngine");

QEZEngine* QEZEngine::sInstance = nullptr;

namespace {

// One plain function per system, since a table entry holds a function pointer. Its address also
// identifies the system: EditorFrame compares entries with &Get<Graphics>.
template <class T>
ISystem* Get() {
    return T::Instance();
}

// release stays null unless asked for, and RunReleases skips null entries, so a start-up or frame
// table cannot delete a system.
template <class T>
SystemStep Step(const char* label, bool release = false) {
    return {label, &Get<T>, release ? &T::ReleaseInstance : nullptr};
}

// Without a sound device the game runs silent: the systems after audio must still start, or the
// background settings would never be read.
template <class T>
SystemStep SilentOnFailure(const char* label) {
    SystemStep step = Step<T>(label);
    step.mayFail = true;
    return step;
}

const SystemStep kInitialize[] = {
    Step<Factory>("Factory"),         Step<WindowManager>("WindowManager"), Step<Input>("Input"),
    Step<FRC>("FRC"),                 Step<ResourceManager>("ResourceManager"),
    Step<SceneManager>("SceneManager"), Step<Logic>("Logic"),            Step<PhySys>("PhySys"),
    Step<Graphics>("Graphics"),       SilentOnFailure<AudioManager>("AudioManager"),
    Step<BackgroundSystem>("BackgroundSystem"),
};

// No step here is marked mayFail, so a false from one ends the phase there. The window that the
// first phase made hidden is shown at the third step.
const SystemStep kPostInitialize[] = {
    Step<Factory>("Factory"),         Step<ResourceManager>("ResourceManager"),
    Step<WindowManager>("WindowManager"), Step<Input>("Input"),        Step<FRC>("FRC"),
    Step<SceneManager>("SceneManager"), Step<Logic>("Logic"),            Step<PhySys>("PhySys"),
    Step<Graphics>("Graphics"),       Step<AudioManager>("AudioManager"),
    Step<BackgroundSystem>("BackgroundSystem"),
};

// WindowManager goes before Input because its update dispatches the waiting messages, which
// WindowProc passes to Input::OnMessage. Swapped, those messages would miss the Input update of
// the same frame.
const SystemStep kFrame[] = {
    Step<FRC>("FRC"),
    Step<WindowManager>("WindowManager"),
    Step<Input>("Input"),
    Step<SceneManager>("SceneManager"),
    Step<AudioManager>("AudioManager"),
    Step<Logic>("Logic"),
    Step<PhySys>("PhySys"),
    Step<Graphics>("Graphics"),
    Step<ResourceManager>("ResourceManager"),
    Step<BackgroundSystem>("BackgroundSystem"),
};

// The profiled frame updates the frame-rate controller untimed, then these nine.
const SystemStep kProfiled[] = {
    Step<WindowManager>("WinMan: "), Step<Input>("Input: "),     Step<SceneManager>("Scene: "),
    Step<AudioManager>("Audio: "),   Step<Logic>("Logic: "),     Step<PhySys>("Physics: "),
    Step<Graphics>("Graph: "),       Step<ResourceManager>("Resman: "),
    Step<BackgroundSystem>("BackGround: "),
};

// A shorter frame for the loading wait: messages, input, sound, logic and drawing go on, while the
// scene manager, physics and the frame-rate controller are left out.
const SystemStep kLoading[] = {
    Step<WindowManager>("WindowManager"), Step<Input>("Input"), Step<AudioManager>("AudioManager"),
    Step<Logic>("Logic"), Step<Graphics>("Graphics"),
};

// The resource manager, background system and editor live until the process ends.
const SystemStep kRelease[] = {
    Step<Graphics>("Graphics", true),         Step<PhySys>("PhySys", true),
    Step<Logic>("Logic", true),               Step<SceneManager>("SceneManager", true),
    Step<FRC>("FRC", true),                   Step<Input>("Input", true),
    Step<WindowManager>("WindowManager", true), Step<Factory>("Factory", true),
    Step<AudioManager>("AudioManager", true),
};

// N is deduced from the array, so the count follows a table when entries are added or removed.
template <size_t N>
QEZEngine::Order OrderOf(const SystemStep (&steps)[N]) {
    return {steps, N};
}

std::chrono::steady_clock::time_point gProfileStart = std::chrono::steady_clock::now();
std::chrono::steady_clock::time_point gProfileEnd = std::chrono::steady_clock::now();

}  // namespace

QEZEngine::Order QEZEngine::InitializeOrder() { return OrderOf(kInitialize); }
QEZEngine::Order QEZEngine::PostInitializeOrder() { return OrderOf(kPostInitialize); }
QEZEngine::Order QEZEngine::FrameOrder() { return OrderOf(kFrame); }
QEZEngine::Order QEZEngine::ProfiledOrder() { return OrderOf(kProfiled); }
QEZEngine::Order QEZEngine::LoadingOrder() { return OrderOf(kLoading); }
QEZEngine::Order QEZEngine::ReleaseOrder() { return OrderOf(kRelease); }

// Makes the engine on first use. After ReleaseInstance a further call builds a new one, with
// running and withEditor back at false.
QEZEngine*& QEZEngine::Instance() {
    if (!sInstance) sInstance = new QEZEngine();
    return sInstance;
}

// The pointer is cleared after the delete, so an Instance() call made during the destructor still
// finds this engine instead of building a second one.
void QEZEngine::ReleaseInstance() {
    delete sInstance;
    sInstance = nullptr;
}

ISystem** QEZEngine::InstanceAddress() {
    Instance();
    return reinterpret_cast<ISystem**>(&sInstance);
}

QEZEngine::~QEZEngine() {
    ClearScenes();
    // The editor's GUI renderer deletes its GL objects, so it goes while the context exists.
    if (withEditor) {
        // The overlay is unhooked before the editor is released, so a later draw cannot call into
        // it. HasInstance is asked first because Instance() would create a graphics system during
        // shutdown.
        if (Graphics::HasInstance()) Graphics::Instance()->overlay = nullptr;
        if (EditorSeam* editor = EditorSeam::Installed()) editor->Release();
    }
    RunReleases(ReleaseOrder());
}

void QEZEngine::ClearScenes() {
    if (!SceneManager::HasInstance()) return;
    // Each scene is current while it clears, as it was when its objects spawned others: their
    // shutdowns look those up in the current scene.
    Scene* const current = SceneManager::currentScene;
    for (Scene& scene : SceneManager::Instance()->scenes) {
        SceneManager::currentScene = &scene;
        scene.Clear();
    }
    SceneManager::currentScene = current;
}

// For example, when AudioManager fails in kInitialize, result becomes false but BackgroundSystem
// still runs, and the phase returns false. When WindowManager fails, Input and everything after it
// are not even reached.
bool QEZEngine::RunPhase(Order order, bool (ISystem::*phase)()) {
    bool result = true;
    for (size_t i = 0; i < order.count; ++i) {
        // get() creates a system that does not exist yet, so the first phase also settles the
        // order of construction.
        if ((order.steps[i].get()->*phase)()) continue;
        result = false;
        if (!order.steps[i].mayFail) return false;
    }
    return result;
}

void QEZEngine::RunUpdates(Order order) {
    for (size_t i = 0; i < order.count; ++i) order.steps[i].get()->Update();
}

void QEZEngine::RunReleases(Order order) {
    for (size_t i = 0; i < order.count; ++i)
        if (order.steps[i].release) order.steps[i].release();
}

namespace {
// A free function, so that its address can be stored in Graphics::overlay. The editor is looked up
// at each call; with none installed nothing is drawn.
void DrawEditorGUI() {
    if (EditorSeam* editor = EditorSeam::Installed()) editor->RenderGUI();
}
}  // namespace

// A silent audio start-up reports failure after every system started: the editor still starts.
bool QEZEngine::Initialize() {
    ReportBatch oneBoxPerFile;
    const bool started = RunPhase(InitializeOrder(), &ISystem::Initialize);
    EditorSeam* editor = EditorSeam::Installed();
    if (!withEditor || !editor) return started;
    Graphics::Instance()->overlay = &DrawEditorGUI;
    // The editor's call stands on the left of && so that it runs even when started is false.
    return editor->Initialize() && started;
}

bool QEZEngine::PostInitialize() {
    ReportBatch oneBoxPerFile;
    const bool started = RunPhase(PostInitializeOrder(), &ISystem::PostInitialize);
    EditorSeam* editor = EditorSeam::Installed();
    if (!withEditor || !editor) return started;
    return editor->PostInitialize() && started;
}

void QEZEngine::Run() {
    // KeepRunning tests this flag, which starts out false; set any later than the loop, no frame
    // would run.
    running = true;
    // SDL's own handlers are not always there (SDL_NO_SIGNAL_HANDLERS); a signal must still end
    // the game through its windows, from whichever loop is running.
    platform::CatchQuitSignals();
    StartGame();
    FRC::Instance()->Reset();
    // The condition is tested between frames: when CheckQuitKeys clears running, the frame that
    // follows it is still completed.
    while (KeepRunning()) {
        CheckQuitKeys();
        Frame();
    }
    WindowManager::ShowCursor(true);
}

bool QEZEngine::KeepRunning() {
    // open is cleared by WindowProc when the window is destroyed, so closing the window ends the
    // loops without touching running.
    const Window* window = WindowManager::Instance()->mainWindow;
    return window && window->open && Instance()->running;
}

void QEZEngine::Frame() {
    // F10 is tested first, so it selects the profiled order in the editor as well.
    if (Input::Instance()->keyStates[VK_F10_CODE] != 0)
        ProfiledFrame(std::cout);
    else if (Instance()->withEditor)
        EditorFrame();
    else
        RunUpdates(FrameOrder());
}

void QEZEngine::EditorFrame() {
    // The editor's marks and GUI frame belong to the frame drawn next.
    const Order order = FrameOrder();
    for (size_t i = 0; i < order.count; ++i) {
        // Graphics is the eighth of the ten steps, so the editor updates after Logic and PhySys
        // and sees where this frame has put the objects.
        if (order.steps[i].get == &Get<Graphics>)
            if (EditorSeam* editor = EditorSeam::Installed()) editor->Update();
        order.steps[i].get()->Update();
    }
}

void QEZEngine::ProfiledFrame(std::ostream& out) {
    FRC::Instance()->Update();
    // Clear the terminal with an escape sequence: home the cursor and erase the screen.
    out << "\x1b[H\x1b[2J";
    const Order order = ProfiledOrder();
    for (size_t i = 0; i < order.count; ++i) {
        gProfileStart = std::chrono::steady_clock::now();
        order.steps[i].get()->Update();
        gProfileEnd = std::chrono::steady_clock::now();
        // Whole microseconds, the rest cut off: 1234567 ns prints as 1234.
        const int64_t micros =
            std::chrono::duration_cast<std::chrono::nanoseconds>(gProfileEnd - gProfileStart).count() / 1000;
        // Printed after the end time is taken, so the cost of writing and flushing a line is not
        // counted in its own step.
        out << order.steps[i].label << micros << std::endl;
    }
}

void QEZEngine::StartGame() {
    // The first level is a default resource, loaded at start-up; without it nothing is requested.
    if (Scene* scene = SceneManager::currentScene) {
        Resource<Level>* first = ResourceManager::Instance()->GetTyped<Level>(DataNames::kScreenHalvernLevel);
        if (first) {
            // Nothing is loaded here; the level and the reload flag are only left on the scene as
            // a request.
            scene->nextLevel = first;
            scene->reload = true;
        }
    }
    if (Window* window = WindowManager::Instance()->mainWindow) {
        // This flips the state rather than setting it. It gives full screen because
        // WindowManager::Initialize leaves fullscreen false; a second StartGame would go back to a
        // normal window.
        window->ToggleFullscreen();
        window->Focus();
    }
    // The editor is worked with the mouse.
    WindowManager::ShowCursor(Instance()->withEditor);
    FRC* frc = FRC::Instance();
    frc->capFrameRate = true;
    frc->targetFps = 60.0;
    // The reciprocal of targetFps, about 16.7 ms; change the two together.
    frc->minFrameTime = 1.0 / 60.0;
    Graphics* graphics = Graphics::Instance();
    if (!graphics->vSync) {
        graphics->vSync = true;
        graphics->SetSwapInterval(1);
    }
}

void QEZEngine::CheckQuitKeys() {
    const Input* input = Input::Instance();
    // Alt counts in any non-zero state, F4 only in state 2. Only the flag changes, so each loop
    // leaves at its next KeepRunning test.
    if (input->keyStates[Input::kAltIndex] != 0 && input->keyStates[VK_F4_CODE] == 2)
        Instance()->running = false;
}

void QEZEngine::LoadingUpdate() {
    // The loading wait is a frame loop of its own: Alt+F4 must end it too.
    CheckQuitKeys();
    RunUpdates(LoadingOrder());
}

void QEZEngine::RegisterComponents() {
    const GameSeam& game = GameSeam::Installed();
    DebugAssert(game.registerComponents != nullptr, __FILE__, __LINE__,
                "No game layer is installed: no component can be made by name");
    // Tested again so that a null hook is not called if the assertion returns.
    if (game.registerComponents) game.registerComponents();
}

void QEZEngine::RegisterTypesWithoutSystems() {
    // Instance() makes the manager without running its Initialize, which is how the creators get
    // registered with no start-up phase.
    ResourceManager::Instance()->RegisterCreators();
    SceneManager::RegisterCreators();
    Graphics::RegisterCreators();
    RegisterComponents();
}

void QEZEngine::UnregisterComponents() {
    // This hook is optional: a null one is skipped without a report.
    if (const auto unregister = GameSeam::Installed().unregisterComponents) unregister();
}

}  // namespace QEZ
