/*
 * Simulates a host with windows, one pad and a clipboard in memory. Window calls look up their
 * record with Find, change it at once and queue the matching size or move message through Post;
 * PollMessages then hands the queue over in posting order. A handle that is not in the map is
 * ignored or gives a default value.
 */
#include "Support/FakeBackend.h"

#include "Platform/VirtualKeys.h"

namespace platform {

WindowHandle FakeBackend::CreateWindow(const char* title, int x, int y, int width, int height) {
    if (failCreate) {
        SetLastSystemError(kErrorBackend, "The fake host refused the window.");
        return kNoWindow;
    }
    // Handles count up and are not reused, so a stale one finds nothing.
    const WindowHandle handle = nextHandle_++;
    FakeWindow& window = windows[handle];
    window.title = title;
    window.x = x;
    window.y = y;
    window.width = width;
    window.height = height;
    lastCreated = handle;
    return handle;
}

// Messages already queued for the window stay in the queue.
void FakeBackend::DestroyWindow(WindowHandle window) { windows.erase(window); }

void FakeBackend::ShowWindow(WindowHandle window, bool show) {
    if (FakeWindow* fake = Find(window)) fake->shown = show;
}

void FakeBackend::SetFullscreen(WindowHandle window, bool fullscreen) {
    FakeWindow* fake = Find(window);
    // Repeating the current mode must stop here: a second entry would overwrite the saved windowed
    // geometry with the full-screen one.
    if (!fake || fake->fullscreen == fullscreen) return;
    fake->fullscreen = fullscreen;
    // With the default 1920x1080 desktop, an 800x600 window at (100, 50) posts size 1920x1080 and
    // then a move to (0, 0); leaving posts 800x600 and then (100, 50).
    if (fullscreen) {
        fake->windowedX = fake->x;
        fake->windowedY = fake->y;
        fake->windowedWidth = fake->width;
        fake->windowedHeight = fake->height;
        fake->x = desktop.left;
        fake->y = desktop.top;
        if (fullscreenSize.width > 0)
            Resized(window, *fake, fullscreenSize.width, fullscreenSize.height);
        else
            Resized(window, *fake, desktop.right - desktop.left, desktop.bottom - desktop.top);
    } else {
        fake->x = fake->windowedX;
        fake->y = fake->windowedY;
        Resized(window, *fake, fake->windowedWidth, fake->windowedHeight);
    }
    // Sent even when the position is unchanged, unlike in MoveWindow, and after any size message.
    Post(window, kWmMove, 0, MakeLParam(fake->x, fake->y));
}

void FakeBackend::MoveWindow(WindowHandle window, int x, int y) {
    FakeWindow* fake = Find(window);
    if (!fake) return;
    if (fake->fullscreen) return;
    if (fake->x == x && fake->y == y) return;
    fake->x = x;
    fake->y = y;
    Post(window, kWmMove, 0, MakeLParam(x, y));
}

void FakeBackend::ResizeWindow(WindowHandle window, int width, int height) {
    FakeWindow* fake = Find(window);
    if (!fake) return;
    // Counted before the full-screen check, so ignored requests show up too.
    ++resizeCalls;
    if (fake->fullscreen) return;
    Resized(window, *fake, width, height);
}

Point FakeBackend::WindowPosition(WindowHandle window) {
    const FakeWindow* fake = Find(window);
    return fake ? Point{fake->x, fake->y} : Point{};
}

Size FakeBackend::ClientSize(WindowHandle window) {
    const FakeWindow* fake = Find(window);
    return fake ? Size{fake->width, fake->height} : Size{};
}

void FakeBackend::PollMessages(std::vector<Message>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

bool FakeBackend::SetClipboardText(const char* text) {
    clipboard = text;
    return true;
}

bool FakeBackend::GetPadState(int index, PadState& out) {
    ++padReads;
    // Only pad 0 can be connected; on failure out is left untouched.
    if (index != 0 || !padConnected) return false;
    out = pad;
    return true;
}

void FakeBackend::SetPadVibration(int index, uint16_t lowFrequency, uint16_t highFrequency) {
    if (index != 0) return;
    vibrationLow = lowFrequency;
    vibrationHigh = highFrequency;
    ++vibrationCalls;
}

void FakeBackend::Post(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    pending_.push_back({window, message, wParam, lParam});
}

void FakeBackend::KeyDown(WindowHandle window, int vk) {
    // Alt and F10 travel as system key messages, as on Windows; other keys use the plain ones.
    const bool system = vk == kVkAlt || vk == kVkF10;
    Post(window, system ? kWmSysKeyDown : kWmKeyDown, static_cast<uintptr_t>(vk), 1);
}

void FakeBackend::KeyUp(WindowHandle window, int vk) {
    const bool system = vk == kVkAlt || vk == kVkF10;
    // Going through int32_t makes the value sign-extend where intptr_t is 64 bits wide.
    Post(window, system ? kWmSysKeyUp : kWmKeyUp, static_cast<uintptr_t>(vk), static_cast<int32_t>(0xC0000001u));
}

void FakeBackend::Wheel(WindowHandle window, int notches) {
    // The cursor position is taken now, not at the pump, so set cursor first.
    Post(window, kWmMouseWheel, MakeWParam(0, notches * kWheelDelta), MakeLParam(cursor.x, cursor.y));
}

void FakeBackend::UserResize(WindowHandle window, int width, int height) {
    FakeWindow* fake = Find(window);
    // Bypasses ResizeWindow, so resizeCalls does not count the user's own resizing.
    if (fake && !fake->fullscreen) Resized(window, *fake, width, height);
}

FakeBackend::FakeWindow* FakeBackend::Find(WindowHandle window) {
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : &it->second;
}

FakeBackend::FakeWindow* FakeBackend::Last() { return Find(lastCreated); }

void FakeBackend::Resized(WindowHandle window, FakeWindow& fake, int width, int height) {
    // An unchanged size posts nothing.
    if (fake.width == width && fake.height == height) return;
    fake.width = width;
    fake.height = height;
    Post(window, kWmSize, 0, MakeLParam(width, height));
}

}  // namespace platform
