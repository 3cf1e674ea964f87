// The editor on a copy of the shipped data, worked with the mouse as a level designer would: on
// every level each menu of the menu bar is opened and each window pressed and dragged while the
// pointer crosses level objects, then the level is saved. Every file must stay byte for byte as
// shipped: nothing is picked through the GUI, and no state the running level gave its objects is
// written. Then one object is dragged and saved: only its lines of the scene file differ.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Editor/Editor.h"
#include "Editor/EditorWindow.h"
#include "EndToEnd/EditorSession.h"
#include "Scene/BackgroundSystem.h"
#include "Resources/Resource.h"
#include "Scene/Level.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCtrl = 17;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string FirstDifference(const std::string& was, const std::string& now) {
    const std::vector<std::string> a = LinesOf(was), b = LinesOf(now);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(end)", y = i < b.size() ? b[i] : "(end)";
        if (x != y) return ", line " + std::to_string(i + 1) + ": " + x + " became " + y;
    }
    return ", in its last line end";
}

// The files under data/ of `copy` that differ from the shipped ones, or that are new (the font
// atlas the game bakes at start is not data).
std::vector<std::string> ChangedFiles(const fs::path& shipped, const fs::path& copy) {
    std::vector<std::string> changed;
    for (const auto& entry : fs::recursive_directory_iterator(copy / "data")) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), copy);
        if (!fs::exists(shipped / relative)) {
            if (relative.parent_path() != fs::path("data/Fonts")) changed.push_back(relative.string() + " (new)");
        } else if (Bytes(entry.path()) != Bytes(shipped / relative)) {
            changed.push_back(relative.string() + FirstDifference(Bytes(shipped / relative), Bytes(entry.path())));
        }
    }
    return changed;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// The first and last line (1-based) of the n-th object element of a scene file.
std::pair<int, int> ObjectLines(const std::string& sceneText, size_t n) {
    tinyxml2::XMLDocument document;
    document.Parse(sceneText.c_str(), sceneText.size());
    const tinyxml2::XMLElement* object = document.RootElement()->FirstChildElement("Object");
    for (size_t i = 0; i < n && object; ++i) object = object->NextSiblingElement("Object");
    if (!object) return {0, 0};
    const tinyxml2::XMLElement* next = object->NextSiblingElement("Object");
    const int last = next ? next->GetLineNum() - 1 : static_cast<int>(LinesOf(sceneText).size()) - 1;
    return {object->GetLineNum(), last};
}

// The place among the objects a save writes.
size_t SavedIndex(const QEZ::GameObject* target) {
    size_t index = 0;
    for (const QEZ::GameObject* object : QEZ::SceneManager::currentScene->objects) {
        if (object == target) return index;
        if (object->levelObject && !QEZ::BackgroundSystem::Instance()->IsTile(object)) ++index;
    }
    return index;
}

class EditorSave : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (the test command starts Xvfb)";
        shipped = fs::current_path();
        copy = fs::temp_directory_path() / ("gloom-editor-save-" + std::to_string(getpid()));
        fs::remove_all(copy);
        fs::create_directories(copy);
        fs::copy(shipped / "data", copy / "data", fs::copy_options::recursive);
        fs::current_path(copy);
    }
    void TearDown() override {
        if (copy.empty()) return;
        fs::current_path(shipped);
        fs::remove_all(copy);
    }

    // Presses each menu of the menu bar, runs the pointer down over the open menu and the level
    // beneath it, and closes it again.
    void ClickEveryMenu(e2e::EditorSession& session) {
        const ImGuiWindow* bar = ImGui::FindWindowByName("##MainMenuBar");
        ASSERT_NE(bar, nullptr);
        const int y = static_cast<int>(bar->Pos.y + bar->Size.y / 2.0f);
        for (const char* menu : {"Load", "Level", "Create", "Windows"}) {
            SCOPED_TRACE(menu);
            const int x = MenuX(menu);
            session.ClickClient(x, y);
            const ImGuiWindow* popup = ImGui::FindWindowByName("##Menu_00");
            EXPECT_TRUE(popup && popup->Active) << "the menu did not open";
            for (int down = 40; down <= 400; down += 60) session.PointAtClient(x + down / 4, down);
            session.ClickClient(x, y);
        }
    }

    // The middle of a menu's label on the bar: the labels stand in order, each its text wide
    // plus the bar's padding.
    static int MenuX(const char* menu) {
        const ImGuiStyle& style = ImGui::GetStyle();
        float x = style.FramePadding.x + style.ItemSpacing.x;
        for (const char* label : {"Load", "Level", "Create", "Windows"}) {
            const float width = ImGui::CalcTextSize(label).x;
            if (std::string(label) == menu) return static_cast<int>(x + width / 2.0f);
            x += width + style.ItemSpacing.x * 2.0f;
        }
        return 0;
    }

    // Every window of the editor, opened and placed over a level object, pressed and dragged by
    // its title and inside; nothing may be picked or moved through it.
    void PressEveryWindow(e2e::EditorSession& session) {
        QEZ::Editor* editor = QEZ::Editor::Instance();
        for (QEZ::Editor::EditorWindow* window : editor->editorWindows) window->open = true;
        session.Step(2);
        std::vector<const QEZ::GameObject*> covered;
        for (QEZ::Editor::EditorWindow* window : editor->editorWindows) {
            SCOPED_TRACE(window->title);
            QZVec2 under;
            QEZ::GameObject* object = e2e::EditorSession::Pickable(under, covered);
            if (!object) object = e2e::EditorSession::Pickable(under);
            if (!object) under = QZVec2(0.0f, 0.0f);
            covered.push_back(object);
            // The object's centre falls on the window's title bar, then inside the window near
            // its lower corner, clear of its buttons.
            const ImVec2 centre(960.0f + under.x, 540.0f - under.y);
            ImGui::SetWindowPos(window->title.c_str(), ImVec2(centre.x - 60.0f, centre.y - 8.0f));
            session.Step();
            session.Drag(under, QZVec2(under.x + 30.0f, under.y - 12.0f));
            const ImGuiWindow* shown = ImGui::FindWindowByName(window->title.c_str());
            ASSERT_NE(shown, nullptr);
            ImGui::SetWindowPos(window->title.c_str(), ImVec2(centre.x - shown->Size.x + 24.0f, centre.y - shown->Size.y + 24.0f));
            session.Step();
            session.Click(under);
            session.Drag(under, QZVec2(under.x - 25.0f, under.y + 20.0f));
            EXPECT_EQ(editor->selected, nullptr) << "a click on the window selected " << editor->selected->name;
        }
        for (QEZ::Editor::EditorWindow* window : editor->editorWindows) window->open = false;
        session.Step();
    }

    fs::path shipped, copy;
};

