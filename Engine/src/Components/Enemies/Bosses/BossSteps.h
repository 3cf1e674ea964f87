#pragma once
#include "QZMath.h"

class BossBehaviour;
class ColliderComp;
namespace QEZ {
class AnimComp;
class GameObject;
}  // namespace QEZ

// Small steps shared by the dog and spider states. Each does nothing on a missing object or
// component.
namespace boss_steps {

BossBehaviour* Boss(const QEZ::GameObject* object);
// The named scene object's boss component, or null.
BossBehaviour* FindBoss(const char* objectName);
bool AnimEnded(const QEZ::GameObject* owner);
QEZ::AnimComp* Anim(const QEZ::GameObject* object);
// Plays the named animation resource on the object's animation component.
void Play(const QEZ::GameObject* object, const char* animName);
void SetTexture(const QEZ::GameObject* object, const char* textureName);
// Back to the object's own colours, whatever a hit blink left on its renderable.
void ClearTint(const QEZ::GameObject* object);
QZVec2 Position(const QEZ::GameObject* object);
// Writes both stored copies of the position.
void SetPosition(QEZ::GameObject* object, QZVec2 p);
// A clone of the archetype's object, not yet in the scene; null when nothing can be cloned.
QEZ::GameObject* CloneArchetype(const char* archetypeName);
// Clones, places and adds to the current scene; returns the clone.
QEZ::GameObject* Spawn(const char* archetypeName, QZVec2 p);
float FrameTime();
QZVec2 FromDegrees(float degrees);

}  // namespace boss_steps
