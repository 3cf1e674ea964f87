#pragma once
#include <cstdint>
#include <map>

#include "Core/ISystem.h"
#include "Core/Window.h"
#include "Platform/Platform.h"

namespace QEZ {

// Owns the windows, pumps their messages and routes every message through one window
// procedure to the input system.
class WindowManager : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(WindowManager)
public:
    WindowManager() = default;
    // Deletes every window and unregisters the window class.
    ~WindowManager() override;

    // Registers the class and creates the main window, hidden.
    bool Initialize() override;
    // Shows the main window.
    bool PostInitialize() override;
    // The message pump: every pending message of every window, without waiting.
    void Update() override;

    void RegisterWindowClass();
    // A new window, replacing a stale entry for the same handle.
    Window* NewWindow();
    Window* GetWindow(platform::WindowHandle handle) const;

    static intptr_t WindowProc(platform::WindowHandle handle, unsigned message, uintptr_t wParam, intptr_t lParam);
    static void ShowCursor(bool show);

    std::map<platform::WindowHandle, Window*> windows;
    bool classRegistered = false;
    Window* mainWindow = nullptr;

private:
    // Set while the destructor deletes the windows: their destruction messages must not bring
    // back the input system, which is released first.
    bool closing_ = false;
};

}  // namespace QEZ
