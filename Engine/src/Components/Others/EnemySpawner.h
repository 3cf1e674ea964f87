#pragma once
#include <vector>

#include "Composition/QEZComponent.h"
#include "QZMath.h"

class Archetype;
struct LevelSettings;

namespace QEZ {
class GameObject;
class ISerializer;
template <class T>
class Resource;
}  // namespace QEZ

// Releases waves of enemies as the level time passes their times. The waves of each stage come
// from the stage's settings file, chosen by the level number; nothing is saved in scene files.
class EnemySpawner : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    struct WaveEntry {
        QEZ::Resource<Archetype>* archetype = nullptr;  // null only for entries made in the editor
        QZVec2 position;                                // offset from the spawner object
    };
    struct Wave {
        float time = 0.0f;  // level time in seconds
        std::vector<WaveEntry> entries;
    };

    void StreamRead(QEZ::ISerializer*) override {}
    void StreamWrite(QEZ::ISerializer*) override {}
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Edit(QEZ::GameObject* object) override;

    // Appends the waves under "Waves" and reads "Paused" from the given root.
    virtual void StreamReadWaves(QEZ::ISerializer* serializer);
    virtual void StreamWriteWaves(QEZ::ISerializer* serializer);

    // Finds the level's settings and loads the file of its level number.
    void LoadWaves();
    // Replaces the waves with those of the file; a file that does not load gives the box.
    void LoadWavesFrom(const char* path);
    // Writes the stage's file; an empty wave list leaves the file alone.
    void SaveWaves();
    void SpawnWave();

    // The stage's file for reading and for writing; null for a level number without waves.
    static const char* ReadPath(int levelNumber);
    static const char* WritePath(int levelNumber);

    bool Paused = false;
    int spawnIndex = 0;
    double nextWaveTime = 0.0;  // -1 after the last wave
    LevelSettings* levelSettings = nullptr;
    int wavesSpawned = 0;
    int waveCount = 0;
    std::vector<QEZ::GameObject*> previewObjects;
    std::vector<Wave> waves;

private:
    int LevelNumber() const;
    QZVec2 SpawnerPosition() const;
    QEZ::GameObject* Place(const WaveEntry& entry) const;
    void StopDrawing();
    void DrawWave(size_t index);
    void CaptureScene(size_t index);
};
