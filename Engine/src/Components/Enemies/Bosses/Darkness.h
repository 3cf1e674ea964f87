#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "Logic/StateMachine.h"
#include "QZMath.h"

namespace QEZ {
class GameObject;
class ISerializer;
class TransformComp;
}  // namespace QEZ

// Put on the objects the darkness's attacks create: plays the next animation of its sequence at
// each end of an animation, and removes its object at the end of the animation once told to.
class Darkness_Hands : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    enum Kind : int { TentacleHand = 0, Laser = 1, Copy = 2, BigHand = 3 };

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Edit(QEZ::GameObject* object) override;

    void OnAnimEnded(const QEZ::OnAnimEnded& event);

    int step = 0;
    bool trigger = false;
    bool remove = false;
    // Objects without the key play nothing of their own.
    int AttackType = -1;
};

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

// Four hands strike through portals placed at the player.
struct Attack_Tentacles_V_D : State {
    Attack_Tentacles_V_D() : State("Attack_Tentacles_V_D") {}
    ~Attack_Tentacles_V_D() override;
    void Enter() override;
    void Update() override;
    QEZ::GameObject* hands[4] = {};
    int step = 0;
    QEZ::TransformComp* playerTransform = nullptr;
    float stepTimer = 0.0f;
    bool upUsed = false;
    bool leftUsed = false;
    bool horizontal = false;
    QEZ::GameObject* portals[4] = {};
    int portalCount = 0;
    QEZ::GameObject* currentPortal = nullptr;

private:
    void OpenPortal(const QZVec2& p);
    void Strike();
    void End();
    void DropUnaddedHands();
    bool handAdded[4] = {};
};

// Two big hands follow the player's height and clap together twice.
struct Attack_Hand_Smash_D : State {
    Attack_Hand_Smash_D() : State("Attack_Hand_Smash_D") {}
    ~Attack_Hand_Smash_D() override;
    void Enter() override;
    void Update() override;
    QEZ::GameObject* leftHand = nullptr;
    QEZ::GameObject* rightHand = nullptr;
    QEZ::TransformComp* playerTransform = nullptr;
    int clapsDone = 0;
    float phaseTimer = 0.0f;
    int step = 0;

private:
    void SetVelocities(const QZVec2& left, const QZVec2& right);
    void SetTextures(const char* name);
    void PauseHands(bool paused);
    void DropUnaddedHands();
    bool handsAdded = false;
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
