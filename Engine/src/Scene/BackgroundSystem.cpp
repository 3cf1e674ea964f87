/*
 * Turns tile definitions read from an XML file into strips of textured objects that scroll to the
 * left. LoadInfo fills levels; SetLevel then picks one level, works out how long each layer takes
 * to scroll and spawns the tiles near the view. From then on Update moves the tiles and recycles
 * them at both ends while active is set, until the front layer's length has run out. Definitions
 * persist while live tiles come and go, and an index links each tile to its definition. ClearTiles
 * has to run before the next SetLevel.
 */
#include "Scene/BackgroundSystem.h"

#include <cmath>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/FRC.h"
#include "Scene/BackgroundTiles.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

QEZ_TYPE_DEF(BackgroundSystem, ISystem, "class QEZ::BackgroundSystem");
QEZ_SYSTEM_DEF(BackgroundSystem)

namespace {

// The background editor's limits: smaller sizes cannot be seen, larger offsets never reach the screen.
constexpr NumberRange kTileSize{0.01f, 10.0f, false};
constexpr NumberRange kTileOffset{-100000.0f, 100000.0f, false};

// A quotient that turns into 0 instead of an infinity or NaN when the divisor is zero.
float SafeDivide(float numerator, float denominator) {
    // Only the divisor is checked: 0, an infinity or NaN gives 0, so a zero speedFactor or layer
    // speed yields a length of 0 instead of spreading NaN through the sums.
    if (denominator == 0.0f || !std::isfinite(denominator)) return 0.0f;
    return numerator / denominator;
}

// translation and translationZ both carry the position, so they are written together. The z of
// translationZ holds the layer's depth and is left alone. With setY false the y argument is
// ignored.
void SetTilePosition(GameObject* object, float x, float y, bool setY) {
    if (!object) return;
    TransformComp* transform = object->GetComp<TransformComp>();
    if (!transform) return;
    transform->Local.translation.x = x;
    transform->Local.translationZ.x = x;
    if (setY) {
        transform->Local.translation.y = y;
        transform->Local.translationZ.y = y;
    }
}

float TileX(const BackgroundTile& tile) {
    const TransformComp* transform = tile.object ? tile.object->GetComp<TransformComp>() : nullptr;
    return transform ? transform->Local.translation.x : 0.0f;
}

// SpawnTile stores xSize times the texture width as the scale, so this is the tile's full width,
// and half of it reaches from the centre to an edge.
float TileScaleX(const BackgroundTile& tile) {
    const TransformComp* transform = tile.object ? tile.object->GetComp<TransformComp>() : nullptr;
    return transform ? transform->Local.scale.x : 0.0f;
}

}  // namespace

BackgroundSystem::BackgroundSystem() : source(MakeDefaultTileSource()) {}

BackgroundSystem::~BackgroundSystem() = default;

void BackgroundSystem::SetTileSource(std::unique_ptr<BackgroundTileSource> newSource) {
    // The other methods call source without a null check, so it must always hold one. Tile objects
    // are destroyed through whichever source is set at that moment, so swap it while no tiles are
    // live.
    source = newSource ? std::move(newSource) : MakeDefaultTileSource();
}

bool BackgroundSystem::Initialize() {
    // Layer lengths are computed from speedFactor and then stored, so changing it later needs a
    // ComputeLayerSpeeds call to keep the stop time in Update right.
    speedFactor = 1.75f;
    LoadInfo();
    return true;
}

void BackgroundSystem::LoadInfo(const char* path) {
    // Live tiles sit inside levels as raw object pointers, and clearing it does not destroy those
    // objects, so ClearTiles comes before a reload.
    levels.clear();
    XMLSerializer root(ISerializer::eRead);
    const bool loaded = root.LoadFile(path);
    DebugAssert(loaded, __FILE__, __LINE__, "Couldn't find background file");
    if (loaded) StreamRead(&root);
}

