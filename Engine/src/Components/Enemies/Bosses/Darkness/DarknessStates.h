#pragma once
#include "Logic/StateMachine.h"
#include "QZMath.h"

// The darkness boss's course between its attacks: the hidden start, the intro, the idle that
// picks what comes next, the stretches of enemy waves and the death. Its attacks are in
// DarknessRangedAttacks.h and DarknessHandAttacks.h. Each passes its registered name to State.

// Where the darkness's hit shape goes while it is away for an attack or the waves.
inline const QZVec2 kDarknessShapeAway(20000.0f, 20000.0f);

// Hidden and out of reach for the first seconds of the fight.
struct Enter_D : State {
    Enter_D() : State("Enter_D") {}
    void Enter() override;
    void Update() override;
    float introTimer = 0.0f;
};

struct Intro_D : State {
    Intro_D() : State("Intro_D") {}
    void Update() override;
};

// Idles, leaves, and comes back with the next attack or a stretch of enemy waves.
struct Idle_D : State {
    Idle_D() : State("Idle_D") {}
    void Enter() override;
    void Update() override;
    float idleTimer = 0.0f;
    bool leaving = false;
    bool idleSet = false;
};

// A stretch of the level's enemy waves, released from the given level time.
struct Spawn_Waves_D : State {
    Spawn_Waves_D(const char* stateName, double startTime) : State(stateName), levelStart(startTime) {}
    void Enter() override;
    void Exit() override;
    void Update() override;
    float waveTimer = 0.0f;

private:
    double levelStart;
};

struct Spawn_First_Waves_D : Spawn_Waves_D {
    Spawn_First_Waves_D() : Spawn_Waves_D("Spawn_First_Waves_D", 0.0) {}
};

struct Spawn_Second_Waves_D : Spawn_Waves_D {
    Spawn_Second_Waves_D() : Spawn_Waves_D("Spawn_Second_Waves_D", 20.0) {}
};

struct Dead_D : State {
    Dead_D() : State("Dead") {}
    void Enter() override;
    void Update() override;
};
