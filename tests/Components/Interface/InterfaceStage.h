#pragma once
#include <gtest/gtest.h>

#include <string>

#include "QZMath.h"
#include "Support/FakeAudio.h"
#include "Support/FakePlatform.h"
#include "Support/GameplayStage.h"

namespace QEZ {
class GameObject;
class Level;
class Renderable;
class Texture;
class Window;
template <class T>
class Resource;
}  // namespace QEZ

// A current scene with the interface types registered, the main window and the input system on
// the fake host, and the audio system on the fake backend. Keys go through the host's message
// queue; the pad (fake.Pad) is read from the host as the input system polls it.
class InterfaceStage : public ::testing::Test {
public:
    static constexpr int kEnter = 13, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
    // XInput button bits.
    static constexpr unsigned kPadUp = 1u << 0, kPadDown = 1u << 1, kPadLeft = 1u << 2, kPadRight = 1u << 3;
    static constexpr unsigned kPadA = 1u << 12;

    void SetUp() override;
    void TearDown() override;

    // Input and frames are public for the cases tables' lambdas.
    // One frame as the engine runs it: window messages, input, the logic pass. The scene's own
    // update (deferred deletions, level changes) is Flush, so a requested change can be seen.
    void Frame();
    void Frames(int count);
    void Flush();

    // A key pressed for one frame, then released for one.
    void Tap(int vk);
    void KeyDown(int vk);
    void KeyUp(int vk);

    // An object with a transform and a renderable (not initialised).
    QEZ::GameObject* Sprite(const char* name, QZVec2 p, QZVec2 scale = {200.0f, 80.0f});
    QEZ::Resource<QEZ::Level>* AddLevel(const std::string& name);
    static std::string TextureName(const QEZ::GameObject* object);

    testing_support::FakePlatform fake;
    testing_support::GameplayStage stage;
    testing_support::FakeAudio audio;
    QEZ::Window* window = nullptr;
};
