#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "Support/ErrorRecorder.h"
#include "Support/FakePlatform.h"
#include "Support/ImGuiDriver.h"

namespace QEZ {
class Editor;
class GameObject;
class Scene;
class Window;
}  // namespace QEZ

namespace editor_test {

// A started editor over a small game folder of its own: the current folder is a fresh
// directory holding ./data with the object templates, a default archetype (a transform alone),
// a default resource list and the level "Test.lvl" (objects "MainCamera", "Crate" at (200, 0)
// sized 100 x 50, "Ball" at (-200, 0) sized 40 x 40, "Probe" with a probe component). The main
// window and input run on the fake host; the level is loaded and current.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Before the editor starts: tests that draw give the graphics system a context here.
    virtual void PrepareGraphics() {}

    // One frame: messages, input, the editor's update and GUI frame, then the scene's update.
    void Frame();
    // Key down for one frame, then up for one.
    void Tap(int vk);
    void Tap(std::initializer_list<int> chord);
    // Character messages for the text, as the host's text input sends them, then one frame.
    void Type(const std::string& text);
    void KeyDown(int vk);
    void KeyUp(int vk);
    // Cursor at a point of the input system's centred, y-up coordinates.
    void MouseTo(float x, float y);
    void LeftDown();
    void LeftUp();
    // A left click at a point: button down for one frame, then up for one.
    void ClickAt(float x, float y);
    // Presses a GUI item in the next frame, then runs that frame.
    void Press(const char* window, std::initializer_list<testing_support::GuiIdPart> path);

    // Changes an object as an inspector of the editor would: a save writes the change.
    void EditThroughEditor(QEZ::GameObject* object, const std::function<void()>& change);

    static std::string Read(const std::string& path);
    static void Write(const std::string& path, const std::string& text);
    QEZ::GameObject* Find(const char* name) const;
    QEZ::Scene* CurrentScene() const;

    testing_support::FakePlatform fake;
    testing_support::ErrorRecorder errors;
    // Error boxes fail the test unless it expects them.
    bool allowErrors = false;
    // Drawn in each frame after the editor's windows.
    std::function<void()> extraDraw;
    QEZ::Editor* editor = nullptr;
    QEZ::Window* window = nullptr;
    std::string folder;

private:
    std::string previousFolder_;
};

// The editor with a GL context and a line renderer, for what draws debug lines or the GUI.
class EditorDrawTest : public EditorTest {
protected:
    void SetUp() override;
    void PrepareGraphics() override;
};

// Key codes.
constexpr int kF5 = 116;
constexpr int kCtrl = 17;
constexpr int kShift = 16;
constexpr int kDelete = 46;
constexpr int kEnter = 13;

}  // namespace editor_test
