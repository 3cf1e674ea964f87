#pragma once
// Small helpers the enemy kinds share: placing, spawning and resource fields in data files.
#include <string>

#include "QZMath.h"

class Archetype;
namespace QEZ {
class Animation;
class GameObject;
class ISerializer;
class TransformComp;
template <class T>
class Resource;
}  // namespace QEZ

namespace enemy_kinds {

float FrameTime();
// Writes both stored copies of the position; nothing without a transform.
void SetPosition(QEZ::TransformComp* transform, const QZVec2& p);
QZVec2 PositionOf(const QEZ::TransformComp* transform);
QEZ::TransformComp* TransformOf(const QEZ::GameObject* object);
// The current scene's "Player", or null.
QEZ::GameObject* FindPlayer();

// A clone of the archetype placed at p, not yet in a scene; null without an archetype.
QEZ::GameObject* CloneAt(QEZ::Resource<Archetype>* arch, const QZVec2& p);
// Appends and initialises; a clone with no scene to take it is deleted.
void AddToScene(QEZ::GameObject* object);

float DurationOf(const QEZ::Resource<QEZ::Animation>* anim);

// Reads leave the field as it was when the key is absent or empty. "VOID" reads back as none.
void ReadAnim(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<QEZ::Animation>** anim);
void ReadArch(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<Archetype>** arch);
// Writes the resource's name only when it is set.
template <class T>
void WriteName(QEZ::ISerializer* serializer, const char* key, const QEZ::Resource<T>* resource);
// Writes the name, or "VOID" when none.
void WriteAnimOrVoid(QEZ::ISerializer* serializer, const char* key, const QEZ::Resource<QEZ::Animation>* anim);

}  // namespace enemy_kinds
