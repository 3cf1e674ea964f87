// The SDL2 backend: real windows, the event queue translated into window messages, the first
// game controller in the gamepad layout, clipboard, cursor and SDL's performance counter.
#include <SDL.h>

#include <map>

#include "Platform/PlatformBackend.h"
#include "Platform/VirtualKeys.h"

namespace platform {

namespace {

// SDL stops a rumble after at most this long, so a rumble meant to last is issued again well
// before it runs out.
constexpr Uint32 kRumbleDurationMs = 0xFFFF;
// GetPadState compares this with the time since IssueRumble last ran. A rumble is renewed by the
// first read after 30 s, which leaves about 35 s before the 65.5 s run out; without reads nothing
// renews it.
constexpr Uint64 kRumbleRefreshMs = 30000;

// Ties an SDL button to its bit in PadState::buttons. The polled state and the press events both
// go through the same table, so they cannot disagree on the layout.
struct ButtonBit {
    SDL_GameControllerButton button;
    uint16_t bit;
};

// Buttons without an entry here are ignored by both GetPadState and NotePadPress.
const ButtonBit kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadDpadRight},
    {SDL_CONTROLLER_BUTTON_START, kPadStart},
    {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftThumb},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadRightThumb},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder},
    {SDL_CONTROLLER_BUTTON_A, kPadA},
    {SDL_CONTROLLER_BUTTON_B, kPadB},
    {SDL_CONTROLLER_BUTTON_X, kPadX},
    {SDL_CONTROLLER_BUTTON_Y, kPadY},
};

// SDL's vertical axes grow downwards; the pad layout's grow upwards.
int16_t AxisUp(Sint16 value) { return value == -32768 ? 32767 : static_cast<int16_t>(-value); }

// Scales 0..32767 to 0..255, rounding down: 32767 gives 255 and 16384 gives 127. The product stays
// below 2^23, so it cannot overflow int. Negative readings count as released.
uint8_t TriggerByte(Sint16 value) { return value <= 0 ? 0 : static_cast<uint8_t>(value * 255 / 32767); }

// Leaves the packet number out: GetPadState compares before it has numbered the new state.
bool SamePad(const PadState& a, const PadState& b) {
    return a.buttons == b.buttons && a.leftTrigger == b.leftTrigger && a.rightTrigger == b.rightTrigger &&
           a.thumbLX == b.thumbLX && a.thumbLY == b.thumbLY && a.thumbRX == b.thumbRX && a.thumbRY == b.thumbRY;
}

// Packs a key event as Win32 does for its key messages: a repeat count of 1 in the low word, the
// low 8 bits of SDL's scan code in bits 16 to 23, Alt in bit 29, "was down before" in bit 30 and
// "being released" in bit 31. Scan code 4 gives 0x00040001 on the first press, 0x40040001 on a
// repeat and 0xC0040001 on release.
intptr_t KeyLParam(const SDL_KeyboardEvent& key, bool alt) {
    uint32_t value = 1u | (static_cast<uint32_t>(key.keysym.scancode) & 0xFFu) << 16;
    if (alt) value |= 1u << 29;
    if (key.state == SDL_RELEASED) value |= 1u << 30 | 1u << 31;
    else if (key.repeat) value |= 1u << 30;
    // Goes through a signed 32-bit value, so on 64-bit hosts bit 31 is extended and a release is
    // negative, as a handler testing the sign expects.
    return static_cast<int32_t>(value);
}

// Window handles are SDL window IDs, and windows_ maps them back to SDL's pointers; a handle that
// is not in the map is ignored or answered with an empty value. SDL's subsystems are started by
// the first call that needs them. PollMessages drains the whole SDL queue, so controller presses
// it meets are put aside in pressedSinceRead_ for GetPadState, which would otherwise never see
// them.
class SdlPlatform final : public Backend {
public:
    WindowHandle CreateWindow(const char* title, int x, int y, int width, int height) override {
        if (!EnsureVideo()) return kNoWindow;
        // SDL refuses nothing here for being too small, as sizes below 1 are raised to 1 first.
        // The OpenGL flag has to be given at creation for a context to be made on the window
        // later.
        SDL_Window* window = SDL_CreateWindow(title, x, y, width > 0 ? width : 1, height > 0 ? height : 1,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!window) {
            SetLastSystemError(kErrorBackend, SDL_GetError());
            return kNoWindow;
        }
        // SDL's events carry this same ID, so they can be matched to a handle without a second
        // table.
        const WindowHandle handle = SDL_GetWindowID(window);
        windows_[handle] = window;
        return handle;
    }

