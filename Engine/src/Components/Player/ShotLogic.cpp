/*
 * Runs the player's bubble and laser shots once they exist as game objects. Each component
 * subscribes its collision handlers to its owner in Initialize, and contact events then drive
 * damage, effects and destruction. A bubble steers itself in Update and, on bursting, releases
 * small bubbles that coast on the velocity it gave their bodies. The big bubble and the laser copy
 * the player's position on each update instead, so they follow whatever scene object carries the
 * player's name. Where Angle decides a direction, it has to be set before Initialize, which
 * converts it once.
 */
#include "Components/Player/ShotLogic.h"

#include <imgui.h>

#include <string>

#include "Audio/SoundEmitter.h"
#include "Components/Player/Bullets.h"
#include "Components/Player/Special_Ability.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(BubbleLogic, QEZ::LogicComp, "class BubbleLogic");
QEZ_TYPE_DEF(SmallBubbleLogic, QEZ::LogicComp, "class SmallBubbleLogic");
QEZ_TYPE_DEF(BigBubbleLogic, QEZ::LogicComp, "class BigBubbleLogic");
QEZ_TYPE_DEF(LaserLogic, QEZ::LogicComp, "class LaserLogic");

namespace {

constexpr int kEnemyGroup = 2;
constexpr int kBigEnemyGroup = 10;
constexpr int kBoundsGroup = 8;
constexpr int kBoxGroup = 9;
constexpr float kSaturationOffset = 0.4f;
constexpr float kFireworksLifetime = 0.5f;
constexpr float kBigBubbleHueStep = 0.015f;
constexpr float kBigBubbleFastHueAfter = 3.5f;

// The shots share this test, so groups 2 and 10 count as enemies for all of them.
bool IsEnemyGroup(int group) { return group == kEnemyGroup || group == kBigEnemyGroup; }

float FrameTime() { return static_cast<float>(QEZ::FRC::Instance()->dt); }

// Looks the player up by name on each call instead of caching it, so a player that has left the
// scene gives null rather than a stale pointer.
QEZ::GameObject* FindPlayer() {
    QEZ::Scene* scene = QEZ::Scene::Current();
    return scene ? scene->FindObject(DataNames::kPlayerObject) : nullptr;
}

// A random hue and the shots' saturation on the owner's renderable.
void Colourise(QEZ::GameObject* object) {
    QEZ::Renderable* renderable = object ? object->GetComp<QEZ::Renderable>() : nullptr;
    if (!renderable) return;
    renderable->hslOffset[0] = RandFloat01();
    renderable->hslOffset[1] = kSaturationOffset;
}

// The clone gets its position and lifetime before it joins the scene. No pointer to it is kept
// here, so the lifetime is what ends it. If cloning fails there is simply no effect, and the
// caller's hit still counts.
void SpawnFireworks(const char* archetypeName, const QZVec2& position) {
    QEZ::GameObject* fireworks = shots::CloneArchetype(QEZ::ResourceManager::Instance()->GetArchetype(archetypeName));
    if (!fireworks) return;
    shots::SetPosition(fireworks, position);
    shots::SetLifetime(fireworks, kFireworksLifetime);
    shots::AddToScene(fireworks);
}

void SetScale(QEZ::GameObject* object, const QZVec2& scale) {
    if (QEZ::TransformComp* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr)
        transform->Local.scale = scale;
}

// Without a transform the result is a zero scale, which callers then pass on as an ordinary size.
QZVec2 GetScale(const QEZ::GameObject* object) {
    const QEZ::TransformComp* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    return transform ? transform->Local.scale : QZVec2(0.0f, 0.0f);
}

// The "AliveTime" of the special ability on the object "Player"; negative when there is none.
float SpecialAliveTime() {
    QEZ::GameObject* player = FindPlayer();
    const Ultimate_Logic* special = player ? player->GetComp<Ultimate_Logic>() : nullptr;
    // Negative can mark "none" because zero is a valid lifetime; BigBubbleLogic::Initialize tests
    // for zero or more.
    return special ? special->AliveTime : -1.0f;
}

// T must declare all three handlers, which is why the components carry empty ones for the events
// they ignore. The owner has to be set by now, otherwise nothing is subscribed and the shot never
// reacts to contacts.
template <class T>
void BindHandlers(T* component) {
    QEZ::GameObject* owner = component->owner;
    if (!owner) return;
    owner->Subscribe(component, &T::OnCollisionStarted);
    owner->Subscribe(component, &T::OnCollisionPersisted);
    owner->Subscribe(component, &T::OnCollisionEnded);
}

}  // namespace

