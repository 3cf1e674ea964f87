/*
 * Initialize reads the waves of the current stage, and Update compares the level time with
 * nextWaveTime, spawning at most one wave per call. SpawnWave walks the list with spawnIndex,
 * while Update keeps wavesSpawned and nextWaveTime. Place turns an entry into a positioned clone,
 * both for real waves and for inspector previews. Edit changes the loaded list in memory, and
 * SaveWaves writes it to the stage's file.
 */
#include "Components/Others/EnemySpawner.h"

#include <imgui.h>

#include <cstdio>
#include <string>

#include "Components/Enemies/Enemy.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Resources/DataNames.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/LevelSettings.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/ISerializer.h"
#include "Utilities/IndexedChildren.h"
#include "Utilities/XMLSerializer.h"

QEZ_TYPE_DEF(EnemySpawner, QEZ::LogicComp, "class EnemySpawner");

using QEZ::GameObject;
using QEZ::ISerializer;

namespace {

// Also written by StreamWriteWaves as the archetype name of an entry that has none.
constexpr const char* kNoArchetype = "VOID";
// The third stage's wave enemies leave no score stars behind.
constexpr int kNoStarsStage = 3;

// The loaded archetypes to choose from; an entry without one shows "VOID".
void PickEnemy(QEZ::Resource<Archetype>*& archetype) {
    // ImGui takes the menu's ID from the part starting at ###, so the menu keeps its identity when
    // the shown name changes.
    const std::string title =
        std::string("Enemy: ") + (archetype ? archetype->GetName() : std::string(kNoArchetype)) + "###Enemy";
    if (!ImGui::BeginMenu(title.c_str())) return;
    const QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    for (const auto& entry : resources->Resources()) {
        if (!QEZ::HasExtension(entry.first, ".arch")) continue;
        QEZ::Resource<Archetype>* typed = resources->GetTyped<Archetype>(entry.first.c_str());
        if (typed && ImGui::Selectable(entry.first.c_str())) archetype = typed;
    }
    ImGui::EndMenu();
}

}  // namespace

QEZ::IComp* EnemySpawner::Clone() const { return QEZ::Factory::Instance()->Clone<EnemySpawner>(this); }

const char* EnemySpawner::ReadPath(int levelNumber) {
    switch (levelNumber) {
        case 1:
        case 2:
        case 3: return DataNames::kEnemySpawnerFiles[levelNumber - 1];
        default: return nullptr;
    }
}

const char* EnemySpawner::WritePath(int levelNumber) {
    switch (levelNumber) {
        case 1: return ".\\data\\Objects\\Enemy_Spawner.info";
        case 2: return ".\\data\\Objects\\Enemy_Spawner_2.info";
        case 3: return ".\\data\\Objects\\Enemy_Spawner_3.info";
        default: return nullptr;
    }
}

// 0 stands for missing settings; both path methods answer it with null, so nothing is loaded or
// saved.
int EnemySpawner::LevelNumber() const { return levelSettings ? levelSettings->LevelNumber : 0; }

QZVec2 EnemySpawner::SpawnerPosition() const { return QEZ::TransformComp::PositionOf(owner); }

void EnemySpawner::Initialize() {
    QEZ::LogicComp::Initialize();
    LoadWaves();
    StopDrawing();
}

void EnemySpawner::LoadWaves() {
    // Cleared first, so that a scene without the settings object leaves null and not a pointer
    // from an earlier load.
    levelSettings = nullptr;
    if (QEZ::Scene* scene = QEZ::Scene::Current())
        if (GameObject* object = scene->FindObject(DataNames::kLevelSettingsObject)) levelSettings = object->GetComp<LevelSettings>();
    LoadWavesFrom(ReadPath(LevelNumber()));
}

void EnemySpawner::LoadWavesFrom(const char* path) {
    waves.clear();
    QEZ::XMLSerializer root(ISerializer::eRead);
    // A null path fails here without any file access, and the waves stay empty.
    const bool loaded = path && root.LoadFile(path);
    DebugAssert(loaded, __FILE__, __LINE__, "Couldn't find spawner file");
    if (loaded) StreamReadWaves(&root);

    // With no waves the count is 0, and that alone keeps Update from spawning, whatever
    // nextWaveTime holds.
    waveCount = static_cast<int>(waves.size());
    if (waveCount > 0) {
        wavesSpawned = 0;
        nextWaveTime = waves.front().time;
    }
}

