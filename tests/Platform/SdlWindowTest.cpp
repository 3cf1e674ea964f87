/*
 * Runs the window manager and the input system against a live SDL window and checks key states,
 * typed characters, focus, closing and size. Events come in two ways: pushed straight into SDL's
 * queue, where the next Frame call delivers them, or sent by xdotool through the X server, where
 * the tests poll over many frames. A key state reads 2 in the first frame of a press, 1 while the
 * key stays down and 0 once it is up.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/WindowManager.h"

namespace {

using QEZ::Input;
using QEZ::WindowManager;

// The real main window on the SDL backend, under the display the test command provides.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // The skip returns from here and the test body does not run, but TearDown still does; it
        // calls static functions only, so the null members do no harm.
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
        platform::SetBackend(nullptr);
        manager = WindowManager::Instance();
        manager->Initialize();
        manager->PostInitialize();
        window = manager->mainWindow;
        input = Input::Instance();
        input->Initialize();
    }
    void TearDown() override {
        Input::ReleaseInstance();
        WindowManager::ReleaseInstance();
        QEZ::FRC::ReleaseInstance();
    }

    // One engine frame: the manager first, then the input, after which an event pushed before the
    // call shows in keyStates or typed.
    void Frame() {
        manager->Update();
        input->Update();
    }

    // Frames until the key's state is not `from` any more, for events that travel through the
    // X server; gives up after a couple of seconds.
    int FramesUntilChange(int key, int from) {
        // 200 rounds of 10 ms make the two seconds. The state is read after each frame, so a press
        // is caught as 2 before it turns into 1; on a timeout the result equals `from`.
        for (int i = 0; i < 200; ++i) {
            Frame();
            if (input->keyStates[key] != from) return input->keyStates[key];
            SDL_Delay(10);
        }
        return input->keyStates[key];
    }

    // Only queues the event; nothing changes until the next Frame. A failed assertion leaves this
    // helper, not the calling test.
    void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = window->handle;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // The window's X id for xdotool; empty without xdotool or off X11.
    std::string XdotoolWindow() const {
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) return "";
        SDL_SysWMinfo info;
        // SDL reads the version to know the struct's layout, so it has to be filled in before the
        // query.
        SDL_VERSION(&info.version);
        auto* native = static_cast<SDL_Window*>(platform::NativeWindow(window->handle));
        if (!SDL_GetWindowWMInfo(native, &info) || info.subsystem != SDL_SYSWM_X11) return "";
        return std::to_string(static_cast<unsigned long>(info.info.x11.window));
    }

    WindowManager* manager = nullptr;
    QEZ::Window* window = nullptr;
    Input* input = nullptr;
};

// Text input reaches the input system as characters, one a code point, whatever key made them.
TEST_F(SdlWindowTest, TypedTextArrivesAsItsCharacters) {
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = window->handle;
    // Eight bytes of UTF-8 for five characters: C3 A9 is 0xE9 and E2 82 AC is 0x20AC.
    std::snprintf(event.text.text, sizeof event.text.text, "%s", "a/\xC3\xA9\xE2\x82\xAC:");
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    Frame();
    EXPECT_EQ(input->typed, (std::vector<uint32_t>{'a', '/', 0xE9, 0x20AC, ':'}));
    Frame();
    EXPECT_TRUE(input->typed.empty()) << "typed once";
}

TEST_F(SdlWindowTest, OpensAGLCapableWindowOfTheClientSize) {
    auto* native = static_cast<SDL_Window*>(platform::NativeWindow(window->handle));
    ASSERT_NE(native, nullptr);
    const Uint32 flags = SDL_GetWindowFlags(native);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
    EXPECT_STREQ(SDL_GetWindowTitle(native), "Tovi's Gloomveil");
    int width = 0, height = 0;
    SDL_GetWindowSize(native, &width, &height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
}

TEST_F(SdlWindowTest, PushedKeyEventsArriveAsVirtualKeyStates) {
    PushKey(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE);
    PushKey(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT);
    Frame();
    EXPECT_EQ(input->keyStates[32], 2);
    EXPECT_EQ(input->keyStates[Input::kAltIndex], 2);
    Frame();
    EXPECT_EQ(input->keyStates[32], 1);
    PushKey(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE);
    Frame();
    EXPECT_EQ(input->keyStates[32], 0);
    // Alt had no key-up, so it stays held while space is released.
    EXPECT_EQ(input->keyStates[Input::kAltIndex], 1);
}

TEST_F(SdlWindowTest, KeyPressFromTheXServerArrives) {
    const std::string id = XdotoolWindow();
    if (id.empty()) GTEST_SKIP() << "needs xdotool and X11";
    Frame();
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + id + " keydown --window " + id + " d").c_str()), 0);
    // The key event crosses the X server and may take several frames, so the state is polled
    // instead of read after one Frame.
    EXPECT_EQ(FramesUntilChange('D', 0), 2);
    Frame();
    EXPECT_EQ(input->keyStates['D'], 1);
    ASSERT_EQ(std::system(("xdotool keyup --window " + id + " d").c_str()), 0);
    EXPECT_EQ(FramesUntilChange('D', 1), 0);
}

// Keys count for the pause only in the window with the keyboard focus.
TEST_F(SdlWindowTest, TheWindowHoldsTheFocusOnlyWhenShownAndFocusedByTheXServer) {
    const std::string id = XdotoolWindow();
    if (id.empty()) GTEST_SKIP() << "needs xdotool and X11";
    platform::ShowWindow(window->handle, false);
    Frame();
    EXPECT_FALSE(platform::WindowFocused(window->handle)) << "hidden";
    platform::ShowWindow(window->handle, true);
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + id).c_str()), 0);
    // SDL learns of the new focus only by handling the X server's event, which may come after
    // xdotool has returned.
    bool focused = false;
    for (int i = 0; i < 200 && !focused; ++i) {
        Frame();
        focused = platform::WindowFocused(window->handle);
        SDL_Delay(10);
    }
    EXPECT_TRUE(focused);
}

TEST_F(SdlWindowTest, CloseRequestEndsTheWindow) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = window->handle;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    Frame();
    EXPECT_FALSE(window->open);
    EXPECT_EQ(platform::NativeWindow(window->handle), nullptr);
}

TEST_F(SdlWindowTest, FullScreenCoversTheDesktopAndComesBack) {
    // A size of its own, so that the return from full screen can be told from the initial 1920 by
    // 1080.
    window->SetSize(800, 600);
    Frame();
    const platform::Rect desk = platform::DesktopRect();
    auto* native = static_cast<SDL_Window*>(platform::NativeWindow(window->handle));
    window->ToggleFullscreen();
    // The change of size may need several rounds of events with the window system before it
    // settles.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    int width = 0, height = 0;
    SDL_GetWindowSize(native, &width, &height);
    EXPECT_EQ(width, desk.right - desk.left);
    EXPECT_EQ(height, desk.bottom - desk.top);
    EXPECT_EQ(window->clientSize.x, static_cast<uint32_t>(desk.right - desk.left));

    window->ToggleFullscreen();
    for (int i = 0; i < 20; ++i) Frame();
    // The mask includes the plain SDL_WINDOW_FULLSCREEN bit, so false means that neither kind of
    // full screen is left.
    EXPECT_FALSE(SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_GetWindowSize(native, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(window->clientSize.x, 800u);
    EXPECT_EQ(window->clientSize.y, 600u);
}

}  // namespace
