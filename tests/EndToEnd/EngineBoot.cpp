/*
 * Starts the process-wide engine until frames can be stepped, and takes it down with the scenes
 * first.
 */
#include "EndToEnd/EngineBoot.h"

#include "Core/FRC.h"
#include "Core/QEZEngine.h"
#include "Scene/SceneManager.h"

namespace e2e {

void BootEngine(bool withEditor) {
    QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
    engine->withEditor = withEditor;
    engine->Initialize();
    QEZ::QEZEngine::RegisterComponents();
    engine->PostInitialize();
    engine->running = true;
    QEZ::QEZEngine::StartGame();
    QEZ::FRC::Instance()->Reset();
    QEZ::FRC::Instance()->capFrameRate = false;
}

void ShutdownEngine() {
    for (QEZ::Scene& scene : QEZ::SceneManager::Instance()->scenes) scene.Clear();
    QEZ::QEZEngine::UnregisterComponents();
    // A reference to the shared instance pointer, so setting it to null below leaves no dangling
    // address.
    QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
    delete engine;
    engine = nullptr;
}

}  // namespace e2e
