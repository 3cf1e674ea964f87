#pragma once

class Archetype;

namespace QEZ {

class GameObject;
template <class T>
class Resource;

// Spawning goes: clone an archetype, place the clone and set its fields, then append it to the
// current scene, which initialises it at once.

// A clone of the archetype; null for a missing archetype or one whose file failed.
GameObject* CloneArchetype(const Resource<Archetype>* archetype);
// By name, falling back to the default archetype as every archetype look-up does.
GameObject* CloneArchetype(const char* archetypeName);
// Appends and initialises. Without a scene to take it the object is deleted, as it would leak;
// false then (and for null).
bool AddToScene(GameObject* object);
// The object is still in the current scene: a stored pointer is checked before each use.
bool Alive(const GameObject* object);

}  // namespace QEZ
