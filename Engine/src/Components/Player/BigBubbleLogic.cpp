/*
 * Keeps its object on the player, cycles the object's colour and damages the enemies it touches.
 * Initialize binds the handlers and starts the sounds, Update moves and recolours the object, and
 * OnCollisionPersisted deals the damage.
 */
#include "Components/Player/BigBubbleLogic.h"

#include "Audio/SoundEmitter.h"
#include "Components/Player/Shots.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(BigBubbleLogic, QEZ::LogicComp, "class BigBubbleLogic");

namespace {

constexpr float kBigBubbleHueStep = 0.015f;
constexpr float kBigBubbleFastHueAfter = 3.5f;

// The "AliveTime" of the special ability on the object "Player"; negative when there is none.
float SpecialAliveTime() {
    QEZ::GameObject* player = shots::FindPlayer();
    const Ultimate_Logic* special = player ? player->GetComp<Ultimate_Logic>() : nullptr;
    return special ? special->AliveTime : -1.0f;
}

}  // namespace

void BigBubbleLogic::StreamRead(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("Scale", &Scale);
    serializer->ReadInt("Level", &Level);
}

QEZ::IComp* BigBubbleLogic::Clone() const { return QEZ::Factory::Instance()->Clone<BigBubbleLogic>(this); }

void BigBubbleLogic::Initialize() {
    QEZ::LogicComp::Initialize();
    direction = shots::Direction(Angle);
    shots::Colourise(owner);
    shots::BindHandlers(this);
    shots::PlayEffectSound(kSentence);
    soundEmitter = shots::PlayEffectSound(kLoopSound);
    const float aliveTime = SpecialAliveTime();
    // The loop sound is given the special ability's AliveTime; a negative value means there is no
    // such ability, and the emitter's lifetime is left alone.
    if (soundEmitter && aliveTime >= 0.0f) shots::SetLifetime(soundEmitter->owner, aliveTime);
}

void BigBubbleLogic::Update() {
    timer += shots::FrameTime();
    QZVec2 playerPosition;
    // When no player position is found, the object stays where it is.
    if (shots::FindPlayerPosition(playerPosition)) QEZ::TransformComp::Place(owner, playerPosition);
    QEZ::Renderable* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    if (!renderable) return;
    renderable->hslOffset[0] += kBigBubbleHueStep;
    // The hue step is per update and not scaled by time: 0.015 at first, and 0.03 in all once the
    // timer has passed 3.5.
    if (timer > kBigBubbleFastHueAfter) renderable->hslOffset[0] += kBigBubbleHueStep;
}

// Damage is dealt anew for each such event with an enemy, so a lasting contact keeps hurting.
void BigBubbleLogic::OnCollisionPersisted(const QEZ::OnCollisionPersisted& event) {
    if (!shots::IsEnemyGroup(shots::OtherGroup(event))) return;
    shots::TriggerEnemyHitted();
    shots::DamageEnemy(shots::OtherObject(event), Damage);
}
