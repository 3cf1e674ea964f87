/*
 * Boots the engine on a test host and plays the person at its mouse and keyboard. The session
 * installs its own PointerHost as the platform backend, and its input methods move that host's
 * cursor or send it messages, then step a frame so the engine takes them in. Points go from
 * centred, y-up coordinates to client pixels to screen pixels on the way to the host. Level
 * changes also rely on the host's tapSpace flag, which makes polls deliver Space presses until it
 * is cleared.
 */
#include "EndToEnd/EditorSession.h"

#include <algorithm>
#include <cmath>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZEngine.h"
#include "Core/WindowManager.h"
#include "Editor/Editor.h"
#include "EndToEnd/EngineBoot.h"
#include "Graphics/QEZCamera.h"
#include "Physics/PhySys.h"
#include "Resources/Resource.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/Level.h"
#include "Scene/SceneManager.h"

namespace e2e {

namespace {
constexpr int kSpace = 32;
constexpr int kMaxFramesPerChange = 20;
}  // namespace

platform::Point PointerHost::CursorScreenPosition() {
    return placed ? cursor : TestHost::CursorScreenPosition();
}

// Two flags carry the state: spaceDown_ remembers the key between pumps, and sentSpace_ keeps the
// next poll from adding another Space message, without which a pump would not run dry.
void PointerHost::PollMessages(std::vector<platform::Message>& out) {
    TestHost::PollMessages(out);
    // A pump polls until a poll brings nothing: one Space message a pump, none on its next poll.
    if (sentSpace_) {
        sentSpace_ = false;
        return;
    }
    // Goes on after tapSpace is cleared while the key is still down, so that its release is sent
    // too.
    if (!tapSpace && !spaceDown_) return;
    const QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    if (!window) return;
    // Down in one pump, up in the next: every other input update sees a fresh press.
    spaceDown_ = !spaceDown_;
    // A Win32 key-up message has bits 30 and 31 set beside its repeat count of 1; a first key-down
    // has just the count.
    const bool upBit = !spaceDown_;
    out.push_back({window->handle, spaceDown_ ? platform::kWmKeyDown : platform::kWmKeyUp, static_cast<uintptr_t>(kSpace),
                   upBit ? static_cast<int32_t>(0xC0000001u) : 1});
    sentSpace_ = true;
}

// The backend is swapped in the initialiser so that the boot already runs on this host, which is
// built by then because host is declared before previous_.
EditorSession::EditorSession(bool withEditor) : previous_(platform::SetBackend(&host)) {
    BootEngine(withEditor);
    Step();
}

EditorSession::~EditorSession() {
    // The engine has to go down while this host is still the backend.
    ShutdownEngine();
    platform::SetBackend(previous_);
}

void EditorSession::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        host.AdvanceClock(TestHost::kFrameTicks);
        QEZ::QEZEngine::CheckQuitKeys();
        QEZ::QEZEngine::Frame();
    }
}

std::string EditorSession::CurrentLevel() {
    const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    return scene && scene->currentLevel ? scene->currentLevel->name : std::string();
}

// Spends no frame in the loop when the level is already current, and gives up after 20 frames.
bool EditorSession::WaitFor(const std::string& level) {
    host.tapSpace = true;
    for (int i = 0; i < kMaxFramesPerChange && CurrentLevel() != level; ++i) Step();
    host.tapSpace = false;
    Step(2);  // lets go of Space
    return CurrentLevel() == level;
}

bool EditorSession::OpenLevel(const std::string& level) {
    QEZ::Editor::Instance()->ChangeLevelTo(level);
    return WaitFor(level);
}

bool EditorSession::LoadLevel(const std::string& level) {
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    if (!scene || !scene->ChangeLevel(level.c_str(), true)) return false;
    host.tapSpace = true;
    QEZ::SceneManager::Instance()->Update();
    host.tapSpace = false;
    return CurrentLevel() == level;
}

QEZ::GameObject* EditorSession::Pickable(QZVec2& screen, const std::vector<const QEZ::GameObject*>& skip) {
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    if (!scene) return nullptr;
    QZVec2 camera(0.0f, 0.0f);
    for (QEZ::GameObject* object : scene->objects)
        if (object->GetComp<QEZ::Camera>()) {
            if (auto* transform = object->GetComp<QEZ::TransformComp3D>())
                camera = QZVec2(transform->Local.translation.x, transform->Local.translation.y);
            break;
        }
    // Rejected candidates write to screen too, so its value means something only with a non-null
    // result.
    for (QEZ::GameObject* object : scene->objects) {
        const auto* transform = object->GetComp<QEZ::TransformComp>();
        if (!transform || QEZ::BackgroundSystem::Instance()->IsTile(object)) continue;
        if (std::find(skip.begin(), skip.end(), object) != skip.end()) continue;
        const QZVec2 at = transform->Local.translation;
        screen = at + camera;
        if (std::fabs(screen.x) > 800.0f || std::fabs(screen.y) > 450.0f) continue;
        // An object whose centre is covered by another that wins the pick is passed over.
        if (QEZ::PhySys::Instance()->PickObject(at) == object) return object;
    }
    return nullptr;
}

platform::WindowHandle EditorSession::MainWindow() const {
    const QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    return window ? window->handle : platform::kNoWindow;
}

void EditorSession::PointAt(QZVec2 point) {
    const QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    const float w = static_cast<float>(window->clientSize.x), h = static_cast<float>(window->clientSize.y);
    // On a 1920 by 1080 client area the point (100, 50) becomes (1060, 490).
    PointAtClient(static_cast<int>(w / 2.0f + point.x), static_cast<int>(h / 2.0f - point.y));
}

void EditorSession::PointAtClient(int x, int y) {
    const platform::Point origin = host.WindowPosition(MainWindow());
    host.placed = true;
    host.cursor = {origin.x + x, origin.y + y};
    Step();
}

void EditorSession::Button(bool down) {
    host.Post(MainWindow(), down ? platform::kWmLButtonDown : platform::kWmLButtonUp, 0, 0);
    Step();
}

void EditorSession::Drag(QZVec2 from, QZVec2 to) {
    PointAt(from);
    Button(true);
    PointAt((from + to) * 0.5f);
    PointAt(to);
    Button(false);
}

void EditorSession::Click(QZVec2 at) {
    PointAt(at);
    Button(true);
    Button(false);
}

void EditorSession::ClickClient(int x, int y) {
    PointAtClient(x, y);
    Button(true);
    Button(false);
}

void EditorSession::Chord(int held, int tapped) {
    host.KeyDown(MainWindow(), held);
    Step();
    host.KeyDown(MainWindow(), tapped);
    Step();
    host.KeyUp(MainWindow(), tapped);
    host.KeyUp(MainWindow(), held);
    Step();
}

}  // namespace e2e
