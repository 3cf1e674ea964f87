/*
 * Holds the helpers that shots share and the behaviour of the enemy bullet kinds and the player's
 * straight shot. The helpers accept missing objects and components, so bullet code can chain them
 * without checking each result. Bullet kinds built on Base run through its hooks: the base
 * registers and subscribes, then the kind sets up its movement. Most movement works by writing a
 * velocity to the rigid body, and hits arrive as collision events that lead to damage, an effect
 * or removal.
 */
#include "Components/Player/Bullets.h"

#include <imgui.h>

#include <cmath>

#include "Audio/Sound.h"
#include "Audio/SoundEmitter.h"
#include "Components/Enemies/Enemy.h"
#include "Components/Others/Animation.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Logic/Logic.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Bullet::Base, QEZ::IComp, "class Bullet::Base");
QEZ_TYPE_DEF(Bullet::LinearBulletMovement, Bullet::Base, "class Bullet::LinearBulletMovement");
QEZ_TYPE_DEF(Bullet::Spore, Bullet::Base, "class Bullet::Spore");
QEZ_TYPE_DEF(Bullet::WaveBullet, Bullet::Base, "class Bullet::WaveBullet");
QEZ_TYPE_DEF(BulletLogic, QEZ::LogicComp, "class BulletLogic");

namespace {

// Collision group numbers, compared with the group of the other rigid body in an event. They have
// to agree with the groups the bodies are given.
constexpr int kEnemyGroup = 2;
constexpr int kBigEnemyGroup = 10;
constexpr int kBoundsGroup = 8;
constexpr int kBoxGroup = 9;
constexpr int kHazardGroup = 11;
// 180 divided by pi, and below it the inverse. Angles are kept in radians and turned into degrees
// for the inspector alone, so 1.5708 is shown as about 90.
constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kRadiansPerDegree = 0.017453292f;

// Boxes and hazards are not enemies here, though a normal BulletLogic shot also leaves its effect
// on them.
bool IsEnemyGroup(int group) { return group == kEnemyGroup || group == kBigEnemyGroup; }

float FrameTime() { return static_cast<float>(QEZ::FRC::Instance()->dt); }

// The angle field shown in degrees; true when it was changed.
bool EditAngleInDegrees(float& angle) {
    float degrees = angle * kDegreesPerRadian;
    if (!ImGui::InputFloat("Angle", &degrees, 0.0f, 0.0f, "%f")) return false;
    angle = degrees * kRadiansPerDegree;
    return true;
}

}  // namespace