void BackgroundSystem::StreamRead(ISerializer* root) {
    levels.clear();
    ISerializer* background = root ? root->FirstChild("BackGround") : nullptr;
    if (!background) return;
    char name[32];
    // Levels count from 1 and layers from 0, and each run ends at the first missing number: with
    // Level_1 and Level_3 in the file, only Level_1 is read. Level n is stored at levels[n - 1].
    for (int level = 1;; ++level) {
        std::snprintf(name, sizeof name, "Level_%d", level);
        ISerializer* levelNode = background->FirstChild(name);
        if (!levelNode) break;
        std::vector<BackgroundLayer> layers;
        for (int index = 0;; ++index) {
            std::snprintf(name, sizeof name, "Layer_%d", index);
            ISerializer* layerNode = levelNode->FirstChild(name);
            if (!layerNode) break;
            BackgroundLayer layer;
            ReadNumber(layerNode, "Z", &layer.Z, kAnyFinite);
            layerNode->ReadBool("align", &layer.align);
            // A speed the strip cannot scroll at falls back to the plain speed, not to the
            // missing key's -1, which would stop the backdrop at once.
            if (layer.align || !ReadNumber(layerNode, "speed_scalar", &layer.speed, kAboveZero)) layer.speed = 1.0f;
            // Definitions start at the first "BG" and take every later sibling.
            int definitionIndex = 0;
            for (ISerializer* bg = layerNode->FirstChild("BG"); bg; bg = bg->NextSibling(nullptr)) {
                BackgroundTile definition;
                bg->ReadBool("anim", &definition.anim);
                bg->ReadString("image", &definition.image);
                ReadNumber(bg, "xSize", &definition.xSize, kTileSize);
                ReadNumber(bg, "ySize", &definition.ySize, kTileSize);
                ReadNumber(bg, "xOffset", &definition.xOffset, kTileOffset);
                ReadNumber(bg, "yOffset", &definition.yOffset, kTileOffset);
                // Spawned tiles copy this position in the layer's list; RecycleTiles and
                // ApplyTileEdit use it to get back to the definition.
                definition.index = definitionIndex++;
                layer.definitions.push_back(definition);
            }
            layers.push_back(std::move(layer));
        }
        levels.push_back(std::move(layers));
    }
}

// Mirrors the node names and numbering of StreamRead. Live tiles are not written, only their
// definitions.
void BackgroundSystem::StreamWrite(ISerializer* root) {
    if (!root) return;
    ISerializer* background = root->BeginNode("BackGround");
    if (!background) return;
    char name[32];
    for (size_t level = 0; level < levels.size(); ++level) {
        std::snprintf(name, sizeof name, "Level_%d", static_cast<int>(level + 1));
        ISerializer* levelNode = background->BeginNode(name);
        for (size_t index = 0; levelNode && index < levels[level].size(); ++index) {
            const BackgroundLayer& layer = levels[level][index];
            std::snprintf(name, sizeof name, "Layer_%d", static_cast<int>(index));
            ISerializer* layerNode = levelNode->BeginNode(name);
            if (!layerNode) continue;
            layerNode->WriteFloat("Z", &layer.Z);
            layerNode->WriteBool("align", &layer.align);
            // An aligned layer's speed is a result of ComputeLayerSpeeds, so it is left out;
            // StreamRead does not look for it either.
            if (!layer.align) layerNode->WriteFloat("speed_scalar", &layer.speed);
            for (const BackgroundTile& definition : layer.definitions) {
                ISerializer* bg = layerNode->BeginNode("BG");
                if (!bg) continue;
                bg->WriteBool("anim", &definition.anim);
                bg->WriteString("image", &definition.image);
                bg->WriteFloat("xSize", &definition.xSize);
                bg->WriteFloat("ySize", &definition.ySize);
                bg->WriteFloat("xOffset", &definition.xOffset);
                bg->WriteFloat("yOffset", &definition.yOffset);
                layerNode->EndNode(bg);
            }
            levelNode->EndNode(layerNode);
        }
        background->EndNode(levelNode);
    }
    root->EndNode(background);
}

// The pointer leads into levels and dangles once LoadInfo or StreamRead refills it. Numbers below
// 1 or past the last level read give null, which callers must check.
std::vector<BackgroundLayer>* BackgroundSystem::CurrentLayers() {
    if (currentLevel < 1 || static_cast<size_t>(currentLevel) > levels.size()) return nullptr;
    return &levels[currentLevel - 1];
}

