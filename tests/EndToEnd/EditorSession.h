#pragma once
#include <string>
#include <vector>

#include "EndToEnd/TestHost.h"
#include "QZMath.h"

namespace QEZ {
class GameObject;
}

namespace e2e {

// The test host with a mouse the test places, and a space bar it can keep tapping: a level
// change away from a transition level waits on a loading screen for Space.
class PointerHost : public TestHost {
public:
    platform::Point CursorScreenPosition() override;
    void PollMessages(std::vector<platform::Message>& out) override;

    bool placed = false;
    platform::Point cursor;  // in screen coordinates, while placed
    bool tapSpace = false;

private:
    bool spaceDown_ = false;
    bool sentSpace_ = false;
};

// The engine booted on ./data of the current folder, as the game or as the editor, stepped one
// frame at a time by the test, with mouse and keys injected through the platform layer.
class EditorSession {
public:
    explicit EditorSession(bool withEditor);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    void Step(int frames = 1);
    // The editor's level menu choice; true once the level is current.
    bool OpenLevel(const std::string& level);
    // A level change with a resource reload, carried out by the scene manager alone so that the
    // objects are as their files give them; true once the level is current.
    bool LoadLevel(const std::string& level);
    static std::string CurrentLevel();

    // The pointer at a point of the input system's centred, y-up coordinates.
    void PointAt(QZVec2 point);
    // The pointer at a point of the window's client area (origin top-left, y down).
    void PointAtClient(int x, int y);
    // Left button down at one point, moved in two steps to another, released there.
    void Drag(QZVec2 from, QZVec2 to);
    void Click(QZVec2 at);
    void ClickClient(int x, int y);
    // Holds the first key, taps the second, releases both.
    void Chord(int held, int tapped);
    platform::WindowHandle MainWindow() const;
    // An object of the current level that a click at its own centre picks, on screen, and that
    // centre in centred screen coordinates; null when there is none. Objects in `skip` are passed.
    static QEZ::GameObject* Pickable(QZVec2& screen, const std::vector<const QEZ::GameObject*>& skip = {});

    PointerHost host;

private:
    bool WaitFor(const std::string& level);
    void Button(bool down);

    platform::Backend* previous_;
};

}  // namespace e2e
