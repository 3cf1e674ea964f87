/*
 * Owns the scenes and passes each update to the current one. Initialize registers the object
 * creators, then makes "Main" and selects it. A switch is requested through pendingScene and takes
 * effect at the start of the next Update.
 */
#include "Scene/SceneManager.h"

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/QEZFactory.h"

namespace QEZ {

QEZ_TYPE_DEF(SceneManager, ISystem, "class QEZ::SceneManager");
QEZ_SYSTEM_DEF(SceneManager)

Scene* SceneManager::currentScene = nullptr;

SceneManager::~SceneManager() {
    // The scenes go, their objects are not deleted here.
    scenes.clear();
    // Both pointers refer to elements of the list, so they must not outlive it.
    pendingScene = nullptr;
    currentScene = nullptr;
}

bool SceneManager::Initialize() {
    RegisterCreators();
    scenes.emplace_back("Main");
    scenes.back().Initialize();
    currentScene = &scenes.back();
    return true;
}

void SceneManager::RegisterCreators() {
    Factory* factory = Factory::Instance();
    factory->Register<GameObject>();
    factory->Register<TransformComp>();
    factory->Register<TransformComp3D>();
}

void SceneManager::Update() {
    // The switch comes before the update, so the new scene is updated in the same call.
    if (pendingScene) {
        currentScene = pendingScene;
        pendingScene = nullptr;
    }
    if (currentScene) currentScene->Update();
}

Scene* SceneManager::GetScene(const std::string& sceneName) {
    DebugAssert(!scenes.empty(), __FILE__, __LINE__, "No scenes available");
    for (Scene& scene : scenes)
        if (scene.name == sceneName) return &scene;
    return nullptr;
}

void SceneManager::AddScene(const std::string& sceneName) {
    // An existing name is left alone, which keeps names unique for GetScene.
    for (const Scene& scene : scenes)
        if (scene.name == sceneName) return;
    scenes.emplace_back(sceneName);
    scenes.back().Initialize();
}

}  // namespace QEZ