TEST_F(EditorSave, MenusAndWindowsClickedOverEveryLevelSaveItByteForByteAndADragChangesOnlyItsObject) {
    std::vector<std::string> levels;
    for (const auto& entry : fs::directory_iterator("data/Levels"))
        if (entry.path().extension() == ".lvl") levels.push_back(entry.path().filename().string());
    std::sort(levels.begin(), levels.end());
    ASSERT_FALSE(levels.empty());

    testing_support::ErrorRecorder errors;
    e2e::EditorSession session(true);
    QEZ::Editor* editor = QEZ::Editor::Instance();
    // The windows' places are not written into the copy's folder.
    ImGui::GetIO().IniFilename = nullptr;
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(session.OpenLevel(level));
        editor->ClearSelection();
        ClickEveryMenu(session);
        PressEveryWindow(session);
        session.Chord(kCtrl, 'S');
        EXPECT_TRUE(editor->problems.empty()) << Join(editor->problems);
        const std::vector<std::string> changed = ChangedFiles(shipped, copy);
        EXPECT_TRUE(changed.empty()) << "changed by a save without edits:" << Join(changed);

        // One drag and a save: the scene file differs in that object's lines alone.
        QZVec2 screen;
        QEZ::GameObject* object = e2e::EditorSession::Pickable(screen);
        if (!object) continue;
        const std::string scenePath = QEZ::SceneManager::currentScene->currentLevel->Get()->scene;
        const std::string before = Bytes(scenePath);
        const std::pair<int, int> lines = ObjectLines(before, SavedIndex(object));
        session.Drag(screen, QZVec2(screen.x + 40.0f, screen.y - 20.0f));
        ASSERT_EQ(editor->selected, object) << object->name;
        session.Chord(kCtrl, 'S');
        const std::vector<std::string> was = LinesOf(before), now = LinesOf(Bytes(scenePath));
        ASSERT_EQ(now.size(), was.size()) << object->name;
        std::vector<std::string> differing;
        for (size_t i = 0; i < was.size(); ++i)
            if (was[i] != now[i]) {
                const int line = static_cast<int>(i) + 1;
                EXPECT_TRUE(line >= lines.first && line <= lines.second) << object->name << ": line " << line << " changed: " << now[i];
                differing.push_back(now[i]);
            }
        EXPECT_FALSE(differing.empty()) << object->name << " was not saved where it was dragged";
        for (const std::string& line : differing) EXPECT_NE(line.find("Translate"), std::string::npos) << line;
        std::vector<std::string> others = ChangedFiles(shipped, copy);
        const std::string sceneFile = fs::path(scenePath).lexically_relative(".").string();
        others.erase(std::remove_if(others.begin(), others.end(),
                                    [&](const std::string& file) { return file.compare(0, sceneFile.size(), sceneFile) == 0; }),
                     others.end());
        EXPECT_TRUE(others.empty()) << "changed beside the scene:" << Join(others);
        // The next level starts from the shipped files again.
        fs::copy_file(shipped / fs::path(scenePath).lexically_relative("."), scenePath, fs::copy_options::overwrite_existing);
    }
    EXPECT_TRUE(errors.boxes.empty());
}

}  // namespace
