/*
 * Turns archetypes into objects of the current scene: a clone belongs to the caller until
 * AddToScene takes it over.
 */
#include "Scene/Spawning.h"

#include "Composition/Archetype.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"

namespace QEZ {

GameObject* CloneArchetype(const Resource<Archetype>* archetype) {
    const Archetype* source = archetype ? archetype->Get() : nullptr;
    return source ? source->Clone() : nullptr;
}

GameObject* CloneArchetype(const char* archetypeName) {
    return CloneArchetype(ResourceManager::Instance()->GetArchetype(archetypeName));
}

bool AddToScene(GameObject* object) {
    if (!object) return false;
    if (!Scene::Current()) {
        delete object;
        return false;
    }
    Scene::AddObject(object);
    return true;
}

// An object queued for destruction still counts as alive until the flush takes it off the scene's
// list.
bool Alive(const GameObject* object) { return object && Scene::HasObject(object); }

}  // namespace QEZ
