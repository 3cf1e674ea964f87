/*
 * Owns the game's windows, keyed by handle, and turns the platform's messages into window state
 * and input. Update empties the message queue; dispatching leads to WindowProc, which finds the
 * window by handle, handles destruction and resizing, and offers the message to Input. The window
 * class must be registered before the first window and is unregistered after the last one is
 * deleted.
 */
#include "Core/WindowManager.h"

#include "Core/DebugError.h"
#include "Core/Input.h"

namespace QEZ {

QEZ_TYPE_DEF(WindowManager, ISystem, "class QEZ::WindowManager");
QEZ_SYSTEM_DEF(WindowManager)

namespace {
// A window manager clamps a full-height window to the work area; such a size counts as 1080.
constexpr unsigned kClampedHeight = 1058;
constexpr unsigned kFullHeight = 1080;
}  // namespace

WindowManager::~WindowManager() {
    // Set before the windows go, because destroying them sends messages and Input has been
    // released earlier in the shutdown order: passing them on would create it again.
    closing_ = true;
    // The entries stay in the map until the loop ends, so WindowProc can still look up a window
    // while it is being destroyed.
    for (auto& entry : windows) delete entry.second;
    windows.clear();
    mainWindow = nullptr;
    if (classRegistered) platform::UnregisterWindowClass(kWindowClassName);
    classRegistered = false;
}

bool WindowManager::Initialize() {
    RegisterWindowClass();
    mainWindow = NewWindow();
    mainWindow->fullscreen = false;
    return true;
}

bool WindowManager::PostInitialize() {
    // Having no main window counts as success.
    if (!mainWindow) return true;
    mainWindow->shown = true;
    platform::ShowWindow(mainWindow->handle, true);
    return true;
}

void WindowManager::Update() {
    platform::Message message;
    while (platform::PeekMessage(message)) platform::DispatchMessage(message);
}

void WindowManager::RegisterWindowClass() {
    if (classRegistered) return;
    if (!platform::RegisterWindowClass(kWindowClassName, &WindowManager::WindowProc)) ExitWithLastError("constructor");
    classRegistered = true;
}

Window* WindowManager::NewWindow() {
    Window* window = new Window();
    auto it = windows.find(window->handle);
    if (it != windows.end() && it->second != window) {
        // The stale entry's own window is long gone (a live handle is never given out twice), so
        // deleting it must not destroy the new one.
        it->second->handle = platform::kNoWindow;
        // Cleared before the delete so that mainWindow does not point at a deleted window.
        if (mainWindow == it->second) mainWindow = nullptr;
        delete it->second;
    }
    windows[window->handle] = window;
    return window;
}

Window* WindowManager::GetWindow(platform::WindowHandle handle) const {
    auto it = windows.find(handle);
    return it == windows.end() ? nullptr : it->second;
}

intptr_t WindowManager::WindowProc(platform::WindowHandle handle, unsigned message, uintptr_t wParam, intptr_t lParam) {
    // Arrives while the Window constructor is still running, before NewWindow has filed the
    // handle; 0 lets the creation go on.
    if (message == platform::kWmCreate) return 0;
    WindowManager* manager = HasInstance() ? Instance() : nullptr;
    Window* window = manager ? manager->GetWindow(handle) : nullptr;
    bool own = false;
    switch (message) {
    case platform::kWmDestroy:
        // Only the flag changes: the Window object stays in the map until the manager deletes it.
        if (window) window->open = false;
        own = true;
        break;
    case platform::kWmSize: {
        // The two sizes are packed in one value: 0x02580320 gives width 800 and height 600.
        const unsigned width = platform::LowWord(static_cast<uintptr_t>(lParam));
        unsigned height = platform::HighWord(static_cast<uintptr_t>(lParam));
        if (height == kClampedHeight) height = kFullHeight;
        if (window && (width != window->windowSize.x || height != window->windowSize.y)) window->TakeSize(width, height);
        own = true;
        break;
    }
    // Every frame is drawn anew, so moves and paints need no work of their own.
    case platform::kWmMove:
    case platform::kWmPaint: own = true; break;
    default: break;
    }
    bool handled = false;
    // Input is offered the messages handled above too; own only keeps them from the default
    // procedure.
    if (!manager || !manager->closing_)
        handled = Input::Instance()->OnMessage(message, static_cast<unsigned>(wParam), static_cast<int>(lParam));
    if (handled || own) return 0;
    return platform::DefWindowProc(handle, message, wParam, lParam);
}

void WindowManager::ShowCursor(bool show) { platform::ShowCursor(show); }

}  // namespace QEZ
