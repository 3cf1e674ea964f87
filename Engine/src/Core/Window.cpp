/*
 * Creates one operating-system window and keeps its client size, outer size and the cameras'
 * viewports in step. Size changes pass through TakeSize, which records the sizes, updates the
 * cameras and then resizes the window; SetSize first shrinks a normal window to the usable
 * desktop. ToggleFullscreen saves the windowed geometry on the way in and fits it to the desktop
 * on the way back. The fullscreen flag decides whether SetSize fits, so it must be right before
 * SetSize is called.
 */
#include "Core/Window.h"

#include <algorithm>

#include "Core/DebugError.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"

namespace QEZ {

namespace {

// Asks for the Overlapped style whatever the current state, so windowSize describes a normal
// window even in full screen.
WindowExtent NormalOuterSize(WindowExtent client) {
    const platform::Size outer = platform::OuterSize(
        {static_cast<int>(client.x), static_cast<int>(client.y)}, platform::WindowStyle::Overlapped);
    return {static_cast<uint32_t>(outer.width), static_cast<uint32_t>(outer.height)};
}

// The cameras follow the window; without a graphics system there are none.
void SetCameraViewports(float width, float height, const QZVec2* position) {
    // Asked first because Instance() would create the graphics system, and windows exist before it
    // in the start-up order.
    if (!Graphics::HasInstance()) return;
    for (Camera* camera : Graphics::Instance()->cameras) {
        camera->VPRect = QZVec2(width, height);
        // A null position leaves VPPos as it was.
        if (position) camera->VPPos = *position;
    }
}

}  // namespace

WindowExtent FitUsableArea(WindowExtent client) {
    const platform::Rect area = platform::UsableDesktopRect();
    // Signed 64-bit, so an area smaller than the frame gives a negative number instead of
    // wrapping, and comparing it with the unsigned client size stays correct.
    const long long maxWidth = static_cast<long long>(area.right) - area.left - platform::kFrameWidth;
    const long long maxHeight = static_cast<long long>(area.bottom) - area.top - platform::kFrameHeight;
    // With no room to measure against, or a zero side that would be divided by below, the size is
    // returned unchanged.
    if (maxWidth <= 0 || maxHeight <= 0 || client.x == 0 || client.y == 0) return client;
    if (client.x <= maxWidth && client.y <= maxHeight) return client;
    // The smaller ratio keeps the shape. A 1920x1080 client with room for 960x1000 has ratios 0.5
    // and about 0.93, and becomes 960x540. Fractions are cut off, and a side never drops below 1.
    const double scale = std::min(static_cast<double>(maxWidth) / client.x, static_cast<double>(maxHeight) / client.y);
    const auto fit = [scale](uint32_t size) { return std::max<uint32_t>(1, static_cast<uint32_t>(size * scale)); };
    return {fit(client.x), fit(client.y)};
}

Window::Window() {
    // clientSize already holds its in-class 1920x1080 here, so the first outer size is worked out
    // from that, without fitting.
    windowSize = NormalOuterSize(clientSize);
    handle = platform::CreateWindow(kWindowClassName, title.c_str(), 0, 0, static_cast<int>(windowSize.x),
                                    static_cast<int>(windowSize.y));
    if (handle == platform::kNoWindow) ExitWithLastError("CreateWindow: ");
    platform::ShowWindow(handle, false);
}

Window::~Window() {
    // A handle of kNoWindow means there is nothing to destroy; NewWindow relies on this to delete
    // a stale entry.
    if (handle == platform::kNoWindow) return;
    platform::DestroyWindow(handle);
    handle = platform::kNoWindow;
}

void Window::SetSize(unsigned width, unsigned height) {
    // A normal window the game asks for never grows past the display's usable area.
    const WindowExtent size = fullscreen ? WindowExtent{width, height} : FitUsableArea({width, height});
    TakeSize(size.x, size.y);
}

void Window::TakeSize(unsigned width, unsigned height) {
    clientSize = {width, height};
    // Stored before the resize, so a size message that reports these same numbers is not taken by
    // WindowProc as a new size.
    windowSize = NormalOuterSize(clientSize);
    SetCameraViewports(static_cast<float>(width), static_cast<float>(height), nullptr);
    platform::ResizeWindow(handle, static_cast<int>(windowSize.x), static_cast<int>(windowSize.y));
}

void Window::ToggleFullscreen() {
    fullscreen = !fullscreen;
    if (fullscreen) {
        platform::SetWindowStyle(handle, platform::WindowStyle::Popup);
        const platform::Rect desk = platform::DesktopRect();
        const unsigned deskWidth = static_cast<unsigned>(desk.right - desk.left);
        const unsigned deskHeight = static_cast<unsigned>(desk.bottom - desk.top);
        // Read before SetWindowRect moves the window to the desktop's corner.
        const platform::Point restored = platform::RestoredWindowPosition(handle);
        savedPosition = {restored.x, restored.y};
        // Saved before SetSize overwrites clientSize with the full-screen size.
        savedClientSize = clientSize;
        platform::SetWindowRect(handle, desk.left, desk.top, static_cast<int>(deskWidth), static_cast<int>(deskHeight));
        // The size the window got, which a host may make other than the desktop's: the viewports,
        // the GUI and the mouse mapping follow the window, not the desktop.
        const platform::Size got = platform::ClientSize(handle);
        // A size of zero or less falls back to the desktop's.
        const unsigned width = got.width > 0 ? static_cast<unsigned>(got.width) : deskWidth;
        const unsigned height = got.height > 0 ? static_cast<unsigned>(got.height) : deskHeight;
        SetSize(width, height);
        const QZVec2 viewportPosition(0.0f, kFullscreenViewportY);
        // Must follow SetSize, which sets the viewports to the plain client height and would undo
        // the extra rows.
        SetCameraViewports(static_cast<float>(width), static_cast<float>(height + kFullscreenExtraHeight),
                           &viewportPosition);
    } else {
        platform::SetWindowStyle(handle, platform::WindowStyle::Overlapped);
        savedClientSize = FitUsableArea(savedClientSize);
        // Kept inside the usable area too, so that a window shrunk to fit is wholly on screen.
        const platform::Rect area = platform::UsableDesktopRect();
        if (area.right > area.left) {
            const int outerWidth = static_cast<int>(savedClientSize.x) + platform::kFrameWidth;
            const int outerHeight = static_cast<int>(savedClientSize.y) + platform::kFrameHeight;
            // With an area from 0 to 1920 and an outer width of 1000, a saved x of 1500 becomes
            // 920. The left edge is applied last, so it wins if the window is wider than the area.
            savedPosition.x = std::max(area.left, std::min(savedPosition.x, area.right - outerWidth));
            savedPosition.y = std::max(area.top, std::min(savedPosition.y, area.bottom - outerHeight));
        }
        platform::SetWindowRect(handle, savedPosition.x, savedPosition.y,
                                static_cast<int>(savedClientSize.x) + platform::kFrameWidth,
                                static_cast<int>(savedClientSize.y) + platform::kFrameHeight);
        SetCameraViewports(static_cast<float>(savedClientSize.x), static_cast<float>(savedClientSize.y), nullptr);
        SetSize(savedClientSize.x, savedClientSize.y);
    }
}

void Window::Focus() { platform::FocusWindow(handle); }

}  // namespace QEZ
