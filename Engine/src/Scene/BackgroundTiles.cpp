/*
 * Supplies the background layers with tile objects and with the pixel widths of their textures.
 * Whether a definition is animated decides the path: a sprite tile is assembled in the current
 * scene and given its texture, an animated one is cloned from an archetype. The class keeps no
 * state and looks up the resource manager and the current scene on each call, so it holds no
 * pointer that a level change could leave stale. Callers reach it only through the interface that
 * the factory function at the end returns.
 */
#include "Scene/BackgroundTiles.h"

#include <string>

#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Core/DebugError.h"
#include "Graphics/FrameSequence.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

namespace {

const Texture* TextureOf(const Resource<Texture>* resource) { return resource ? resource->Get() : nullptr; }

class ResourceTileSource final : public BackgroundTileSource {
public:
    float TextureWidth(const BackgroundTile& definition) override {
        const Texture* texture = nullptr;
        // An animated tile is measured by the first frame of its ".anim" file, while
        // CreateTileObject builds it from the ".arch" file of the same base name, so a definition
        // with image "bird" needs both bird.anim and bird.arch.
        if (definition.anim) {
            const IResource* resource = ResourceManager::Instance()->GetResource(definition.image + ".anim");
            const auto* animation = resource ? dynamic_cast<const FrameSequence*>(resource->raw) : nullptr;
            DebugAssert(animation != nullptr, __FILE__, __LINE__,
                        "Couldn't find anim file %s.anim, which %s names for a background tile",
                        definition.image.c_str(), BackgroundSystem::kInfoPath);
            if (animation && !animation->Frames().empty()) texture = TextureOf(animation->Frames().front().texture);
        } else {
            ResourceManager* resources = ResourceManager::Instance();
            Resource<Texture>* resource = resources->GetTexture((definition.image + ".png").c_str());
            // GetTexture hands back the default texture for an unknown name, so a null check would
            // miss a missing file; comparing with the default's own wrapper finds it.
            DebugAssert(resource != resources->GetTexture(DataNames::kDefaultTexture), __FILE__, __LINE__,
                        "Couldn't find texture file %s.png, which %s names for a background tile; %s is drawn in its "
                        "place",
                        definition.image.c_str(), BackgroundSystem::kInfoPath, DataNames::kDefaultTexture);
            texture = TextureOf(resource);
        }
        return texture ? static_cast<float>(texture->width) : -1.0f;
    }

    GameObject* CreateTileObject(const BackgroundTile& definition, QZVec2* textureSize) override {
        GameObject* object = nullptr;
        if (definition.anim) {
            // A missing archetype falls back to the default one, so null here means that the
            // fallback has no object either. The early returns leave textureSize unwritten.
            Resource<Archetype>* resource =
                ResourceManager::Instance()->GetArchetype((definition.image + ".arch").c_str());
            const Archetype* archetype = resource ? resource->Get() : nullptr;
            if (!archetype) return nullptr;
            object = archetype->Clone();
            if (!object) return nullptr;
            object->Initialize();
        } else {
            Scene* scene = SceneManager::currentScene;
            if (!scene) return nullptr;
            object = scene->CreateObject();
            LoadObjectFromFile(object, DataNames::kSpriteTemplateFile);
            object->Initialize();
            // The texture is assigned after the template has been read and initialised, so the
            // definition's image replaces whatever texture the template brought.
            if (Renderable* renderable = object->GetDerivedComp<Renderable>())
                renderable->texture = ResourceManager::Instance()->GetTexture((definition.image + ".png").c_str());
        }
        // The size comes from the finished object, not from the definition, so one piece of code
        // serves both kinds of tile.
        const Renderable* renderable = object->GetDerivedComp<Renderable>();
        const Texture* texture = renderable ? TextureOf(renderable->texture) : nullptr;
        *textureSize = texture ? QZVec2(static_cast<float>(texture->width), static_cast<float>(texture->height))
                               : QZVec2();
        return object;
    }

    void DestroyTileObject(GameObject* object) override {
        if (object && SceneManager::currentScene) SceneManager::currentScene->DestroyObject(object);
    }
};

}  // namespace

std::unique_ptr<BackgroundTileSource> MakeDefaultTileSource() { return std::make_unique<ResourceTileSource>(); }

}  // namespace QEZ