namespace shots {

// Unit vector for an angle in radians: 0 gives (1, 0) and half of pi gives about (0, 1).
// Multiplying it by a speed therefore gives a velocity of exactly that length, up to rounding.
QZVec2 Direction(float angle) { return QZVec2(std::cos(angle), std::sin(angle)); }

// Without another body the result is -1, which equals none of the group constants, so group tests
// simply fail.
int OtherGroup(const QEZ::CollisionEvent& event) { return event.otherBody ? event.otherBody->group : -1; }

QEZ::GameObject* OtherObject(const QEZ::CollisionEvent& event) {
    return event.otherBody ? event.otherBody->owner : nullptr;
}

// Returns whether an Enemy component was found, not whether the enemy lost health. GetDerivedComp
// is used so that components deriving from Enemy are matched as well.
bool DamageEnemy(QEZ::GameObject* other, float damage) {
    Enemy* enemy = other ? other->GetDerivedComp<Enemy>() : nullptr;
    if (!enemy) return false;
    enemy->TakeDamage(damage);
    return true;
}

// False also for an object that is no enemy at all, so a false result does not mean an active
// enemy.
bool IsInactiveEnemy(QEZ::GameObject* other) {
    const Enemy* enemy = other ? other->GetDerivedComp<Enemy>() : nullptr;
    return enemy && !enemy->active;
}

void TriggerEnemyHitted() { EventDispatcher::Instance()->Trigger(OnEnemyHitted()); }

void DestroyObject(QEZ::GameObject* object) {
    if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(object);
}

// Null when the resource is missing, has nothing loaded or yields no clone. The caller owns the
// new object until it passes it to AddToScene.
QEZ::GameObject* CloneArchetype(QEZ::Resource<Archetype>* archetype) {
    const Archetype* source = archetype ? archetype->Get() : nullptr;
    return source ? source->Clone() : nullptr;
}

void SetPosition(QEZ::GameObject* object, const QZVec2& position) {
    QEZ::TransformComp* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    if (!transform) return;
    // The position is held twice, in translation and in translationZ, and both must be changed
    // together. Only x and y of translationZ are written, so its depth stays as it was.
    transform->Local.translation = position;
    transform->Local.translationZ.x = position.x;
    transform->Local.translationZ.y = position.y;
}

// An object without a transform reports the origin, which cannot be told apart from an object that
// really is there.
QZVec2 GetPosition(const QEZ::GameObject* object) {
    const QEZ::TransformComp* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    return transform ? transform->Local.translation : QZVec2(0.0f, 0.0f);
}

// Takes over the object in every case. With no current scene there is nobody to own it, so it is
// deleted, and the caller must not use the pointer after the call.
void AddToScene(QEZ::GameObject* object) {
    if (!object) return;
    if (!QEZ::Scene::Current()) {
        delete object;
        return;
    }
    QEZ::Scene::AddObject(object);
}

void SetLifetime(QEZ::GameObject* object, float lifetime) {
    if (!object) return;
    // An effect without its own timer would stay for good; it gets one.
    if (!object->GetComp<AutoDestroy>()) object->AddComp<AutoDestroy>();
    // Looked up again so that an existing timer and one just added take the same path.
    if (AutoDestroy* autoDestroy = object->GetComp<AutoDestroy>()) autoDestroy->lifetime = lifetime;
}

// Replaces the first HSL offset and leaves saturation and lightness alone. With emitterToo the
// particles get the same hue as the sprite.
void SetHue(QEZ::GameObject* object, float hue, bool emitterToo) {
    if (!object) return;
    if (QEZ::Renderable* renderable = object->GetComp<QEZ::Renderable>()) renderable->hslOffset[0] = hue;
    if (!emitterToo) return;
    if (ParticleEmitter* emitter = object->GetComp<ParticleEmitter>()) emitter->hslOffset[0] = hue;
}

// Plays the sound on an object of its own, so it does not depend on the shot that caused it
// staying alive. Null means there was no emitter; an unknown sound name only skips the selection.
SoundEmitter* PlayEffectSound(const char* soundName) {
    QEZ::GameObject* object = CreateFXSoundObject();
    SoundEmitter* emitter = object ? object->GetComp<SoundEmitter>() : nullptr;
    if (!emitter) return nullptr;
    if (auto* sound = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Sound>(soundName)) {
        emitter->sounds.push_back(sound);
        emitter->SelectSound(soundName);
    }
    emitter->PlayOnce();
    return emitter;
}

}  // namespace shots

namespace Bullet {

// Base ---------------------------------------------------------------------------------------

void Base::StreamRead(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    serializer->ReadFloat("Damage", &Damage);
    serializer->ReadFloat("Speed", &Speed);
    StreamReadExtra(serializer);
}

void Base::StreamWrite(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    serializer->WriteFloat("Damage", &Damage);
    serializer->WriteFloat("Speed", &Speed);
    StreamWriteExtra(serializer);
}

// The order matters to the kinds: their OnInitialize may add subscriptions of its own, and these
// come after the one made here.
void Base::Initialize() {
    QEZ::Logic::Instance()->AddLogicComp(this);
    if (owner) owner->Subscribe(this, &Base::OnCollisionStarted);
    OnInitialize();
}

void Base::Update() { OnUpdate(); }

// Mirrors Initialize by leaving the logic system first, then lets the kind clean up.
void Base::Shutdown() {
    QEZ::Logic::Instance()->RemoveLogicComp(this);
    OnShutdown();
}

void Base::Edit(QEZ::GameObject* object) {
    if (ImGui::TreeNode("Common")) {
        ImGui::InputFloat("Damage", &Damage, 0.0f, 0.0f, "%f");
        ImGui::InputFloat("Speed", &Speed, 0.0f, 0.0f, "%f");
        ImGui::Checkbox("IsEnemy", &IsEnemy);
        ImGui::TreePop();
    }
    if (ImGui::TreeNode("Custom")) {
        EditExtra(ImGui::GetCurrentContext());
        ImGui::TreePop();
    }
}

// Subscribed for every kind, next to any OnHit the kind adds, so one contact can reach both
// handlers. With destroyOnHit false the bullet survives other contacts but still ends at the
// bounds.
void Base::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    if (!IsEnemy) shots::TriggerEnemyHitted();
    if (destroyOnHit || shots::OtherGroup(event) == kBoundsGroup) shots::DestroyObject(owner);
}

// LinearBulletMovement ----------------------------------------------------------------------

QEZ::IComp* LinearBulletMovement::Clone() const {
    return QEZ::Factory::Instance()->Clone<LinearBulletMovement>(this);
}

bool LinearBulletMovement::AddDependencies() { return AddDependency<RigidBody>(); }

