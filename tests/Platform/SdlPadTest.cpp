/*
 * Attaches a virtual controller to SDL, works its buttons and axes, and checks what the platform
 * layer and Input read from it. Button and Axis write to the device, and a later GetPadState,
 * PollMessages or PollGamepad picks the change up. Vibration runs the other way: Input sets a
 * strength and SDL calls back into the fixture's Rumble record. The device must be attached before
 * it can be opened, and it is closed before it is detached.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "Core/FRC.h"
#include "Core/Input.h"
#include "Platform/Platform.h"
#include "Platform/PlatformBackend.h"

namespace {

// Both strengths start at 1, a value no test expects, so a record that was never written cannot
// pass for a stop (0) or for full strength (65535).
struct Rumble {
    int calls = 0;
    Uint16 low = 1;
    Uint16 high = 1;
};

// SDL hands back the pointer given in desc.userdata, which is how a plain function reaches the
// fixture's record. Returning 0 tells SDL that the rumble worked.
int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* rumble = static_cast<Rumble*>(userdata);
    ++rumble->calls;
    rumble->low = low;
    rumble->high = high;
    return 0;
}

// A virtual game controller attached to SDL, read through the SDL backend.
class SdlPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetBackend(nullptr);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // Zeroed first, because SDL takes a callback that is not null as one to call, and it
        // checks the version before it accepts the rest.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Button and Axis pass the controller constants as raw joystick indices, so the device
        // needs as many axes and buttons as the two enums have.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        // SDL keeps this pointer to a fixture member, so the device has to be detached before the
        // fixture goes.
        desc.userdata = &rumble;
        desc.Rumble = &RecordRumble;
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }
    // Also runs when SetUp stopped at a failed assertion or when a test detached the device
    // itself; null and -1 mark what is already gone.
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        QEZ::Input::ReleaseInstance();
        QEZ::FRC::ReleaseInstance();
    }

    // Sets what the device will report. SDL takes it over at its next joystick update, so a test
    // sees nothing until it reads or pumps.
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }

    Rumble rumble;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlPadTest, ControllerReadsInThePadLayout) {
    const struct {
        SDL_GameControllerButton button;
        uint16_t bit;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, platform::kPadDpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, platform::kPadDpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, platform::kPadDpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, platform::kPadDpadRight},
        {SDL_CONTROLLER_BUTTON_START, platform::kPadStart},
        {SDL_CONTROLLER_BUTTON_BACK, platform::kPadBack},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, platform::kPadLeftThumb},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, platform::kPadRightThumb},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, platform::kPadLeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, platform::kPadRightShoulder},
        {SDL_CONTROLLER_BUTTON_A, platform::kPadA},
        {SDL_CONTROLLER_BUTTON_B, platform::kPadB},
        {SDL_CONTROLLER_BUTTON_X, platform::kPadX},
        {SDL_CONTROLLER_BUTTON_Y, platform::kPadY},
    };
    platform::PadState state;
    // One button is down at a time and the whole mask is compared, so a bit left over from the row
    // before fails as well as a wrong one.
    for (const auto& entry : buttons) {
        Button(entry.button, true);
        ASSERT_TRUE(platform::GetPadState(0, state));
        EXPECT_EQ(state.buttons, entry.bit) << SDL_GameControllerGetStringForButton(entry.button);
        Button(entry.button, false);
    }

    Axis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // fully up
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, -1000);
    Axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);  // fully down
    // A virtual device's trigger axes span the whole range, so 0 is half way down.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    // Taken from the last button read: the packet number has to differ once the input has changed
    // and stay equal when two reads see the same input.
    const uint32_t packet = state.packet;
    ASSERT_TRUE(platform::GetPadState(0, state));
    EXPECT_EQ(state.buttons, 0);
    EXPECT_EQ(state.thumbLX, 16384);
    // SDL counts down as positive and the pad layout counts up as positive, so the sign flips.
    // -32768 would become 32768, which does not fit in 16 bits, and is held at 32767; 32767 simply
    // becomes -32767.
    EXPECT_EQ(state.thumbLY, 32767);
    EXPECT_EQ(state.thumbRX, -1000);
    EXPECT_EQ(state.thumbRY, -32767);
    EXPECT_EQ(state.leftTrigger, 255);
    // Half of 255 is 127.5, cut down to 127.
    EXPECT_EQ(state.rightTrigger, 127);
    EXPECT_NE(state.packet, packet);
    const uint32_t unchanged = state.packet;
    ASSERT_TRUE(platform::GetPadState(0, state));
    EXPECT_EQ(state.packet, unchanged);
}

// The pad is read every tenth of a second, the event queue every frame: a press that is over
// before the next read still shows in that read, once.
TEST_F(SdlPadTest, APressBetweenTwoReadsShowsInTheNextReadOnce) {
    // Drains the queue as a frame would, without a pad read; the messages themselves are thrown
    // away.
    auto pump = [] {
        std::vector<platform::Message> messages;
        platform::SdlBackend().PollMessages(messages);
    };
    platform::PadState state;
    ASSERT_TRUE(platform::GetPadState(0, state));  // opens the controller
    Button(SDL_CONTROLLER_BUTTON_A, true);
    pump();
    Button(SDL_CONTROLLER_BUTTON_A, false);
    pump();
    // The button is already up again on the device, so the press can only come from what the pumps
    // noted.
    ASSERT_TRUE(platform::GetPadState(0, state));
    EXPECT_EQ(state.buttons, platform::kPadA);
    ASSERT_TRUE(platform::GetPadState(0, state));
    EXPECT_EQ(state.buttons, 0);

    // A press the read itself takes from the device shows in that read only.
    Button(SDL_CONTROLLER_BUTTON_B, true);
    ASSERT_TRUE(platform::GetPadState(0, state));
    EXPECT_EQ(state.buttons, platform::kPadB);
    Button(SDL_CONTROLLER_BUTTON_B, false);
    pump();
    // The B press has been reported, so draining the queue afterwards must not raise it a second
    // time.
    ASSERT_TRUE(platform::GetPadState(0, state));
    EXPECT_EQ(state.buttons, 0);
}

TEST_F(SdlPadTest, InputSeesTheControllerAndLosesItWhenDetached) {
    QEZ::Input* input = QEZ::Input::Instance();
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -16384);
    input->PollGamepad();
    EXPECT_TRUE(input->padConnected);
    // 12 is the bit index of the A button.
    EXPECT_TRUE(input->PadButtonTriggered(12));
    // -16384 flips to 16384, and 16384 / 32768 = 0.5.
    EXPECT_FLOAT_EQ(input->leftStick.y, 0.5f);

    SDL_JoystickClose(joystick);
    // Cleared along with device below so that TearDown does not close or detach a second time.
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    input->PollGamepad();
    EXPECT_FALSE(input->padConnected);
    EXPECT_FALSE(input->PadButtonPressed(12));
}

TEST_F(SdlPadTest, VibrationRunsUntilStopped) {
    QEZ::Input* input = QEZ::Input::Instance();
    // Lets Input find the controller before it is asked to vibrate it.
    input->PollGamepad();
    // Strengths above 1 are held at 1, so 2.0 gives 65535 on both motors. 0.25 gives 0.25 * 65535
    // = 16383.75, cut to 16383.
    input->SetVibration(2.0f);
    EXPECT_EQ(rumble.low, 65535);
    EXPECT_EQ(rumble.high, 65535);
    input->SetVibration(0.25f);
    EXPECT_EQ(rumble.low, 16383);
    input->SetVibration(0.0f);
    EXPECT_EQ(rumble.low, 0);
    EXPECT_EQ(rumble.high, 0);
}

}  // namespace
