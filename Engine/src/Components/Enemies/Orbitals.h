/*
 * Declares the orbiting enemy and the two states its machine runs. The states reach back to the
 * Orbitals component through a pointer looked up on entry, and share its velocity, so the break
 * from orbit to chase keeps its momentum.
 */
#pragma once
#include "Components/Enemies/Enemy.h"
#include "Logic/StateMachine.h"

class CentralOrbit;

// Circles its central while bound to it; chases the player's last position once released.
class Orbitals : public Enemy {
    QEZ_TYPE_DECL()
public:
    Orbitals() = default;
    Orbitals(const Orbitals& other);

    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void OnUpdate() override;
    void OnShutdown() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    CentralOrbit* central = nullptr;
    // Index into the central's slots, or -1 when no slot is held.
    int slotIndex = -1;
    QZVec2 velocity;  // units per frame
    float AttackRange = 500.0f;
    StateMachine machine;
};

struct Orbit : State {
    Orbit() : State("Orbit") {}
    void Enter() override;
    void Update() override;
    void Exit() override;
    Orbitals* orbiter = nullptr;
};

struct Chase : State {
    Chase() : State("Chase") {}
    void Enter() override;
    void Update() override;
    Orbitals* orbiter = nullptr;
    QZVec2 target;
    // Stays true once set, which ends the steering for the rest of the chase.
    bool reached = false;
};
