#include "Components/Enemies/CentralOrbit.h"

#include <imgui.h>

#include <cmath>

#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/CurvePath.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Graphics/ParticleEmitter.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(CentralOrbit, Enemy, "class CentralOrbit");
QEZ_TYPE_DEF(Orbitals, Enemy, "class Orbitals");

namespace {

constexpr float kPi = 3.1415927f;
const QZVec2 kGlideTarget{480.0f, 0.0f};
constexpr double kGlideEnd = 1.0;
constexpr double kPathEnd = 20.0;
constexpr double kLifeEnd = 25.0;
const QZVec2 kDrift{-2.5f, 5.0f};
const QZVec2 kFeatherOffset{-25.0f, 0.0f};
const QZVec2 kFeatherVelocity{-750.0f, 0.0f};
constexpr float kFeatherSpin = 5.0f;
constexpr int kChaseKey = 85;  // U
constexpr float kReachDistance = 10.0f;

QEZ::TransformComp* TransformOf(const QEZ::GameObject* object) { return QEZ::TransformComp::Of(object); }

QZVec2 PositionOf(const QEZ::GameObject* object) { return QEZ::TransformComp::PositionOf(object); }

void PlaceAt(QEZ::GameObject* object, const QZVec2& p) { QEZ::TransformComp::Place(object, p); }

// A clone of the named archetype in the current scene, initialised; null without a scene.
QEZ::GameObject* Spawn(const char* name) {
    QEZ::Resource<Archetype>* arch = QEZ::ResourceManager::Instance()->GetArchetype(name);
    Archetype* source = arch ? arch->Get() : nullptr;
    if (!source || !QEZ::Scene::Current()) return nullptr;
    QEZ::GameObject* clone = source->Clone();
    QEZ::Scene::AddObject(clone);
    return clone;
}

Orbitals* OrbiterOf(const State* state) { return state->owner ? state->owner->GetComp<Orbitals>() : nullptr; }

}  // namespace

// CentralOrbit --------------------------------------------------------------------------------

CentralOrbit::CentralOrbit(const CentralOrbit& other)
    : Enemy(other),
      Initial_Rigidness(other.Initial_Rigidness),
      TimeToSpawn(other.TimeToSpawn),
      age(other.age),
      OrbitsNum(other.OrbitsNum),
      shotsPerPhase(other.shotsPerPhase),
      spawnPhase(other.spawnPhase),
      cycleTimer(other.cycleTimer),
      shotsFired(other.shotsFired) {}

QEZ::IComp* CentralOrbit::Clone() const { return QEZ::Factory::Instance()->Clone<CentralOrbit>(this); }

void CentralOrbit::OnInitialize() {
    if (owner) owner->Subscribe(this, &CentralOrbit::OnAnimEnded);
    slots.assign(OrbitsNum > 0 ? static_cast<size_t>(OrbitsNum) : 0u, nullptr);
    cycleTimer = TimeToSpawn + 1.0;
}

void CentralOrbit::SwitchAnim(const char* name) {
    QEZ::AnimComp* animator = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    if (animator) animator->SetAnim(QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(name));
}

void CentralOrbit::OnAnimEnded(const QEZ::OnAnimEnded&) { SwitchAnim(kIdleAnim); }

void CentralOrbit::OnUpdate() {
    const double dt = QEZ::FRC::Instance()->dt;
    age += dt;

    CurvePath* path = owner ? owner->GetComp<CurvePath>() : nullptr;
    if (age < kGlideEnd) {
        const QZVec2 o = path ? path->offset : Position();
        PlaceAt(owner, o + (kGlideTarget - o) * static_cast<float>(age));
        if (path) {
            path->running = false;
            path->currentTime = 0.0f;
        }
    } else if (age <= kPathEnd) {
        if (path && !path->running) {
            path->running = true;
            path->currentTime = 0.0f;
        }
    } else if (age <= kLifeEnd) {
        PlaceAt(owner, Position() + kDrift);
    } else if (QEZ::Scene* scene = QEZ::Scene::Current()) {
        if (owner && owner->Active) scene->DestroyObject(owner);
    }

    cycleTimer += dt;
    if (cycleTimer > TimeToSpawn) {
        spawnPhase = !spawnPhase;
        if (spawnPhase) SpawnOrbiter();
        shotsFired = 0;
        cycleTimer = 0.0;
    } else if (!spawnPhase && cycleTimer > shotsFired * TimeToSpawn / shotsPerPhase) {
        Attack();
        ++shotsFired;
    }
}

void CentralOrbit::SpawnOrbiter() {
    SwitchAnim(kIdleAnim);
    int free = -1;
    // The slot list keeps its size when OrbitsNum is edited later.
    for (int i = static_cast<int>(slots.size()) - 1; i >= 0; --i)
        if (!slots[i]) {
            free = i;
            break;
        }
    if (free < 0) return;
    QEZ::GameObject* clone = Spawn(kOrbiterArchetype);
    Orbitals* orbiter = clone ? clone->GetComp<Orbitals>() : nullptr;
    if (!orbiter) return;
    slots[free] = orbiter;
    orbiter->central = this;
    orbiter->slotIndex = free;
}

