#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Platform.h"

namespace platform {

// What one host provides under the platform layer. The core (Platform.cpp) keeps the window
// classes, procedures, styles and the message queue; a backend only works real (or pretend)
// windows. Sizes here are client sizes and positions are the client area's origin on screen.
class Backend {
public:
    virtual ~Backend() = default;

    // A hidden window; kNoWindow on failure, after SetLastSystemError.
    virtual WindowHandle CreateWindow(const char* title, int x, int y, int width, int height) = 0;
    virtual void DestroyWindow(WindowHandle window) = 0;
    virtual void ShowWindow(WindowHandle window, bool show) = 0;
    virtual void FocusWindow(WindowHandle window) = 0;
    // Shown and holding the keyboard focus. Hosts without a real window manager say yes.
    virtual bool WindowFocused(WindowHandle) { return true; }
    virtual void SetFullscreen(WindowHandle window, bool fullscreen) = 0;
    virtual void MoveWindow(WindowHandle window, int x, int y) = 0;
    virtual void ResizeWindow(WindowHandle window, int width, int height) = 0;
    virtual Point WindowPosition(WindowHandle window) = 0;
    virtual Size ClientSize(WindowHandle window) = 0;
    virtual Rect DesktopRect() = 0;
    // The part of the desktop a window may take (without panels and docks).
    virtual Rect UsableDesktopRect() { return DesktopRect(); }
    virtual void* NativeWindow(WindowHandle window) = 0;

    // Appends the messages of every event that arrived since the last call.
    virtual void PollMessages(std::vector<Message>& out) = 0;

    virtual void ShowCursor(bool show) = 0;
    virtual Point CursorScreenPosition() = 0;

    virtual bool SetClipboardText(const char* text) = 0;
    virtual std::string GetClipboardText() = 0;

    virtual bool GetPadState(int pad, PadState& out) = 0;
    virtual void SetPadVibration(int pad, uint16_t lowFrequency, uint16_t highFrequency) = 0;

    virtual uint64_t PerformanceCounter() = 0;
    virtual uint64_t PerformanceFrequency() = 0;
};

}  // namespace platform
