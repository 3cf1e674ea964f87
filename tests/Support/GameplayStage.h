#pragma once
#include <functional>
#include <string>
#include <vector>

#include "QZMath.h"
#include "Resources/Resource.h"
#include "Support/ErrorRecorder.h"

class Archetype;
namespace QEZ {
class Animation;
class GameObject;
class IComp;
class Scene;
class Texture;
}  // namespace QEZ

namespace testing_support {

// A current scene with the gameplay component types registered, archetypes and animations made
// in code and registered by name, and frames stepped as the engine does: the logic pass, then
// the scene's update (deferred deletions).
class GameplayStage {
public:
    GameplayStage();
    ~GameplayStage();
    GameplayStage(const GameplayStage&) = delete;
    GameplayStage& operator=(const GameplayStage&) = delete;

    // An archetype named `name` whose object has a transform at the origin with the given scale,
    // then the components `extra` attaches (a renderable, a body...). ArchetypeName is the name,
    // so clones can be counted by it.
    Archetype* AddArchetype(const std::string& name, const std::function<void(QEZ::GameObject&)>& extra = {},
                            QZVec2 scale = {10.0f, 10.0f});
    QEZ::Resource<QEZ::Animation>* AddAnimation(const std::string& name, float duration);
    QEZ::Resource<QEZ::Texture>* AddTexture(const std::string& name);
    // Any other asset, owned by the manager from now on and dropped with the stage.
    template <class T>
    QEZ::Resource<T>* AddResource(const std::string& name, T* asset);

    // A new object of the current scene with a transform at p, not initialised.
    QEZ::GameObject* Create(const char* name, QZVec2 p = {}, QZVec2 scale = {10.0f, 10.0f});
    // Attaches the component and returns it (null when its dependencies were missing).
    template <class T>
    T* Attach(QEZ::GameObject* object, T* comp);

    void Frame();
    void Frames(int count);

    QEZ::Scene& Scene() const;
    // Live (not destroyed) objects of the scene cloned from the archetype.
    std::vector<QEZ::GameObject*> ClonesOf(const std::string& archetypeName) const;
    static QZVec2 Position(const QEZ::GameObject* object);
    static QZVec2 Scale(const QEZ::GameObject* object);

    ErrorRecorder recorder;

private:
    bool Attached(QEZ::GameObject* object, QEZ::IComp* comp);
    void Register(const std::string& name, QEZ::IResource* wrapper);
    std::vector<std::string> registered_;
};

template <class T>
QEZ::Resource<T>* GameplayStage::AddResource(const std::string& name, T* asset) {
    auto* wrapper = new QEZ::Resource<T>();
    wrapper->SetName(name);
    asset->SetName(name);
    wrapper->SetRaw(asset);
    Register(name, wrapper);
    return wrapper;
}

template <class T>
T* GameplayStage::Attach(QEZ::GameObject* object, T* comp) {
    return Attached(object, comp) ? comp : nullptr;
}

// Puts an object's transform at p (both stored copies).
void PlaceObject(QEZ::GameObject* object, QZVec2 p);

}  // namespace testing_support
