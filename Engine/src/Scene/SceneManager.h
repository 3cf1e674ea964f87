#pragma once
#include <list>
#include <string>

#include "Core/ISystem.h"
#include "Scene/QEZScene.h"

namespace QEZ {

// Holds the scenes by name ("Main", "Pause", "GameOver") and updates the current one.
class SceneManager : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(SceneManager)
public:
    ~SceneManager() override;

    bool Initialize() override;
    void Update() override;
    // The game object and the two transforms (Initialize calls it too).
    static void RegisterCreators();

    Scene* GetScene(const std::string& sceneName);
    void AddScene(const std::string& sceneName);

    // Held by value; a list keeps each scene's address while scenes are added.
    std::list<Scene> scenes;
    // Becomes current at the next Update.
    Scene* pendingScene = nullptr;

    // The scene every object lookup, creation and destruction goes to.
    static Scene* currentScene;
};

}  // namespace QEZ
