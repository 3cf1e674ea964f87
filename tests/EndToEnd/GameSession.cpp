/*
 * Runs the real engine inside a test, one frame at a time on a clock the test controls. The
 * constructor installs the session's host as the platform backend, Boot starts the engine on it,
 * and Step moves the clock, runs a frame and notes any change of level. RunUntil and Trail build
 * on that record of frames, while the static queries read the process-wide current scene and
 * return something empty when there is none. Shutdown must come before the old backend is put
 * back.
 */
#include "EndToEnd/GameSession.h"

#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/TextComp.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/QEZEngine.h"
#include "Core/WindowManager.h"
#include "EndToEnd/EngineBoot.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/Resource.h"
#include "Scene/Level.h"
#include "Scene/LevelSettings.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"

namespace e2e {

// host is declared before previous_, so it is already constructed when its address is handed over.
GameSession::GameSession() : previous_(platform::SetBackend(&host)) {}

GameSession::~GameSession() {
    Shutdown();
    platform::SetBackend(previous_);
}

void GameSession::Boot() {
    BootEngine();
    booted_ = true;
}

void GameSession::Shutdown() {
    // Makes a second call harmless: the destructor calls this again after a test's own Shutdown.
    if (!booted_) return;
    ShutdownEngine();
    booted_ = false;
}

void GameSession::Step() {
    // The clock moves first, so the frame sees exactly frameTicks gone by since the last one.
    host.AdvanceClock(frameTicks);
    QEZ::QEZEngine::CheckQuitKeys();
    QEZ::QEZEngine::Frame();
    // Counted before the level is compared, so a change made by the very first step is recorded as
    // frame 1. lastLevel_ starts empty, so the first level is recorded as a change too.
    ++frame;
    const std::string now = CurrentLevel();
    if (now != lastLevel_) {
        changes.push_back({now, frame});
        lastLevel_ = now;
    }
}

void GameSession::Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
}

int GameSession::RunUntil(const std::string& level, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Steps before it looks, so at least one frame runs even if the level is already current.
        // The frame returned counts from the session's start, not from this call.
        Step();
        if (CurrentLevel() == level) return frame;
    }
    return -1;
}

std::string GameSession::CurrentLevel() {
    const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    return scene && scene->currentLevel ? scene->currentLevel->name : std::string();
}

QEZ::GameObject* GameSession::Find(const char* name) {
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    return scene ? scene->FindObject(name) : nullptr;
}

LevelSettings* GameSession::Settings() {
    QEZ::GameObject* object = Find("LevelSettings");
    return object ? object->GetComp<LevelSettings>() : nullptr;
}

// A component can add several entries, one for each piece it lacks. An empty list also results
// when there is no scene, so callers should know a level is current.
std::vector<std::string> GameSession::Unready() {
    std::vector<std::string> missing;
    const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    if (!scene) return missing;
    for (const QEZ::GameObject* object : scene->objects)
        for (const QEZ::IComp* comp : object->GetComps()) {
            const std::string where = "\"" + object->name + "\" " + comp->GetType()->name + ": ";
            if (const auto* renderable = dynamic_cast<const QEZ::Renderable*>(comp)) {
                if (!renderable->GetProgram()) missing.push_back(where + "no shader program");
                if (!renderable->GetModel()) missing.push_back(where + "no model");
                // The fallback is looked for only when some texture is there, so a renderable gets
                // one texture entry at most.
                if (!renderable->GetTexture())
                    missing.push_back(where + "no texture");
                else if (renderable->texture && renderable->texture->name == "Default.png")
                    missing.push_back(where + "the fallback texture");
            }
            // An empty animation name means nothing was asked for and is not reported.
            if (const auto* anim = dynamic_cast<const QEZ::AnimComp*>(comp))
                if (!anim->AnimName.empty() && !anim->GetAnimation())
                    missing.push_back(where + "animation \"" + anim->AnimName + "\" not loaded");
            if (const auto* text = dynamic_cast<const QEZ::TextComp*>(comp))
                if (!text->GetFont()) missing.push_back(where + "no font");
        }
    return missing;
}

platform::WindowHandle GameSession::MainWindow() const {
    const QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    return window ? window->handle : platform::kNoWindow;
}

// Each entry begins with a line break, so the text can follow straight after an assertion's
// message.
std::string GameSession::Trail() const {
    std::string trail;
    for (const Change& change : changes) trail += "\n  frame " + std::to_string(change.frame) + ": " + change.level;
    return trail;
}

std::string GameSession::Boxes(const testing_support::ErrorRecorder& recorder) {
    std::string text;
    for (const auto& box : recorder.boxes) text += "\n  " + box.Message();
    return text;
}

}  // namespace e2e
