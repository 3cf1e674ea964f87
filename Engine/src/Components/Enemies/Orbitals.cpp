/*
 * Runs an enemy that circles a central object and, on a key press, breaks away towards the player.
 * Orbitals owns a state machine whose Orbit and Chase states do the moving and write the shared
 * velocity. After each machine update, OnUpdate reads that velocity to turn the sprite and its
 * particle trail. Leaving Orbit gives the slot back to the central, so shutdown has to exit the
 * current state too.
 */
#include "Components/Enemies/Orbitals.h"

#include <imgui.h>

#include <cmath>

#include "Components/Enemies/CentralOrbit.h"
#include "Components/Enemies/EnemyMotion.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Graphics/ParticleEmitter.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Orbitals, Enemy, "class Orbitals");

using enemy_kinds::kPi;
using QEZ::TransformComp;

namespace {

constexpr int kChaseKey = 85;  // U
constexpr float kReachDistance = 10.0f;

Orbitals* OrbiterOf(const State* state) { return state->owner ? state->owner->GetComp<Orbitals>() : nullptr; }

}  // namespace

// The machine is left out on purpose of the member list, so a copy starts with an empty one and
// does not share state pointers with its source. OnInitialize then builds its states.
Orbitals::Orbitals(const Orbitals& other)
    : Enemy(other),
      central(other.central),
      slotIndex(other.slotIndex),
      velocity(other.velocity),
      AttackRange(other.AttackRange) {}

QEZ::IComp* Orbitals::Clone() const { return QEZ::Factory::Instance()->Clone<Orbitals>(this); }

void Orbitals::OnInitialize() {
    // Clears earlier states first, so initializing again does not pile up a second Orbit and
    // Chase.
    machine.DeleteStates();
    machine.owner = owner;
    machine.AddState(new Orbit());
    machine.AddState(new Chase());
    machine.SetInitialState("Orbit");
}

void Orbitals::OnUpdate() {
    // Must run first, as the angle and trail below use the velocity the state has just set.
    machine.Update();
    const float a = (-velocity).GetAngle();
    TransformComp* transform = TransformComp::Of(owner);
    if (transform) transform->Local.rotation = a;

    ParticleEmitter* trail = owner ? owner->GetComp<ParticleEmitter>() : nullptr;
    if (!trail) return;
    const QZVec2 n = velocity.Normalize();
    ParticleEmitter::Properties& p = trail->properties;
    p.mAngVelRangeMinStart = p.mAngVelRangeMaxStart = a + 1.5707964f;
    p.mAngVelRangeMinEnd = p.mAngVelRangeMaxEnd = a;
    const float halfWidth = transform ? transform->Local.scale.x * 0.5f : 0.0f;
    QZVec2 aside;
    // Starts from the backward direction and turns it by a further 36 degrees. The sideways part
    // is scaled by the length of (45, -20) times 0.2, about 9.85, on top of half the sprite's
    // width straight back.
    aside.FromAngle((-n).GetAngle() - 0.62831855f);
    p.mEmitShapeOffset = -n * halfWidth + aside * (QZVec2(45.0f, -20.0f).Length() * 0.2f);
}

void Orbitals::OnShutdown() {
    // Lets Orbit::Exit clear the central's slot, which would otherwise still point at this
    // orbiter.
    if (machine.current) machine.current->InternalExit();
}

void Orbitals::EditExtra(ImGuiContext*) { ImGui::InputFloat("AttackRange", &AttackRange, 0.0f, 0.0f, "%f"); }

void Orbitals::StreamReadExtra(QEZ::ISerializer* serializer) { serializer->ReadFloat("AttackRange", &AttackRange); }

void Orbitals::StreamWriteExtra(QEZ::ISerializer* serializer) { serializer->WriteFloat("AttackRange", &AttackRange); }

// Orbiter states ------------------------------------------------------------------------------

void Orbit::Enter() { orbiter = OrbiterOf(this); }

void Orbit::Update() {
    if (!orbiter) return;
    CentralOrbit* central = orbiter->central;
    // An orbiter with no central (placed on its own, or its central just went) holds still.
    if (!central || !central->owner || central->owner->GetComps().empty()) return;
    // A count of zero would divide by zero below, and a negative slot means the orbiter holds no
    // place on the ring.
    if (central->OrbitsNum <= 0 || orbiter->slotIndex < 0) return;
    const float n = static_cast<float>(central->OrbitsNum);
    // The ring widens with the count and opens up while timer is below 1. With 4 orbiters the full
    // radius is 200, and at timer 0.5 it is 100.
    const float r = timer < 1.0f ? 50.0f * n * timer : 50.0f * n;
    // Slots are spaced evenly and share the central's age, so the ring turns as one: with 4
    // orbiters, slot 1 stays a quarter turn ahead of slot 0.
    const float theta = orbiter->slotIndex * 2.0f * kPi / n + 2.0f * static_cast<float>(central->age);
    TransformComp::Place(owner, central->Position() + QZVec2(std::cos(theta), std::sin(theta)) * r);
    // The tangent of the circle. It does not move the orbiter here, but sets its facing and is the
    // speed Chase starts from.
    orbiter->velocity =
        QZVec2(std::cos(theta + kPi / 2.0f), std::sin(theta + kPi / 2.0f)) * central->Initial_Rigidness;
    if (QEZ::Input::Instance()->KeyTriggered(kChaseKey)) machine->ChangeState("Chase");
}

void Orbit::Exit() {
    // The -1 set below makes a second exit harmless.
    if (!orbiter || orbiter->slotIndex == -1) return;
    CentralOrbit* central = orbiter->central;
    const int i = orbiter->slotIndex;
    if (central && i >= 0 && i < static_cast<int>(central->slots.size())) central->slots[i] = nullptr;
    orbiter->slotIndex = -1;
}

void Chase::Enter() {
    orbiter = OrbiterOf(this);
    // Without a player the orbiter flies on at the point it is leaving from.
    RigidBody* playerBody = QEZ::PhySys::Instance()->FindPlayerBody();
    // Taken once on entry, so the chase does not follow later player movement. With no player the
    // distance starts at 0, which counts as reached on the first update.
    target = playerBody && playerBody->owner ? TransformComp::PositionOf(playerBody->owner)
                                             : TransformComp::PositionOf(owner);
}

void Chase::Update() {
    if (!orbiter) return;
    QZVec2& velocity = orbiter->velocity;
    const QZVec2 d = target - TransformComp::PositionOf(owner);
    // Together with the steps below this sets the pace. While homing, speed tends to 9 units per
    // frame at first, then to 90 once timer passes 0.2, as each update gives 0.99 v + 0.9 along a
    // straight line. After the target is reached, the two factors of 1.1 multiply speed by 1.21
    // per update.
    if (timer > 0.2f) velocity *= 1.1f;
    if (!reached) {
        velocity += d.Normalize();
        if (d.Length() < kReachDistance) reached = true;
        velocity *= 0.9f;
    } else {
        velocity *= 1.1f;
    }
    TransformComp::Place(owner, TransformComp::PositionOf(owner) + velocity);
}