void EnemySpawner::StreamReadWaves(ISerializer* serializer) {
    QEZ::ForEachIndexed(serializer->FirstChild("Waves"), "Wave_%d", [&](ISerializer* waveNode) {
        waves.emplace_back();
        Wave& wave = waves.back();
        QEZ::ReadNumber(waveNode, "Time", &wave.time, QEZ::kNotNegative);
        QEZ::ForEachIndexed(waveNode, "Enemy_%d", [&](ISerializer* entryNode) {
            WaveEntry entry;
            std::string name;
            entryNode->ReadString("Archetype", &name);
            entry.archetype = QEZ::ResourceManager::Instance()->GetArchetype(name.c_str());
            QEZ::ReadNumber(entryNode, "Position", &entry.position, QEZ::kAnyFinite);
            wave.entries.push_back(entry);
        });
    });
    serializer->ReadBool("Paused", &Paused);
}

void EnemySpawner::StreamWriteWaves(ISerializer* serializer) {
    ISerializer* list = serializer->BeginNode("Waves");
    char name[32];
    for (size_t i = 0; i < waves.size(); ++i) {
        std::snprintf(name, sizeof name, "Wave_%d", static_cast<int>(i));
        ISerializer* waveNode = list->BeginNode(name);
        waveNode->WriteFloat("Time", &waves[i].time);
        for (size_t j = 0; j < waves[i].entries.size(); ++j) {
            const WaveEntry& entry = waves[i].entries[j];
            std::snprintf(name, sizeof name, "Enemy_%d", static_cast<int>(j));
            ISerializer* entryNode = waveNode->BeginNode(name);
            const std::string archName = entry.archetype ? entry.archetype->GetName() : std::string(kNoArchetype);
            entryNode->WriteString("Archetype", &archName);
            entryNode->WriteVec2("Position", &entry.position);
            waveNode->EndNode(entryNode);
        }
        list->EndNode(waveNode);
    }
    serializer->EndNode(list);
    serializer->WriteBool("Paused", &Paused);
}

void EnemySpawner::SaveWaves() {
    if (waves.empty()) return;
    const char* path = WritePath(LevelNumber());
    if (!path) return;
    QEZ::XMLSerializer root(ISerializer::eWrite);
    StreamWriteWaves(&root);
    root.WriteToFile(path);
}

void EnemySpawner::Update() {
    QEZ::FRC* frc = QEZ::FRC::Instance();
    if (Paused) {
        // The flag is written on every update, here and below, so ending the pause releases the
        // freeze at the next Update.
        frc->freeze = true;
        return;
    }
    frc->freeze = false;
    // Two waves that both have the time 2.0 appear in two successive updates. The count check is
    // needed because nextWaveTime is -1 after the last wave, which any level time from 0 up has
    // already passed.
    if (frc->levelTime >= nextWaveTime && wavesSpawned < waveCount) {
        SpawnWave();
        ++wavesSpawned;
        // Checked against the list's present size, since the inspector can make it shorter than
        // waveCount.
        nextWaveTime = wavesSpawned < static_cast<int>(waves.size()) ? waves[wavesSpawned].time : -1.0;
    }
}

// Returns a clone that this method does not add to the scene, or null when cloning gives none; the
// caller adds it. With the spawner at (500, 100), an entry at (20, -30) lands at (520, 70).
GameObject* EnemySpawner::Place(const WaveEntry& entry) const {
    GameObject* clone = QEZ::CloneArchetype(entry.archetype);
    if (clone) QEZ::TransformComp::Place(clone, SpawnerPosition() + entry.position);
    return clone;
}

void EnemySpawner::SpawnWave() {
    // The wave list can shrink under the editor; an index past its end spawns nothing.
    if (spawnIndex >= 0 && spawnIndex < static_cast<int>(waves.size()) && QEZ::Scene::Current()) {
        const bool noStars = LevelNumber() == kNoStarsStage;
        for (const WaveEntry& entry : waves[spawnIndex].entries) {
            GameObject* clone = Place(entry);
            if (!clone) continue;
            // Changed before the clone is added to the scene, so the enemy enters it with power-up
            // type 0.
            if (Enemy* enemy = clone->GetDerivedComp<Enemy>())
                if (noStars && enemy->powerUpType == static_cast<int>(PowerUpType::Score)) enemy->powerUpType = 0;
            QEZ::Scene::AddObject(clone);
        }
    }
    // Advances even when nothing was spawned, so the index keeps step with the count in Update.
    ++spawnIndex;
}

