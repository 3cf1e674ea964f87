#pragma once
#include <memory>

#include "Scene/BackgroundSystem.h"

namespace QEZ {

// Tiles made from resources: sprite tiles are read from the sprite template into the current
// scene, animated tiles are clones of their archetype that belong to no scene.
std::unique_ptr<BackgroundTileSource> MakeDefaultTileSource();

}  // namespace QEZ
