#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/PlatformBackend.h"

namespace platform {

// In-memory host for tests. Windows behave as the SDL backend's do: full screen covers the
// desktop, ignores moves and resizes and gives back the windowed geometry on leaving; size and
// move changes arrive as messages at the next pump, and anything a test posts is delivered the
// same way.
class FakeBackend : public Backend {
public:
    struct FakeWindow {
        std::string title;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool shown = false;
        bool fullscreen = false;
        // The geometry a full-screen window returns to.
        int windowedX = 0;
        int windowedY = 0;
        int windowedWidth = 0;
        int windowedHeight = 0;
    };

    WindowHandle CreateWindow(const char* title, int x, int y, int width, int height) override;
    void DestroyWindow(WindowHandle window) override;
    void ShowWindow(WindowHandle window, bool show) override;
    void FocusWindow(WindowHandle window) override { focused = window; }
    // Every window holds the focus unless a test takes it away.
    bool WindowFocused(WindowHandle) override { return keyboardFocus; }
    void SetFullscreen(WindowHandle window, bool fullscreen) override;
    void MoveWindow(WindowHandle window, int x, int y) override;
    void ResizeWindow(WindowHandle window, int width, int height) override;
    Point WindowPosition(WindowHandle window) override;
    Size ClientSize(WindowHandle window) override;
    Rect DesktopRect() override { return desktop; }
    Rect UsableDesktopRect() override { return usable.right > usable.left ? usable : desktop; }
    void* NativeWindow(WindowHandle window) override { return nullptr; }
    void PollMessages(std::vector<Message>& out) override;
    void ShowCursor(bool show) override { cursorVisible = show; }
    Point CursorScreenPosition() override { return cursor; }
    bool SetClipboardText(const char* text) override;
    std::string GetClipboardText() override { return clipboard; }
    bool GetPadState(int pad, PadState& out) override;
    void SetPadVibration(int pad, uint16_t lowFrequency, uint16_t highFrequency) override;
    uint64_t PerformanceCounter() override { return counter; }
    uint64_t PerformanceFrequency() override { return frequency; }

    // Queues a message for the next pump.
    void Post(WindowHandle window, unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Input as the SDL backend delivers it.
    void KeyDown(WindowHandle window, int vk);
    void KeyUp(WindowHandle window, int vk);
    void Wheel(WindowHandle window, int notches);
    // The user drags the window to a new client size (or the host clamps it).
    void UserResize(WindowHandle window, int width, int height);
    FakeWindow* Find(WindowHandle window);
    // The window created last, or null.
    FakeWindow* Last();

    // Controls.
    Rect desktop{0, 0, 1920, 1080};
    Rect usable{};  // empty: the whole desktop
    // A host that gives a full-screen window another size than the desktop's (0: the desktop's).
    Size fullscreenSize{};
    Point cursor;
    bool failCreate = false;
    bool padConnected = false;
    PadState pad;
    uint64_t counter = 0;
    uint64_t frequency = 1000000;

    // What happened.
    std::map<WindowHandle, FakeWindow> windows;
    WindowHandle lastCreated = kNoWindow;
    WindowHandle focused = kNoWindow;
    bool keyboardFocus = true;
    bool cursorVisible = true;
    std::string clipboard;
    uint16_t vibrationLow = 0;
    uint16_t vibrationHigh = 0;
    int vibrationCalls = 0;
    int padReads = 0;
    int resizeCalls = 0;

private:
    void Resized(WindowHandle window, FakeWindow& fake, int width, int height);

    std::vector<Message> pending_;
    WindowHandle nextHandle_ = 1;
};

}  // namespace platform
