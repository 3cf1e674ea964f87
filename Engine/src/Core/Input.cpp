/*
 * Turns window messages, the cursor and pad 0 into the states that the query methods read.
 * OnMessage runs between updates and records raw flags and latches; Update then folds these
 * through NextState into 0, 1 or 2 and stores each result twice, as the current state and as the
 * previous one for the next update. Key queries only read, but pad-button queries also write the
 * button's previous state, so their order and number matter.
 */
#include "Core/Input.h"

#include "Core/FRC.h"
#include "Core/WindowManager.h"
#include "Platform/Platform.h"

namespace QEZ {

QEZ_TYPE_DEF(Input, ISystem, "class QEZ::Input");
QEZ_SYSTEM_DEF(Input)

namespace {

// The limits themselves pass: 0.49 becomes 0 but 0.5 stays 0.5. Values outside the zone are not
// rescaled.
float DeadZone(float value) {
    return value > -Input::kStickDeadZone && value < Input::kStickDeadZone ? 0.0f : value;
}

// Maps -32768 to exactly -1 and 32767 to just under 1.
float StickAxis(int16_t value) { return static_cast<float>(value) / 32768.0f; }

}  // namespace

Input::Input() {
    // Room for every code, so the per-frame lists never allocate.
    heldKeys.reserve(kKeyCount);
    pressedKeys.reserve(kKeyCount);
}

bool Input::Initialize() {
    for (int i = 0; i < kStateCount; ++i) keyStates[i] = down_[i] = wentDown_[i] = heldThrough_[i] = seenOnce_[i] = 0;
    anyKeyHeld = anyKeyPressed = false;
    heldKeys.clear();
    pressedKeys.clear();
    wheel = 0.0f;
    // A button already down here counts as seen, so it does not trigger again until it has been
    // released.
    for (int i = 0; i < kPadButtonCount; ++i) prevPadButtons[i] = padButtons[i];
    return true;
}

bool Input::OnMessage(unsigned message, unsigned wParam, int lParam) {
    switch (message) {
    case platform::kWmKeyDown:
    case platform::kWmSysKeyDown:
    case platform::kWmKeyUp:
    case platform::kWmSysKeyUp: {
        const bool down = message == platform::kWmKeyDown || message == platform::kWmSysKeyDown;
        // Only codes 0-255 have a state; anything larger would land in the previous states.
        if (wParam < static_cast<unsigned>(kKeyCount)) {
            // Alt arrives as code 18 but is filed under index 10, so queries must ask for
            // kAltIndex; index 18 is never set.
            const int index = wParam == static_cast<unsigned>(kAltKey) ? kAltIndex : static_cast<int>(wParam);
            down ? KeyDown(index) : KeyUp(index);
        }
        return true;
    }
    case platform::kWmLButtonDown: KeyDown(kMouseLeft); return true;
    case platform::kWmLButtonUp: KeyUp(kMouseLeft); return true;
    case platform::kWmRButtonDown: KeyDown(kMouseRight); return true;
    case platform::kWmRButtonUp: KeyUp(kMouseRight); return true;
    case platform::kWmMButtonDown: KeyDown(kMouseMiddle); return true;
    case platform::kWmMButtonUp: KeyUp(kMouseMiddle); return true;
    case platform::kWmChar: typing_.push_back(wParam); return true;
    case platform::kWmMouseWheel:
        wheelEvent_ = true;
        wheel = static_cast<float>(platform::SignedHighWord(wParam)) / static_cast<float>(platform::kWheelDelta);
        return true;
    default: return false;
    }
}

// With Alt held, pressing F4 marks F4 as gone down and Alt as held through. Even if both are
// released before the next update, that update shows F4 as 2 and Alt as 1. The pressed key does
// not mark itself, because its down_ flag is set after the loop.
void Input::KeyDown(int index) {
    // Repeats of a held key are not new presses.
    if (!down_[index]) {
        wentDown_[index] = 1;
        for (int i = 0; i < kStateCount; ++i)
            if (down_[i]) heldThrough_[i] = 1;
    }
    down_[index] = 1;
    seenOnce_[index] = 0;
    keyStates[index] = 1;
}

void Input::KeyUp(int index) {
    down_[index] = 0;
    keyStates[index] = 0;
}

// keyStates[index] serves as the raw flag here: a message has set it to 0 or 1, or it still holds
// the last update's state. A key tapped between updates has flag 0 but a latch, so it gives 2 now;
// seenOnce_ then cancels the leftover 2, and the next update gives 0. A held key gives 2, then 1.
// A key released and pressed again between updates gives 2 again, whatever its previous state.
uint8_t Input::NextState(int index, int previousIndex) {
    const bool flag = keyStates[index] != 0 && !seenOnce_[index];
    const bool latched = wentDown_[index] || heldThrough_[index];
    uint8_t state = 0;
    if (flag || latched) state = wentDown_[index] || keyStates[previousIndex] == 0 ? 2 : 1;
    // Released before this update saw it: shown now, up at the next one.
    seenOnce_[index] = latched && !flag;
    // Clearing the latches makes each press count for one update only.
    wentDown_[index] = heldThrough_[index] = 0;
    return state;
}

void Input::Update() {
    UpdateMouse();
    // The wheel value survives the first update after its message and is zeroed by the next one
    // without a message.
    if (wheelEvent_)
        wheelEvent_ = false;
    else
        wheel = 0.0f;
    UpdateKeys();
    // The swap hands over the collected characters and reuses the old list's memory for the next
    // ones.
    typed.swap(typing_);
    typing_.clear();

    // Keys are updated first because any new key press forces a poll at once; otherwise the pad is
    // read about every tenth of a second, and its values stand still in between.
    if (anyKeyPressed || padPollTimer > kPadPollInterval) {
        PollGamepad();
        padPollTimer = 0.0f;
        if (!padConnected) return;
    }
    padPollTimer += static_cast<float>(FRC::Instance()->dt);
}

void Input::UpdateMouse() {
    const Window* window = WindowManager::HasInstance() ? WindowManager::Instance()->mainWindow : nullptr;
    if (!window) return;
    const platform::Point cursor = platform::CursorPosition(window->handle);
    const float x = static_cast<float>(cursor.x);
    const float y = static_cast<float>(cursor.y);
    prevMousePos = mousePos;
    const float w = static_cast<float>(window->clientSize.x);
    const float h = static_cast<float>(window->clientSize.y + (window->fullscreen ? kFullscreenExtraHeight : 0));
    mouseInside = x >= 0.0f && x <= w && y >= 0.0f && y <= h;
    // The origin moves to the window's centre with y pointing up: in an 800 by 600 window, cursor
    // (0, 0) becomes (-400, 300).
    mousePos = QZVec2(x - w / 2.0f, h / 2.0f - y);
    // Previous minus current, so moving 5 to the right gives an x of -5.
    mouseDelta = prevMousePos - mousePos;
}

void Input::UpdateKeys() {
    heldKeys.clear();
    pressedKeys.clear();
    anyKeyHeld = anyKeyPressed = false;
    for (int i = 0; i < kKeyCount; ++i) {
        const uint8_t state = NextState(i, kPreviousKeys + i);
        if (state != 0) {
            heldKeys.push_back(static_cast<uint8_t>(i));
            anyKeyHeld = true;
        }
        if (state == 2) {
            pressedKeys.push_back(static_cast<uint8_t>(i));
            anyKeyPressed = true;
        }
        // The second copy is what the next update compares with; the first stays as the raw flag
        // until a message changes it.
        keyStates[i] = keyStates[kPreviousKeys + i] = state;
    }
    // Mouse buttons enter neither the key lists nor the any-key flags, so a query for key -1
    // ignores them.
    for (int j = 0; j < 3; ++j) {
        const uint8_t state = NextState(kMouseLeft + j, kPreviousMouse + j);
        keyStates[kMouseLeft + j] = keyStates[kPreviousMouse + j] = state;
    }
}

void Input::PollGamepad() {
    platform::PadState state;
    if (!platform::GetPadState(0, state)) {
        padConnected = false;
        return;
    }
    padConnected = true;
    rawLeftStick = QZVec2(StickAxis(state.thumbLX), StickAxis(state.thumbLY));
    rawRightStick = QZVec2(StickAxis(state.thumbRX), StickAxis(state.thumbRY));
    leftStick = QZVec2(DeadZone(rawLeftStick.x), DeadZone(rawLeftStick.y));
    rightStick = QZVec2(DeadZone(rawRightStick.x), DeadZone(rawRightStick.y));
    leftTrigger = static_cast<float>(state.leftTrigger);
    rightTrigger = static_cast<float>(state.rightTrigger);
    // Spreads the button bits into one 0 or 1 per button: bit 4 set gives padButtons[4] = 1.
    for (int i = 0; i < kPadButtonCount; ++i) padButtons[i] = (state.buttons >> i) & 1u;
    vibrationPad = 0;
}

// Mouse buttons have codes above 255 and so read as false here; their states are in keyStates.
bool Input::KeyPressed(int key) const {
    if (key > 255 || key < -1) return false;
    if (key == -1) return anyKeyHeld;
    return keyStates[key] != 0;
}

bool Input::KeyTriggered(int key) const {
    if (key > 255 || key < -1) return false;
    if (key == -1) return anyKeyPressed;
    return keyStates[key] == 2;
}

// Finding the button up re-arms PadButtonTriggered. Finding it down records nothing, so a later
// trigger query can still report that press.
bool Input::PadButtonPressed(unsigned short button) {
    if (!padConnected || button >= kPadButtonCount) return false;
    if (padButtons[button] != 0) return true;
    prevPadButtons[button] = 0;
    return false;
}

// Asking uses up the press: of two queries in the same frame, the first returns true and the
// second false.
bool Input::PadButtonTriggered(unsigned short button) {
    if (!padConnected || button >= kPadButtonCount) return false;
    const bool triggered = padButtons[button] != 0 && prevPadButtons[button] == 0;
    prevPadButtons[button] = padButtons[button];
    return triggered;
}

void Input::SetVibration(float strength) {
    // Negative (and NaN) strengths stop the motors rather than wrap around.
    const float clamped = strength > 1.0f ? 1.0f : (strength > 0.0f ? strength : 0.0f);
    // The clamp keeps the product within the 16-bit range; a strength of 0.5 gives 32767.
    const uint16_t speed = static_cast<uint16_t>(clamped * 65535.0f);
    platform::SetPadVibration(vibrationPad, speed, speed);
}

void Input::CopyToClipboard(const char* text) { platform::SetClipboardText(text ? text : ""); }

}  // namespace QEZ
