/*
 * Keeps a beam fixed to the player, cycles its hue each update, damages enemies it stays in
 * contact with, and shrinks its height once Time has passed. Initialize must run before Update,
 * because it records the starting scale that the shrink is computed from and subscribes the
 * contact handlers. Position, scale, damage and sound all go through the shots helpers, while this
 * class holds only the timing and the tuning values it streams.
 */
#include "Components/Player/LaserLogic.h"

#include <imgui.h>

#include "Components/Player/Shots.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZRenderable.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(LaserLogic, QEZ::LogicComp, "class LaserLogic");

void LaserLogic::StreamRead(QEZ::ISerializer* serializer) {
    // A null serializer leaves the fields at their current values.
    if (!serializer) return;
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("Angle", &Angle);
    serializer->ReadFloat("Damage", &Damage);
    serializer->ReadInt("Bullet_Type", &Bullet_Type);
    serializer->ReadFloat("Time", &Time);
    serializer->ReadFloat("Total_Time", &Total_Time);
    serializer->ReadFloat("HueSpeed", &HueSpeed);
}

void LaserLogic::StreamWrite(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    serializer->WriteFloat("Speed", &Speed);
    serializer->WriteFloat("Damage", &Damage);
    serializer->WriteFloat("Angle", &Angle);
    serializer->WriteInt("Bullet_Type", &Bullet_Type);
    serializer->WriteFloat("Time", &Time);
    serializer->WriteFloat("Total_Time", &Total_Time);
    serializer->WriteFloat("HueSpeed", &HueSpeed);
}

QEZ::IComp* LaserLogic::Clone() const { return QEZ::Factory::Instance()->Clone<LaserLogic>(this); }

void LaserLogic::Initialize() {
    QEZ::LogicComp::Initialize();
    direction = shots::Direction(Angle);
    // Recorded once because Update overwrites the owner's scale; computing from the live scale
    // would compound the shrink on each update.
    startScale = shots::GetScale(owner);
    shots::BindHandlers(this);
    shots::PlayEffectSound(kSentence);
    shots::PlayEffectSound(kBeamSound);
}

void LaserLogic::Update() {
    QZVec2 playerPosition;
    // Without a player the beam stays where it was last placed, while its hue and timer still
    // advance.
    if (shots::FindPlayerPosition(playerPosition)) QEZ::TransformComp::Place(owner, playerPosition + offset);
    // The step is added per update and not multiplied by the frame time, so the cycling speed
    // follows the frame rate.
    if (QEZ::Renderable* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr)
        renderable->hslOffset[0] += HueSpeed;
    if (ParticleEmitter* emitter = owner ? owner->GetComp<ParticleEmitter>() : nullptr)
        emitter->hslOffset[0] += HueSpeed;
    timer += shots::FrameTime();
    if (timer < Time) return;
    // Linear from full height at Time to nothing kShrinkTime later; it stays at nothing after
    // that rather than growing again upside down.
    float height = (kShrinkTime - (timer - Time)) * 0.5f * startScale.y;
    // The comparison follows the sign of startScale.y so that a mirrored beam stops at zero too.
    // With Time 3 and startScale.y 4, timer 4 gives height 2 and timer 5 gives 0; with
    // startScale.y -4, timer 6 would give +2 and is clamped to 0.
    if (startScale.y >= 0.0f ? height < 0.0f : height > 0.0f) height = 0.0f;
    shots::SetScale(owner, QZVec2(startScale.x, height));
}

void LaserLogic::Edit(QEZ::GameObject*) { ImGui::InputFloat("HueSpeed", &HueSpeed, 0.0f, 0.0f, "%f"); }

void LaserLogic::OnCollisionPersisted(const QEZ::OnCollisionPersisted& event) {
    // Damage is applied in full on each persisted contact, with no scaling by frame time.
    if (!shots::IsEnemyGroup(shots::OtherGroup(event))) return;
    shots::TriggerEnemyHitted();
    if (shots::DamageEnemy(shots::OtherObject(event), Damage)) shots::TriggerEnemyHitted();
}