// The velocity is set a single time; from then on the physics body carries the bullet, as this
// kind has no OnUpdate.
void LinearBulletMovement::OnInitialize() {
    direction = shots::Direction(Angle);
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    if (owner) owner->Subscribe(this, &LinearBulletMovement::OnHit);
    if (body) body->velocity = direction * Speed;
}

// Deals damage only for bullets whose IsEnemy is off, and only to the enemy groups. Removing the
// bullet is left to Base::OnCollisionStarted, which receives the same event.
void LinearBulletMovement::OnHit(const QEZ::OnCollisionStarted& event) {
    if (IsEnemy || !IsEnemyGroup(shots::OtherGroup(event))) return;
    shots::DamageEnemy(shots::OtherObject(event), Damage);
}

void LinearBulletMovement::EditExtra(ImGuiContext*) {
    if (EditAngleInDegrees(Angle)) direction = shots::Direction(Angle);
}

void LinearBulletMovement::StreamReadExtra(QEZ::ISerializer* serializer) { serializer->ReadFloat("Angle", &Angle); }

void LinearBulletMovement::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("Angle", &Angle);
}

// Spore ---------------------------------------------------------------------------------------

QEZ::IComp* Spore::Clone() const { return QEZ::Factory::Instance()->Clone<Spore>(this); }

// The second dependency is tried only if the first one succeeds, and the result is true only when
// both do.
bool Spore::AddDependencies() { return AddDependency<QEZ::TransformComp>() && AddDependency<RigidBody>(); }

void Spore::OnInitialize() {
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    if (owner) owner->Subscribe(this, &Spore::OnHit);
    falling = false;
    destroyOnHit = true;
    // Kept apart from Speed so that the rise is computed from a fixed start, even if Speed is
    // edited while the spore is in the air.
    riseStartSpeed = Speed;
    if (!body) return;
    // dispersionFactor scales the sideways speed, and its sign picks the side: a factor of -0.5
    // with DispersionSpeed 4 drifts at -2 during the rise.
    body->velocity.x = dispersionFactor * DispersionSpeed;
    body->velocity.y = Speed;
}

// Two phases, split by falling: a rise that slows down evenly, then a fall at constant speed with
// a sideways swing. The switch happens once, as nothing here sets falling back to false.
void Spore::OnUpdate() {
    if (!body) return;
    const float dt = FrameTime();
    if (!falling) {
        riseTimer += dt;
        // A rise of no length would divide by zero: such a spore falls at once.
        const bool noRise = !(TimeGoingUp > 0.0f);
        // Computed from the total time and not step by step, so rounding does not build up. With a
        // start speed of 4 and TimeGoingUp 2, the speed is 2 after one second and 0 after two; the
        // next update makes it negative and starts the fall.
        if (!noRise) body->velocity.y = riseStartSpeed - riseStartSpeed * riseTimer / TimeGoingUp;
        if (noRise || body->velocity.y < 0.0f) {
            // FallingSpeed is given as a positive number and negated here. The sideways drift of
            // the rise is replaced by the swing speed.
            body->velocity.y = -FallingSpeed;
            body->velocity.x = DanglingSpeed;
            falling = true;
        }
        return;
    }
    swingTimer += dt;
    // Reverses the swing each time TimeDangling has been exceeded. The timer restarts from zero,
    // so the part of a frame beyond the limit is dropped and each swing lasts slightly longer than
    // the set time.
    if (swingTimer > TimeDangling) {
        swingTimer = 0.0f;
        body->velocity.x = -body->velocity.x;
    }
}

