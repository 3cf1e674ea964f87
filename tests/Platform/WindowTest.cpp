/*
 * Drives the window manager against a fake host and compares three views of one window: the
 * manager's Window record, the host's own window and the camera's viewport. A test changes the
 * host or calls the Window, pumps the manager so that waiting messages are handled, and then
 * checks that the views agree. The outer size is the client size plus a frame of 16 x 38 pixels,
 * which is where figures such as 1936 x 1118 come from. The manager, graphics system and input are
 * shared instances, so the fixtures and tests release them explicitly. A second fixture leaves
 * initialization to its tests, because there it is expected to fail.
 */
#include <gtest/gtest.h>

#include "Core/Input.h"
#include "Core/WindowManager.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Support/ErrorRecorder.h"
#include "Support/FakePlatform.h"
#include "Support/QuitSignals.h"

namespace {

using QEZ::Window;
using QEZ::WindowManager;

// The main window on the fake host, with one camera in the graphics system's list.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QEZ::Graphics::Instance()->cameras.push_back(&camera);
        Start();
    }
    // Runs before the fixture's members are destroyed, so the graphics instance that was given
    // &camera is released while the camera still exists.
    void TearDown() override { QEZ::Graphics::ReleaseInstance(); }

    // Replaces the manager with a new one, so table tests can call this for each row and begin
    // again from a 1920 x 1080 window. Both pointers must be fetched again, since the old ones
    // belong to the released manager. A failed ASSERT_NE leaves only this function, not the test
    // that called it.
    void Start() {
        WindowManager::ReleaseInstance();
        manager = WindowManager::Instance();
        manager->Initialize();
        window = manager->mainWindow;
        host = fake.host.Find(window->handle);
        ASSERT_NE(host, nullptr);
    }

    void Pump() { manager->Update(); }

    // Declared first, so it is built before the other members and destroyed after them.
    testing_support::FakePlatform fake;
    QEZ::Camera camera;
    WindowManager* manager = nullptr;
    Window* window = nullptr;
    // Looked up once per Start. After the window is destroyed Find gives null for its handle, so
    // tests of destruction ask Find again instead of reading through this pointer.
    platform::FakeBackend::FakeWindow* host = nullptr;
};

TEST_F(WindowTest, InitializeCreatesTheMainWindowHiddenAndPostInitializeShowsIt) {
    EXPECT_TRUE(manager->classRegistered);
    EXPECT_TRUE(platform::WindowClassRegistered("Window"));
    EXPECT_EQ(manager->GetWindow(window->handle), window);
    EXPECT_EQ(manager->windows.size(), 1u);
    EXPECT_EQ(host->title, "Tovi's Gloomveil");
    EXPECT_EQ(host->x, 0);
    EXPECT_EQ(host->y, 0);
    EXPECT_EQ(host->width, 1920);
    EXPECT_EQ(host->height, 1080);
    EXPECT_FALSE(host->shown);
    EXPECT_EQ(window->clientSize.x, 1920u);
    EXPECT_EQ(window->clientSize.y, 1080u);
    // The client size plus the frame: 1920 + 16 and 1080 + 38.
    EXPECT_EQ(window->windowSize.x, 1936u);
    EXPECT_EQ(window->windowSize.y, 1118u);
    // The saved size is separate from the current one: it starts at 800 x 600 and is replaced when
    // the window enters full screen.
    EXPECT_EQ(window->savedClientSize.x, 800u);
    EXPECT_EQ(window->savedClientSize.y, 600u);
    EXPECT_TRUE(window->open);
    EXPECT_FALSE(window->shown);
    EXPECT_FALSE(window->fullscreen);

    manager->PostInitialize();
    EXPECT_TRUE(window->shown);
    EXPECT_TRUE(host->shown);
    window->Focus();
    EXPECT_EQ(fake.host.focused, window->handle);
    WindowManager::ShowCursor(false);
    EXPECT_FALSE(fake.host.cursorVisible);
}

