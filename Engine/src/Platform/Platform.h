#pragma once
#include <cstdint>
#include <string>

// The engine's view of the operating system. Everything the engine needs from the OS that is not
// plain C++ goes through here; the SDL backend implements it and tests swap in a fake.
//
// The vocabulary is the engine's own: window messages with (message, wParam, lParam) delivered
// to a window procedure, virtual-key codes, gamepad button bits and a performance counter, so that
// the window, input and GUI code can be fed synthetic messages. Sizes handed to the window calls
// are outer sizes:
// a normal window's outer size is its client size plus the frame (kFrameWidth, kFrameHeight);
// a borderless pop-up has no frame.
namespace platform {

struct SystemError {
    int code = 0;
    std::string text;
};

// The last failed system call's code and text (set by the backend when an OS call fails).
SystemError LastSystemError();
void SetLastSystemError(int code, const std::string& text);

// Requests a break into an attached debugger; does nothing without one.
void BreakIntoDebugger();
bool DebuggerAttached();

// SIGINT and SIGTERM from now on ask every window to close, as the host's own quit does: the
// next message pump delivers the close message to each window.
void CatchQuitSignals();
// True once for each such signal since the last call.
bool TakeQuitSignal();
// True while a signal waits to be taken.
bool QuitSignalPending();
// Hands memory the allocator holds free back to the system. A level's images are decoded on
// worker threads, and what they freed would otherwise stay with the process from level to level.
void ReturnFreeMemory();
// Blocks of 1 MiB and more (images, the driver's copies of them) get mappings of their own from
// now on, so that freeing them gives the memory back at once. The allocator would otherwise raise
// that threshold after the first such block is freed and serve the next level's images from a
// heap that then stays as large as the largest level's.
void KeepLargeBlocksMapped();

// ---- Windows and messages -------------------------------------------------------------------

// Never reused while the process runs; 0 is no window.
using WindowHandle = uint32_t;
constexpr WindowHandle kNoWindow = 0;

using WindowProc = intptr_t (*)(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);

struct Message {
    WindowHandle window = kNoWindow;
    unsigned message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Message numbers.
constexpr unsigned kWmCreate = 0x0001;
constexpr unsigned kWmDestroy = 0x0002;
constexpr unsigned kWmMove = 0x0003;
constexpr unsigned kWmSize = 0x0005;
constexpr unsigned kWmSetFocus = 0x0007;
constexpr unsigned kWmKillFocus = 0x0008;
constexpr unsigned kWmPaint = 0x000F;
constexpr unsigned kWmClose = 0x0010;
constexpr unsigned kWmKeyDown = 0x0100;
constexpr unsigned kWmKeyUp = 0x0101;
// A typed character: wParam is its Unicode code point.
constexpr unsigned kWmChar = 0x0102;
constexpr unsigned kWmSysKeyDown = 0x0104;
constexpr unsigned kWmSysKeyUp = 0x0105;
constexpr unsigned kWmLButtonDown = 0x0201;
constexpr unsigned kWmLButtonUp = 0x0202;
constexpr unsigned kWmRButtonDown = 0x0204;
constexpr unsigned kWmRButtonUp = 0x0205;
constexpr unsigned kWmMButtonDown = 0x0207;
constexpr unsigned kWmMButtonUp = 0x0208;
constexpr unsigned kWmMouseWheel = 0x020A;

// One wheel notch.
constexpr int kWheelDelta = 120;
// Error code of a window created with a class nobody registered.
constexpr int kErrorNoWindowClass = 1407;
constexpr int kErrorClassExists = 1410;
// Error code for failures the backend reports only as text.
constexpr int kErrorBackend = 1;

// Two 16-bit halves packed the way size, mouse and wheel messages carry them.
inline intptr_t MakeLParam(int low, int high) {
    return static_cast<intptr_t>(static_cast<int32_t>((static_cast<uint32_t>(high) & 0xFFFFu) << 16 |
                                                      (static_cast<uint32_t>(low) & 0xFFFFu)));
}
inline uintptr_t MakeWParam(int low, int high) {
    return static_cast<uint32_t>(MakeLParam(low, high));
}
inline unsigned LowWord(uintptr_t value) { return static_cast<unsigned>(value & 0xFFFFu); }
inline unsigned HighWord(uintptr_t value) { return static_cast<unsigned>((value >> 16) & 0xFFFFu); }
inline int SignedHighWord(uintptr_t value) { return static_cast<int16_t>(HighWord(value)); }

struct Point {
    int x = 0;
    int y = 0;
};
struct Size {
    int width = 0;
    int height = 0;
};
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

enum class WindowStyle {
    Overlapped,  // caption, system menu, sizing border, minimise and maximise boxes
    Popup,       // borderless, covering the desktop (borderless desktop full screen)
};

// The normal window's frame: its outer size minus its client size.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 38;

// Borderless desktop full screen covers the screen exactly here, so the viewports, the GUI and
// the mouse mapping use the client size as it is and start at row 0. (Where the window grows
// past the screen by its frame, they add the frame's height and start one row up.)
constexpr int kFullscreenExtraHeight = 0;
constexpr int kFullscreenViewportY = 0;

Size OuterSize(Size client, WindowStyle style);

// The window procedure of every window created with the class name. False when the name is
// already registered (error kErrorClassExists).
bool RegisterWindowClass(const char* className, WindowProc proc);
bool UnregisterWindowClass(const char* className);
bool WindowClassRegistered(const char* className);

// A hidden normal window. The creation message and the first size message reach the procedure
// before this returns. kNoWindow on failure, with the last system error set.
WindowHandle CreateWindow(const char* className, const char* title, int x, int y, int outerWidth,
                          int outerHeight);
// Sends the destruction message, then destroys. False for an unknown handle.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);
void ShowWindow(WindowHandle window, bool show);
void FocusWindow(WindowHandle window);
// Shown and holding the keyboard focus: where key presses are the player's.
bool WindowFocused(WindowHandle window);
// Popup turns borderless desktop full screen on, Overlapped turns it off. The size change is
// reported by the next move or resize.
void SetWindowStyle(WindowHandle window, WindowStyle style);
WindowStyle GetWindowStyle(WindowHandle window);
// Moves and resizes (outer size under the window's style) and shows the window.
void SetWindowRect(WindowHandle window, int x, int y, int outerWidth, int outerHeight);
// Resizes without moving.
void ResizeWindow(WindowHandle window, int outerWidth, int outerHeight);
// The position the window has, or had before it went full screen.
Point RestoredWindowPosition(WindowHandle window);
Size ClientSize(WindowHandle window);
Rect DesktopRect();
// The part of the desktop a normal window may cover: without panels, docks and the like.
Rect UsableDesktopRect();
// The backend's own window (an SDL_Window* on the SDL backend, null on the fake), for the code
// that makes the OpenGL context on it.
void* NativeWindow(WindowHandle window);

// Removes one pending message of any window without waiting; false when there is none.
bool PeekMessage(Message& out);
// Calls the procedure of the message's window; 0 when the window is gone.
intptr_t DispatchMessage(const Message& message);
// Default processing: the close message destroys the window.
intptr_t DefWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);

// ---- Cursor and clipboard --------------------------------------------------------------------

void ShowCursor(bool show);
// The cursor in the window's client coordinates (origin top-left, y down); it may lie outside.
Point CursorPosition(WindowHandle window);

// Replaces the clipboard with a copy of the text. False on failure.
bool SetClipboardText(const char* text);
// Empty when the clipboard holds no text.
std::string GetClipboardText();

// ---- Gamepad ---------------------------------------------------------------------------------

// Button bits of PadState::buttons.
constexpr uint16_t kPadDpadUp = 0x0001;
constexpr uint16_t kPadDpadDown = 0x0002;
constexpr uint16_t kPadDpadLeft = 0x0004;
constexpr uint16_t kPadDpadRight = 0x0008;
constexpr uint16_t kPadStart = 0x0010;
constexpr uint16_t kPadBack = 0x0020;
constexpr uint16_t kPadLeftThumb = 0x0040;
constexpr uint16_t kPadRightThumb = 0x0080;
constexpr uint16_t kPadLeftShoulder = 0x0100;
constexpr uint16_t kPadRightShoulder = 0x0200;
constexpr uint16_t kPadA = 0x1000;
constexpr uint16_t kPadB = 0x2000;
constexpr uint16_t kPadX = 0x4000;
constexpr uint16_t kPadY = 0x8000;

// One read of a pad: sticks signed 16-bit with up positive, triggers 0-255.
struct PadState {
    uint32_t packet = 0;  // changes whenever the state does
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
    int16_t thumbLX = 0;
    int16_t thumbLY = 0;
    int16_t thumbRX = 0;
    int16_t thumbRY = 0;
};

// False when no pad with that index is connected.
bool GetPadState(int pad, PadState& out);
// Motor speeds 0-65535; they run until changed, and (0, 0) stops them.
void SetPadVibration(int pad, uint16_t lowFrequency, uint16_t highFrequency);

// ---- Clock -----------------------------------------------------------------------------------

uint64_t PerformanceCounter();
uint64_t PerformanceFrequency();

// ---- Backends --------------------------------------------------------------------------------

class Backend;

// Installs a backend (null restores the SDL one) and returns the one it replaces. Windows made
// on one backend must be destroyed before switching.
Backend* SetBackend(Backend* backend);
Backend& CurrentBackend();
// The SDL backend, created on first use.
Backend& SdlBackend();

}  // namespace platform
