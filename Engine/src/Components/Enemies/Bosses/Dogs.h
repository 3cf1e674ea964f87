#pragma once
#include "Logic/StateMachine.h"
#include "QZMath.h"

// The two dogs of the first boss fight. The little dog runs, jumps back and rains fireballs; the
// big dog stays at the right and attacks. While both stand they take turns: each dog's idle state
// sends the other off. Each passes its registered name to State.

// Orders the big dog's next attack on the machine from the shared selector; never the same twice.
void OrderBigDogAttack(StateMachine* machine);

// Little dog.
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

// Big dog.
struct Idle_BD : State {
    Idle_BD() : State("Idle_BD") {}
    void Enter() override;
    void Update() override;
};

// Waits for the background to stop scrolling, then glides in.
struct Waiting_BD : State {
    Waiting_BD() : State("Waiting_BD") {}
    void Enter() override;
    void Update() override;

    QZVec2 glideStart;
    QZVec2 glideTarget;
    float glideTimer = 0.0f;
};

struct Send_Fleas_BD : State {
    Send_Fleas_BD() : State("Send_Fleas_BD") {}
    void Enter() override;
    void Update() override;

    int cycles = 0;
    float fleaTimer = 0.0f;
    float cycleTimer = 0.0f;

private:
    void ReleaseFlea() const;
};

struct Shoot_Cone_BD : State {
    Shoot_Cone_BD() : State("Shoot_Cone_BD") {}
    void Enter() override;
    void Update() override;

    int volley = 0;  // -1 when all are fired
};

struct Shoot_Line_BD : State {
    Shoot_Line_BD() : State("Shoot_Line_BD") {}
    void Enter() override;
    void Update() override;

    int fired = 0;  // -1 once the fireball is out
};

struct Dead_BD : State {
    Dead_BD() : State("Dead") {}
    void Enter() override;
    void Update() override;
};
