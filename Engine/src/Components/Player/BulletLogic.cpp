/*
 * Runs a straight shot that comes in two forms, chosen by Pierce. A normal shot deals its damage
 * when a contact starts and is then removed, while a piercing one deals damage as long as the
 * contact persists and is removed at the bounds. Both collision handlers are subscribed for either
 * form, and each returns early when the other is in charge.
 */
#include "Components/Player/BulletLogic.h"

#include <imgui.h>

#include "Components/Others/Animation.h"
#include "Components/Player/Shots.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(BulletLogic, QEZ::LogicComp, "class BulletLogic");

void BulletLogic::StreamRead(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("Angle", &Angle);
    serializer->ReadBool("Big", &Big);
    serializer->ReadBool("Pierce", &Pierce);
    serializer->ReadFloat("Damage", &Damage);
}

// Uses the same five keys as StreamRead; a field added to one has to be added to the other to
// survive a save and load.
void BulletLogic::StreamWrite(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    serializer->WriteFloat("Speed", &Speed);
    serializer->WriteFloat("Angle", &Angle);
    serializer->WriteBool("Big", &Big);
    serializer->WriteBool("Pierce", &Pierce);
    serializer->WriteFloat("Damage", &Damage);
}

QEZ::IComp* BulletLogic::Clone() const { return QEZ::Factory::Instance()->Clone<BulletLogic>(this); }

bool BulletLogic::AddDependencies() { return AddDependency<RigidBody>(); }

// Angle and Speed must be set before this runs, since the velocity is written once here and there
// is no Update to refresh it.
void BulletLogic::Initialize() {
    QEZ::LogicComp::Initialize();
    direction = shots::Direction(Angle);
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    hue = RandFloat01();
    shots::SetHue(owner, hue, true);
    if (body) body->velocity = direction * Speed;
    if (owner) {
        owner->Subscribe(this, &BulletLogic::OnCollisionStarted);
        owner->Subscribe(this, &BulletLogic::OnCollisionPersisted);
    }
    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    destroyEffect = resources->GetArchetype(kDestroyEffect);
    // Without the animation the effect goes at its first update rather than staying on.
    const QEZ::Animation* animation = nullptr;
    if (auto* wrapper = resources->GetTyped<QEZ::Animation>(kEffectAnimation)) animation = wrapper->Get();
    effectTime = animation ? animation->duration : 0.0f;
    if (Pierce && Big) shots::PlayEffectSound(kBigShotSound);
}

void BulletLogic::Edit(QEZ::GameObject*) {
    ImGui::InputFloat("Angle", &Angle, 0.0f, 0.0f, "%f");
    ImGui::Checkbox("Big", &Big);
    ImGui::InputFloat("Speed", &Speed, 0.0f, 0.0f, "%f");
}

void BulletLogic::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    shots::TriggerEnemyHitted();
    if (Pierce) return;
    const int group = shots::OtherGroup(event);
    if (group == shots::kEnemyGroup || group == shots::kBoxGroup || group == shots::kBigEnemyGroup ||
        group == shots::kHazardGroup) {
        // The effect takes its position from the owner, so it is spawned before the owner is
        // handed to DestroyObject.
        SpawnDestroyEffect();
        shots::DamageEnemy(shots::OtherObject(event), Damage);
    }
    shots::DestroyObject(owner);
}

void BulletLogic::OnCollisionPersisted(const QEZ::OnCollisionPersisted& event) {
    if (!Pierce) return;
    const int group = shots::OtherGroup(event);
    if (shots::IsEnemyGroup(group)) {
        // Damage is applied per persisted event and not scaled by time: Damage 0.5 over ten events
        // takes 5 in total. The hit event goes out only if an Enemy was found.
        if (shots::DamageEnemy(shots::OtherObject(event), Damage)) shots::TriggerEnemyHitted();
    } else if (group == shots::kBoundsGroup) {
        shots::DestroyObject(owner);
    }
}

void BulletLogic::SpawnDestroyEffect() {
    QEZ::GameObject* effect = QEZ::CloneArchetype(destroyEffect);
    if (!effect) return;
    QEZ::TransformComp::Place(effect, QEZ::TransformComp::PositionOf(owner));
    // The effect reuses the hue picked for the shot, so both get the same colour offset.
    shots::SetHue(effect, hue, false);
    shots::SetLifetime(effect, effectTime);
    QEZ::AddToScene(effect);
}
