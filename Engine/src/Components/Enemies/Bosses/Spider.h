#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "Logic/StateMachine.h"

namespace QEZ {
class GameObject;
class ISerializer;
}  // namespace QEZ

// A web of the spider's fight: releases S_counter small spiders one after the other from one end,
// fades out after 23.5 s and removes its object at 25.5 s.
class Web_Boss : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Edit(QEZ::GameObject* object) override;

    // The web's own animation plays once and stays on its last step.
    void OnAnimEnded(const QEZ::OnAnimEnded& event);

    bool Horizontal = false;
    int S_counter = 0;  // a web whose data lacks the key releases nothing
    float releaseTimer = -0.3f;
    float lifeTimer = 0.0f;
    float alpha = 1.0f;

private:
    void ReleaseSpider();
};

// Turns its object by half a turn every 4 s.
class WebSpider : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void Update() override;

    float turnTimer = 0.0f;
};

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
