// The platform core: window classes and procedures, window styles, the message queue and the
// forwarding to the chosen backend. Backends stay small because everything that behaves the same
// on every host lives here.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Platform/Platform.h"
#include "Platform/PlatformBackend.h"

namespace platform {

namespace {

struct WindowRecord {
    WindowProc proc = nullptr;
    WindowStyle style = WindowStyle::Overlapped;
    Point restored;          // position before going full screen
    Size reported;           // the last size the procedure was told
    bool sizeReported = false;
    bool destroying = false;
};

Backend* gBackend = nullptr;
std::map<std::string, WindowProc> gClasses;
std::map<WindowHandle, WindowRecord> gWindows;
// Messages taken from the backend and not yet handed out; reused so the pump does not allocate.
std::vector<Message> gQueue;
size_t gNext = 0;

Backend& B() { return gBackend ? *gBackend : SdlBackend(); }

WindowRecord* Find(WindowHandle window) {
    auto it = gWindows.find(window);
    return it == gWindows.end() ? nullptr : &it->second;
}

intptr_t Send(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    const WindowRecord* record = Find(window);
    if (!record || !record->proc) return 0;
    // The procedure may destroy the window, so the record is not touched after the call.
    return record->proc(window, message, wParam, lParam);
}

Size ClientFromOuter(int outerWidth, int outerHeight, WindowStyle style) {
    if (style == WindowStyle::Popup) return {std::max(outerWidth, 0), std::max(outerHeight, 0)};
    return {std::max(outerWidth - kFrameWidth, 0), std::max(outerHeight - kFrameHeight, 0)};
}

bool SameSize(Size a, Size b) { return a.width == b.width && a.height == b.height; }

// Size messages go out when the size really changed, right after the call that changed it, as
// the host's own resize notifications would; the backend's later event for the same size is
// dropped by PeekMessage.
void ReportSize(WindowHandle window) {
    WindowRecord* record = Find(window);
    if (!record) return;
    const Size size = B().ClientSize(window);
    if (record->sizeReported && SameSize(size, record->reported)) return;
    record->reported = size;
    record->sizeReported = true;
    Send(window, kWmSize, 0, MakeLParam(size.width, size.height));
}

}  // namespace

Size OuterSize(Size client, WindowStyle style) {
    if (style == WindowStyle::Popup) return client;
    return {client.width + kFrameWidth, client.height + kFrameHeight};
}

bool RegisterWindowClass(const char* className, WindowProc proc) {
    const std::string name = className ? className : "";
    if (gClasses.count(name)) {
        SetLastSystemError(kErrorClassExists, "Class already exists.");
        return false;
    }
    gClasses[name] = proc;
    return true;
}

bool UnregisterWindowClass(const char* className) {
    return gClasses.erase(className ? className : "") != 0;
}

bool WindowClassRegistered(const char* className) { return gClasses.count(className ? className : "") != 0; }

WindowHandle CreateWindow(const char* className, const char* title, int x, int y, int outerWidth,
                          int outerHeight) {
    auto cls = gClasses.find(className ? className : "");
    if (cls == gClasses.end()) {
        SetLastSystemError(kErrorNoWindowClass, "Cannot find window class.");
        return kNoWindow;
    }
    const Size client = ClientFromOuter(outerWidth, outerHeight, WindowStyle::Overlapped);
    const WindowHandle window = B().CreateWindow(title ? title : "", x, y, client.width, client.height);
    if (window == kNoWindow) return kNoWindow;
    WindowRecord& record = gWindows[window];
    record = WindowRecord{};
    record.proc = cls->second;
    Send(window, kWmCreate, 0, 0);
    ReportSize(window);
    return window;
}

bool DestroyWindow(WindowHandle window) {
    WindowRecord* record = Find(window);
    if (!record || record->destroying) return false;
    record->destroying = true;
    Send(window, kWmDestroy, 0, 0);
    gWindows.erase(window);
    B().DestroyWindow(window);
    return true;
}

bool IsWindow(WindowHandle window) { return Find(window) != nullptr; }

void ShowWindow(WindowHandle window, bool show) {
    if (!IsWindow(window)) return;
    B().ShowWindow(window, show);
    ReportSize(window);
}

void FocusWindow(WindowHandle window) {
    if (IsWindow(window)) B().FocusWindow(window);
}

bool WindowFocused(WindowHandle window) { return IsWindow(window) && B().WindowFocused(window); }

void SetWindowStyle(WindowHandle window, WindowStyle style) {
    WindowRecord* record = Find(window);
    if (!record || record->style == style) return;
    // The host forgets the windowed position once full screen, so it is taken before.
    if (style == WindowStyle::Popup) record->restored = B().WindowPosition(window);
    record->style = style;
    B().SetFullscreen(window, style == WindowStyle::Popup);
}

WindowStyle GetWindowStyle(WindowHandle window) {
    const WindowRecord* record = Find(window);
    return record ? record->style : WindowStyle::Overlapped;
}

void SetWindowRect(WindowHandle window, int x, int y, int outerWidth, int outerHeight) {
    const WindowRecord* record = Find(window);
    if (!record) return;
    const Size client = ClientFromOuter(outerWidth, outerHeight, record->style);
    B().MoveWindow(window, x, y);
    B().ResizeWindow(window, client.width, client.height);
    B().ShowWindow(window, true);
    ReportSize(window);
}

void ResizeWindow(WindowHandle window, int outerWidth, int outerHeight) {
    const WindowRecord* record = Find(window);
    if (!record) return;
    const Size client = ClientFromOuter(outerWidth, outerHeight, record->style);
    B().ResizeWindow(window, client.width, client.height);
    ReportSize(window);
}

Point RestoredWindowPosition(WindowHandle window) {
    const WindowRecord* record = Find(window);
    if (!record) return {};
    return record->style == WindowStyle::Popup ? record->restored : B().WindowPosition(window);
}

Size ClientSize(WindowHandle window) { return IsWindow(window) ? B().ClientSize(window) : Size{}; }

Rect DesktopRect() { return B().DesktopRect(); }

Rect UsableDesktopRect() { return B().UsableDesktopRect(); }

void* NativeWindow(WindowHandle window) { return IsWindow(window) ? B().NativeWindow(window) : nullptr; }

bool PeekMessage(Message& out) {
    for (;;) {
        if (gNext >= gQueue.size()) {
            gQueue.clear();
            gNext = 0;
            B().PollMessages(gQueue);
            if (TakeQuitSignal())
                for (const auto& entry : gWindows) gQueue.push_back({entry.first, kWmClose, 0, 0});
            if (gQueue.empty()) return false;
        }
        const Message message = gQueue[gNext++];
        WindowRecord* record = Find(message.window);
        if (!record) continue;  // the window is gone
        out = message;
        if (message.message == kWmSize) {
            // A host event may describe a size the window has left already; answering it would
            // resize back and forth. The message carries the size the window has now.
            const Size size = B().ClientSize(message.window);
            if (record->sizeReported && SameSize(size, record->reported)) continue;
            record->reported = size;
            record->sizeReported = true;
            out.lParam = MakeLParam(size.width, size.height);
        }
        return true;
    }
}

intptr_t DispatchMessage(const Message& message) {
    return Send(message.window, message.message, message.wParam, message.lParam);
}

intptr_t DefWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    if (message == kWmClose) DestroyWindow(window);
    return 0;
}

void ShowCursor(bool show) { B().ShowCursor(show); }

Point CursorPosition(WindowHandle window) {
    const Point screen = B().CursorScreenPosition();
    if (!IsWindow(window)) return screen;
    const Point origin = B().WindowPosition(window);
    return {screen.x - origin.x, screen.y - origin.y};
}

bool SetClipboardText(const char* text) { return B().SetClipboardText(text ? text : ""); }

std::string GetClipboardText() { return B().GetClipboardText(); }

bool GetPadState(int pad, PadState& out) { return B().GetPadState(pad, out); }

void SetPadVibration(int pad, uint16_t lowFrequency, uint16_t highFrequency) {
    B().SetPadVibration(pad, lowFrequency, highFrequency);
}

uint64_t PerformanceCounter() { return B().PerformanceCounter(); }

uint64_t PerformanceFrequency() { return B().PerformanceFrequency(); }

Backend* SetBackend(Backend* backend) {
    Backend* previous = &B();
    gBackend = backend;
    // Windows and messages belong to the backend that made them.
    gWindows.clear();
    gQueue.clear();
    gNext = 0;
    return previous;
}

Backend& CurrentBackend() { return B(); }

}  // namespace platform
