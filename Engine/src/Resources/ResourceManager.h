#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Core/ISystem.h"
#include "Resources/FilePath.h"
#include "Resources/Resource.h"

class Archetype;
struct FontInfo;

namespace QEZ {

class Texture;
class ResourceManager;
struct DecodedImage;

// The sprite and wait shown after a transition level while the next level's resources load.
struct LoadingScreen {
    using WaitCallback = bool (LoadingScreen::*)();

    // Takes the mode from the level number of the level being left.
    void Configure();
    void Show();
    // True while neither Space nor the pad's A button was newly pressed.
    bool WaitForSkip();

    // Loading frames between the loads of a list: the first before the first load, each later
    // one once the loads since the previous frame took as long as that frame did, and at least
    // kFrameInterval. Drawing the loading scene thus never takes more than half of a load.
    void StartFrames() { framesRun = 0; }
    bool FrameDue() const;
    void RunFrame();

    WaitCallback wait = nullptr;
    int mode = 0;
    int framesRun = 0;
    uint64_t frameEnd = 0;    // performance counter when the last loading frame ended
    uint64_t frameTicks = 0;  // and what it cost
    static constexpr double kFrameInterval = 1.0 / 30.0;
};

// Makes an asset object from its file; null when the file could not be loaded.
using Loader = IBase* (*)(const FilePath& path);

// What the manager does with one kind of asset: the wrapper it declares or loads the file in,
// and the creators of the wrapper and of the asset.
struct ResourceKind {
    IResource* (*declare)(ResourceManager& manager, const FilePath& path);
    IResource* (*load)(ResourceManager& manager, const char* path);
    void (*registerWrapper)();
    void (*registerAsset)();
};

// A loader split in two, so that the decoding can run ahead on worker threads: decode is safe
// on any thread, finish makes the object from its result on the main thread.
struct ImageLoader {
    DecodedImage (*decode)(const std::string& path) = nullptr;
    IBase* (*finish)(const FilePath& path, DecodedImage& image) = nullptr;
};

struct LoaderEntry {
    Loader load = nullptr;
    const ResourceKind* kind = nullptr;
    ImageLoader image;
    // The loader names the file and its fault itself; the manager adds no box of its own.
    bool reportsFailures = false;
};

// One row of the loader table: extension, loader, wrapper kind. Adding a kind of file is one row.
struct LoaderRow {
    const char* extension;
    Loader load;
    const ResourceKind& kind;
    ImageLoader image{};
    bool reportsFailures = false;
};

class ImageDecodeQueue;

// Loads every file-backed asset by file name and owns it. Resources of the default list live
// for the whole run; a level's list is unloaded at the next level change that reloads.
class ResourceManager : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(ResourceManager)
public:
    using ResourceMap = std::map<std::string, IResource*>;

    ResourceManager() = default;
    ~ResourceManager() override;

    bool Initialize() override;
    bool PostInitialize() override;
    void StreamRead(ISerializer* serializer) override;
    void StreamWrite(ISerializer* serializer) override;

    // The engine's rows, then the game's.
    static std::vector<const LoaderRow*> LoaderTable();
    void InitLoaders();
    void RegisterCreators();

    // Lookups by resource name (base name and extension). No fallback.
    IResource* GetResource(const std::string& name) const;
    // The wrapper when it is a T wrapper holding a loaded T; null otherwise.
    template <class T>
    Resource<T>* GetTyped(const char* name) const;
    // A T wrapper that holds its T or is still waiting for it in the list being loaded (so the
    // files of one list find each other whatever their order); null once its load failed.
    template <class T>
    Resource<T>* GetDeclared(const char* name) const;
    // Fall back to "Default.png" and "Default.arch" for a null, unknown or failed name.
    Resource<Texture>* GetTexture(const char* name) const;
    Resource<Archetype>* GetArchetype(const char* name) const;
    Resource<FontInfo>* GetDefaultFont() const;
    const ResourceMap& Resources() const { return resources; }

    // Loads the file unless its name is registered; null when the file is missing or fails.
    template <class T>
    Resource<T>* Load(const char* path);
    void LoadResource(const char* path);
    // A wrapper without its object yet; null when the file is missing.
    template <class T>
    Resource<T>* Declare(const FilePath& path);
    void DeclareByExtension(const FilePath& path);
    void LoadData(IResource* resource);
    IResource* AddResource(IResource* resource);

    // Reads the current scene's level's resource list after unloading the previous level's.
    void LoadLevelResources();
    void UnloadNonDefault();
    // True when both lists were written; a list not written is reported.
    bool SaveResourceLists(const char* levelListPath);
    // Deletes the wrappers unloaded or replaced since the last call. Objects may still point at
    // them until the scene they belong to is cleared, so the scene calls this after its clear.
    void FreeRetired();

    const LoaderEntry* FindLoader(const std::string& extension) const;

    LoadingScreen loadingScreen;
    ResourceMap defaults;
    ResourceMap resources;
    std::map<std::string, LoaderEntry> loaders;
    bool loadingDefaults = true;
    int refreshInterval = 1;

    static constexpr const char* kDefaultList = "./data/Levels/Resources/DefaultResources.reslist";

private:
    template <class T>
    Resource<T>* MakeWrapper(const FilePath& path);
    void Retire(IResource* resource);

    // The images of the list being read, decoding ahead of its load pass.
    struct Prefetch {
        std::unique_ptr<ImageDecodeQueue> queue;
        std::unordered_map<const IResource*, size_t> slots;
        ~Prefetch();
    };
    void StartDecoding(const std::vector<std::string>& paths, Prefetch& prefetch) const;
    IBase* RunLoader(const LoaderEntry& loader, IResource* resource);
    // Paths that climb out of the data folder are reported and left out of the list.
    void DropPathsThatClimbOut(std::vector<std::string>& paths) const;
    // " (listed in <list>)" while a resource list is read, for messages about its files.
    std::string ListedIn() const;
    Prefetch* prefetch_ = nullptr;
    std::string readingList_;

    std::vector<IResource*> retired_;
};

template <class T>
Resource<T>* ResourceManager::GetTyped(const char* name) const {
    if (!name) return nullptr;
    auto* typed = dynamic_cast<Resource<T>*>(GetResource(name));
    return typed && typed->Get() ? typed : nullptr;
}

template <class T>
Resource<T>* ResourceManager::GetDeclared(const char* name) const {
    if (!name) return nullptr;
    auto* typed = dynamic_cast<Resource<T>*>(GetResource(name));
    return typed && (typed->Get() || typed->IsPending()) ? typed : nullptr;
}

}  // namespace QEZ

#include "Resources/ResourceManager.inl"

namespace QEZ {

// The kind record for T wrappers.
template <class T>
const ResourceKind& KindOf() {
    static const ResourceKind kind{
        [](ResourceManager& manager, const FilePath& path) -> IResource* { return manager.Declare<T>(path); },
        [](ResourceManager& manager, const char* path) -> IResource* { return manager.Load<T>(path); },
        [] { Factory::Instance()->Register<Resource<T>>(); },
        [] { Factory::Instance()->Register<T>(); },
    };
    return kind;
}

}  // namespace QEZ
