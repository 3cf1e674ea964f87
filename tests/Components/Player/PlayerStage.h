#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Support/FakeAudio.h"
#include "Support/FakePlatform.h"
#include "Support/GameplayStage.h"
#include "QZMath.h"

class Controller;
class RigidBody;
class Ultimate_Logic;
class Weapon_Logic;
class Basic_Weapon;
class Bubble_Weapon;
class Laser_Weapon;

namespace QEZ {
class AnimComp;
class GameObject;
class Renderable;
}  // namespace QEZ

// The gameplay stage holding the player as a level has it: the player object with its body,
// animation, weapons, special ability and controller, the "Score" line and the hearts "Live1" to
// "Live5". Input is injected into the input system's states; the pad through the fake host.
class PlayerStage : public ::testing::Test {
protected:
    static constexpr int kSpace = 32, kTab = 9, kDown = 40, kOne = 49;
    static constexpr int kA = 65, kD = 68, kS = 83, kW = 87;

    void SetUp() override;
    void TearDown() override;

    // Builds the player; the controller is initialised unless told otherwise, the weapons are not.
    void MakePlayer(bool initialize = true);
    // Every animation the player's states set: attacks last kAttackLength, the others 1 s.
    void AddPlayerAnimations();
    // "P_cannon2_idle.anim" for ("cannon", level 1, "idle").
    static std::string AnimFile(const char* weapon, int level, const char* kind);
    static constexpr float kAttackLength = 0.3f;

    // Key states: held (1) or pressed this frame (2); Release sets 0.
    void Hold(int key);
    void Press(int key);
    void Release(int key);
    void ReleaseAll();

    // One controller update; the state machine steps at the start of the next.
    void Frame();
    void Frames(int count);

    // A body of the given group touching the player, as the physics system reports it.
    QEZ::GameObject* Other(int group, const char* name = "Other", QZVec2 position = {0.0f, 0.0f});
    void Touch(QEZ::GameObject* other);
    void KeepTouching(QEZ::GameObject* other);

    QZVec2 PlayerPosition() const;
    void PlacePlayer(QZVec2 position);
    std::string State() const;
    std::string NextState() const;
    std::string PlayerAnimName() const;
    std::string HeartAnim(int life) const;
    bool HeartPaused(int life) const;
    bool HeartFull(int life) const;
    // Effect objects of the scene that play the named sound.
    int EffectsPlaying(const std::string& soundName) const;

    testing_support::FakePlatform platform;
    testing_support::FakeAudio audio;
    testing_support::GameplayStage stage;

    QEZ::GameObject* player = nullptr;
    Controller* controller = nullptr;
    RigidBody* body = nullptr;
    QEZ::Renderable* renderable = nullptr;
    QEZ::AnimComp* anim = nullptr;
    Weapon_Logic* weapons = nullptr;
    Basic_Weapon* basic = nullptr;
    Bubble_Weapon* bubble = nullptr;
    Laser_Weapon* laser = nullptr;
    Ultimate_Logic* special = nullptr;
    QEZ::GameObject* hearts[6] = {};
};
