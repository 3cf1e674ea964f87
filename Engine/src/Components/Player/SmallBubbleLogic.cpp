/*
 * Handles a small bubble's contacts and its reading from object files. Initialize colours the
 * owner and binds the collision handlers, after which OnCollisionStarted decides the bubble's end
 * by the group of what it touched. Nothing here moves the bubble.
 */
#include "Components/Player/SmallBubbleLogic.h"

#include "Components/Player/BubbleLogic.h"
#include "Components/Player/Shots.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(SmallBubbleLogic, QEZ::LogicComp, "class SmallBubbleLogic");

void SmallBubbleLogic::StreamRead(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    // Damage is not read here, because the parent bubble sets it.
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("Angle", &Angle);
    serializer->ReadFloat("Scale", &Scale);
}

QEZ::IComp* SmallBubbleLogic::Clone() const { return QEZ::Factory::Instance()->Clone<SmallBubbleLogic>(this); }

void SmallBubbleLogic::Initialize() {
    QEZ::LogicComp::Initialize();
    shots::Colourise(owner);
    shots::BindHandlers(this);
}

void SmallBubbleLogic::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    const int group = shots::OtherGroup(event);
    if (shots::IsEnemyGroup(group)) {
        shots::PlayEffectSound(BubbleLogic::kHitSound);
        shots::TriggerEnemyHitted();
        // The fireworks need the owner's position, so they are spawned before the owner is
        // destroyed in the last step.
        shots::SpawnFireworks(kFireworks, QEZ::TransformComp::PositionOf(owner));
        shots::DamageEnemy(shots::OtherObject(event), Damage);
        shots::DestroyObject(owner);
    } else if (group == shots::kBoundsGroup) {
        shots::DestroyObject(owner);
    }
}
