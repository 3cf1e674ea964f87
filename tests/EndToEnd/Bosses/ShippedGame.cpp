/*
 * Boots the engine on a test host and drives a shipped level frame by frame, noting what each
 * frame shows. The constructor installs the host as platform backend and boots; Enter must then
 * make a level current before the lookup helpers can find its objects. Time moves only in Step,
 * which ends in Look, and Look fills the release counts and placeholder list that Released and
 * ExpectClean read. The static helpers go through the process-wide scene manager, not this object.
 */
#include "EndToEnd/Bosses/ShippedGame.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Others/EnemySpawner.h"
#include "Components/Others/TextComp.h"
#include "Components/Player/Controller.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZEngine.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/StateMachine.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"

namespace shipped {

namespace {

bool EndsWith(const std::string& text, const char* suffix) {
    const std::string tail(suffix);
    // The text must be longer than the suffix, so a bare ".png" does not count as a file name.
    return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool NamesAFile(const std::string& value) {
    for (const char* ext : {".png", ".anim", ".arch", ".wav", ".mp3"})
        if (EndsWith(value, ext)) return true;
    return false;
}

// Every "value" attribute under the element that names a data file.
void CollectNames(const tinyxml2::XMLElement* element, std::vector<std::string>& out) {
    for (; element; element = element->NextSiblingElement()) {
        if (const char* value = element->Attribute("value"))
            if (NamesAFile(value)) out.push_back(value);
        CollectNames(element->FirstChildElement(), out);
    }
}

}  // namespace

std::string Names(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// Reads only what has been recorded so far, so call it after a test's last step. Both checks are
// non-fatal, so placeholders and error boxes are reported together.
void ExpectClean(const ShippedGame& game) {
    EXPECT_TRUE(game.Placeholders().empty()) << Names(game.Placeholders());
    std::vector<std::string> boxes;
    for (const auto& box : game.recorder.boxes) boxes.push_back(box.Message());
    EXPECT_TRUE(boxes.empty()) << Names(boxes);
}

// The host is declared before previous_, so it is already constructed when it is installed here.
// The backend it replaces is kept for the destructor to put back.
ShippedGame::ShippedGame() : previous_(platform::SetBackend(&host)) {
    // As the test command sets them, also when the binary is run by hand.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    Boot();
}

ShippedGame::~ShippedGame() {
    // The scene manager lets go of its scenes without deleting their objects, as the game does
    // at exit; they are deleted here so that leak checks see only real leaks.
    for (QEZ::Scene& scene : QEZ::SceneManager::Instance()->scenes) scene.Clear();
    QEZ::QEZEngine::UnregisterComponents();
    // A reference to the singleton's own pointer, so nulling it below leaves no deleted engine for
    // the next game's Instance() to return.
    QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
    delete engine;
    engine = nullptr;
    // Restored last, so the engine is still torn down on this host, which as a member outlives the
    // destructor body.
    platform::SetBackend(previous_);
}

void ShippedGame::Boot() {
    QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
    engine->Initialize();
    QEZ::QEZEngine::RegisterComponents();
    engine->PostInitialize();
    engine->running = true;
    QEZ::FRC::Instance()->Reset();
    QEZ::FRC::Instance()->capFrameRate = false;
    // Maps bare file names to paths. emplace keeps the first path it meets for a name, and ./data
    // is resolved from the working directory.
    for (const auto& entry : std::filesystem::recursive_directory_iterator("./data"))
        if (entry.is_regular_file()) paths_.emplace(entry.path().filename().string(), entry.path().string());
}

bool ShippedGame::Enter(const char* level) {
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    if (!scene || !scene->ChangeLevel(level, true)) return false;
    // One frame runs before the names are compared, so a change that was accepted but did not take
    // effect returns false.
    Step();
    return CurrentLevel() == level;
}

void ShippedGame::LoadShipped(const std::string& fileName) {
    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    // The name is recorded before its contents are followed, so two archetypes that name each
    // other do not recurse forever. A file already loaded is skipped together with the names
    // inside it.
    if (!loaded_.insert(fileName).second || resources->GetResource(fileName)) return;
    const auto found = paths_.find(fileName);
    if (found == paths_.end()) return;  // the test then sees the fallback
    if (EndsWith(fileName, ".arch") || EndsWith(fileName, ".anim")) {
        tinyxml2::XMLDocument document;
        if (document.LoadFile(found->second.c_str()) == tinyxml2::XML_SUCCESS) {
            std::vector<std::string> names;
            CollectNames(document.RootElement(), names);
            for (const std::string& name : names) LoadShipped(name);
        }
    }
    resources->LoadResource(found->second.c_str());
}

void ShippedGame::Step() {
    // Set again each frame, so a shield the game has dropped is back before the systems run. When
    // shielding is off, the flag is left to the game.
    if (shieldPlayer_)
        if (Controller* player = Player()) player->shield = true;
    host.AdvanceClock(e2e::TestHost::kFrameTicks);
    const QEZ::QEZEngine::Order order = QEZ::QEZEngine::FrameOrder();
    const QEZ::ISystem* graphics = QEZ::Graphics::Instance();
    for (size_t i = 0; i < order.count; ++i) {
        QEZ::ISystem* system = order.steps[i].get();
        if (system != graphics) system->Update();
    }
    ++frame;
    Look();
}

void ShippedGame::ShieldPlayer(bool on) {
    // Remembered for later steps and also applied at once, because Step only ever sets the flag to
    // true and would not clear it.
    shieldPlayer_ = on;
    if (Controller* player = Player()) player->shield = on;
}

void ShippedGame::Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void ShippedGame::Look() {
    const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    if (!scene) return;
    for (const QEZ::GameObject* object : scene->objects) {
        if (!object->Active) continue;
        // The insert runs first, so an id is marked as seen even without an archetype name, and no
        // id counts twice. An object that comes and goes within one step is not counted.
        if (seen_.insert(object->GetId()).second && !object->ArchetypeName.empty())
            ++released_[object->ArchetypeName];
        // Each object is named once, on the first frame it shows the placeholder.
        if (placeholderIds_.count(object->GetId())) continue;
        const std::string where = "frame " + std::to_string(frame) + ": \"" + object->name + "\" ";
        std::string what;
        const QEZ::Renderable* renderable = object->GetDerivedComp<QEZ::Renderable>();
        // Tested before the text exemption, so a text object built from Default.arch is still
        // reported.
        if (object->ArchetypeName == "Default.arch")
            what = "from Default.arch";
        else if (object->GetComp<QEZ::TextComp>())
            continue;  // text draws its own glyph atlas, whatever texture its renderable names
        else if (renderable && renderable->Visible && renderable->texture && renderable->texture->name == "Default.png")
            what = "draws Default.png";
        if (what.empty()) continue;
        placeholderIds_.insert(object->GetId());
        placeholders_.push_back(where + what);
    }
}

int ShippedGame::Released(const std::string& archetype) const {
    const auto found = released_.find(archetype);
    return found == released_.end() ? 0 : found->second;
}

QEZ::GameObject* ShippedGame::Spawn(const char* archetype, QZVec2 p) {
    QEZ::Resource<Archetype>* arch = QEZ::ResourceManager::Instance()->GetArchetype(archetype);
    Archetype* source = arch ? arch->Get() : nullptr;
    QEZ::GameObject* object = source ? source->Clone() : nullptr;
    if (!object) return nullptr;
    // Placed before it joins the scene, so no system finds it there at the archetype's own
    // position. Released counts it only after the next Step.
    QEZ::TransformComp::Place(object, p);
    QEZ::Scene::AddObject(object);
    return object;
}

QEZ::GameObject* ShippedGame::Find(const char* name) {
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    return scene ? scene->FindObject(name) : nullptr;
}

std::string ShippedGame::CurrentLevel() {
    const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    return scene && scene->currentLevel ? scene->currentLevel->name : std::string();
}

BossBehaviour* ShippedGame::Boss(const char* name) {
    QEZ::GameObject* object = Find(name);
    return object ? object->GetComp<BossBehaviour>() : nullptr;
}

std::string ShippedGame::StateOf(const BossBehaviour* boss) {
    const State* state = boss ? boss->machine.current : nullptr;
    return state ? state->name : std::string();
}

Controller* ShippedGame::Player() {
    QEZ::GameObject* player = Find("Player");
    return player ? player->GetComp<Controller>() : nullptr;
}

std::vector<QEZ::GameObject*> ShippedGame::ClonesOf(const std::string& archetype) {
    std::vector<QEZ::GameObject*> clones;
    const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    if (!scene) return clones;
    for (QEZ::GameObject* object : scene->objects)
        if (object->Active && object->ArchetypeName == archetype) clones.push_back(object);
    return clones;
}

QZVec2 ShippedGame::Position(const QEZ::GameObject* object) {
    const QEZ::TransformComp* transform = QEZ::TransformComp::Of(object);
    return transform ? transform->Local.translation : QZVec2();
}

void ShippedGame::ClearField() {
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    if (!scene) return;
    for (QEZ::GameObject* object : scene->objects)
        if (!object->ArchetypeName.empty() && !object->GetComp<Controller>()) scene->DestroyObject(object);
    Step();
}

// Takes the first match in wave order and adds the entry's offset to the spawner: a spawner at
// (900, 0) with an entry at (50, 100) gives (950, 100). An archetype in no wave gives the same
// default vector as a missing spawner.
QZVec2 ShippedGame::WavePosition(const std::string& archetype) {
    QEZ::GameObject* spawner = Find("Spawner");
    const EnemySpawner* waves = spawner ? spawner->GetComp<EnemySpawner>() : nullptr;
    if (!waves) return QZVec2();
    for (const EnemySpawner::Wave& wave : waves->waves)
        for (const EnemySpawner::WaveEntry& entry : wave.entries)
            if (entry.archetype && entry.archetype->GetName() == archetype) return Position(spawner) + entry.position;
    return QZVec2();
}

// The state is read before each step and once more after the last, so a change on the final frame
// still counts: maxFrames 3 means at most three steps and four reads. A null boss has an empty
// state name, so waiting on a named state returns true at once.
bool ShippedGame::RunWhileIn(const BossBehaviour* boss, const std::string& state, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (StateOf(boss) != state) return true;
        Step();
    }
    return StateOf(boss) != state;
}

void ShippedGame::HoldWaves() {
    if (QEZ::GameObject* spawner = Find("Spawner"))
        if (EnemySpawner* waves = spawner->GetComp<EnemySpawner>()) waves->Paused = true;
}

}  // namespace shipped
