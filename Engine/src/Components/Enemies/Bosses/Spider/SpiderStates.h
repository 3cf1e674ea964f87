#pragma once
#include "Logic/StateMachine.h"

// The spider boss's states. Each passes its registered name to State.

// Creates the three part objects and moves the hit shape out of reach for the intro.
struct Enter_S : State {
    Enter_S() : State("Enter_S") {}
    void Enter() override;
    void Update() override;
};

struct Intro_S : State {
    Intro_S() : State("Intro_S") {}
    void Update() override;
};

struct Idle_S : State {
    Idle_S() : State("Idle_S") {}
    void Enter() override;
    void Update() override;

    float idleTimer = 0.0f;
};

// After two shooting attacks the next one calls webs of a random kind.
struct SpiderShootingState : State {
    using State::State;
    void Exit() override;
};

struct Attack_Cone_S : SpiderShootingState {
    Attack_Cone_S() : SpiderShootingState("Attack_Cone_S") {}
    void Enter() override;
    void Update() override;

    float shotTimer = 0.0f;
    bool secondFanNext = false;
    float ballSpeed = 0.0f;
    float fansFired = 0.0f;
    bool holding = false;  // the spider's animation is frozen for the fans

private:
    void FireBall(float degrees) const;
};

struct Attack_WebBall_S : SpiderShootingState {
    Attack_WebBall_S() : SpiderShootingState("Attack_WebBall_S") {}
    void Enter() override;
    void Update() override;

    float ballTimer = 0.0f;
    float ballsFired = 0.0f;
};

struct Spawn_Spiders_UD_S : State {
    Spawn_Spiders_UD_S() : State("Spawn_Spiders_UD_S") {}
    void Enter() override;
    void Update() override;
};

struct Spawn_Spiders_LR_S : State {
    Spawn_Spiders_LR_S() : State("Spawn_Spiders_LR_S") {}
    void Enter() override;
    void Update() override;
};

struct Dead_S : State {
    Dead_S() : State("Dead") {}
    void Enter() override;
    void Update() override;
};