// On failure out is left untouched, so callers must check the result before using it.
bool FindPlayerPosition(QZVec2& out) {
    QEZ::GameObject* player = FindPlayer();
    if (!player) return false;
    out = shots::GetPosition(player);
    return true;
}

// BubbleLogic ---------------------------------------------------------------------------------

void BubbleLogic::StreamRead(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    std::string archetypeName;
    serializer->ReadString("Archetype", &archetypeName);
    // Resolved once at load and cloned later by Burst. Speed, Angle, Damage and splitAngles are
    // not read from the stream, so the code that creates the shot has to supply them.
    smallBubble = QEZ::ResourceManager::Instance()->GetArchetype(archetypeName.c_str());
    serializer->ReadFloat("Scale", &Scale);
}

QEZ::IComp* BubbleLogic::Clone() const { return QEZ::Factory::Instance()->Clone<BubbleLogic>(this); }

// The direction is fixed here from Angle; changing Angle afterwards does not turn the bubble.
void BubbleLogic::Initialize() {
    QEZ::LogicComp::Initialize();
    direction = shots::Direction(Angle);
    Colourise(owner);
    shots::PlayEffectSound(kShotSound);
    BindHandlers(this);
}

void BubbleLogic::Update() {
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    // Overwriting the velocity on each update keeps the flight straight and at constant speed,
    // whatever a contact or force did to the body in between.
    if (body) body->velocity = direction * Speed;
}

void BubbleLogic::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    // The flag is also set by bounds and boxes, so a bubble that touched a wall first cannot still
    // burst on an enemy before its destruction takes effect.
    if (hit) return;
    const int group = shots::OtherGroup(event);
    QEZ::GameObject* other = shots::OtherObject(event);
    if (IsEnemyGroup(group)) {
        hit = true;
        // An inactive enemy still stops the bubble but takes no damage and causes no burst. Burst
        // has to come before the destruction because it reads the owner's position and scale.
        if (!shots::IsInactiveEnemy(other)) Burst(other);
        shots::DestroyObject(owner);
    } else if (group == kBoundsGroup || group == kBoxGroup) {
        hit = true;
        shots::DestroyObject(owner);
    }
}

// Deals the full Damage to the enemy that was hit, then releases one small bubble per entry in
// splitAngles. An empty list leaves just the hit and the fireworks.
void BubbleLogic::Burst(QEZ::GameObject* other) {
    shots::PlayEffectSound(kHitSound);
    const QZVec2 position = shots::GetPosition(owner);
    SpawnFireworks(kFireworks, position);
    shots::TriggerEnemyHitted();
    shots::DamageEnemy(other, Damage);

    // A third of the bubble's current scale: (3, 6) gives small bubbles of (1, 2). Damage is
    // divided the same way, so 9 becomes 3 for each small bubble.
    const QZVec2 smallScale = GetScale(owner) * (1.0f / 3.0f);
    for (float angle : splitAngles) {
        QEZ::GameObject* bubble = shots::CloneArchetype(smallBubble);
        // A clone that fails is skipped alone, and the remaining angles still get their bubbles.
        if (!bubble) continue;
        shots::SetPosition(bubble, position);
        if (RigidBody* smallBody = bubble->GetComp<RigidBody>()) smallBody->velocity = shots::Direction(angle) * Speed;
        SetScale(bubble, smallScale);
        if (SmallBubbleLogic* logic = bubble->GetComp<SmallBubbleLogic>()) logic->Damage = Damage / 3.0f;
        shots::TriggerEnemyHitted();
        shots::AddToScene(bubble);
    }
}

// SmallBubbleLogic ----------------------------------------------------------------------------

void SmallBubbleLogic::StreamRead(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("Angle", &Angle);
    serializer->ReadFloat("Scale", &Scale);
}

QEZ::IComp* SmallBubbleLogic::Clone() const { return QEZ::Factory::Instance()->Clone<SmallBubbleLogic>(this); }

void SmallBubbleLogic::Initialize() {
    QEZ::LogicComp::Initialize();
    Colourise(owner);
    BindHandlers(this);
}

// Unlike the parent bubble, this one does not test for the box group, so touching a box does not
// destroy it here. Bounds remove it silently, while an enemy takes the damage assigned in Burst.
void SmallBubbleLogic::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    const int group = shots::OtherGroup(event);
    if (IsEnemyGroup(group)) {
        shots::PlayEffectSound(BubbleLogic::kHitSound);
        shots::TriggerEnemyHitted();
        SpawnFireworks(kFireworks, shots::GetPosition(owner));
        shots::DamageEnemy(shots::OtherObject(event), Damage);
        shots::DestroyObject(owner);
    } else if (group == kBoundsGroup) {
        shots::DestroyObject(owner);
    }
}

