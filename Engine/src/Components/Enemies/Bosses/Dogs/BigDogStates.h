#pragma once
#include "Logic/StateMachine.h"
#include "QZMath.h"

// The big dog of the first boss fight: it stays at the right and attacks. While both dogs stand
// they take turns: each dog's idle state sends the other off. Each passes its registered name to
// State.

// Orders the big dog's next attack on the machine from the shared selector; never the same twice.
void OrderBigDogAttack(StateMachine* machine);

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