TEST_F(WindowTest, SizeMessagesResizeUnlessTheyMatchTheOuterSize) {
    struct Case {
        unsigned width, height;
        bool resized;
        unsigned clientWidth, clientHeight;
    };
    // Each row starts from a 1920 x 1080 client area. The special case is exact: height 1058 at
    // width 1920 becomes 1080, but 1057 is taken literally. The last row repeats the outer size,
    // so it must not be mistaken for a new client size.
    const Case cases[] = {
        {1280, 720, true, 1280, 720},
        {1920, 1058, true, 1920, 1080},  // clamped by a window manager: taken as 1080
        {1920, 1057, true, 1920, 1057},
        {1936, 1118, false, 1920, 1080},  // equals windowSize
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Start();
        // A viewport of 1 x 1 matches no row, so it shows whether the resize reached the camera.
        camera.VPRect = QZVec2(1.0f, 1.0f);
        // Taken after Start, so that only calls caused by this row's message count.
        const int resizesBefore = fake.host.resizeCalls;
        fake.host.UserResize(window->handle, static_cast<int>(c.width), static_cast<int>(c.height));
        Pump();
        EXPECT_EQ(window->clientSize.x, c.clientWidth);
        EXPECT_EQ(window->clientSize.y, c.clientHeight);
        EXPECT_EQ(fake.host.resizeCalls > resizesBefore, c.resized);
        if (c.resized) {
            EXPECT_EQ(window->windowSize.x, c.clientWidth + 16);
            EXPECT_EQ(window->windowSize.y, c.clientHeight + 38);
            EXPECT_EQ(host->width, static_cast<int>(c.clientWidth));
            EXPECT_EQ(host->height, static_cast<int>(c.clientHeight));
            EXPECT_FLOAT_EQ(camera.VPRect.x, static_cast<float>(c.clientWidth));
            EXPECT_FLOAT_EQ(camera.VPRect.y, static_cast<float>(c.clientHeight));
        } else {
            EXPECT_EQ(host->width, static_cast<int>(c.width));  // left as the user made it
            EXPECT_FLOAT_EQ(camera.VPRect.x, 1.0f);
        }
    }
}

TEST_F(WindowTest, MessagesForUnknownWindowsChangeNoWindowButReachInput) {
    // A handle the manager has no window for.
    const platform::WindowHandle stranger = window->handle + 100;
    WindowManager::WindowProc(stranger, platform::kWmSize, 0, platform::MakeLParam(640, 480));
    EXPECT_EQ(window->clientSize.x, 1920u);
    // Key messages reach the input state even though the handle is unknown; size and destroy
    // messages for it must leave the main window alone.
    WindowManager::WindowProc(stranger, platform::kWmKeyDown, 65, 0);
    EXPECT_EQ(QEZ::Input::Instance()->keyStates[65], 1);
    WindowManager::WindowProc(stranger, platform::kWmDestroy, 0, 0);
    EXPECT_TRUE(window->open);
}

TEST_F(WindowTest, FullScreenRoundTripRestoresTheWindowedGeometry) {
    fake.host.desktop = {0, 0, 2560, 1440};
    manager->PostInitialize();
    // Set on the host directly, so the saved position checked below can only have been read from
    // the host.
    host->x = 100;
    host->y = 50;
    // Once at the created size, once after the user made the window smaller.
    for (const platform::Size windowed : {platform::Size{1920, 1080}, platform::Size{1280, 720}}) {
        // Start is not called between rounds, so the second one also shows that the first left the
        // window at 100, 50 and able to switch again.
        SCOPED_TRACE(windowed.width);
        fake.host.UserResize(window->handle, windowed.width, windowed.height);
        Pump();
        camera.VPPos = QZVec2(0.0f, 0.0f);

        window->ToggleFullscreen();
        Pump();
        EXPECT_TRUE(window->fullscreen);
        EXPECT_TRUE(host->fullscreen);
        EXPECT_TRUE(host->shown);
        EXPECT_EQ(host->width, 2560);
        EXPECT_EQ(host->height, 1440);
        EXPECT_EQ(window->clientSize.x, 2560u);
        EXPECT_EQ(window->clientSize.y, 1440u);
        // The frame is added in full screen too: 2560 + 16 and 1440 + 38.
        EXPECT_EQ(window->windowSize.x, 2576u);
        EXPECT_EQ(window->windowSize.y, 1478u);
        // Entering full screen saves the windowed client size and position; leaving it reads them
        // back.
        EXPECT_EQ(window->savedClientSize.x, static_cast<uint32_t>(windowed.width));
        EXPECT_EQ(window->savedClientSize.y, static_cast<uint32_t>(windowed.height));
        EXPECT_EQ(window->savedPosition.x, 100);
        EXPECT_EQ(window->savedPosition.y, 50);
        // The viewport covers the screen exactly: no rows below it, none above.
        EXPECT_FLOAT_EQ(camera.VPRect.x, 2560.0f);
        EXPECT_FLOAT_EQ(camera.VPRect.y, 1440.0f);
        EXPECT_FLOAT_EQ(camera.VPPos.x, 0.0f);
        EXPECT_FLOAT_EQ(camera.VPPos.y, 0.0f);

        window->ToggleFullscreen();
        Pump();
        EXPECT_FALSE(window->fullscreen);
        EXPECT_FALSE(host->fullscreen);
        EXPECT_EQ(host->x, 100);
        EXPECT_EQ(host->y, 50);
        EXPECT_EQ(host->width, windowed.width);
        EXPECT_EQ(host->height, windowed.height);
        EXPECT_EQ(window->clientSize.x, static_cast<uint32_t>(windowed.width));
        EXPECT_EQ(window->clientSize.y, static_cast<uint32_t>(windowed.height));
        EXPECT_EQ(window->windowSize.x, static_cast<uint32_t>(windowed.width + 16));
        EXPECT_FLOAT_EQ(camera.VPRect.x, static_cast<float>(windowed.width));
        EXPECT_FLOAT_EQ(camera.VPRect.y, static_cast<float>(windowed.height));
        EXPECT_FLOAT_EQ(camera.VPPos.y, 0.0f);  // not reset on the way back
    }
}