// The result is a time, not a distance: the scaled width plus offset, divided by the distance
// covered in 60 updates. At speedFactor 1.75 and speed 1 that distance is 105, so a tile 2100 wide
// at scale 1 without offset gives 20. A texture that cannot be measured adds 0.
float BackgroundSystem::GetTileWidth(const BackgroundTile& definition, float speed) {
    const float textureWidth = source->TextureWidth(definition);
    if (textureWidth < 0.0f) return 0.0f;
    return SafeDivide(textureWidth * definition.xSize + definition.xOffset, FrameStep(speed));
}

// A layer's length is the time until its right end reaches the right edge of the 1920 wide view,
// hence the -1920 that starts each sum. The front layer comes first in the loop because aligned
// layers read its length.
void BackgroundSystem::ComputeLayerSpeeds() {
    std::vector<BackgroundLayer>* layers = CurrentLayers();
    if (!layers || layers->empty()) return;
    for (BackgroundLayer& layer : *layers) {
        const BackgroundLayer& first = layers->front();
        if (!layer.align) {
            float sum = SafeDivide(-1920.0f, FrameStep(layer.speed));
            for (const BackgroundTile& definition : layer.definitions) sum += GetTileWidth(definition, layer.speed);
            layer.length = sum;
        } else {
            // An aligned layer gets the speed that makes it end together with the front layer.
            // With speedFactor 1.75, a front layer 5760 wide at speed 1 lasts 3840 / 105 = 36.57.
            // An aligned layer 3840 wide sums to 1920 / 105 = 18.29, so its speed becomes 0.5 and
            // its length 36.57.
            const float firstSpeed = first.speed;
            const float firstLength = first.length;
            float sum = SafeDivide(-1920.0f, FrameStep(1.0f));
            for (const BackgroundTile& definition : layer.definitions) sum += GetTileWidth(definition, firstSpeed);
            layer.speed = SafeDivide(sum, firstLength);
            layer.length = SafeDivide(sum, layer.speed);
        }
    }
}

// x is the edge the tile is attached to: its left edge when toTheRight is set, otherwise its right
// edge. Transforms hold the centre, so a tile 1000 wide without offset ends up at -460 when placed
// right of -960, and at -1460 when placed left of it.
BackgroundTile BackgroundSystem::SpawnTile(const BackgroundTile& definition, bool toTheRight, float x, float z) {
    BackgroundTile tile = definition;
    QZVec2 size;
    tile.object = source->CreateTileObject(definition, &size);
    tile.width = definition.xSize * size.x;
    if (!tile.object) {
        // Callers recognise a failed spawn by the null object and drop the tile.
        tile.width = 0.0f;
        return tile;
    }
    if (TransformComp* transform = tile.object->GetComp<TransformComp>()) {
        transform->Local.scale = QZVec2(definition.xSize * size.x, definition.ySize * size.y);
        if (!toTheRight) x -= tile.width;
        const float px = x + tile.width * 0.5f + definition.xOffset;
        transform->Local.translation = QZVec2(px, definition.yOffset);
        transform->Local.translationZ = QZVec3(px, definition.yOffset, z);
    }
    return tile;
}

// Tiles are appended to the layers, and ClearTiles looks only at currentLevel, so the previous
// level's tiles must be gone before the number changes.
void BackgroundSystem::SetLevel(int levelNumber) {
    DebugAssert(!levels.empty(), __FILE__, __LINE__, "No Backgrounds Found !");
    currentLevel = levelNumber;
    ComputeLayerSpeeds();
    if (std::vector<BackgroundLayer>* layers = CurrentLayers()) {
        for (BackgroundLayer& layer : *layers) {
            float x = -960.0f;
            for (const BackgroundTile& definition : layer.definitions) {
                BackgroundTile tile = SpawnTile(definition, true, x, layer.Z);
                if (!tile.object) continue;  // nothing to show for this definition
                layer.tiles.push_back(tile);
                x += tile.xOffset + tile.width;
                // Filling starts at the view's left edge and runs up to 960 past its right edge;
                // RecycleTiles spawns the rest as the strip moves. Two tiles 1500 wide take x from
                // -960 to 540 and then 2040, where the loop ends.
                if (x > 1920.0f) break;
            }
        }
    }
    // Set even when the level has no layers; the next active Update then finds nothing to scroll
    // and sets stopped.
    tilesSpawned = true;
    stopped = false;
}

