#pragma once
#include "Logic/StateMachine.h"

namespace QEZ {
class Animation;
class GameObject;
template <class T>
class Resource;
}  // namespace QEZ

// The player's animations by weapon (0 basic, 1 bubble, 2 laser) and that weapon's level (0-3).
enum class PlayerAnim { Idle, Attack, Back, Up, Down };

// The animation file for a kind, weapon and level; null for a weapon or level out of range.
const char* PlayerAnimName(PlayerAnim kind, int weapon, int level);
// The current weapon of the player's weapon switcher and that weapon's level; false when the
// player has no switcher or the weapon's component is missing.
bool PlayerWeapon(const QEZ::GameObject* player, int* weapon, int* level);
// Looks the animation up by name and sets it on the player's animation component.
void SetPlayerAnim(QEZ::GameObject* player, const char* animName);

// Each state is named after its class.
struct Idle_Tovi : State {
    Idle_Tovi() : State("Idle_Tovi") {}
    void Enter() override;
    // Follows weapon and level changes while idle.
    void Update() override;

private:
    void ShowIdle(bool fresh);
    const char* shownName_ = nullptr;
    QEZ::Resource<QEZ::Animation>* shownAnim_ = nullptr;
};

struct Shoot_Tovi : State {
    Shoot_Tovi() : State("Shoot_Tovi") {}
    void Enter() override;
    void Update() override;
    // Leaving a finished shot always lands in the idle state.
    void Exit() override;

private:
    void IdleWhenFinished();
};

struct Move_Left_Tovi : State {
    Move_Left_Tovi() : State("Move_Left_Tovi") {}
    void Enter() override;
};

struct Move_Right_Tovi : State {
    Move_Right_Tovi() : State("Move_Right_Tovi") {}
    void Enter() override;
};

struct Move_Up_Tovi : State {
    Move_Up_Tovi() : State("Move_Up_Tovi") {}
    void Enter() override;
};

struct Move_Down_Tovi : State {
    Move_Down_Tovi() : State("Move_Down_Tovi") {}
    void Enter() override;
    void Exit() override;
};

struct Damage_Tovi : State {
    Damage_Tovi() : State("Damage_Tovi") {}
    void Enter() override;
    void Update() override;
};

struct Ult_Tovi : State {
    Ult_Tovi() : State("Ult_Tovi") {}
    void Enter() override;
    void Update() override;
};

struct Idle_Boss_Level_Tovi : State {
    Idle_Boss_Level_Tovi() : State("Idle_Boss_Level_Tovi") {}
    void Enter() override;
};