void Spore::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("DanglingSpeed", &DanglingSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("TimeDangling", &TimeDangling, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("FallingSpeed", &FallingSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("TimeGoingUp", &TimeGoingUp, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("DispersionSpeed", &DispersionSpeed, 0.0f, 0.0f, "%f");
}

void Spore::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("DanglingSpeed", &DanglingSpeed);
    serializer->ReadFloat("TimeDangling", &TimeDangling);
    serializer->ReadFloat("FallingSpeed", &FallingSpeed);
    serializer->ReadFloat("TimeGoingUp", &TimeGoingUp);
    serializer->ReadFloat("DispersionSpeed", &DispersionSpeed);
}

void Spore::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("DanglingSpeed", &DanglingSpeed);
    serializer->WriteFloat("TimeDangling", &TimeDangling);
    serializer->WriteFloat("FallingSpeed", &FallingSpeed);
    serializer->WriteFloat("TimeGoingUp", &TimeGoingUp);
    serializer->WriteFloat("DispersionSpeed", &DispersionSpeed);
}

// WaveBullet ----------------------------------------------------------------------------------

QEZ::IComp* WaveBullet::Clone() const { return QEZ::Factory::Instance()->Clone<WaveBullet>(this); }

bool WaveBullet::AddDependencies() { return AddDependency<QEZ::TransformComp>() && AddDependency<RigidBody>(); }

// No velocity is set here; OnUpdate writes it, so the wave starts to move at its first update.
void WaveBullet::OnInitialize() {
    direction = shots::Direction(Angle);
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    if (owner) owner->Subscribe(this, &WaveBullet::OnHit);
}

void WaveBullet::OnUpdate() {
    // The limit is tested before the step, so the last step can pass it: with MaxGrowth 3, scale
    // 2.95 and a step of 0.1, the wave stops growing at 3.05. Only the y scale changes.
    if (transform && transform->Local.scale.y < MaxGrowth) transform->Local.scale.y += FrameTime() * GrowthRate;
    // Rewritten every update, so inspector changes to Speed or Angle show at once and collisions
    // cannot slow the wave for long.
    if (body) body->velocity = direction * Speed;
}

// Any contact ends the wave, whatever its group and whatever destroyOnHit says.
void WaveBullet::OnHit(const QEZ::OnCollisionStarted&) { shots::DestroyObject(owner); }

void WaveBullet::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("GrowthRate", &GrowthRate, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("MaxGrowth", &MaxGrowth, 0.0f, 0.0f, "%f");
    if (EditAngleInDegrees(Angle)) direction = shots::Direction(Angle);
}

// The angle is read in radians; degrees appear only in the inspector.
void WaveBullet::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("GrowthRate", &GrowthRate);
    serializer->ReadFloat("MaxGrowth", &MaxGrowth);
    serializer->ReadFloat("Angle", &Angle);
}

void WaveBullet::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("GrowthRate", &GrowthRate);
    serializer->WriteFloat("MaxGrowth", &MaxGrowth);
    serializer->WriteFloat("Angle", &Angle);
}

}  // namespace Bullet

// BulletLogic ---------------------------------------------------------------------------------

void BulletLogic::StreamRead(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("Angle", &Angle);
    serializer->ReadBool("Big", &Big);
    serializer->ReadBool("Pierce", &Pierce);
    serializer->ReadFloat("Damage", &Damage);
}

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

void BulletLogic::Initialize() {
    QEZ::LogicComp::Initialize();
    direction = shots::Direction(Angle);
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    // One random hue for the sprite and its emitter, remembered so that SpawnDestroyEffect can
    // colour the effect alike.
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
    // Two lookups can fail here, the resource itself and the animation inside it; either one
    // leaves the pointer null and the effect time at zero.
    if (auto* wrapper = resources->GetTyped<QEZ::Animation>(kEffectAnimation)) animation = wrapper->Get();
    effectTime = animation ? animation->duration : 0.0f;
    if (Pierce && Big) shots::PlayEffectSound(kBigShotSound);
}

void BulletLogic::Edit(QEZ::GameObject*) {
    ImGui::InputFloat("Angle", &Angle, 0.0f, 0.0f, "%f");
    ImGui::Checkbox("Big", &Big);
    ImGui::InputFloat("Speed", &Speed, 0.0f, 0.0f, "%f");
}

// A normal shot ends at its first contact with anything, but leaves an effect only on enemies,
// boxes and hazards. For a target without an Enemy component, DamageEnemy does nothing and returns
// false.
void BulletLogic::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    shots::TriggerEnemyHitted();
    if (Pierce) return;
    const int group = shots::OtherGroup(event);
    if (group == kEnemyGroup || group == kBoxGroup || group == kBigEnemyGroup || group == kHazardGroup) {
        SpawnDestroyEffect();
        shots::DamageEnemy(shots::OtherObject(event), Damage);
    }
    shots::DestroyObject(owner);
}

// Serves piercing shots alone. Boxes and hazards do not stop them, so reaching the bounds is what
// removes them here.
void BulletLogic::OnCollisionPersisted(const QEZ::OnCollisionPersisted& event) {
    if (!Pierce) return;
    const int group = shots::OtherGroup(event);
    if (IsEnemyGroup(group)) {
        if (shots::DamageEnemy(shots::OtherObject(event), Damage)) shots::TriggerEnemyHitted();
    } else if (group == kBoundsGroup) {
        shots::DestroyObject(owner);
    }
}

// Position, hue and lifetime are all set before the effect is added, because AddToScene may delete
// it when no scene is current.
void BulletLogic::SpawnDestroyEffect() {
    QEZ::GameObject* effect = shots::CloneArchetype(destroyEffect);
    if (!effect) return;
    shots::SetPosition(effect, shots::GetPosition(owner));
    shots::SetHue(effect, hue, false);
    shots::SetLifetime(effect, effectTime);
    shots::AddToScene(effect);
}