TEST_F(WindowTest, FullScreenFollowsTheSizeTheWindowGotNotTheDesktop) {
    // A host without a window manager leaves the window as it was.
    fake.host.desktop = {0, 0, 2560, 1440};
    // The size the fake host really gives in full screen. It differs from the desktop, so code
    // that used the desktop's 2560 x 1440 would fail the checks below.
    fake.host.fullscreenSize = {1920, 1080};
    manager->PostInitialize();
    window->ToggleFullscreen();
    Pump();
    EXPECT_EQ(window->clientSize.x, 1920u);
    EXPECT_EQ(window->clientSize.y, 1080u);
    EXPECT_FLOAT_EQ(camera.VPRect.x, 1920.0f);
    EXPECT_FLOAT_EQ(camera.VPRect.y, 1080.0f);
}

// Leaving full screen (Ctrl+F) and the pause menu's resolution button ask for a normal window of
// a given client size: it is shrunk, keeping its shape, until its frame fits the usable area.
TEST_F(WindowTest, ANormalWindowNeverOpensLargerThanTheUsableArea) {
    struct Case {
        platform::Rect desktop, usable;
        platform::Size asked, given;
    };
    // The frame is taken off the area first, then the 16:9 shape is fitted. Row one: 1366 x 740
    // leaves 1350 x 702, and 702 * 16 / 9 = 1248. Row two: 1042 rows remain, giving 1852 columns.
    // Row three: 1264 columns remain, giving 711 rows.
    const Case cases[] = {
        {{0, 0, 1366, 768}, {0, 0, 1366, 740}, {1920, 1080}, {1248, 702}},  // a panel below
        {{0, 0, 1920, 1080}, {}, {1920, 1080}, {1852, 1042}},               // the frame pushes it out
        {{0, 0, 1280, 1024}, {}, {1920, 1080}, {1264, 711}},                // limited by the width
        {{0, 0, 2560, 1440}, {}, {1920, 1080}, {1920, 1080}},               // fits as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.desktop.right << "x" << c.desktop.bottom);
        fake.host.desktop = c.desktop;
        fake.host.usable = c.usable;
        // An empty usable rectangle has right == 0; the whole desktop is then the limit.
        const platform::Rect area = c.usable.right > 0 ? c.usable : c.desktop;
        Start();
        manager->PostInitialize();
        // Far enough in that a large window has to be moved as well as shrunk. In row two, 300 +
        // 1852 + 16 would end at 2168 on a desktop 1920 wide.
        host->x = 300;
        host->y = 200;
        for (const bool throughFullScreen : {true, false}) {
            SCOPED_TRACE(throughFullScreen ? "Ctrl+F" : "resolution button");
            if (throughFullScreen) {
                window->ToggleFullscreen();
                Pump();
                // Must come after entering full screen, which overwrites the saved size with the
                // current one. The second toggle then asks for this size.
                window->savedClientSize = {static_cast<uint32_t>(c.asked.width), static_cast<uint32_t>(c.asked.height)};
                window->ToggleFullscreen();
            } else {
                window->SetSize(static_cast<unsigned>(c.asked.width), static_cast<unsigned>(c.asked.height));
            }
            Pump();
            EXPECT_EQ(host->width, c.given.width);
            EXPECT_EQ(host->height, c.given.height);
            EXPECT_EQ(window->clientSize.x, static_cast<uint32_t>(c.given.width));
            EXPECT_EQ(window->clientSize.y, static_cast<uint32_t>(c.given.height));
            EXPECT_FLOAT_EQ(camera.VPRect.x, static_cast<float>(c.given.width));
            // The position has to allow for the frame as well. In row two this leaves x at most
            // 1920 - 1852 - 16 = 52 and y at most 0.
            EXPECT_LE(host->x + c.given.width + platform::kFrameWidth, area.right) << "wholly on screen";
            EXPECT_LE(host->y + c.given.height + platform::kFrameHeight, area.bottom);
        }
    }
}