    // The entry goes together with the window. Window events still queued for the ID are then
    // dropped by TranslateWindowEvent, and a second destroy finds nothing to do.
    void DestroyWindow(WindowHandle handle) override {
        auto it = windows_.find(handle);
        if (it == windows_.end()) return;
        SDL_DestroyWindow(it->second);
        windows_.erase(it);
    }

    void ShowWindow(WindowHandle handle, bool show) override {
        if (SDL_Window* window = Get(handle)) show ? SDL_ShowWindow(window) : SDL_HideWindow(window);
    }

    void FocusWindow(WindowHandle handle) override {
        if (SDL_Window* window = Get(handle)) SDL_RaiseWindow(window);
    }

    // Focus alone is not enough: the window must also be shown. An unknown handle is never
    // focused.
    bool WindowFocused(WindowHandle handle) override {
        SDL_Window* window = Get(handle);
        if (!window) return false;
        const Uint32 flags = SDL_GetWindowFlags(window);
        return (flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_HIDDEN) && (flags & SDL_WINDOW_INPUT_FOCUS);
    }

    void SetFullscreen(WindowHandle handle, bool fullscreen) override {
        SDL_Window* window = Get(handle);
        if (!window) return;
        // Without a window manager nobody resizes the window for full screen, while SDL reports
        // the display's size all the same: it is given that size itself first.
        SDL_Rect bounds{0, 0, 0, 0};
        // Done only on the way in and before the switch, while SDL still accepts a new geometry
        // for the window. SDL then remembers the display's bounds as the windowed geometry, so the
        // caller sets its own position and size again after leaving full screen.
        if (fullscreen && !Fullscreen(window) && SDL_GetDisplayBounds(DisplayOf(window), &bounds) == 0) {
            SDL_SetWindowPosition(window, bounds.x, bounds.y);
            SDL_SetWindowSize(window, bounds.w, bounds.h);
        }
        // The desktop variant keeps the display's mode and covers it with the window; 0 returns to
        // a normal window.
        if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            SetLastSystemError(kErrorBackend, SDL_GetError());
    }

    // A full-screen window keeps the desktop's geometry; SDL would take a move or resize then as
    // the new windowed geometry and show it on leaving, before the caller's own.
    void MoveWindow(WindowHandle handle, int x, int y) override {
        SDL_Window* window = Get(handle);
        if (window && !Fullscreen(window)) SDL_SetWindowPosition(window, x, y);
    }

    void ResizeWindow(WindowHandle handle, int width, int height) override {
        SDL_Window* window = Get(handle);
        if (!window || Fullscreen(window)) return;
        // Raised to 1 before the comparison below, because SDL rejects smaller sizes. Asking for 0
        // x 0 on a window that is already 1 x 1 therefore does nothing.
        width = width > 0 ? width : 1;
        height = height > 0 ? height : 1;
        // Asking for the size it has would only echo a resize event back.
        int currentWidth = 0, currentHeight = 0;
        SDL_GetWindowSize(window, &currentWidth, &currentHeight);
        if (width != currentWidth || height != currentHeight) SDL_SetWindowSize(window, width, height);
    }

    Point WindowPosition(WindowHandle handle) override {
        Point position;
        if (SDL_Window* window = Get(handle)) SDL_GetWindowPosition(window, &position.x, &position.y);
        return position;
    }

    Size ClientSize(WindowHandle handle) override {
        Size size;
        if (SDL_Window* window = Get(handle)) SDL_GetWindowSize(window, &size.width, &size.height);
        return size;
    }

    // Describes the display that holds the window with the lowest handle, or display 0 while there
    // is no window. SDL gives a position and a size, the result holds edges: a 1280 x 1024 display
    // at (1920, 0) becomes {1920, 0, 3200, 1024}. If SDL cannot tell, the error is recorded and
    // the rectangle is all zero.
    Rect DesktopRect() override {
        SDL_Rect bounds{0, 0, 0, 0};
        if (!EnsureVideo()) return {};
        int display = 0;
        if (!windows_.empty()) display = SDL_GetWindowDisplayIndex(windows_.begin()->second);
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) SetLastSystemError(kErrorBackend, SDL_GetError());
        return {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    }