void EnemySpawner::StopDrawing() {
    // A preview may have left the scene since it was drawn, so its pointer is checked before use.
    for (GameObject* object : previewObjects)
        if (QEZ::Scene::HasObject(object)) QEZ::Scene::Current()->DestroyObject(object);
    previewObjects.clear();
}

// Shows a wave through the same placement as a real one, but leaves the spawn counters alone and
// the power-ups unchanged. An earlier preview goes first, even when the index is out of range.
void EnemySpawner::DrawWave(size_t index) {
    StopDrawing();
    if (index >= waves.size() || !QEZ::Scene::Current()) return;
    for (const WaveEntry& entry : waves[index].entries) {
        GameObject* clone = Place(entry);
        if (!clone) continue;
        QEZ::Scene::AddObject(clone);
        previewObjects.push_back(clone);
    }
}

// Replaces the wave's entries with the enemies now in the scene and destroys those objects. A
// scene without enemies leaves the wave as it is.
void EnemySpawner::CaptureScene(size_t index) {
    if (index >= waves.size()) return;
    std::vector<GameObject*> found = QEZ::Scene::FindEnemies();
    if (found.empty()) return;
    Wave& wave = waves[index];
    wave.entries.clear();
    const QZVec2 origin = SpawnerPosition();
    for (GameObject* object : found) {
        WaveEntry entry;
        entry.archetype = QEZ::ResourceManager::Instance()->GetArchetype(object->ArchetypeName.c_str());
        // The reverse of Place: an enemy at (520, 70) with the spawner at (500, 100) is stored as
        // (20, -30).
        entry.position = QEZ::TransformComp::PositionOf(object) - origin;
        wave.entries.push_back(entry);
        QEZ::Scene::Current()->DestroyObject(object);
    }
}

void EnemySpawner::Edit(GameObject*) {
    ImGui::Checkbox("Pause", &Paused);
    if (ImGui::Button("Save Data")) SaveWaves();

    if (ImGui::CollapsingHeader("Change Time of ALL Waves")) {
        for (size_t i = 0; i < waves.size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            ImGui::Text("Wave %d || Time:", static_cast<int>(i));
            ImGui::SameLine();
            ImGui::InputFloat("##time", &waves[i].time, 0.0f, 0.0f, "%f");
            ImGui::PopID();
        }
    }

    if (!ImGui::TreeNode("Waves")) return;
    if (ImGui::Button("Add Wave")) waves.emplace_back();
    // Inserting and removing waves is only noted in the loop and done after it, since changing the
    // vector there would shift the waves and invalidate the wave reference.
    int insertAt = -1;
    int removeAt = -1;
    for (size_t i = 0; i < waves.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        Wave& wave = waves[i];
        // The fixed ID string keeps the node open while the time in its label changes.
        if (ImGui::TreeNode("wave", "Waves %d || Time: %f", static_cast<int>(i), wave.time)) {
            ImGui::InputFloat("Time", &wave.time);
            if (ImGui::Button("Save ALL enemies in scene")) CaptureScene(i);
            if (ImGui::Button("Draw Wave")) DrawWave(i);
            if (ImGui::Button("Stop Drawing")) StopDrawing();
            if (ImGui::Button("Insert Wave HERE")) insertAt = static_cast<int>(i);
            if (ImGui::Button("Remove Wave")) removeAt = static_cast<int>(i);
            if (ImGui::TreeNode("Enemies")) {
                if (ImGui::Button("Add Enemy")) wave.entries.emplace_back();
                int removeEnemy = -1;
                for (size_t j = 0; j < wave.entries.size(); ++j) {
                    ImGui::PushID(static_cast<int>(j));
                    PickEnemy(wave.entries[j].archetype);
                    // InputFloat2 edits two floats from this address, so y has to follow x
                    // directly in QZVec2.
                    ImGui::InputFloat2("Position", &wave.entries[j].position.x);
                    if (ImGui::Button("Remove Enemy")) removeEnemy = static_cast<int>(j);
                    ImGui::PopID();
                }
                if (removeEnemy >= 0 && removeEnemy < static_cast<int>(wave.entries.size()))
                    wave.entries.erase(wave.entries.begin() + removeEnemy);
                ImGui::TreePop();
            }
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    // A new wave takes the index of the chosen one and pushes it back: inserting at 1 turns the
    // old wave 1 into wave 2.
    if (insertAt >= 0) waves.insert(waves.begin() + insertAt, Wave());
    else if (removeAt >= 0) waves.erase(waves.begin() + removeAt);
    ImGui::TreePop();
}
