#pragma once
#include "Logic/StateMachine.h"

namespace QEZ {
class GameObject;
class TransformComp;
}  // namespace QEZ

// The darkness's attacks from afar: the sweeping beam, the teleporting shots and the circling
// copies. Each passes its registered name to State.

// A red beam sweeps from the top, then from the bottom.
struct Attack_LaserMove_D : State {
    Attack_LaserMove_D() : State("Attack_LaserMove_D") {}
    ~Attack_LaserMove_D() override;
    void Enter() override;
    void Update() override;
    float phaseTimer = 0.0f;
    float sweepTimer = 0.0f;
    QEZ::GameObject* laser = nullptr;
    bool laserAdded = false;
    float side = 1.0f;
    bool entered = false;
    bool idleSet = false;
    bool leaving = false;

private:
    void NewLaser();
    void DropUnaddedLaser();
};

// Six teleports, one black shot from each height.
struct Attack_LaserTP_D : State {
    Attack_LaserTP_D() : State("Attack_LaserTP_D") {}
    void Enter() override;
    void Update() override;
    float side = 1.0f;
    float height = 360.0f;
    bool entered = false;
    bool fired = false;
};

// The darkness and three coloured copies circle the middle and shoot at the player.
struct Attack_Double_Team_D : State {
    Attack_Double_Team_D() : State("Attack_Double_Team_D") {}
    void Enter() override;
    void Exit() override;
    void Update() override;
    float teamTimer = 0.0f;  // the attack's own clock; starts at -1
    float shotTimer = 0.0f;
    float radius = 1.0f;
    float angle = 0.0f;
    int realIndex = 0;
    QEZ::GameObject* figures[4] = {};
    QEZ::TransformComp* playerTransform = nullptr;
    bool secondPairNext = false;
    bool leavingStarted = false;

private:
    void PlaceFigures();
    void SendAway(bool includingReal);
};
