#pragma once
#include <cstdint>
#include <string>

#include "Core/IBase.h"
#include "Platform/Platform.h"

namespace QEZ {

struct WindowExtent {
    uint32_t x = 0;
    uint32_t y = 0;
};

struct WindowPosition {
    int32_t x = 0;
    int32_t y = 0;
};

// The class every window of the game is created with.
constexpr const char* kWindowClassName = "Window";
// Rows the cameras, the GUI and the mouse mapping add to the client height in full screen, and
// the viewports' first row there.
constexpr uint32_t kFullscreenExtraHeight = platform::kFullscreenExtraHeight;
constexpr float kFullscreenViewportY = static_cast<float>(platform::kFullscreenViewportY);
// The viewports' first row in a normal window.
constexpr float kWindowedViewportY = 1.0f;

// The largest client size of that shape whose normal window fits the display's usable area; the
// size itself when it fits.
WindowExtent FitUsableArea(WindowExtent client);

// One operating-system window: sizes, full-screen state and the open flag the loops end on.
// Keeps IBase's type record.
class Window : public IBase {
public:
    // Creates the operating-system window, hidden; a failure ends the process.
    Window();
    // Destroys the operating-system window (its destruction message clears open).
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // New client size: outer size, every camera's viewport size, then the window itself. A
    // normal window is fitted into the display's usable area first.
    void SetSize(unsigned width, unsigned height);
    // The same for a size the host gave the window, taken as it is.
    void TakeSize(unsigned width, unsigned height);
    // Borderless desktop full screen on or off, keeping the windowed geometry for the way back.
    void ToggleFullscreen();
    void Focus();

    bool fullscreen = false;
    platform::WindowHandle handle = platform::kNoWindow;
    WindowExtent windowSize;  // outer size of a normal window with clientSize
    WindowExtent clientSize{1920, 1080};
    WindowExtent savedClientSize{800, 600};
    WindowPosition savedPosition{0, 0};
    std::string title = "Tovi's Gloomveil";
    bool open = true;
    bool shown = false;
};

}  // namespace QEZ
