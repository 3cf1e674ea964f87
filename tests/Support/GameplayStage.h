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
// in code and registered by name, the player made as a level has it, and frames stepped as the
// engine does: the logic pass, then the scene's update (deferred deletions). The values the game
// carries from level to level (score, weapon levels, charges, the restart flag) are zero on both
// ends.
class GameplayStage {
public:
    // What MakePlayer adds to the player's transform, body and collider, in the order the
    // shipped level lists the player's components.
    enum PlayerPart : unsigned {
        kSprite = 1u << 0,      // a renderable and an animation component, before the body
        kWeapons = 1u << 1,     // the weapon switcher, the three weapons and the special ability
        kController = 1u << 2,  // the controller, last
        kHud = 1u << 3,         // the "Score" line and the hearts "Live1" to "Live5", made first
        // Only the body and the collider start, so that the weapons read no files and the
        // controller reads no input; otherwise every part starts, as a level starts them.
        kOnlyBodyStarts = 1u << 4,
    };

    GameplayStage();
    ~GameplayStage();
    GameplayStage(const GameplayStage&) = delete;
    GameplayStage& operator=(const GameplayStage&) = delete;

    // An archetype named `name` whose object has a transform at the origin with the given scale,
    // then the components `extra` attaches (a renderable, a body...). ArchetypeName is the name,
    // so clones can be counted by it.
    Archetype* AddArchetype(const std::string& name, const std::function<void(QEZ::GameObject&)>& extra = {},
                            QZVec2 scale = {10.0f, 10.0f});
    // An animation without frames that lasts `duration`.
    QEZ::Resource<QEZ::Animation>* AddAnimation(const std::string& name, float duration);
    // An animation whose frames (default texture) end at the given times; it lasts until the last.
    QEZ::Resource<QEZ::Animation>* AddFramedAnimation(const std::string& name, const std::vector<float>& ends);
    QEZ::Resource<QEZ::Texture>* AddTexture(const std::string& name);
    // Any other asset, owned by the manager from now on and dropped with the stage.
    template <class T>
    QEZ::Resource<T>* AddResource(const std::string& name, T* asset);

    // A new object of the current scene with a transform at p, not initialised.
    QEZ::GameObject* Create(const char* name, QZVec2 p = {}, QZVec2 scale = {10.0f, 10.0f});
    // Attaches the component and returns it (null when its dependencies were missing).
    template <class T>
    T* Attach(QEZ::GameObject* object, T* comp);

    // "Player" at p: a dynamic body of the player's group without gravity and a collider of one
    // shape, as the physics system and the enemies find the player, with the parts asked for.
    QEZ::GameObject* MakePlayer(QZVec2 p = {}, unsigned parts = 0, QZVec2 scale = {10.0f, 10.0f});

    void Frame();
    void Frames(int count);

    QEZ::Scene& Scene() const;
    // Live (not destroyed) objects of the scene cloned from the archetype.
    std::vector<QEZ::GameObject*> ClonesOf(const std::string& archetypeName) const;
    static QZVec2 Position(const QEZ::GameObject* object);
    // Contacts delivered to the object's handlers as the physics pass delivers them: with the
    // other object's body, or with a body of the group that belongs to no object.
    static void Touch(QEZ::GameObject* object, QEZ::GameObject* other);
    static void KeepTouching(QEZ::GameObject* object, QEZ::GameObject* other);
    static void Touch(QEZ::GameObject* object, int group);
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
