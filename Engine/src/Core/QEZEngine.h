#pragma once
#include <cstddef>
#include <ostream>

#include "Core/ISystem.h"

namespace QEZ {

// One entry of a start-up, frame or shutdown order.
struct SystemStep {
    const char* label;        // the profiler's label ("WinMan: "), or the system's name
    ISystem* (*get)();        // the system's accessor (creates on first use)
    void (*release)();        // ReleaseInstance, where the order releases
    bool mayFail = false;     // a failure here does not stop the systems after it
};

// The engine object: start-up order, frame loop, shutdown order.
class QEZEngine : public ISystem {
    QEZ_TYPE_DECL()
public:
    static QEZEngine*& Instance();
    static void ReleaseInstance();
    ISystem** InstanceAddress() override;
    ISystem* GetInstance() override { return Instance(); }

    ~QEZEngine() override;

    bool Initialize() override;
    bool PostInitialize() override;
    void Run();

    static void StartGame();
    static void CheckQuitKeys();
    // The main window is open and no quit was asked for: every frame loop, the nested pause and
    // loading loops included, goes on only while this holds.
    static bool KeepRunning();
    static void LoadingUpdate();
    static void RegisterComponents();
    static void UnregisterComponents();
    // Every creator the systems' Initialize and RegisterComponents install, without a window,
    // an OpenGL context or an audio device: for tools that read the game's files.
    static void RegisterTypesWithoutSystems();

    // One frame: the normal order, or the profiled one while F10 is held.
    static void Frame();
    static void ProfiledFrame(std::ostream& out);
    // The normal frame with the editor's update just before drawing.
    static void EditorFrame();

    // The orders, exposed so that tests can check them and run them over fakes.
    struct Order {
        const SystemStep* steps;
        size_t count;
    };
    static Order InitializeOrder();
    static Order PostInitializeOrder();
    static Order FrameOrder();
    static Order ProfiledOrder();
    static Order LoadingOrder();
    static Order ReleaseOrder();
    // Runs a start-up phase over an order, stopping at the first false of a step that may not
    // fail; returns false when any step failed.
    static bool RunPhase(Order order, bool (ISystem::*phase)());
    static void RunUpdates(Order order);
    static void RunReleases(Order order);
    // Shuts down and deletes the objects of every scene while the systems they leave still
    // exist; the scene manager's own release only lets go of the scenes.
    static void ClearScenes();

    bool running = false;
    // The process's exit status once the loop ends: non-zero when the game could not go on.
    int exitStatus = 0;
    // Started as the level editor: the editor system joins start-up, the frame (EditorFrame) and
    // shutdown, and its GUI is drawn over each frame. Set before Initialize.
    bool withEditor = false;

private:
    static QEZEngine* sInstance;
};

// Virtual-key codes the engine itself reads.
constexpr int VK_F4_CODE = 115;
constexpr int VK_F10_CODE = 121;

}  // namespace QEZ