// Definitions, speeds and lengths stay, so SetLevel can spawn the same level again. A repeated
// call does nothing.
void BackgroundSystem::ClearTiles() {
    if (!tilesSpawned) return;
    if (std::vector<BackgroundLayer>* layers = CurrentLayers()) {
        for (BackgroundLayer& layer : *layers) {
            for (BackgroundTile& tile : layer.tiles) source->DestroyTileObject(tile.object);
            layer.tiles.clear();
        }
    }
    tilesSpawned = false;
}

// Searches just the live tiles of the current level, so a recycled tile's object is no longer
// found.
bool BackgroundSystem::IsTile(const GameObject* object) const {
    if (!object || currentLevel < 1 || static_cast<size_t>(currentLevel) > levels.size()) return false;
    for (const BackgroundLayer& layer : levels[currentLevel - 1])
        for (const BackgroundTile& tile : layer.tiles)
            if (tile.object == object) return true;
    return false;
}

void BackgroundSystem::Update() {
    if (!active || !tilesSpawned || stopped) return;
    std::vector<BackgroundLayer>* layers = CurrentLayers();
    if (!layers || layers->empty()) {
        stopped = true;  // nothing to scroll counts as the end of the strip
        return;
    }
    // The front layer alone decides the end. A length of 36.57 stops the strip once levelTime
    // passes 36.37, and the tiles still move in that last update.
    if (FRC::Instance()->levelTime > layers->front().length - 0.2) stopped = true;
    for (BackgroundLayer& layer : *layers) {
        for (BackgroundTile& tile : layer.tiles) MoveTile(tile, layer.speed);
        RecycleTiles(layer);
    }
}

void BackgroundSystem::MoveTile(BackgroundTile& tile, float layerSpeed) {
    if (!tile.object) return;
    // A fixed step per call with no frame time in it: 1.75 at the default factor and speed 1, or
    // 105 in 60 calls. FrameStep relies on this, so a change here must be matched there or the
    // lengths no longer fit the movement.
    const float dx = speedFactor * layerSpeed * -1.0f;
    SetTilePosition(tile.object, TileX(tile) + dx, 0.0f, false);
}

// Live tiles run from left to right in definition order, and the index of the outermost tile tells
// which definition comes next. A call adds at most one tile and removes at most one at each end.
// The strip does not wrap round.
void BackgroundSystem::RecycleTiles(BackgroundLayer& layer) {
    const int definitionCount = static_cast<int>(layer.definitions.size());
    if (definitionCount == 0) return;
    // Without a live tile there is no index to continue from, so the strip starts again at its
    // first definition. A failed spawn is tried again on the next call.
    if (layer.tiles.empty()) {
        BackgroundTile tile = SpawnTile(layer.definitions[0], true, -960.0f, layer.Z);
        if (tile.object) layer.tiles.push_back(tile);
        return;
    }
    const BackgroundTile last = layer.tiles.back();
    if (last.index + 1 < definitionCount) {
        const float right = TileX(last) + TileScaleX(last) * 0.5f;
        // The limit lies 960 beyond the view's right edge, which leaves room to place the next
        // tile off screen.
        if (right < 1920.0f) {
            BackgroundTile tile = SpawnTile(layer.definitions[last.index + 1], true, right, layer.Z);
            if (tile.object) layer.tiles.push_back(tile);
        }
    }
    const BackgroundTile first = layer.tiles.front();
    if (first.index > 0 && first.index <= definitionCount) {
        const float left = TileX(first) - TileScaleX(first) * 0.5f;
        if (left > -1920.0f) {
            BackgroundTile tile = SpawnTile(layer.definitions[first.index - 1], false, left, layer.Z);
            if (tile.object) layer.tiles.insert(layer.tiles.begin(), tile);
        }
    }
    // Removal tests the centre of the end tile's neighbour, which becomes the new end. Once that
    // centre is beyond 1920 on its side, its outer edge is too, so the spawn checks above do not
    // bring the removed tile straight back.
    if (layer.tiles.size() >= 3) {
        if (TileX(layer.tiles[1]) < -1920.0f) {
            source->DestroyTileObject(layer.tiles.front().object);
            layer.tiles.erase(layer.tiles.begin());
        }
        if (layer.tiles.size() >= 2 && TileX(layer.tiles[layer.tiles.size() - 2]) > 1920.0f) {
            source->DestroyTileObject(layer.tiles.back().object);
            layer.tiles.pop_back();
        }
    }
}

