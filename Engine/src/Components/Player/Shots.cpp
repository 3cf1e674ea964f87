/*
 * Gathers the steps that shots and weapons have in common: reading contacts, damaging enemies,
 * tinting and scaling objects, spawning short effects and playing sounds. The functions keep no
 * state of their own and work on the object passed in, the current scene or the engine's
 * singletons. Missing objects and components are mostly tolerated: such calls do nothing or return
 * a neutral value such as null, false, -1 or a zero scale, so callers can chain them.
 */
#include "Components/Player/Shots.h"

#include <cmath>

#include "Audio/Sound.h"
#include "Audio/SoundEmitter.h"
#include "Components/Enemies/Enemy.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"

namespace shots {

namespace {

constexpr float kSaturationOffset = 0.4f;
constexpr float kFireworksLifetime = 0.5f;

}  // namespace

float FrameTime() { return static_cast<float>(QEZ::FRC::Instance()->dt); }

// Angle 0 gives (1, 0), and a quarter turn gives about (0, 1).
QZVec2 Direction(float angle) { return QZVec2(std::cos(angle), std::sin(angle)); }

// No group constant in the header is -1, so a contact without another body fails the group tests
// without a separate null check.
int OtherGroup(const QEZ::CollisionEvent& event) { return event.otherBody ? event.otherBody->group : -1; }

QEZ::GameObject* OtherObject(const QEZ::CollisionEvent& event) {
    return event.otherBody ? event.otherBody->owner : nullptr;
}

bool DamageEnemy(QEZ::GameObject* other, float damage) {
    Enemy* enemy = other ? other->GetDerivedComp<Enemy>() : nullptr;
    if (!enemy) return false;
    enemy->TakeDamage(damage);
    return true;
}

// False covers both an active enemy and an object that is no enemy at all, so it does not prove
// that an active enemy was hit.
bool IsInactiveEnemy(QEZ::GameObject* other) {
    const Enemy* enemy = other ? other->GetDerivedComp<Enemy>() : nullptr;
    return enemy && !enemy->active;
}

void TriggerEnemyHitted() { EventDispatcher::Instance()->Trigger(OnEnemyHitted()); }

void DestroyObject(QEZ::GameObject* object) {
    if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(object);
}

void SetLifetime(QEZ::GameObject* object, float lifetime) {
    if (!object) return;
    // An effect without its own timer would stay for good; it gets one.
    if (!object->GetComp<AutoDestroy>()) object->AddComp<AutoDestroy>();
    // Fetched again so that a timer just added and one the object already had take the same path;
    // an existing lifetime is overwritten.
    if (AutoDestroy* autoDestroy = object->GetComp<AutoDestroy>()) autoDestroy->lifetime = lifetime;
}

void SetHue(QEZ::GameObject* object, float hue, bool emitterToo) {
    if (!object) return;
    // Assigns the hue outright, where LaserLogic's update adds to it.
    if (QEZ::Renderable* renderable = object->GetComp<QEZ::Renderable>()) renderable->hslOffset[0] = hue;
    if (!emitterToo) return;
    if (ParticleEmitter* emitter = object->GetComp<ParticleEmitter>()) emitter->hslOffset[0] = hue;
}

void Colourise(QEZ::GameObject* object) {
    QEZ::Renderable* renderable = object ? object->GetComp<QEZ::Renderable>() : nullptr;
    if (!renderable) return;
    renderable->hslOffset[0] = RandFloat01();
    // The third component of the offset keeps its value.
    renderable->hslOffset[1] = kSaturationOffset;
}

void SetScale(QEZ::GameObject* object, const QZVec2& scale) {
    if (QEZ::TransformComp* transform = QEZ::TransformComp::Of(object)) transform->Local.scale = scale;
}

QZVec2 GetScale(const QEZ::GameObject* object) {
    const QEZ::TransformComp* transform = QEZ::TransformComp::Of(object);
    // A caller that multiplies by this fallback gets a scale of nothing, not the original size.
    return transform ? transform->Local.scale : QZVec2(0.0f, 0.0f);
}

void SpawnFireworks(const char* archetypeName, const QZVec2& position) {
    QEZ::GameObject* fireworks = QEZ::CloneArchetype(archetypeName);
    // An archetype that yields no object simply means no effect.
    if (!fireworks) return;
    QEZ::TransformComp::Place(fireworks, position);
    // Position and lifetime are set before the object joins the scene, so it enters already placed
    // and with its timer set.
    SetLifetime(fireworks, kFireworksLifetime);
    QEZ::AddToScene(fireworks);
}

SoundEmitter* PlayEffectSound(const char* soundName) {
    QEZ::GameObject* object = CreateFXSoundObject();
    SoundEmitter* emitter = object ? object->GetComp<SoundEmitter>() : nullptr;
    if (!emitter) return nullptr;
    // The sound is selected by name only after it has been added to the emitter's list; if it is
    // not found, PlayOnce still runs and the emitter is still returned.
    if (auto* sound = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Sound>(soundName)) {
        emitter->sounds.push_back(sound);
        emitter->SelectSound(soundName);
    }
    emitter->PlayOnce();
    return emitter;
}

void PlayEffect(const char* soundName) {
    QEZ::GameObject* fx = CreateFXSoundObject();
    SoundEmitter* emitter = fx ? fx->GetComp<SoundEmitter>() : nullptr;
    if (!emitter) return;
    if (QEZ::Resource<QEZ::Sound>* sound = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Sound>(soundName))
        emitter->sounds.push_back(sound);
    // Unlike PlayEffectSound, this picks the first entry of the list instead of a name, and does
    // so even when the look-up found nothing.
    emitter->SelectFirstSound();
    emitter->PlayOnce();
}

QEZ::GameObject* FindPlayer() {
    // The player is searched for by name on every call and not cached, so no pointer is kept
    // across scene changes.
    QEZ::Scene* scene = QEZ::Scene::Current();
    return scene ? scene->FindObject(DataNames::kPlayerObject) : nullptr;
}

bool FindPlayerPosition(QZVec2& out) {
    QEZ::GameObject* player = FindPlayer();
    // On false, out is left untouched and the caller keeps its previous value.
    if (!player) return false;
    out = QEZ::TransformComp::PositionOf(player);
    return true;
}

}  // namespace shots
