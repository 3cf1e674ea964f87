// The editor's picture and pointer on the real window, in full screen and in a normal window: a
// button the GUI draws is pressed by a click where it shows on screen, and the scene reaches the
// screen's edge rows instead of leaving the engine's pink there.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Core/WindowManager.h"
#include "Editor/Editor.h"
#include "Editor/EditorWindow.h"
#include "EndToEnd/EditorSession.h"
#include "Graphics/QEZGfxSystem.h"
#include "Support/ErrorRecorder.h"

namespace {

// What the overlay below saw in the last frame: the scene before the GUI, then with it.
struct Probe {
    ImVec2 buttonAt;
    bool pressed = false;
    int width = 0, height = 0;
    std::vector<uint8_t> scene, withGui;
} gProbe;

void ReadFrame(std::vector<uint8_t>& pixels) {
    pixels.assign(static_cast<size_t>(gProbe.width) * gProbe.height * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, gProbe.width, gProbe.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

// In place of the editor's GUI drawing: a magenta button at a fixed GUI position, then the GUI.
void ProbeOverlay() {
    const platform::Size size = platform::ClientSize(QEZ::WindowManager::Instance()->mainWindow->handle);
    gProbe.width = size.width;
    gProbe.height = size.height;
    ReadFrame(gProbe.scene);
    ImGui::SetNextWindowPos(gProbe.buttonAt);
    ImGui::Begin("Probe", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_AlwaysAutoResize);
    const ImVec4 magenta(1.0f, 0.0f, 1.0f, 1.0f);
    ImGui::PushStyleColor(ImGuiCol_Button, magenta);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, magenta);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, magenta);
    if (ImGui::Button("##target", ImVec2(120.0f, 60.0f))) gProbe.pressed = true;
    ImGui::PopStyleColor(3);
    ImGui::End();
    QEZ::Editor::Instance()->RenderGUI();
    ReadFrame(gProbe.withGui);
}

const uint8_t* Pixel(const std::vector<uint8_t>& pixels, int x, int topDownY) {
    return &pixels[(static_cast<size_t>(gProbe.height - 1 - topDownY) * gProbe.width + x) * 4];
}

// Where the magenta button shows, top-down client coordinates; false when it shows nowhere.
bool FindButton(int& left, int& top, int& right, int& bottom) {
    left = gProbe.width, top = gProbe.height, right = -1, bottom = -1;
    for (int y = 0; y < gProbe.height; ++y)
        for (int x = 0; x < gProbe.width; ++x) {
            const uint8_t* p = Pixel(gProbe.withGui, x, y);
            if (p[0] < 250 || p[1] > 5 || p[2] < 250) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return right >= 0;
}

// Pixels of a row in the engine's pink, which shows only where no camera draws.
int PinkIn(int topDownY) {
    int pink = 0;
    for (int x = 0; x < gProbe.width; ++x) {
        const uint8_t* p = Pixel(gProbe.scene, x, topDownY);
        bool near = true;
        for (int c = 0; c < 3; ++c)
            near = near && std::abs(int(p[c]) - int(QEZ::kBackgroundColor[c] * 255.0f + 0.5f)) <= 6;
        pink += near ? 1 : 0;
    }
    return pink;
}

TEST(EditorScreen, AButtonIsPressedWhereItShowsAndTheSceneFillsTheScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (the test command starts Xvfb)";
    testing_support::ErrorRecorder errors;
    e2e::EditorSession session(true);
    // The windows' places are not written over the checked-in "imgui.ini".
    ImGui::GetIO().IniFilename = nullptr;
    QEZ::Graphics::Instance()->overlay = &ProbeOverlay;
    QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    ASSERT_TRUE(window->fullscreen);

    struct Case {
        bool fullscreen;
        ImVec2 buttonAt;
    };
    // Near the bottom edge, where an offset of the picture against the pointer shows most.
    for (const Case& c : {Case{true, ImVec2(900.0f, 980.0f)}, Case{false, ImVec2(300.0f, 500.0f)}}) {
        SCOPED_TRACE(c.fullscreen ? "full screen" : "windowed");
        if (window->fullscreen != c.fullscreen) window->ToggleFullscreen();
        // Clicks beside the button select scene objects, and a second one opens the object window.
        for (QEZ::Editor::EditorWindow* editorWindow : QEZ::Editor::Instance()->editorWindows) editorWindow->open = false;
        gProbe.buttonAt = c.buttonAt;
        gProbe.pressed = false;
        session.Step(3);
        ASSERT_EQ(gProbe.width, static_cast<int>(window->clientSize.x));
        ASSERT_EQ(gProbe.height, static_cast<int>(window->clientSize.y));

        int left = 0, top = 0, right = 0, bottom = 0;
        ASSERT_TRUE(FindButton(left, top, right, bottom)) << "the button is not on screen";
        EXPECT_NEAR(left, c.buttonAt.x, 12.0f);
        EXPECT_NEAR(top, c.buttonAt.y, 12.0f);
        session.ClickClient((left + right) / 2, (top + bottom) / 2);
        EXPECT_TRUE(gProbe.pressed) << "a click on the button at (" << (left + right) / 2 << ", " << (top + bottom) / 2
                                    << ") missed it";
        session.ClickClient(right + 40, bottom + 10);
        gProbe.pressed = false;
        session.ClickClient(right + 40, (top + bottom) / 2);
        EXPECT_FALSE(gProbe.pressed) << "a click beside the button pressed it";

        EXPECT_EQ(PinkIn(0), 0) << "the top row shows no scene";
        // A normal window's viewports start one row up, leaving its bottom row to the clear.
        if (c.fullscreen) {
            EXPECT_EQ(PinkIn(gProbe.height - 1), 0) << "the bottom row shows no scene";
        }
    }
    QEZ::Graphics::Instance()->overlay = nullptr;
    EXPECT_TRUE(errors.boxes.empty());
}

}  // namespace
