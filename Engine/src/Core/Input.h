#pragma once
#include <cstdint>
#include <vector>

#include "Core/ISystem.h"
#include "QZMath.h"

namespace QEZ {

// Per-frame keyboard, mouse and gamepad states: 0 up, 1 held, 2 pressed this frame. Keys are
// virtual-key codes; the left, right and middle mouse buttons are keys 512, 513 and 514.
class Input : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(Input)
public:
    static constexpr int kAltIndex = 10;
    static constexpr int kAltKey = 18;
    static constexpr int kKeyCount = 256;
    static constexpr int kPreviousKeys = 256;
    static constexpr int kMouseLeft = 512;
    static constexpr int kMouseRight = 513;
    static constexpr int kMouseMiddle = 514;
    static constexpr int kPreviousMouse = 515;
    static constexpr int kStateCount = 518;
    static constexpr int kPadButtonCount = 16;
    static constexpr float kPadPollInterval = 0.1f;
    static constexpr float kStickDeadZone = 0.5f;

    Input();
    ~Input() override = default;

    // Clears every key state and both key lists; the pad's last buttons become the previous ones.
    bool Initialize() override;
    // Turns this frame's raw flags into states, maps the mouse and polls the pad.
    void Update() override;
    // True for the key, mouse-button and wheel messages, which it records.
    bool OnMessage(unsigned message, unsigned wParam, int lParam);

    // key -1 asks about any key; codes above 255 and below -1 are false.
    bool KeyPressed(int key) const;
    bool KeyTriggered(int key) const;
    // The "previous" state of a button is what its last query saw, not the last frame's.
    bool PadButtonPressed(unsigned short button);
    bool PadButtonTriggered(unsigned short button);
    // Both motors of the vibration pad at strength 0 (off) to 1 (full).
    void SetVibration(float strength);
    static void CopyToClipboard(const char* text);
    // Reads pad 0 into the sticks, triggers and buttons; a missing pad only clears padConnected.
    void PollGamepad();

    QZVec2 leftStick;
    QZVec2 rightStick;
    QZVec2 rawLeftStick;
    QZVec2 rawRightStick;
    float leftTrigger = 0.0f;
    float rightTrigger = 0.0f;
    bool padConnected = false;
    float padPollTimer = 0.0f;
    uint8_t keyStates[kStateCount] = {};
    float wheel = 0.0f;
    QZVec2 mousePos;
    QZVec2 prevMousePos;
    QZVec2 mouseDelta;
    bool mouseInside = false;
    bool anyKeyHeld = false;
    bool anyKeyPressed = false;
    std::vector<uint8_t> heldKeys;
    std::vector<uint8_t> pressedKeys;
    // The characters typed since the last update (text input, in the keyboard's layout).
    std::vector<uint32_t> typed;
    uint16_t padButtons[kPadButtonCount] = {};
    uint16_t prevPadButtons[kPadButtonCount] = {};
    int vibrationPad = 0;

private:
    void UpdateMouse();
    void UpdateKeys();
    void KeyDown(int index);
    void KeyUp(int index);
    // The state of keyStates[index] for this update, from its raw flag and the latches below.
    uint8_t NextState(int index, int previousIndex);

    // Messages arrive in bursts between updates, so a key can go down and up again before an
    // update looks. These keep such presses (and keys held through another key's press, as in a
    // quick Alt+F4) visible for one update. Indexed like keyStates.
    uint8_t down_[kStateCount] = {};         // down by the messages
    uint8_t wentDown_[kStateCount] = {};     // went down since the last update
    uint8_t heldThrough_[kStateCount] = {};  // was down while another key went down since then
    uint8_t seenOnce_[kStateCount] = {};     // up, but its state was kept for one update
    std::vector<uint32_t> typing_;  // typed since the last update
    // A wheel message arrived since the last update.
    bool wheelEvent_ = false;
};

}  // namespace QEZ
