/*
 * Drives an enemy from two clocks. age picks the movement: a glide, then the curve path, then a
 * drift, then removal. cycleTimer switches between a phase that spawns one orbiter and a phase
 * that throws feathers. Orbiters and centre point at each other through slots, central and
 * slotIndex, so OnShutdown must undo these links before the centre goes. OnInitialize sizes the
 * slots and must run before the first update.
 */
#include "Components/Enemies/CentralOrbit.h"

#include <imgui.h>

#include <cmath>

#include "Components/Enemies/Orbitals.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/CurvePath.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(CentralOrbit, Enemy, "class CentralOrbit");

namespace {

const QZVec2 kGlideTarget{480.0f, 0.0f};
constexpr double kGlideEnd = 1.0;
constexpr double kPathEnd = 20.0;
constexpr double kLifeEnd = 25.0;
// Added once per update, without the frame time.
const QZVec2 kDrift{-2.5f, 5.0f};
const QZVec2 kFeatherOffset{-25.0f, 0.0f};
const QZVec2 kFeatherVelocity{-750.0f, 0.0f};
constexpr float kFeatherSpin = 5.0f;

// A clone of the named archetype in the current scene, initialised; without a scene nothing is
// cloned and the answer is null.
QEZ::GameObject* Spawn(const char* name) {
    if (!QEZ::Scene::Current()) return nullptr;
    QEZ::GameObject* clone = QEZ::CloneArchetype(name);
    QEZ::AddToScene(clone);
    return clone;
}

}  // namespace

// slots is not copied: with shared pointers the copy's OnShutdown would send the original's
// orbiters away.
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
    // Already past TimeToSpawn, so with spawnPhase false the first update enters the spawn phase
    // and makes an orbiter at once.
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
        // With a path the start point is its offset, which nothing here moves, so the glide is
        // linear: from x 1000, age 0.5 gives 740. Without one each step starts from the current
        // position.
        const QZVec2 o = path ? path->offset : Position();
        QEZ::TransformComp::Place(owner, o + (kGlideTarget - o) * static_cast<float>(age));
        if (path) {
            path->running = false;
            path->currentTime = 0.0f;
        }
    } else if (age <= kPathEnd) {
        if (path && !path->running) {
            // A path found stopped before 20 s starts over from its beginning.
            path->running = true;
            path->currentTime = 0.0f;
        }
    } else if (age <= kLifeEnd) {
        QEZ::TransformComp::Place(owner, Position() + kDrift);
    } else if (QEZ::Scene* scene = QEZ::Scene::Current()) {
        if (owner && owner->Active) scene->DestroyObject(owner);
    }

    cycleTimer += dt;
    if (cycleTimer > TimeToSpawn) {
        // The phases alternate, so an orbiter is due at every second switch, about every 10 s for
        // TimeToSpawn 5.
        spawnPhase = !spawnPhase;
        if (spawnPhase) SpawnOrbiter();
        shotsFired = 0;
        cycleTimer = 0.0;
    } else if (!spawnPhase && cycleTimer > shotsFired * TimeToSpawn / shotsPerPhase) {
        // Shots are spread over the phase: with TimeToSpawn 5 and 3 shots they fall just after 0,
        // 1.67 and 3.33 s.
        Attack();
        ++shotsFired;
    }
}

void CentralOrbit::SpawnOrbiter() {
    SwitchAnim(kIdleAnim);
    // The search runs down from the end, so four empty slots fill as 3, 2, 1, 0; a full list
    // spawns nothing.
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
    // From here the slot must be emptied before the orbiter is gone, because OnShutdown follows
    // each pointer that is not null.
    slots[free] = orbiter;
    orbiter->central = this;
    orbiter->slotIndex = free;
}

void CentralOrbit::Attack() {
    SwitchAnim(kAttackAnim);
    QEZ::GameObject* feather = Spawn(kFeatherArchetype);
    if (!feather) return;
    QEZ::TransformComp::Place(feather, Position() + kFeatherOffset);
    if (RigidBody* body = feather->GetComp<RigidBody>()) {
        body->velocity = kFeatherVelocity;
        // Adds to the spin the archetype has, while velocity is replaced.
        body->angularVelocity += kFeatherSpin;
    }
}

void CentralOrbit::OnShutdown() {
    for (Orbitals*& orbiter : slots) {
        if (!orbiter) continue;
        // The state changes while central and slotIndex are still set; the links are cut
        // afterwards.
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
