#pragma once
#include "QZMath.h"

class BossBehaviour;
struct ColliderShape;
namespace QEZ {
class AnimComp;
class GameObject;
class TransformComp;
}  // namespace QEZ

// Small steps shared by the bosses' states. Each does nothing on a missing object or component.
namespace boss_steps {

BossBehaviour* Boss(const QEZ::GameObject* object);
// The named scene object's boss component, or null.
BossBehaviour* FindBoss(const char* objectName);
// The object of the player's body, or null.
QEZ::GameObject* FindPlayer();
bool AnimEnded(const QEZ::GameObject* owner);
QEZ::AnimComp* Anim(const QEZ::GameObject* object);
// Plays the named animation resource on the object's animation component; a missing animation
// leaves the current one playing.
void Play(const QEZ::GameObject* object, const char* animName);
void SetPaused(const QEZ::GameObject* object, bool paused);
// Pauses the animation and shows the named picture in its place.
void HoldPicture(const QEZ::GameObject* object, const char* textureName);
void SetTexture(const QEZ::GameObject* object, const char* textureName);
void SetVisible(const QEZ::GameObject* object, bool visible);
// Back to the object's own colours, whatever a hit blink left on its renderable.
void ClearTint(const QEZ::GameObject* object);
ColliderShape* FirstShape(const QEZ::GameObject* object);
void SetFirstShapeOffset(const QEZ::GameObject* object, QZVec2 offset);
// Every shape goes far outside the play field, so nothing hits the object any more.
void MoveShapesAway(const QEZ::GameObject* object);
void SetVelocity(const QEZ::GameObject* object, QZVec2 velocity);
// A stored transform's position; the origin for none.
QZVec2 PositionOf(const QEZ::TransformComp* transform);
// Clones, places and adds to the current scene; returns the clone, or null when nothing was
// added (no archetype, or no scene to take it).
QEZ::GameObject* Spawn(const char* archetypeName, QZVec2 p);
// Removes the object from the current scene while it is still there.
void Destroy(QEZ::GameObject* object);
float FrameTime();
QZVec2 FromDegrees(float degrees);

// The two dogs: a dog's death state sets its down flag, and the other dog reads it.
bool Standing(const BossBehaviour* dog);
bool Down(const BossBehaviour* dog);

}  // namespace boss_steps