TEST_F(WindowTest, CloseButtonDestroysTheWindowAndClearsOpen) {
    manager->PostInitialize();
    fake.host.Post(window->handle, platform::kWmClose);
    Pump();
    EXPECT_FALSE(window->open);
    EXPECT_FALSE(platform::IsWindow(window->handle));
    EXPECT_EQ(fake.host.Find(window->handle), nullptr);
    Pump();  // later messages for the dead window go nowhere
    // The Window object outlives its host window, which is why open can still be read after the
    // close.
    EXPECT_EQ(manager->mainWindow, window);
}

// SDL's own signal handlers are off in tests, as they may be for a player: the game's take over.
TEST_F(WindowTest, QuitSignalsCloseTheWindowAtTheNextPump) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Start();
        manager->PostInitialize();
        // Must exist before raise: the default action of SIGTERM and SIGINT would end the test
        // process.
        testing_support::QuitSignals signals;
        ASSERT_EQ(raise(signal), 0);
        EXPECT_TRUE(window->open) << "the handler itself must only take note";
        Pump();
        EXPECT_FALSE(window->open);
        EXPECT_FALSE(platform::IsWindow(window->handle));
        // The pump has already taken the signal, so a second take finds nothing.
        EXPECT_FALSE(platform::TakeQuitSignal()) << "one signal closes once";
    }
}

TEST_F(WindowTest, ShutdownDestroysWindowsWithoutBringingBackInput) {
    // Copied first, because the window must not be read once its manager is released.
    const platform::WindowHandle handle = window->handle;
    // Released before the manager, so that a message sent on to input while windows are destroyed
    // would show up as a new instance.
    QEZ::Input::ReleaseInstance();
    WindowManager::ReleaseInstance();
    EXPECT_FALSE(QEZ::Input::HasInstance());
    EXPECT_EQ(fake.host.Find(handle), nullptr);
    EXPECT_FALSE(platform::WindowClassRegistered("Window"));
}

// Start-up failures end the process with the system's text.
class WindowFailureTest : public ::testing::Test {
protected:
    testing_support::FakePlatform fake;
    testing_support::ErrorRecorder recorder;
};

TEST_F(WindowFailureTest, WindowCreationFailureExitsWithItsText) {
    fake.host.failCreate = true;
    try {
        WindowManager::Instance()->Initialize();
        // Reached only if Initialize comes back; the expected exit arrives here as an ExitCalled
        // exception.
        FAIL() << "Initialize returned";
    } catch (const testing_support::ExitCalled& exit) {
        EXPECT_NE(exit.code, 0);
    }
    ASSERT_EQ(recorder.Count(), 1u);
    // rfind with position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(recorder.boxes[0].text.rfind("CreateWindow: ", 0), 0u) << recorder.boxes[0].text;
    EXPECT_TRUE(recorder.Saw("The fake host refused the window."));
}

TEST_F(WindowFailureTest, ClassRegistrationFailureExitsWithConstructor) {
    // Takes the class name first, so the manager's own registration of "Window" is refused.
    ASSERT_TRUE(platform::RegisterWindowClass("Window", &WindowManager::WindowProc));
    try {
        WindowManager::Instance()->Initialize();
        FAIL() << "Initialize returned";
    } catch (const testing_support::ExitCalled& exit) {
        EXPECT_NE(exit.code, 0);
    }
    // This registration belongs to the test, so the test removes it, and does so before the ASSERT
    // that could return early.
    platform::UnregisterWindowClass("Window");
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.boxes[0].text.rfind("constructor", 0), 0u) << recorder.boxes[0].text;
    EXPECT_TRUE(recorder.Saw("error 1410"));
}

}  // namespace
