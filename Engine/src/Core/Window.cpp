/*
 * Creates an operating-system window, resizes it and switches it between a framed style and
 * borderless full screen, with the cameras' viewports kept in step. Callers think in client sizes;
 * the outer size passed to the platform is worked out from them. Both directions of the
 * full-screen switch also go through SetSize, so clientSize and windowSize change there.
 */
#include "Core/Window.h"

#include "Core/DebugError.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"

namespace QEZ {

namespace {

WindowExtent NormalOuterSize(WindowExtent client) {
    const platform::Size outer = platform::OuterSize(
        {static_cast<int>(client.x), static_cast<int>(client.y)}, platform::WindowStyle::Overlapped);
    return {static_cast<uint32_t>(outer.width), static_cast<uint32_t>(outer.height)};
}

// The cameras follow the window; without a graphics system there are none.
void SetCameraViewports(float width, float height, const QZVec2* position) {
    // Instance() creates the system on first use, so its existence is tested before it is touched.
    if (!Graphics::HasInstance()) return;
    for (Camera* camera : Graphics::Instance()->cameras) {
        camera->VPRect = QZVec2(width, height);
        // A null position changes the viewport's size and leaves its place as it was.
        if (position) camera->VPPos = *position;
    }
}

}  // namespace

Window::Window() {
    // clientSize still has its default of 1920 by 1080 here, and the outer size is derived from
    // that.
    windowSize = NormalOuterSize(clientSize);
    handle = platform::CreateWindow(kWindowClassName, title.c_str(), 0, 0, static_cast<int>(windowSize.x),
                                    static_cast<int>(windowSize.y));
    if (handle == platform::kNoWindow) ExitWithLastError("CreateWindow: ");
    platform::ShowWindow(handle, false);
}

Window::~Window() {
    // WindowManager::NewWindow relies on this return when it deletes a stale entry whose handle it
    // has cleared.
    if (handle == platform::kNoWindow) return;
    platform::DestroyWindow(handle);
    handle = platform::kNoWindow;
}

void Window::SetSize(unsigned width, unsigned height) {
    clientSize = {width, height};
    // Stored before the platform call, because WindowProc compares incoming sizes with windowSize
    // and calls SetSize again only when they differ.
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
        const platform::Point restored = platform::RestoredWindowPosition(handle);
        savedPosition = {restored.x, restored.y};
        // Must be saved before SetSize below, which overwrites clientSize with the desktop's size.
        savedClientSize = clientSize;
        platform::SetWindowRect(handle, desk.left, desk.top, static_cast<int>(deskWidth), static_cast<int>(deskHeight));
        SetSize(deskWidth, deskHeight);
        // SetSize has just given the viewports the plain desktop height, so the full-screen row
        // and extra height have to be applied after it.
        const QZVec2 viewportPosition(0.0f, kFullscreenViewportY);
        SetCameraViewports(static_cast<float>(deskWidth), static_cast<float>(deskHeight + kFullscreenExtraHeight),
                           &viewportPosition);
    } else {
        platform::SetWindowStyle(handle, platform::WindowStyle::Overlapped);
        platform::SetWindowRect(handle, savedPosition.x, savedPosition.y,
                                static_cast<int>(savedClientSize.x) + platform::kFrameWidth,
                                static_cast<int>(savedClientSize.y) + platform::kFrameHeight);
        SetCameraViewports(static_cast<float>(savedClientSize.x), static_cast<float>(savedClientSize.y), nullptr);
        SetSize(savedClientSize.x, savedClientSize.y);
    }
}

void Window::Focus() { platform::FocusWindow(handle); }

}  // namespace QEZ
