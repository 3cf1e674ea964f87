#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Composition/Events.h"
#include "Core/ISystem.h"
#include "QZMath.h"
#include "Resources/DataNames.h"

namespace QEZ {

class GameObject;

// One tile: a definition read from the file, or a live tile spawned from one.
struct BackgroundTile {
    bool anim = false;
    std::string image;
    float xSize = 1.0f, ySize = 1.0f;
    float xOffset = 0.0f, yOffset = 0.0f;
    float width = -1.0f;
    GameObject* object = nullptr;
    int index = 0;
};

struct BackgroundLayer {
    float Z = -1.0f;
    float speed = -1.0f;
    float length = -1.0f;
    bool align = false;
    std::vector<BackgroundTile> definitions;
    std::vector<BackgroundTile> tiles;
};

// Where tile objects come from and go to. The default one uses the resource manager and the
// current scene; tests hand in their own.
class BackgroundTileSource {
public:
    virtual ~BackgroundTileSource() = default;
    // Pixel width of the definition's texture; negative when there is none to measure.
    virtual float TextureWidth(const BackgroundTile& definition) = 0;
    // A new, initialised tile object and its texture's size; null when it cannot be made.
    virtual GameObject* CreateTileObject(const BackgroundTile& definition, QZVec2* textureSize) = 0;
    virtual void DestroyTileObject(GameObject* object) = 0;
};

// Scrolls each level's parallax layers of tiles read from "Background.info".
class BackgroundSystem : public ISystem, public Listener {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(BackgroundSystem)
public:
    static constexpr const char* kInfoPath = DataNames::kBackgroundInfoFile;

    BackgroundSystem();
    ~BackgroundSystem() override;

    bool Initialize() override;
    bool PostInitialize() override { return true; }
    void Update() override;
    void StreamRead(ISerializer* root) override;
    void StreamWrite(ISerializer* root) override;

    void LoadInfo(const char* path = kInfoPath);
    void SetLevel(int levelNumber);
    void ClearTiles();
    bool IsTile(const GameObject* object) const;
    void ComputeLayerSpeeds();
    float GetTileWidth(const BackgroundTile& definition, float speed);
    BackgroundTile SpawnTile(const BackgroundTile& definition, bool toTheRight, float x, float z);
    void MoveTile(BackgroundTile& tile, float layerSpeed);
    void RecycleTiles(BackgroundLayer& layer);
    void Edit();
    // The editor panel's effect of new size and offset values on live tile `tileIndex`.
    void ApplyTileEdit(BackgroundLayer& layer, size_t tileIndex, float xSize, float ySize, float xOffset,
                       float yOffset);

    // The layers of the current level; empty when the file has no data for it.
    std::vector<BackgroundLayer>* CurrentLayers();

    // Replaces the tile source (null restores the default); the system owns it.
    void SetTileSource(std::unique_ptr<BackgroundTileSource> source);

    float speedFactor = 1.75f;  // from construction, so a start without audio still scrolls
    bool active = false;
    bool tilesSpawned = false;
    bool stopped = false;
    std::vector<std::vector<BackgroundLayer>> levels;
    int currentLevel = 1;

private:
    // Distance a layer of speed s moves per frame; 0 guards a zero factor or speed.
    float FrameStep(float speed) const { return speedFactor * speed * 60.0f; }
    std::unique_ptr<BackgroundTileSource> source;
};

}  // namespace QEZ