    // Picks the display as DesktopRect does, and falls back to the whole of it when SDL cannot
    // report the usable part.
    Rect UsableDesktopRect() override {
        SDL_Rect bounds{0, 0, 0, 0};
        if (!EnsureVideo()) return {};
        const int display = windows_.empty() ? 0 : DisplayOf(windows_.begin()->second);
        if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) return DesktopRect();
        return {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    }

    // The SDL_Window pointer itself rather than the operating system's handle; null for an unknown
    // window.
    void* NativeWindow(WindowHandle handle) override { return Get(handle); }

    void PollMessages(std::vector<Message>& out) override {
        if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
        // Pumped once, then drained: SDL_PeepEvents takes what is queued without pumping again, so
        // the loop ends when the queue is empty, even under a steady stream of input.
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Translate(event, out);
    }

    void ShowCursor(bool show) override {
        if (EnsureVideo()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }

    // From SDL's own mouse state, relative to the window under the mouse, turned back into
    // screen coordinates: the global state does not follow synthetic or remote input.
    Point CursorScreenPosition() override {
        Point position;
        if (!EnsureVideo()) return position;
        SDL_GetMouseState(&position.x, &position.y);
        SDL_Window* window = SDL_GetMouseFocus();
        // With the mouse outside our windows, SDL's last position is taken as relative to the
        // first window. For a window at (100, 50) and a mouse at (30, 20) the result is (130, 70).
        if (!window && !windows_.empty()) window = windows_.begin()->second;
        if (window) {
            int x = 0, y = 0;
            SDL_GetWindowPosition(window, &x, &y);
            position.x += x;
            position.y += y;
        }
        return position;
    }

    bool SetClipboardText(const char* text) override {
        if (!EnsureVideo()) return false;
        if (SDL_SetClipboardText(text) == 0) return true;
        SetLastSystemError(kErrorBackend, SDL_GetError());
        return false;
    }

    std::string GetClipboardText() override {
        if (!EnsureVideo()) return {};
        // SDL allocates this text, so it is copied into the string and then given back with
        // SDL_free.
        char* text = SDL_GetClipboardText();
        std::string result = text ? text : "";
        SDL_free(text);
        return result;
    }

    // Only pad 0 exists. The order matters: refresh SDL's state, drop a controller that was
    // unplugged, look for another, collect the queued presses, and only then read buttons and
    // axes. On false, out is left as it was.
    bool GetPadState(int pad, PadState& out) override {
        if (pad != 0 || !EnsurePads()) return false;
        SDL_GameControllerUpdate();
        if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
        }
        // Tried again on every read while no controller is open, so one plugged in later is picked
        // up here.
        if (!controller_ && !OpenController()) return false;

        // Presses the pump saw since the last read, and those the update above just queued,
        // count as down once: the pad is read far less often than a quick tap lasts.
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONDOWN) > 0)
            NotePadPress(event.cbutton);
        PadState state;
        // Starts from the collected presses and adds what is held now. If A went down and up
        // between two reads, SDL reports it as up, but this read still shows it as down; the next
        // one shows it as up again.
        state.buttons = pressedSinceRead_;
        pressedSinceRead_ = 0;
        for (const ButtonBit& entry : kPadButtons)
            if (SDL_GameControllerGetButton(controller_, entry.button)) state.buttons |= entry.bit;
        state.thumbLX = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
        state.thumbLY = AxisUp(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY));
        state.thumbRX = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_RIGHTX);
        state.thumbRY = AxisUp(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_RIGHTY));
        state.leftTrigger = TriggerByte(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        state.rightTrigger = TriggerByte(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        // The number advances only when a button, stick or trigger differs from the last read, so
        // equal numbers mean nothing changed.
        if (!SamePad(state, lastPad_)) ++packet_;
        state.packet = packet_;
        lastPad_ = state;
        out = state;

        // A lasting rumble is kept alive from here, as no timer runs for it.
        if ((rumbleLow_ || rumbleHigh_) && SDL_GetTicks64() - rumbleIssued_ >= kRumbleRefreshMs) IssueRumble();
        return true;
    }

    void SetPadVibration(int pad, uint16_t lowFrequency, uint16_t highFrequency) override {
        if (pad != 0) return;
        // Stored before any controller is needed, so a strength set without a pad takes effect
        // when OpenController finds one. Two zeros stop the motors.
        rumbleLow_ = lowFrequency;
        rumbleHigh_ = highFrequency;
        if (!controller_ && EnsurePads()) OpenController();
        IssueRumble();
    }

    uint64_t PerformanceCounter() override { return SDL_GetPerformanceCounter(); }
    uint64_t PerformanceFrequency() override { return SDL_GetPerformanceFrequency(); }

private:
    // Starting video also starts SDL's event subsystem, which PollMessages waits for. A failed
    // start is recorded and tried again on the next call.
    bool EnsureVideo() {
        if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        SetLastSystemError(kErrorBackend, SDL_GetError());
        return false;
    }

    // Works without video, because the controller subsystem brings joysticks and events with it.
    bool EnsurePads() {
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
        SetLastSystemError(kErrorBackend, SDL_GetError());
        return false;
    }

    // The first joystick SDL knows as a game controller.
    bool OpenController() {
        const int count = SDL_NumJoysticks();
        // A controller that fails to open leaves controller_ null, so the search goes on with the
        // next one.
        for (int i = 0; i < count && !controller_; ++i)
            if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
        // The strength set earlier carries over to a newly opened pad.
        if (controller_ && (rumbleLow_ || rumbleHigh_)) IssueRumble();
        return controller_ != nullptr;
    }

    // Sends the stored strengths and restarts the refresh clock. Zero strengths are sent with a
    // duration of 0, which ends a rumble in progress.
    void IssueRumble() {
        rumbleIssued_ = SDL_GetTicks64();
        if (!controller_) return;
        const bool on = rumbleLow_ || rumbleHigh_;
        // Pads without motors refuse; vibration has no failure to report.
        SDL_GameControllerRumble(controller_, rumbleLow_, rumbleHigh_, on ? kRumbleDurationMs : 0);
    }

    void NotePadPress(const SDL_ControllerButtonEvent& press) {
        // The event names the controller by its instance ID, not by the index used to open it.
        // Presses from another device, or before one is open, are dropped.
        if (!controller_ || press.which != SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_))) return;
        for (const ButtonBit& entry : kPadButtons)
            if (entry.button == press.button) pressedSinceRead_ |= entry.bit;
    }

    static int DisplayOf(SDL_Window* window) {
        const int display = SDL_GetWindowDisplayIndex(window);
        return display < 0 ? 0 : display;
    }

    // SDL's desktop full-screen flag includes the plain full-screen bit, so this test covers both
    // kinds.
    static bool Fullscreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

    SDL_Window* Get(WindowHandle handle) const {
        auto it = windows_.find(handle);
        return it == windows_.end() ? nullptr : it->second;
    }

    // Keyboard events name the window with the keyboard focus, which may be none; they still
    // belong to one of ours.
    WindowHandle Target(Uint32 windowID) const {
        if (windows_.count(windowID)) return windowID;
        // The map is ordered, so this is the window with the lowest handle.
        return windows_.empty() ? kNoWindow : windows_.begin()->first;
    }

    void Translate(const SDL_Event& event, std::vector<Message>& out) {
        switch (event.type) {
        case SDL_QUIT:
            // A quit request becomes a close message for each window, leaving the decision to the
            // window procedures.
            for (const auto& entry : windows_) out.push_back({entry.first, kWmClose, 0, 0});
            break;
        case SDL_WINDOWEVENT: TranslateWindowEvent(event.window, out); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int vk = VirtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
            if (vk == 0) break;
            const bool down = event.key.state == SDL_PRESSED;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            // Win32 sends F10, Alt, and keys pressed with Alt as system keys. Alt is also tested
            // by its own code because SDL has already cleared the modifier when the last Alt key
            // is released.
            const bool system = alt || vk == kVkAlt || vk == kVkF10;
            const unsigned message = down ? (system ? kWmSysKeyDown : kWmKeyDown) : (system ? kWmSysKeyUp : kWmKeyUp);
            // The Alt bit comes from the modifier, not from the system test: F10 alone is a system
            // key with that bit clear.
            out.push_back({Target(event.key.windowID), message, static_cast<uintptr_t>(vk), KeyLParam(event.key, alt)});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.button.state == SDL_PRESSED;
            unsigned message = 0;
            switch (event.button.button) {
            case SDL_BUTTON_LEFT: message = down ? kWmLButtonDown : kWmLButtonUp; break;
            case SDL_BUTTON_RIGHT: message = down ? kWmRButtonDown : kWmRButtonUp; break;
            case SDL_BUTTON_MIDDLE: message = down ? kWmMButtonDown : kWmMButtonUp; break;
            // Returns rather than breaks: a break would leave only the inner switch and post
            // message 0 for the extra buttons.
            default: return;
            }
            out.push_back({Target(event.button.windowID), message, 0, MakeLParam(event.button.x, event.button.y)});
            break;
        }
        case SDL_TEXTINPUT: TranslateText(event.text, out); break;
        case SDL_CONTROLLERBUTTONDOWN: NotePadPress(event.cbutton); break;
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            // Undoes the reversed direction some systems apply, so that a positive count has one
            // meaning.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) break;
            // Limited to a signed 16-bit range, because the message holds the distance in one
            // 16-bit half of its parameter.
            const int delta = SDL_clamp(notches * kWheelDelta, -32768, 32767);
            // Wheel messages carry the cursor in screen coordinates, while the button messages
            // above carry the position inside the window.
            const Point cursor = CursorScreenPosition();
            out.push_back({Target(event.wheel.windowID), kWmMouseWheel, MakeWParam(0, delta), MakeLParam(cursor.x, cursor.y)});
            break;
        }
        default: break;
        }
    }

    // One character message per code point of the UTF-8 text.
    void TranslateText(const SDL_TextInputEvent& text, std::vector<Message>& out) {
        const WindowHandle handle = Target(text.windowID);
        const unsigned char* p = reinterpret_cast<const unsigned char*>(text.text);
        while (*p) {
            uint32_t code = *p;
            // The lead byte tells how many bytes follow, and the mask below keeps its payload
            // bits: 0x1F, 0x0F or 0x07 for one, two or three. The bytes C3 A9 give 3, then 3 << 6
            // | 0x29 = 0xE9.
            int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
            if (extra) code &= 0x3Fu >> extra;
            ++p;
            // Stops at the first byte that is not a continuation, including the terminating zero,
            // so a sequence cut short never reads past the text. Its character is then dropped, as
            // extra is still above 0.
            for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) code = code << 6 | (*p & 0x3Fu);
            if (extra == 0) out.push_back({handle, kWmChar, code, 1});
        }
    }

    void TranslateWindowEvent(const SDL_WindowEvent& window, std::vector<Message>& out) {
        // Unlike input, an event about a window's own state is not passed on to another window
        // when its own is gone.
        if (!windows_.count(window.windowID)) return;
        const WindowHandle handle = window.windowID;
        switch (window.event) {
        // SDL sends this for size changes made by our own calls too, not only for those made by
        // the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.push_back({handle, kWmSize, 0, MakeLParam(window.data1, window.data2)});
            break;
        case SDL_WINDOWEVENT_MOVED: out.push_back({handle, kWmMove, 0, MakeLParam(window.data1, window.data2)}); break;
        case SDL_WINDOWEVENT_EXPOSED: out.push_back({handle, kWmPaint, 0, 0}); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({handle, kWmSetFocus, 0, 0}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({handle, kWmKillFocus, 0, 0}); break;
        case SDL_WINDOWEVENT_CLOSE: out.push_back({handle, kWmClose, 0, 0}); break;
        default: break;
        }
    }

    // Owned from CreateWindow to DestroyWindow. The first entry serves as the default window for
    // input, the cursor and the desktop size.
    std::map<WindowHandle, SDL_Window*> windows_;
    SDL_GameController* controller_ = nullptr;
    // What the last successful read returned, kept to decide whether packet_ advances.
    PadState lastPad_;
    uint32_t packet_ = 0;
    uint16_t pressedSinceRead_ = 0;  // pad buttons that went down since the last read
    uint16_t rumbleLow_ = 0;
    uint16_t rumbleHigh_ = 0;
    Uint64 rumbleIssued_ = 0;
};

}  // namespace

Backend& SdlBackend() {
    // Lives until the process ends: windows and the pad may be in use by static teardown.
    static SdlPlatform* backend = new SdlPlatform();
    return *backend;
}

}  // namespace platform
