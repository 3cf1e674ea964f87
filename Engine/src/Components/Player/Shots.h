#pragma once
#include "Composition/Events.h"
#include "QZMath.h"

class SoundEmitter;

namespace QEZ {
class GameObject;
}  // namespace QEZ

// Helpers shared by the player's shots and weapons and by the enemies' bullets.
namespace shots {

// Collision groups the shots meet.
constexpr int kEnemyGroup = 2;
constexpr int kBoundsGroup = 8;
constexpr int kBoxGroup = 9;
constexpr int kBigEnemyGroup = 10;
constexpr int kHazardGroup = 11;

inline bool IsEnemyGroup(int group) { return group == kEnemyGroup || group == kBigEnemyGroup; }

// The frame's time step in seconds.
float FrameTime();
// The unit vector of an angle in radians.
QZVec2 Direction(float angle);
// The group of the other body of a contact; -1 without one.
int OtherGroup(const QEZ::CollisionEvent& event);
QEZ::GameObject* OtherObject(const QEZ::CollisionEvent& event);
// The other object's enemy takes the damage; false when it has no enemy component.
bool DamageEnemy(QEZ::GameObject* other, float damage);
// Whether the other object has an enemy component whose active flag is clear.
bool IsInactiveEnemy(QEZ::GameObject* other);
void TriggerEnemyHitted();
// Destroys the object through the current scene.
void DestroyObject(QEZ::GameObject* object);

// An AutoDestroy with this lifetime on the object, added when the object lacks one.
void SetLifetime(QEZ::GameObject* object, float lifetime);
// The hue offset of the object's renderable (and of its particle emitter, when it has one).
void SetHue(QEZ::GameObject* object, float hue, bool emitterToo);
// A random hue and the shots' saturation on the object's renderable.
void Colourise(QEZ::GameObject* object);
void SetScale(QEZ::GameObject* object, const QZVec2& scale);
// The object's scale; zero without a transform.
QZVec2 GetScale(const QEZ::GameObject* object);
// A short-lived effect of the named archetype at the position.
void SpawnFireworks(const char* archetypeName, const QZVec2& position);

// Plays a sound resource once on a new effect-sound object; returns the object's emitter (null
// without a scene). A missing resource leaves the emitter silent.
SoundEmitter* PlayEffectSound(const char* soundName);
// Plays a sound resource once on a new effect-sound object as its first sound; silent when the
// resource is not loaded.
void PlayEffect(const char* soundName);

// The scene object "Player"; null when there is none.
QEZ::GameObject* FindPlayer();
// The position of the scene object "Player"; false when there is none.
bool FindPlayerPosition(QZVec2& out);

// Subscribes the component's three contact handlers on its owner.
template <class T>
void BindHandlers(T* component) {
    auto* owner = component->owner;
    if (!owner) return;
    owner->Subscribe(component, &T::OnCollisionStarted);
    owner->Subscribe(component, &T::OnCollisionPersisted);
    owner->Subscribe(component, &T::OnCollisionEnded);
}

}  // namespace shots
