#pragma once
#include "Logic/StateMachine.h"
#include "QZMath.h"

// The little dog of the first boss fight: it runs, jumps back and rains fireballs. While the big
// dog stands the two take turns (see BigDogStates.h). Each passes its registered name to State.

struct Idle_LD : State {
    Idle_LD() : State("Idle_LD") {}
    void Enter() override;
    void Update() override;
};

struct Waiting_LD : State {
    Waiting_LD() : State("Waiting_LD") {}
};

struct Preparation_LD : State {
    Preparation_LD() : State("Preparation_LD") {}
    void Enter() override;
    void Update() override;

    float rainTimer = 0.0f;
};

struct Charge_LD : State {
    Charge_LD() : State("Charge_LD") {}
    void Enter() override;
    void Update() override;

    float speed = 10.0f;  // units per update
    float rainTimer = 0.0f;
};

struct PrepareJump_LD : State {
    PrepareJump_LD() : State("PrepareJump_LD") {}
    void Enter() override;
    void Update() override;

    float rainTimer = 0.0f;
};

struct JumpBack_LD : State {
    JumpBack_LD() : State("JumpBack_LD") {}
    void Enter() override;
    void Update() override;

    QZVec3 jumpStart;  // x, y, key time
    QZVec2 lastPoint;
    QZVec3 jumpEnd;
    float jumpTime = 2.0f;
    float rainTimer = 0.0f;
};

struct RecoverJump_LD : State {
    RecoverJump_LD() : State("RecoverJump_LD") {}
    void Update() override;
};

struct Dead_LD : State {
    Dead_LD() : State("Dead") {}
    void Enter() override;
    void Update() override;

    float startHeight = 0.0f;
};
