// The editor in full screen on displays of other sizes than the levels' 1920x1080, each its own
// Xvfb without a window manager (a child run of this binary: the display is chosen when SDL
// starts): the window covers the display, the GUI covers the window, and an object pressed and
// dragged with the mouse is the one selected and follows the pointer to the pixel.
#include <gtest/gtest.h>
#include <imgui.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/WindowManager.h"
#include "Editor/Editor.h"
#include "Editor/EditorWindow.h"
#include "EndToEnd/EditorSession.h"
#include "Graphics/QEZCamera.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"

namespace {

constexpr const char* kScreenVariable = "GLOOM_EDITOR_SCREEN";

// An Xvfb of its own on a free display number from 170 to 179, ended with the object.
class Xvfb {
public:
    bool Start(int width, int height) {
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        for (int n = 170; n <= 179; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            pid_ = fork();
            if (pid_ == 0) {
                const std::string name = ":" + std::to_string(n);
                std::freopen("/dev/null", "w", stderr);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr);
                _exit(127);
            }
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) {
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;  // taken meanwhile
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (std::filesystem::exists(socket) && waitpid(pid_, nullptr, WNOHANG) == 0) {
                display = ":" + std::to_string(n);
                return true;
            }
            pid_ = -1;
        }
        return false;
    }
    ~Xvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::string display;

private:
    pid_t pid_ = -1;
};

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return "could not run " + command;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    if (status != 0) output += "\nexit status " + std::to_string(status);
    return output;
}

std::string Self() {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    return length > 0 ? std::string(self, static_cast<size_t>(length)) : std::string();
}

TEST(EditorScreenSize, FullScreenPickingAndDraggingFollowThePointerAtEveryDisplaySize) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs X (the test command starts Xvfb)";
    for (const char* size : {"2560x1440", "1366x768"}) {
        SCOPED_TRACE(size);
        int width = 0, height = 0;
        std::sscanf(size, "%dx%d", &width, &height);
        Xvfb xvfb;
        ASSERT_TRUE(xvfb.Start(width, height)) << "no free display from :170 to :179";
        const std::string output = RunCommand("DISPLAY=" + xvfb.display + " " + kScreenVariable + "=" + size + " timeout -k 5 200 '" +
                                       Self() + "' --gtest_filter=EditorScreenSize.ChildOnTheDisplay");
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    }
}

// The other side of the case above, run only as its child on its display.
TEST(EditorScreenSize, ChildOnTheDisplay) {
    const char* size = std::getenv(kScreenVariable);
    if (!size) GTEST_SKIP() << "run by FullScreenPickingAndDraggingFollowThePointerAtEveryDisplaySize";
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(size, "%dx%d", &width, &height), 2);

    testing_support::ErrorRecorder errors;
    e2e::EditorSession session(true);
    ImGui::GetIO().IniFilename = nullptr;
    QEZ::Editor* editor = QEZ::Editor::Instance();
    for (QEZ::Editor::EditorWindow* window : editor->editorWindows) window->open = false;
    ASSERT_TRUE(session.OpenLevel("Level_1.lvl"));
    const QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    ASSERT_TRUE(window->fullscreen);

    // The window covers the display as the X server sees it, and the GUI covers the window.
    EXPECT_EQ(window->clientSize.x, static_cast<uint32_t>(width));
    EXPECT_EQ(window->clientSize.y, static_cast<uint32_t>(height));
    const std::string geometry = RunCommand("xdotool search --name \"Tovi's Gloomveil\" getwindowgeometry");
    EXPECT_NE(geometry.find("Geometry: " + std::string(size)), std::string::npos) << geometry;
    EXPECT_FLOAT_EQ(ImGui::GetIO().DisplaySize.x, static_cast<float>(width));
    EXPECT_FLOAT_EQ(ImGui::GetIO().DisplaySize.y, static_cast<float>(height));

    QZVec2 world;
    QEZ::GameObject* object = e2e::EditorSession::Pickable(world);
    ASSERT_NE(object, nullptr);
    const QEZ::Camera* camera = nullptr;
    for (QEZ::GameObject* candidate : QEZ::SceneManager::currentScene->objects)
        if ((camera = candidate->GetComp<QEZ::Camera>())) break;
    ASSERT_NE(camera, nullptr);
    // Pixels per unit of the level's view on this display.
    const float sx = camera->VPRect.x / camera->ViewRect.x, sy = camera->VPRect.y / camera->ViewRect.y;
    EXPECT_FLOAT_EQ(camera->VPRect.x, static_cast<float>(width));
    const QZVec2 start = object->GetComp<QEZ::TransformComp>()->Local.translation;
    const QZVec2 from(width / 2.0f + world.x * sx, height / 2.0f - world.y * sy);
    const int dx = 150, dy = -90;
    session.PointAtClient(static_cast<int>(from.x), static_cast<int>(from.y));
    session.host.Post(session.MainWindow(), platform::kWmLButtonDown, 0, 0);
    session.Step();
    session.PointAtClient(static_cast<int>(from.x) + dx / 2, static_cast<int>(from.y) + dy / 2);
    session.PointAtClient(static_cast<int>(from.x) + dx, static_cast<int>(from.y) + dy);
    session.host.Post(session.MainWindow(), platform::kWmLButtonUp, 0, 0);
    session.Step();

    EXPECT_EQ(editor->selected, object) << "selected " << (editor->selected ? editor->selected->name : "nothing")
                                        << " instead of " << object->name;
    const QZVec2 end = object->GetComp<QEZ::TransformComp>()->Local.translation;
    // Where the object's centre is drawn now, against where the pointer went.
    const QZVec2 shown(width / 2.0f + (end.x - start.x + world.x) * sx, height / 2.0f - (end.y - start.y + world.y) * sy);
    EXPECT_NEAR(shown.x, static_cast<int>(from.x) + dx, 1.0f) << object->name;
    EXPECT_NEAR(shown.y, static_cast<int>(from.y) + dy, 1.0f) << object->name;
    EXPECT_TRUE(errors.boxes.empty());
}

}  // namespace