// BigBubbleLogic ------------------------------------------------------------------------------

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
    Colourise(owner);
    BindHandlers(this);
    shots::PlayEffectSound(kSentence);
    soundEmitter = shots::PlayEffectSound(kLoopSound);
    const float aliveTime = SpecialAliveTime();
    // Ties the looping sound to the ability's own duration, so it ends along with the bubble.
    // Without the ability component the sound keeps the lifetime it was created with.
    if (soundEmitter && aliveTime >= 0.0f) shots::SetLifetime(soundEmitter->owner, aliveTime);
}

void BigBubbleLogic::Update() {
    timer += FrameTime();
    QZVec2 playerPosition;
    // Moving the bubble here keeps it on the player; if the player is gone it stays at its last
    // position.
    if (FindPlayerPosition(playerPosition)) shots::SetPosition(owner, playerPosition);
    QEZ::Renderable* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    if (!renderable) return;
    // The hue advances by 0.015 per update, and by 0.030 once timer has passed 3.5. The step is
    // per update and not scaled by the frame time.
    renderable->hslOffset[0] += kBigBubbleHueStep;
    if (timer > kBigBubbleFastHueAfter) renderable->hslOffset[0] += kBigBubbleHueStep;
}

// Damage applies to each persisted contact event, not per unit of time: a Damage of 2 over 30
// events deals 60.
void BigBubbleLogic::OnCollisionPersisted(const QEZ::OnCollisionPersisted& event) {
    if (!IsEnemyGroup(shots::OtherGroup(event))) return;
    shots::TriggerEnemyHitted();
    shots::DamageEnemy(shots::OtherObject(event), Damage);
}

// LaserLogic ----------------------------------------------------------------------------------

void LaserLogic::StreamRead(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("Angle", &Angle);
    serializer->ReadFloat("Damage", &Damage);
    serializer->ReadInt("Bullet_Type", &Bullet_Type);
    serializer->ReadFloat("Time", &Time);
    serializer->ReadFloat("Total_Time", &Total_Time);
    serializer->ReadFloat("HueSpeed", &HueSpeed);
}

// Writes the same seven keys that StreamRead reads; a field added to one has to be added to the
// other to survive a save and reload.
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
    // The shrink in Update is computed from this stored scale. Working from the current scale
    // would compound the reduction from frame to frame.
    startScale = GetScale(owner);
    BindHandlers(this);
    shots::PlayEffectSound(kSentence);
    shots::PlayEffectSound(kBeamSound);
}

void LaserLogic::Update() {
    QZVec2 playerPosition;
    // Adding the offset on each update holds the beam at a fixed distance while the player moves.
    if (FindPlayerPosition(playerPosition)) shots::SetPosition(owner, playerPosition + offset);
    if (QEZ::Renderable* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr)
        renderable->hslOffset[0] += HueSpeed;
    if (ParticleEmitter* emitter = owner ? owner->GetComp<ParticleEmitter>() : nullptr)
        emitter->hslOffset[0] += HueSpeed;
    timer += FrameTime();
    if (timer < Time) return;
    // Linear from full height at Time to nothing kShrinkTime later; it stays at nothing after
    // that rather than growing again upside down.
    float height = (kShrinkTime - (timer - Time)) * 0.5f * startScale.y;
    // With Time 3 and a start height of 4, the height is 4 at timer 3, 2 at timer 4 and 0 at timer
    // 5; at 6 the formula gives -2, which is clamped. The comparison follows the sign of the start
    // height so that a flipped beam shrinks to nothing too. The factor 0.5 is one over
    // kShrinkTime, so the two must change together.
    if (startScale.y >= 0.0f ? height < 0.0f : height > 0.0f) height = 0.0f;
    SetScale(owner, QZVec2(startScale.x, height));
}

void LaserLogic::Edit(QEZ::GameObject*) { ImGui::InputFloat("HueSpeed", &HueSpeed, 0.0f, 0.0f, "%f"); }

void LaserLogic::OnCollisionPersisted(const QEZ::OnCollisionPersisted& event) {
    if (!IsEnemyGroup(shots::OtherGroup(event))) return;
    shots::TriggerEnemyHitted();
    // A true result from DamageEnemy raises a second hit trigger for the same contact.
    if (shots::DamageEnemy(shots::OtherObject(event), Damage)) shots::TriggerEnemyHitted();
}