void CentralOrbit::Attack() {
    SwitchAnim(kAttackAnim);
    QEZ::GameObject* feather = Spawn(kFeatherArchetype);
    if (!feather) return;
    PlaceAt(feather, Position() + kFeatherOffset);
    if (RigidBody* body = feather->GetComp<RigidBody>()) {
        body->velocity = kFeatherVelocity;
        body->angularVelocity += kFeatherSpin;
    }
}

void CentralOrbit::OnShutdown() {
    for (Orbitals*& orbiter : slots) {
        if (!orbiter) continue;
        orbiter->machine.ChangeState("Chase");
        orbiter->slotIndex = -1;
        orbiter->central = nullptr;
        orbiter = nullptr;
    }
}

void CentralOrbit::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("Initial Rigidness", &Initial_Rigidness, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("TimeToSpawn", &TimeToSpawn, 0.0f, 0.0f, "%f");
    ImGui::InputInt("OrbitsNum", &OrbitsNum, 1, 100);
}

void CentralOrbit::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("Initial_Rigidness", &Initial_Rigidness);
    serializer->ReadFloat("TimeToSpawn", &TimeToSpawn);
    QEZ::ReadCount(serializer, "OrbitsNum", &OrbitsNum, kMaxOrbiters);
}

void CentralOrbit::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("Initial_Rigidness", &Initial_Rigidness);
    serializer->WriteFloat("TimeToSpawn", &TimeToSpawn);
    serializer->WriteInt("OrbitsNum", &OrbitsNum);
}

// Orbitals ------------------------------------------------------------------------------------

Orbitals::Orbitals(const Orbitals& other)
    : Enemy(other),
      central(other.central),
      slotIndex(other.slotIndex),
      velocity(other.velocity),
      AttackRange(other.AttackRange) {}

QEZ::IComp* Orbitals::Clone() const { return QEZ::Factory::Instance()->Clone<Orbitals>(this); }

void Orbitals::OnInitialize() {
    machine.DeleteStates();
    machine.owner = owner;
    machine.AddState(new Orbit());
    machine.AddState(new Chase());
    machine.SetInitialState("Orbit");
}

void Orbitals::OnUpdate() {
    machine.Update();
    const float a = (-velocity).GetAngle();
    QEZ::TransformComp* transform = TransformOf(owner);
    if (transform) transform->Local.rotation = a;

    ParticleEmitter* trail = owner ? owner->GetComp<ParticleEmitter>() : nullptr;
    if (!trail) return;
    const QZVec2 n = velocity.Normalize();
    ParticleEmitter::Properties& p = trail->properties;
    p.mAngVelRangeMinStart = p.mAngVelRangeMaxStart = a + 1.5707964f;
    p.mAngVelRangeMinEnd = p.mAngVelRangeMaxEnd = a;
    const float halfWidth = transform ? transform->Local.scale.x * 0.5f : 0.0f;
    QZVec2 aside;
    aside.FromAngle((-n).GetAngle() - 0.62831855f);
    p.mEmitShapeOffset = -n * halfWidth + aside * (QZVec2(45.0f, -20.0f).Length() * 0.2f);
}

void Orbitals::OnShutdown() {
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
    if (central->OrbitsNum <= 0 || orbiter->slotIndex < 0) return;
    const float n = static_cast<float>(central->OrbitsNum);
    const float r = timer < 1.0f ? 50.0f * n * timer : 50.0f * n;
    const float theta = orbiter->slotIndex * 2.0f * kPi / n + 2.0f * static_cast<float>(central->age);
    PlaceAt(owner, central->Position() + QZVec2(std::cos(theta), std::sin(theta)) * r);
    orbiter->velocity =
        QZVec2(std::cos(theta + kPi / 2.0f), std::sin(theta + kPi / 2.0f)) * central->Initial_Rigidness;
    if (QEZ::Input::Instance()->KeyTriggered(kChaseKey)) machine->ChangeState("Chase");
}

void Orbit::Exit() {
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
    target = playerBody && playerBody->owner ? PositionOf(playerBody->owner) : PositionOf(owner);
}

void Chase::Update() {
    if (!orbiter) return;
    QZVec2& velocity = orbiter->velocity;
    const QZVec2 d = target - PositionOf(owner);
    if (timer > 0.2f) velocity *= 1.1f;
    if (!reached) {
        velocity += d.Normalize();
        if (d.Length() < kReachDistance) reached = true;
        velocity *= 0.9f;
    } else {
        velocity *= 1.1f;
    }
    PlaceAt(owner, PositionOf(owner) + velocity);
}