// A change goes to the live tile and to its definition, so it survives recycling. Differences are
// measured against the definition, so each of its values is overwritten only after its old value
// has been used.
void BackgroundSystem::ApplyTileEdit(BackgroundLayer& layer, size_t tileIndex, float xSize, float ySize,
                                     float xOffset, float yOffset) {
    if (tileIndex >= layer.tiles.size()) return;
    BackgroundTile& tile = layer.tiles[tileIndex];
    if (tile.index < 0 || static_cast<size_t>(tile.index) >= layer.definitions.size()) return;
    BackgroundTile& definition = layer.definitions[tile.index];
    TransformComp* transform = tile.object ? tile.object->GetComp<TransformComp>() : nullptr;
    // Sizes too small to see are put back.
    if (std::fabs(xSize) < 0.01f) xSize = tile.xSize;
    if (std::fabs(ySize) < 0.01f) ySize = tile.ySize;
    float widthChange = 0.0f;
    bool changed = false;
    if (std::fabs(xSize - definition.xSize) > 1e-5f) {
        if (transform && definition.xSize != 0.0f) {
            // Scaling works about the centre, so the centre moves by half the growth to hold the
            // left edge. Going from xSize 1 to 1.2 on a tile 1000 wide gives a scale of 1200,
            // moves the centre by 100 and the tiles after it by 200.
            const float oldScale = transform->Local.scale.x;
            const float newScale = xSize / definition.xSize * oldScale;
            transform->Local.scale.x = newScale;
            SetTilePosition(tile.object, transform->Local.translation.x + (newScale - oldScale) / 2.0f, 0, false);
            widthChange = newScale - oldScale;
        }
        definition.xSize = xSize;
        changed = true;
    }
    if (std::fabs(ySize - definition.ySize) > 1e-5f) {
        if (transform && definition.ySize != 0.0f) transform->Local.scale.y = ySize / definition.ySize * transform->Local.scale.y;
        definition.ySize = ySize;
        changed = true;
    }
    if (std::fabs(xOffset - definition.xOffset) > 1e-5f) {
        if (transform) SetTilePosition(tile.object, transform->Local.translation.x + xOffset - definition.xOffset, 0, false);
        // An offset shifts the tile itself and, through widthChange, the live tiles after it,
        // which keeps their spacing.
        widthChange += xOffset - definition.xOffset;
        definition.xOffset = xOffset;
        changed = true;
    }
    if (std::fabs(yOffset - definition.yOffset) > 1e-5f) {
        if (transform) {
            const float y = transform->Local.translation.y + yOffset - definition.yOffset;
            transform->Local.translation.y = y;
            transform->Local.translationZ.y = y;
        }
        definition.yOffset = yOffset;
        changed = true;
    }
    tile.xSize = xSize;
    tile.ySize = ySize;
    tile.xOffset = xOffset;
    tile.yOffset = yOffset;
    if (!changed) return;
    for (BackgroundTile& other : layer.tiles)
        if (other.index > tile.index) SetTilePosition(other.object, TileX(other) + widthChange, 0, false);
    // Widths and offsets feed the layer lengths, and a change to the front layer also alters the
    // speed of aligned layers, so the whole level is recomputed.
    ComputeLayerSpeeds();
}

}  // namespace QEZ
