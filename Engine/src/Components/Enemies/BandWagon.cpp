/*
 * Runs an enemy that rolls left in a repeating two-step script and fires through a cannon living
 * in its own game object. OnInitialize clones that cannon and links the two both ways; OnUpdate
 * advances the script and restarts it when it ends. The second step only raises the cannon's fire
 * flag, and the cannon's own script does the aiming and shooting. OnShutdown cuts the link before
 * it destroys the cannon object.
 */
#include "Components/Enemies/BandWagon.h"

#include <imgui.h>

#include "Components/Enemies/BandWagonCannon.h"
#include "Components/Enemies/EnemyAnimation.h"
#include "Components/Enemies/EnemyMotion.h"
#include "Components/Enemies/ResourceFields.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Resources/PickResource.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(BandWagon, Enemy, "class BandWagon");

using namespace enemy_kinds;

namespace {

// Drops the steps and rewinds the progress; the script's anim and owner pointers stay as they are.
template <class T>
void Empty(AnimSyncrhonizer<T>& script) {
    script.steps.clear();
    script.currentStep = 0;
    script.stepTime = 0.0f;
    script.finished = false;
}

}  // namespace

QEZ::IComp* BandWagon::Clone() const { return QEZ::Factory::Instance()->Clone<BandWagon>(this); }

bool BandWagon::AddDependencies() {
    return AddDependency<QEZ::TransformComp>() && AddDependency<QEZ::AnimComp>();
}

void BandWagon::OnInitialize() {
    cannon = nullptr;
    cannonObject = nullptr;
    // Placed where the archetype puts it: the cannon moves onto the wagon at its first update.
    if (QEZ::GameObject* clone = QEZ::CloneArchetype(CannonArch)) {
        cannon = clone->GetComp<Cannon>();
        // Must be set before the cannon's Initialize runs, which stops early without a wagon and
        // leaves the cannon without a transform.
        if (cannon) cannon->wagon = this;
        QEZ::AddToScene(clone);
        // The object may not be alive after being added, so both pointers are kept only if it is.
        cannonObject = QEZ::Alive(clone) ? clone : nullptr;
        if (!cannonObject) cannon = nullptr;
    }
    transform = QEZ::TransformComp::Of(owner);

    // Starting from a fresh script keeps a second initialisation from appending the steps twice.
    script = AnimSyncrhonizer<BandWagon>();
    script.anim = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    script.owner = this;
    script.AddStep(IdleAnim, &BandWagon::RolledLongEnough, &BandWagon::RollLeft);
    script.AddStep(IdleAnim, nullptr, &BandWagon::RequestFire);
    shootTimer = 0.0f;
}

void BandWagon::OnUpdate() {
    script.Update();
    if (!script.finished) return;
    // Without this reset the next roll would end at its first check.
    shootTimer = 0.0f;
    Restart(script);
}

void BandWagon::OnShutdown() {
    // The cannon pointer may be followed only while its object lives, hence this test first.
    if (QEZ::Alive(cannonObject)) {
        // The cannon must not reach back to a wagon that is going away.
        if (cannon) cannon->wagon = nullptr;
        QEZ::Scene::Current()->DestroyObject(cannonObject);
    }
    cannon = nullptr;
    cannonObject = nullptr;
    Empty(script);
}

void BandWagon::RollLeft() { MoveLeft(transform, speed); }

// Each call adds a frame's time, so call it once per frame. With ShootSpeed 1 and frames of 0.25,
// the fourth call reaches 1.0, which is not greater, and the fifth ends the roll.
bool BandWagon::RolledLongEnough() {
    shootTimer += FrameTime();
    return shootTimer > ShootSpeed;
}

// Requests do not add up: a second one before the cannon clears the flag is lost in the first.
void BandWagon::RequestFire() {
    if (cannon && QEZ::Alive(cannonObject)) cannon->fire = true;
}

void BandWagon::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("ShootSpeed", &ShootSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat3("CannonOffset", &CannonOffset.x, "%f");
    QEZ::PickResource<QEZ::Animation>("IdleAnim", IdleAnim);
    QEZ::PickResource<Archetype>("CannonArch", CannonArch);
}

void BandWagon::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("ShootSpeed", &ShootSpeed);
    serializer->ReadVec3("CannonOffset", &CannonOffset);
    ReadResource(serializer, "IdleAnim", &IdleAnim);
    ReadArch(serializer, "CannonArch", &CannonArch);
}

void BandWagon::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("ShootSpeed", &ShootSpeed);
    serializer->WriteVec3("CannonOffset", &CannonOffset);
    WriteName(serializer, "IdleAnim", IdleAnim);
    WriteName(serializer, "CannonArch", CannonArch);
}
