/*
 * Feeds key, mouse and gamepad events to the input system through a fake host and checks the state
 * it derives from them. A test posts events or sets host fields, then runs a frame: the window
 * manager delivers the messages to the input system, whose own update turns them into states. In
 * keyStates, 0 is up, 1 held and 2 pressed since the last update. The gamepad tests mostly poll
 * the pad directly, which bypasses the timer that spaces out reads during frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/WindowManager.h"
#include "Support/FakePlatform.h"

namespace {

using QEZ::Input;

// Key codes as the window messages carry them. They index keyStates directly, except kAlt, whose
// state is kept at Input::kAltIndex.
constexpr int kKeyA = 65;
constexpr int kKeyD = 68;
constexpr int kAlt = 18;
constexpr int kF4 = 115;

// A main window on the fake host and a fresh input system, stepped one frame at a time.
class InputTest : public ::testing::Test {
protected:
    // The window comes first, since events are posted to its handle. Nothing here updates the
    // frame controller, so dt stays at 1/16 s, a value that floating point holds exactly and that
    // adds up without rounding.
    void SetUp() override {
        QEZ::WindowManager::Instance()->Initialize();
        window = QEZ::WindowManager::Instance()->mainWindow;
        input = Input::Instance();
        input->Initialize();
        QEZ::FRC::Instance()->dt = 0.0625;
    }
    // Drops the controller with its altered dt, so that a later test does not inherit it.
    void TearDown() override { QEZ::FRC::ReleaseInstance(); }

    // The order matters: the first call delivers posted messages, the second evaluates them.
    // Swapped, an event would show one frame late.
    void Frame() {
        QEZ::WindowManager::Instance()->Update();
        input->Update();
    }

    // Constructed with the fixture and so before SetUp, which opens the window on this host.
    testing_support::FakePlatform fake;
    QEZ::Window* window = nullptr;
    Input* input = nullptr;
};

TEST_F(InputTest, KeyStatesGoPressedHeldUpAndPressedAgain) {
    struct Step {
        const char* event;  // "down", "up" or "" before the frame
        int state;
        bool anyHeld;
        bool anyPressed;
    };
    // A press reads 2 for one frame and 1 while the key stays down; a release reads 0 at once, and
    // the next press starts at 2 again.
    const Step steps[] = {
        {"down", 2, true, true}, {"", 1, true, false}, {"", 1, true, false},
        {"up", 0, false, false}, {"", 0, false, false}, {"down", 2, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "after '" << step.event << "'");
        if (std::strcmp(step.event, "down") == 0) fake.host.KeyDown(window->handle, kKeyA);
        if (std::strcmp(step.event, "up") == 0) fake.host.KeyUp(window->handle, kKeyA);
        Frame();
        EXPECT_EQ(input->keyStates[kKeyA], step.state);
        // The second block of 256 entries shows the same state as the first after an update.
        EXPECT_EQ(input->keyStates[256 + kKeyA], step.state);
        EXPECT_EQ(input->KeyPressed(kKeyA), step.state != 0);
        EXPECT_EQ(input->KeyTriggered(kKeyA), step.state == 2);
        // The code -1 asks about any key at all.
        EXPECT_EQ(input->KeyPressed(-1), step.anyHeld);
        EXPECT_EQ(input->KeyTriggered(-1), step.anyPressed);
    }
}

TEST_F(InputTest, KeyListsAreAscendingAndSplitByState) {
    // D goes down a frame before A, so the expected A, D order comes from the key codes, 65 and
    // 68, and not from arrival. A is in both lists in its first frame, while D has already left
    // the pressed one.
    fake.host.KeyDown(window->handle, kKeyD);
    Frame();
    fake.host.KeyDown(window->handle, kKeyA);
    Frame();
    EXPECT_EQ(input->heldKeys, (std::vector<uint8_t>{kKeyA, kKeyD}));
    EXPECT_EQ(input->pressedKeys, (std::vector<uint8_t>{kKeyA}));
}

TEST_F(InputTest, KeyQueriesRejectCodesOutsideTheTable) {
    fake.host.KeyDown(window->handle, kKeyA);
    Frame();
    // A is held meanwhile, so a code mistaken for "any key" would answer true. 256 and 300 lie
    // inside keyStates but are not key codes; -1 is left out because it has a meaning.
    for (int key : {256, 300, -2, -100}) {
        EXPECT_FALSE(input->KeyPressed(key)) << key;
        EXPECT_FALSE(input->KeyTriggered(key)) << key;
    }
}

TEST_F(InputTest, AltIsStoredAtIndexTen) {
    fake.host.KeyDown(window->handle, kAlt);
    QEZ::WindowManager::Instance()->Update();
    // Only the window update has run, so the entry holds the plain 1 the message wrote. The input
    // update then makes it 2, as this is a new press.
    EXPECT_EQ(input->keyStates[Input::kAltIndex], 1);
    EXPECT_EQ(input->keyStates[kAlt], 0);
    input->Update();
    EXPECT_EQ(input->keyStates[Input::kAltIndex], 2);
    EXPECT_EQ(input->keyStates[kAlt], 0);

    fake.host.KeyUp(window->handle, kAlt);
    Frame();
    EXPECT_EQ(input->keyStates[Input::kAltIndex], 0);
}

TEST_F(InputTest, KeyCodesAboveTheTableChangeNothing) {
    uint8_t before[Input::kStateCount];
    std::memcpy(before, input->keyStates, sizeof before);
    // The first codes would land in the second block or the mouse entries if used as an index, and
    // the last would be -1 as a signed number. The messages still count as input and return true.
    // No update runs, so the comparison shows the message handler's effect alone.
    for (unsigned code : {256u, 300u, 512u, 517u, 518u, 0xFFFFFFFFu}) {
        EXPECT_TRUE(input->OnMessage(platform::kWmKeyDown, code, 0));
        EXPECT_TRUE(input->OnMessage(platform::kWmSysKeyUp, code, 0));
    }
    EXPECT_EQ(std::memcmp(before, input->keyStates, sizeof before), 0);
}

TEST_F(InputTest, OtherMessagesAreNotInputs) {
    EXPECT_FALSE(input->OnMessage(platform::kWmSize, 0, 0));
    EXPECT_FALSE(input->OnMessage(platform::kWmClose, 0, 0));
    EXPECT_FALSE(input->OnMessage(platform::kWmPaint, 0, 0));
}

TEST_F(InputTest, MouseButtonsGoPressedHeldAndUp) {
    // The buttons have their entries after the two blocks of 256 key states.
    const struct {
        unsigned down, up;
        int index;
    } buttons[] = {
        {platform::kWmLButtonDown, platform::kWmLButtonUp, 512},
        {platform::kWmRButtonDown, platform::kWmRButtonUp, 513},
        {platform::kWmMButtonDown, platform::kWmMButtonUp, 514},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.index);
        fake.host.Post(window->handle, button.down);
        Frame();
        EXPECT_EQ(input->keyStates[button.index], 2);
        Frame();
        EXPECT_EQ(input->keyStates[button.index], 1);
        fake.host.Post(window->handle, button.up);
        Frame();
        EXPECT_EQ(input->keyStates[button.index], 0);
        EXPECT_FALSE(input->anyKeyPressed);  // buttons are not keys
    }
}

// Messages arrive in bursts between two updates: a press that is over before the update looks
// still counts, once, and so does a key held while another went down (a quick Alt+F4).
TEST_F(InputTest, PressesBetweenTwoUpdatesAreSeenOnce) {
    // Hides QEZ::Input inside this test, which is why the real class is written with its namespace
    // below.
    struct Input {
        const char* token;
        int index;  // in keyStates
    };
    const Input inputs[] = {{"A", kKeyA}, {"D", kKeyD}, {"Alt", QEZ::Input::kAltIndex}, {"F4", kF4}, {"Mouse", 512}};
    // A release does not erase a press from the same burst: "A+ A-" reads 2, then 0. "A- A+" on a
    // held key is a new press, 2, while a repeated "A+" stays 1. Alt released after F4 went down
    // still reads 1 for that frame, so the chord is visible; D released before A went down reads
    // 0.
    const struct {
        const char* name;
        std::vector<std::string> frames;  // per frame: "A+" down, "A-" up, in order
        const char* watched;
        std::vector<int> states;  // of the watched key after each frame
    } cases[] = {
        {"tap", {"A+ A-", "", ""}, "A", {2, 0, 0}},
        {"a tap in each of two frames", {"A+ A-", "A+ A-", ""}, "A", {2, 2, 0}},
        {"released and pressed again", {"A+", "", "A- A+", ""}, "A", {2, 1, 2, 1}},
        {"repeats of a held key", {"A+", "A+ A+", ""}, "A", {2, 1, 1}},
        {"a tap then a hold", {"A+ A-", "A+", ""}, "A", {2, 2, 1}},
        {"released alone", {"A+", "A-", ""}, "A", {2, 0, 0}},
        {"Alt let go in the burst that taps F4", {"Alt+", "F4+ F4- Alt-", ""}, "Alt", {2, 1, 0}},
        {"the F4 of that burst", {"Alt+", "F4+ F4- Alt-", ""}, "F4", {0, 2, 0}},
        {"a key let go before another went down", {"D+", "D- A+", ""}, "D", {2, 0, 0}},
        {"mouse tap", {"Mouse+ Mouse-", ""}, "Mouse", {2, 0}},
    };
    auto indexOf = [&](const std::string& token) {
        for (const Input& in : inputs)
            if (token == in.token) return in.index;
        // A mistyped token fails the test here; the 0 only lets the loop go on.
        ADD_FAILURE() << "no input " << token;
        return 0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases can end with a key down, as "repeats of a held key" does, and the next one expects
        // its first press to read 2, so the states must start afresh.
        input->Initialize();
        const int watched = indexOf(c.watched);
        for (size_t f = 0; f < c.frames.size(); ++f) {
            std::istringstream events(c.frames[f]);
            std::string event;
            while (events >> event) {
                const bool down = event.back() == '+';
                // The last character is the direction and the rest the token, so "Alt+" gives
                // "Alt" and down. The index found is turned back into a message below, with Alt
                // sent under its own key code.
                const int index = indexOf(event.substr(0, event.size() - 1));
                if (index == 512)
                    fake.host.Post(window->handle, down ? platform::kWmLButtonDown : platform::kWmLButtonUp);
                else if (down)
                    fake.host.KeyDown(window->handle, index == QEZ::Input::kAltIndex ? kAlt : index);
                else
                    fake.host.KeyUp(window->handle, index == QEZ::Input::kAltIndex ? kAlt : index);
            }
            Frame();
            EXPECT_EQ(input->keyStates[watched], c.states[f]) << "after frame " << f + 1;
            // The pressed list holds key codes only, so the mouse entry at 512 is not looked up
            // there.
            if (watched < 256) {
                const bool listed = std::find(input->pressedKeys.begin(), input->pressedKeys.end(), watched) !=
                                    input->pressedKeys.end();
                EXPECT_EQ(listed, c.states[f] == 2) << "pressed list after frame " << f + 1;
            }
        }
    }
}

TEST_F(InputTest, MouseMapsToCentredYUpCoordinates) {
    struct Case {
        bool fullscreen;
        platform::Point cursor;  // client coordinates of the window at (0, 0)
        float x, y;
        bool inside;
    };
    // For the 1920 x 1080 area, x is the cursor's x - 960 and y is 540 - the cursor's y: (1921,
    // 500) gives (961, 40). The far edges still count as inside, so 1920 is in and 1921 is out.
    // Positions outside are reported as they are, not clamped.
    const Case cases[] = {
        {false, {0, 0}, -960.0f, 540.0f, true},
        {false, {960, 540}, 0.0f, 0.0f, true},
        {false, {1920, 1080}, 960.0f, -540.0f, true},
        {false, {1921, 500}, 961.0f, 40.0f, false},
        {false, {-1, 0}, -961.0f, 540.0f, false},
        {false, {100, 1081}, -860.0f, -541.0f, false},
        // Full screen on a 1920 x 1080 desk maps the screen exactly.
        {true, {0, 0}, -960.0f, 540.0f, true},
        {true, {0, 1080}, -960.0f, -540.0f, true},
        {true, {0, 1081}, -960.0f, -541.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cursor.x << "," << c.cursor.y << (c.fullscreen ? " full screen" : ""));
        // The call flips the mode, and the window keeps it from case to case, so it is made only
        // where the mode has to change.
        if (window->fullscreen != c.fullscreen) window->ToggleFullscreen();
        fake.host.cursor = c.cursor;
        Frame();
        EXPECT_FLOAT_EQ(input->mousePos.x, c.x);
        EXPECT_FLOAT_EQ(input->mousePos.y, c.y);
        EXPECT_EQ(input->mouseInside, c.inside);
    }
}

TEST_F(InputTest, MouseDeltaIsPreviousMinusCurrent) {
    fake.host.cursor = {100, 100};
    Frame();
    fake.host.cursor = {130, 90};
    Frame();
    EXPECT_FLOAT_EQ(input->prevMousePos.x, -860.0f);
    // The cursor goes from (-860, 440) to (-830, 450), so a move right and up gives a negative
    // delta on both axes: -860 - -830 = -30 and 440 - 450 = -10.
    EXPECT_FLOAT_EQ(input->mouseDelta.x, -30.0f);
    EXPECT_FLOAT_EQ(input->mouseDelta.y, -10.0f);
}

TEST_F(InputTest, CursorIsReadRelativeToTheWindow) {
    // The host's cursor is in screen coordinates. At the moved window's corner it must give the
    // same result as (0, 0) does for a window at the origin.
    fake.host.Find(window->handle)->x = 300;
    fake.host.Find(window->handle)->y = 200;
    fake.host.cursor = {300, 200};
    Frame();
    EXPECT_FLOAT_EQ(input->mousePos.x, -960.0f);
    EXPECT_FLOAT_EQ(input->mousePos.y, 540.0f);
}

TEST_F(InputTest, WheelLastsOneFrameAndKeepsTheLastMessage) {
    fake.host.Wheel(window->handle, 1);
    Frame();
    EXPECT_FLOAT_EQ(input->wheel, 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(input->wheel, 0.0f);

    // Two messages before one update do not add up to 1; the later one replaces the earlier.
    fake.host.Wheel(window->handle, 3);
    fake.host.Wheel(window->handle, -2);
    Frame();
    EXPECT_FLOAT_EQ(input->wheel, -2.0f);
    Frame();
    EXPECT_FLOAT_EQ(input->wheel, 0.0f);
}

// ---- Gamepad ----

class PadTest : public InputTest {
protected:
    // The pad is connected only after the base set-up, so Initialize has already run without one.
    void SetUp() override {
        InputTest::SetUp();
        fake.host.padConnected = true;
    }
    void ReadPad() { input->PollGamepad(); }
};

TEST_F(PadTest, SticksPassTheDeadZoneFromHalfAway) {
    struct Case {
        int16_t value;
        float raw;
        float deadZoned;
    };
    // The raw value is the reading divided by 32768, so -32768 gives exactly -1 and 32767 stays
    // just below 1. From 0.5 on, the dead-zoned value equals the raw one and is not rescaled;
    // 16383, one step less, gives 0.
    const Case cases[] = {
        {16384, 0.5f, 0.5f},       {16383, 16383.0f / 32768.0f, 0.0f}, {-16384, -0.5f, -0.5f},
        {-16383, -16383.0f / 32768.0f, 0.0f}, {32767, 32767.0f / 32768.0f, 32767.0f / 32768.0f},
        {-32768, -1.0f, -1.0f},    {0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        fake.host.pad.thumbLX = c.value;
        fake.host.pad.thumbLY = c.value;
        fake.host.pad.thumbRX = c.value;
        // Stays at rest while the other axes move, which shows that the dead zone works per axis
        // and not on the stick's length.
        fake.host.pad.thumbRY = 0;
        ReadPad();
        EXPECT_TRUE(input->padConnected);
        EXPECT_FLOAT_EQ(input->rawLeftStick.x, c.raw);
        EXPECT_FLOAT_EQ(input->rawLeftStick.y, c.raw);
        EXPECT_FLOAT_EQ(input->rawRightStick.x, c.raw);
        EXPECT_FLOAT_EQ(input->leftStick.x, c.deadZoned);
        EXPECT_FLOAT_EQ(input->leftStick.y, c.deadZoned);
        EXPECT_FLOAT_EQ(input->rightStick.x, c.deadZoned);
        EXPECT_FLOAT_EQ(input->rightStick.y, 0.0f);
    }
}

TEST_F(PadTest, TriggersAndButtonBitsAreCopied) {
    fake.host.pad.leftTrigger = 255;
    fake.host.pad.rightTrigger = 7;
    fake.host.pad.buttons = platform::kPadA | platform::kPadStart | platform::kPadDpadUp | platform::kPadY;
    ReadPad();
    // Triggers keep the 0 to 255 range of the pad and are not scaled to 1 as the sticks are.
    EXPECT_FLOAT_EQ(input->leftTrigger, 255.0f);
    EXPECT_FLOAT_EQ(input->rightTrigger, 7.0f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(input->padButtons[i], (i == 0 || i == 4 || i == 12 || i == 15) ? 1 : 0) << i;
}

TEST_F(PadTest, ADisconnectedPadKeepsItsLastValuesAndAnswersFalse) {
    fake.host.pad.thumbLX = 20000;
    fake.host.pad.buttons = platform::kPadA;
    ReadPad();
    fake.host.padConnected = false;
    ReadPad();
    EXPECT_FALSE(input->padConnected);
    // The stored values outlive the connection, so code that reads the fields directly must check
    // padConnected itself; the two queries below do answer false.
    EXPECT_FLOAT_EQ(input->rawLeftStick.x, 20000.0f / 32768.0f);
    EXPECT_EQ(input->padButtons[12], 1);
    EXPECT_FALSE(input->PadButtonPressed(12));
    EXPECT_FALSE(input->PadButtonTriggered(12));
}

TEST_F(PadTest, TriggeredIsTrueOnceForEachNewPressAcrossQueries) {
    fake.host.pad.buttons = platform::kPadA;
    ReadPad();
    // The state a press is compared with is updated by the queries, not by polling. The first
    // query therefore uses up the press, and a second one in the same frame answers false.
    EXPECT_TRUE(input->PadButtonTriggered(12));
    EXPECT_FALSE(input->PadButtonTriggered(12));  // same frame, second query
    EXPECT_TRUE(input->PadButtonPressed(12));

    // Released, but nobody asks: the next press is not new to Triggered...
    fake.host.pad.buttons = 0;
    ReadPad();
    fake.host.pad.buttons = platform::kPadA;
    ReadPad();
    // Two polls have passed, but no query saw the button up, so the last state known to the
    // queries is still "down".
    EXPECT_FALSE(input->PadButtonTriggered(12));

    // ...unless Pressed saw the release in between.
    fake.host.pad.buttons = 0;
    ReadPad();
    // This query does more than answer: it records the release, which makes the next press new
    // again.
    EXPECT_FALSE(input->PadButtonPressed(12));
    fake.host.pad.buttons = platform::kPadA;
    ReadPad();
    EXPECT_TRUE(input->PadButtonTriggered(12));
}

TEST_F(PadTest, ButtonsBeyondFifteenAreFalse) {
    // With all sixteen bits set, a button number that wrapped around or was masked to the valid
    // range would find a pressed button.
    fake.host.pad.buttons = 0xFFFF;
    ReadPad();
    EXPECT_FALSE(input->PadButtonPressed(16));
    EXPECT_FALSE(input->PadButtonTriggered(16));
    EXPECT_FALSE(input->PadButtonTriggered(0xFFFF));
}

TEST_F(PadTest, InitializeTakesTheCurrentButtonsAsPrevious) {
    fake.host.pad.buttons = platform::kPadB;
    ReadPad();
    // B is already down, so it becomes the previous state too, and a button held through a restart
    // does not count as a press.
    input->Initialize();
    EXPECT_FALSE(input->PadButtonTriggered(13));
}

TEST_F(PadTest, PadIsReadEveryTenthOfASecondAndOnKeyPresses) {
    // dt is 1/16 s: a connected pad is read every second frame, a missing one every third,
    // since the timer restarts from zero after a read that found nothing.
    struct Case {
        bool connected;
        std::vector<int> readsAfterFrame;
    };
    // The counts fit a timer that is tested before dt is added: 0, 0.0625, then 0.125, which
    // passes 0.1 and reads in the third frame. A connected pad restarts at 0.0625 and is read two
    // frames later, a missing one at 0 and three frames later.
    const Case cases[] = {
        {true, {0, 0, 1, 1, 2, 2, 3}},
        {false, {0, 0, 1, 1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connected);
        fake.host.padConnected = c.connected;
        input->padPollTimer = 0.0f;
        // The host counts reads across the cases, so each case subtracts its starting value.
        const int start = fake.host.padReads;
        for (size_t frame = 0; frame < c.readsAfterFrame.size(); ++frame) {
            Frame();
            EXPECT_EQ(fake.host.padReads - start, c.readsAfterFrame[frame]) << "frame " << frame;
        }
    }
    fake.host.padConnected = true;
    const int before = fake.host.padReads;
    // The timer stands at 0.0625 after the last case, too early for a read, so the extra one comes
    // from the key press. It also restarts the timer, which the final check sees.
    fake.host.KeyDown(window->handle, kF4);
    Frame();
    EXPECT_EQ(fake.host.padReads, before + 1);
    EXPECT_FLOAT_EQ(input->padPollTimer, 0.0625f);
}

TEST_F(PadTest, VibrationIsClampedToTheMotorRange) {
    const struct {
        float strength;
        uint16_t speed;
    } cases[] = {{2.0f, 65535}, {1.0f, 65535}, {0.5f, 32767}, {0.0f, 0}, {-1.0f, 0}, {-0.0001f, 0}};
    for (const auto& c : cases) {
        // Starts from a speed that no case expects, so a call that left the motors untouched would
        // fail even where 0 is right.
        fake.host.vibrationLow = fake.host.vibrationHigh = 1;
        input->SetVibration(c.strength);
        EXPECT_EQ(fake.host.vibrationLow, c.speed) << c.strength;
        EXPECT_EQ(fake.host.vibrationHigh, c.speed) << c.strength;
    }
}

TEST_F(InputTest, CopyToClipboardReplacesTheText) {
    fake.host.clipboard = "old";
    Input::CopyToClipboard("new text");
    EXPECT_EQ(fake.host.clipboard, "new text");
}

}  // namespace
