#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/PlatformBackend.h"

namespace e2e {

// The real SDL host with three things a test controls: extra window messages delivered with
// the next pump, a pad that is connected only when the test says so, and a clock that moves
// only when the test advances it, so a frame lasts exactly what the test says whatever the
// machine's speed.
class TestHost : public platform::Backend {
public:
    static constexpr uint64_t kFrequency = 60'000'000;  // ticks per second
    static constexpr uint64_t kFrameTicks = kFrequency / 60;

    TestHost();

    void Post(platform::WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);
    // A key as the SDL backend delivers it: the message pair for one press or one release.
    void KeyDown(platform::WindowHandle window, int vk);
    void KeyUp(platform::WindowHandle window, int vk);
    void AdvanceClock(uint64_t ticks) { ticks_ += ticks; }

    bool padConnected = false;
    platform::PadState pad;
    // Called at every poll, also from the loops nested in a frame (loading screen, pause).
    std::function<void()> onPoll;

    platform::WindowHandle CreateWindow(const char* title, int x, int y, int width, int height) override {
        return real_.CreateWindow(title, x, y, width, height);
    }
    void DestroyWindow(platform::WindowHandle window) override { real_.DestroyWindow(window); }
    void ShowWindow(platform::WindowHandle window, bool show) override { real_.ShowWindow(window, show); }
    void FocusWindow(platform::WindowHandle window) override { real_.FocusWindow(window); }
    void SetFullscreen(platform::WindowHandle window, bool fullscreen) override {
        real_.SetFullscreen(window, fullscreen);
    }
    void MoveWindow(platform::WindowHandle window, int x, int y) override { real_.MoveWindow(window, x, y); }
    void ResizeWindow(platform::WindowHandle window, int width, int height) override {
        real_.ResizeWindow(window, width, height);
    }
    platform::Point WindowPosition(platform::WindowHandle window) override { return real_.WindowPosition(window); }
    platform::Size ClientSize(platform::WindowHandle window) override { return real_.ClientSize(window); }
    platform::Rect DesktopRect() override { return real_.DesktopRect(); }
    platform::Rect UsableDesktopRect() override { return real_.UsableDesktopRect(); }
    void* NativeWindow(platform::WindowHandle window) override { return real_.NativeWindow(window); }
    void PollMessages(std::vector<platform::Message>& out) override;
    void ShowCursor(bool show) override { real_.ShowCursor(show); }
    platform::Point CursorScreenPosition() override { return real_.CursorScreenPosition(); }
    bool SetClipboardText(const char* text) override { return real_.SetClipboardText(text); }
    std::string GetClipboardText() override { return real_.GetClipboardText(); }
    bool GetPadState(int index, platform::PadState& out) override;
    void SetPadVibration(int index, uint16_t low, uint16_t high) override {}
    uint64_t PerformanceCounter() override { return ticks_; }
    uint64_t PerformanceFrequency() override { return kFrequency; }

private:
    platform::Backend& real_;
    std::vector<platform::Message> injected_;
    uint64_t ticks_ = 10 * kFrequency;
};

}  // namespace e2e
