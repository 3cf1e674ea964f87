// Deleting the engine at exit frees what the scenes hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Core/QEZEngine.h"
#include "Logic/Logic.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ProbeComp.h"
#include "Support/SceneSystems.h"

namespace {

using Log = std::vector<std::string>;

ProbeComp* AddProbe(QEZ::Scene& scene, const std::string& tag) {
    QEZ::GameObject* object = scene.CreateObject();
    object->name = tag;
    object->AddComp<ProbeComp>();
    ProbeComp* probe = object->GetComp<ProbeComp>();
    probe->tag = tag;
    return probe;
}

TEST(EngineShutdown, DeletingTheEngineShutsDownAndDeletesEveryScenesObjects) {
    testing_support::StartSceneSystems();
    QEZ::SceneManager* scenes = QEZ::SceneManager::Instance();
    scenes->AddScene("Pause");
    QEZ::Scene& main = *scenes->GetScene("Main");
    QEZ::Scene& pause = *scenes->GetScene("Pause");

    // "shot" was spawned by "player", which destroys it in its own shutdown, as spawners do; the
    // pause's object is left from a pause the player quit.
    ProbeComp* player = AddProbe(main, "player");
    ProbeComp* shot = AddProbe(main, "shot");
    AddProbe(pause, "menu");
    QEZ::GameObject* shotObject = shot->owner;
    std::vector<bool> logicAlive;
    player->onShutdown = [&](ProbeComp&) {
        logicAlive.push_back(QEZ::Logic::HasInstance());
        if (QEZ::Scene::HasObject(shotObject)) QEZ::Scene::Current()->DestroyObject(shotObject);
    };
    for (QEZ::Scene* scene : {&main, &pause})
        for (QEZ::GameObject* object : scene->objects) object->Initialize();
    QEZ::SceneManager::currentScene = &pause;  // quit while the pause scene was current
    ASSERT_EQ(QEZ::Logic::Instance()->components.size(), 3u);
    ProbeComp::Log().clear();

    QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
    delete engine;
    engine = nullptr;

    EXPECT_EQ(ProbeComp::Log(), (Log{"shutdown:player", "shutdown:shot", "shutdown:menu"}));
    // The systems the objects leave were still there when they left.
    EXPECT_EQ(logicAlive, (std::vector<bool>{true}));
    EXPECT_FALSE(QEZ::SceneManager::HasInstance());
    EXPECT_FALSE(QEZ::Logic::HasInstance());
    testing_support::StopSceneSystems();
}

}  // namespace
