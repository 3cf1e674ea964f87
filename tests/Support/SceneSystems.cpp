/*
 * Brings the engine's singletons up for a test and takes them down again, with LoadDefaultList
 * meant for the time between. The scenes are cleared first, while the managers released after them
 * still exist, and the factory goes last.
 */
#include "Support/SceneSystems.h"

#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Editor/Editor.h"
#include "Logic/Logic.h"
#include "Resources/ResourceManager.h"
#include "Scene/SceneManager.h"
#include "Support/ProbeComp.h"
#include "Utilities/XMLSerializer.h"

namespace testing_support {

void StartSceneSystems() {
    QEZ::Factory::Instance();
    QEZ::ResourceManager::Instance()->Initialize();
    QEZ::ResourceManager::Instance()->loadingDefaults = false;  // as after start-up
    QEZ::SceneManager::Instance()->Initialize();
    QEZ::Factory::Instance()->Register<ProbeComp>();
    QEZ::Editor::Instance()->play = true;
    QEZ::LoadingScreenRequested = false;
}

void StopSceneSystems() {
    if (QEZ::SceneManager::HasInstance())
        for (QEZ::Scene& scene : QEZ::SceneManager::Instance()->scenes) scene.Clear();
    QEZ::SceneManager::ReleaseInstance();
    QEZ::Logic::ReleaseInstance();
    QEZ::ResourceManager::ReleaseInstance();
    QEZ::FRC::ReleaseInstance();
    QEZ::Factory::ReleaseInstance();
    // The editor is not released here, so its play flag and the loading-screen request are set
    // back by hand.
    QEZ::Editor::Instance()->play = true;
    QEZ::LoadingScreenRequested = false;
}

void LoadDefaultList(const std::string& path) {
    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    // The flag is on just for this read, so resources loaded afterwards do not count as defaults.
    resources->loadingDefaults = true;
    QEZ::LoadObjectFromFile(resources, path.c_str());
    resources->loadingDefaults = false;
}

}  // namespace testing_support
