/*
 * Keeps the engine's resources by file name, picks a loader by extension, and reads and writes the
 * resource lists. A list is read in passes: declare a wrapper per path, start decoding images on
 * workers, then run the loaders in list order on the calling thread, with loading-screen frames in
 * between. Two maps share the wrappers: resources is the current set, defaults the part that
 * survives UnloadNonDefault, and loadingDefaults selects between them. Displaced wrappers go to
 * retired_ and are deleted in FreeRetired.
 */
#include "Resources/ResourceManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Audio/AudioManager.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/GameSeam.h"
#include "Core/Input.h"
#include "Core/QEZEngine.h"
#include "Core/WindowManager.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "Platform/Platform.h"
#include "QEZFont/QEZFont.h"
#include "Resources/DataNames.h"
#include "Resources/ImageDecodeQueue.h"
#include "Scene/Level.h"
#include "Scene/LevelSettings.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

QEZ_TYPE_DEF(ResourceManager, ISystem, "class QEZ::ResourceManager");
QEZ_SYSTEM_DEF(ResourceManager)

namespace {

constexpr int kSpaceKey = 32;
constexpr unsigned short kPadButtonA = 12;
// Workers decoding a list's images, and how many decoded images may wait for their upload.
constexpr unsigned kMaxDecodeThreads = 4;
constexpr size_t kImagesAheadPerThread = 2;

IBase* LoadLevelFile(const FilePath& path) {
    Level* level = Factory::Instance()->Create<Level>(path.baseName.c_str());
    if (level) LoadObjectFromFile(level, path.fullPath.c_str());
    return level;
}

IBase* LoadArchetypeFile(const FilePath& path) {
    Archetype* archetype = Factory::Instance()->Create<Archetype>(path.baseName.c_str());
    if (archetype && !archetype->Load(path.fullPath)) {
        delete archetype;
        return nullptr;
    }
    return archetype;
}

// The engine's loaders by extension; the game adds its own kinds through its seam.
const std::vector<LoaderRow>& EngineLoaders() {
    // The row order carries over to RegisterCreators. The .png row alone has a decode and finish
    // pair, so it is the one engine kind that StartDecoding hands to workers; the rest load on the
    // calling thread.
    static const std::vector<LoaderRow> rows = {
        {".png", &Texture::LoadFromFile, KindOf<Texture>(), {&DecodeImageFlipped, &Texture::LoadFromImage}, true},
        {".model", &Model::LoadFromFile, KindOf<Model>()},
        {".frag", &Shader::LoadFromFile, KindOf<Shader>()},
        {".vert", &Shader::LoadFromFile, KindOf<Shader>()},
        {".shader", &ShaderProgram::LoadFromFile, KindOf<ShaderProgram>()},
        {".mp3", &LoadSoundFile, KindOf<Sound>()},
        {".wav", &LoadSoundFile, KindOf<Sound>()},
        {".arch", &LoadArchetypeFile, KindOf<Archetype>()},
        {".lvl", &LoadLevelFile, KindOf<Level>()},
        {".ttf", &FontInfo::LoadFromFile, KindOf<FontInfo>()},
    };
    return rows;
}

}  // namespace

// After UnloadNonDefault each entry left in resources points to the wrapper held in defaults.
// Deleting through defaults therefore frees each of them once, and resources only needs clearing.
ResourceManager::~ResourceManager() {
    UnloadNonDefault();
    FreeRetired();
    for (auto& entry : defaults) delete entry.second;
    defaults.clear();
    resources.clear();
    loaders.clear();
}

bool ResourceManager::Initialize() {
    platform::KeepLargeBlocksMapped();
    InitLoaders();
    RegisterCreators();
    return true;
}

bool ResourceManager::PostInitialize() {
    // While the flag is set, AddResource enters each wrapper in both maps and StreamRead draws no
    // frames between loads. It must be cleared afterwards, or level resources would be kept as
    // defaults.
    loadingDefaults = true;
    LoadObjectFromFile(this, kDefaultList);
    loadingDefaults = false;
    return true;
}

std::vector<const LoaderRow*> ResourceManager::LoaderTable() {
    std::vector<const LoaderRow*> rows;
    for (const LoaderRow& row : EngineLoaders()) rows.push_back(&row);
    if (const std::vector<LoaderRow>* game = GameSeam::Installed().loaders)
        for (const LoaderRow& row : *game) rows.push_back(&row);
    return rows;
}

void ResourceManager::InitLoaders() {
    // Rows are assigned in table order, so a game row with an engine extension replaces the
    // engine's loader. The entry keeps a pointer to the row's kind, so the tables must outlive it.
    for (const LoaderRow* row : LoaderTable())
        loaders[row->extension] = {row->load, &row->kind, row->image, row->reportsFailures};
}

void ResourceManager::RegisterCreators() {
    // Each kind once, in table order: the wrapper creators first, then those of the assets.
    std::vector<const ResourceKind*> kinds;
    for (const LoaderRow* row : LoaderTable())
        if (std::find(kinds.begin(), kinds.end(), &row->kind) == kinds.end()) kinds.push_back(&row->kind);
    for (const ResourceKind* kind : kinds) kind->registerWrapper();
    for (const ResourceKind* kind : kinds) kind->registerAsset();
}

const LoaderEntry* ResourceManager::FindLoader(const std::string& extension) const {
    auto found = loaders.find(extension);
    return found == loaders.end() ? nullptr : &found->second;
}

IResource* ResourceManager::GetResource(const std::string& name) const {
    auto found = resources.find(name);
    return found == resources.end() ? nullptr : found->second;
}

Resource<Texture>* ResourceManager::GetTexture(const char* name) const {
    if (Resource<Texture>* texture = GetDeclared<Texture>(name)) return texture;
    return GetDeclared<Texture>(DataNames::kDefaultTexture);
}

Resource<Archetype>* ResourceManager::GetArchetype(const char* name) const {
    if (Resource<Archetype>* archetype = GetDeclared<Archetype>(name)) return archetype;
    return GetDeclared<Archetype>(DataNames::kDefaultArch);
}

Resource<FontInfo>* ResourceManager::GetDefaultFont() const { return GetTyped<FontInfo>(DataNames::kPacificoFont); }

void ResourceManager::LoadResource(const char* path) {
    if (!path) return;
    if (const LoaderEntry* loader = FindLoader(FilePath(path).extension))
        if (loader->kind) loader->kind->load(*this, path);
}

void ResourceManager::DeclareByExtension(const FilePath& path) {
    if (const LoaderEntry* loader = FindLoader(path.extension))
        if (loader->kind) loader->kind->declare(*this, path);
}

// Runs the loader for the wrapper's extension and hands the wrapper the result. With no loader, or
// one that returns null, the wrapper is marked failed, stops being pending and is skipped if the
// list names it again; a later successful load clears the mark.
void ResourceManager::LoadData(IResource* resource) {
    if (!resource) return;
    const LoaderEntry* loader = FindLoader(resource->path.extension);
    IBase* raw = loader ? RunLoader(*loader, resource) : nullptr;
    DebugAssert(raw != nullptr || (loader && loader->reportsFailures), __FILE__, __LINE__, "ResMan:Error Loading %s",
                NativePath(resource->path.fullPath).c_str());
    resource->SetRaw(raw);
    resource->loadFailed = raw == nullptr;
}

IBase* ResourceManager::RunLoader(const LoaderEntry& loader, IResource* resource) {
    if (prefetch_ && prefetch_->queue && loader.image.finish) {
        auto slot = prefetch_->slots.find(resource);
        if (slot != prefetch_->slots.end()) {
            DecodedImage image = prefetch_->queue->Take(slot->second);
            // The slot goes once used, since a second Take of the same index gives an undecoded
            // image; a repeated load of this wrapper then goes through the plain load function.
            prefetch_->slots.erase(slot);
            return loader.image.finish(resource->path, image);
        }
    }
    return loader.load ? loader.load(resource->path) : nullptr;
}

ResourceManager::Prefetch::~Prefetch() = default;

void ResourceManager::StartDecoding(const std::vector<std::string>& paths, Prefetch& prefetch) const {
    // The images the load pass below will load, in its order, each wrapper once.
    std::vector<ImageDecodeQueue::Job> jobs;
    for (const std::string& path : paths) {
        const IResource* resource = GetResource(FilePath(path).FileName());
        if (!resource || !resource->IsPending() || prefetch.slots.count(resource)) continue;
        const LoaderEntry* loader = FindLoader(resource->path.extension);
        if (!loader || !loader->image.decode || !loader->image.finish) continue;
        // The slot number is the job's index: for a.png, b.model, c.png it is 0 for a.png and 1
        // for c.png.
        prefetch.slots[resource] = jobs.size();
        jobs.push_back({resource->path.fullPath, loader->image.decode});
    }
    if (jobs.empty()) return;
    const unsigned threads = ImageDecodeQueue::ThreadsFor(kMaxDecodeThreads);
    prefetch.queue.reset(new ImageDecodeQueue(std::move(jobs), threads, threads * kImagesAheadPerThread));
}

IResource* ResourceManager::AddResource(IResource* resource) {
    if (!resource) return nullptr;
    const std::string& name = resource->name;
    IResource*& entry = resources[name];
    IResource* replaced = entry;
    entry = resource;
    if (loadingDefaults) {
        IResource*& defaultEntry = defaults[name];
        // When the old default is also the replaced wrapper it is left to the check below;
        // retiring it in both places would delete it twice.
        if (defaultEntry && defaultEntry != replaced && defaultEntry != resource) Retire(defaultEntry);
        defaultEntry = resource;
    }
    // The replaced wrapper is freed unless the defaults map still holds it.
    if (replaced && replaced != resource) {
        auto kept = defaults.find(name);
        // A level that declares default x.png again displaces the default wrapper from resources
        // only; defaults still holds it, so it stays alive for UnloadNonDefault to put back.
        if (kept == defaults.end() || kept->second != replaced) Retire(replaced);
    }
    return resource;
}

// Deletion waits for FreeRetired, so pointers to a replaced wrapper stay valid until then.
void ResourceManager::Retire(IResource* resource) { retired_.push_back(resource); }

void ResourceManager::FreeRetired() {
    std::vector<IResource*> freeing;
    // Swapped out first: a destructor that retires another wrapper then adds to the empty list,
    // not to the vector being walked.
    freeing.swap(retired_);
    for (IResource* resource : freeing) delete resource;
}

// Leaves resources with just the default wrappers. Others are retired, not deleted, so the caller
// may still read a level wrapper it has just unloaded.
void ResourceManager::UnloadNonDefault() {
    for (auto it = resources.begin(); it != resources.end();) {
        auto kept = defaults.find(it->first);
        if (kept == defaults.end()) {
            Retire(it->second);
            it = resources.erase(it);
            continue;
        }
        // A default the level's list declared again: the default wrapper takes the name back.
        if (it->second != kept->second) {
            Retire(it->second);
            it->second = kept->second;
        }
        ++it;
    }
}

// The steps depend on each other: paths are filtered before they are declared, and StartDecoding
// and the load pass find wrappers by name, so they come after the declarations.
void ResourceManager::StreamRead(ISerializer* serializer) {
    if (!serializer) return;
    if (LoadingScreenRequested) loadingScreen.Configure();

    std::vector<std::string> paths;
    serializer->ReadStringVector("ResourceList", &paths);
    // Saved and put back, like prefetch_ below, so a loader that reads another list during this
    // one leaves the outer state intact.
    const std::string outerList = readingList_;
    readingList_ = NativePath(serializer->SourceFile());
    DropPathsThatClimbOut(paths);

    // Every wrapper exists before the first loader runs, so loaders find the list's other files.
    for (const std::string& path : paths) DeclareByExtension(FilePath(path));

    // The list's images decode on worker threads while the pass below uploads them.
    Prefetch prefetch;
    StartDecoding(paths, prefetch);
    Prefetch* outer = prefetch_;
    prefetch_ = &prefetch;

    const bool frames = !loadingDefaults && LoadingScreenRequested;
    loadingScreen.StartFrames();
    int count = 0;
    for (const std::string& path : paths) {
        IResource* resource = GetResource(FilePath(path).FileName());
        // Unknown extension or missing file (reported above); a name listed twice loads once.
        if (!resource || !resource->IsPending()) continue;
        // count covers loads, not list entries, so skipped paths do not shift the rhythm, and the
        // first load already passes the modulo test. refreshInterval must not be zero.
        if (frames && count % refreshInterval == 0 && loadingScreen.FrameDue()) loadingScreen.RunFrame();
        LoadData(resource);
        ++count;
    }
    prefetch_ = outer;
    prefetch.queue.reset();
    readingList_ = outerList;

    if (LoadingScreenRequested) {
        loadingScreen.Show();
        // A null wait ends the loop at once. Otherwise updates run until the wait method returns
        // false or KeepRunning does.
        while (loadingScreen.wait && (loadingScreen.*loadingScreen.wait)() && QEZEngine::KeepRunning())
            QEZEngine::LoadingUpdate();
    }
}

void ResourceManager::DropPathsThatClimbOut(std::vector<std::string>& paths) const {
    // Returning true removes the path after reporting it with the list's name, which is why
    // StreamRead sets readingList_ first. remove_if keeps the others in order, as shader stages
    // must stay before their programs.
    const auto climbs = [this](const std::string& path) {
        if (!ClimbsOut(path)) return false;
        DebugAssert(false, __FILE__, __LINE__, "%s names a path outside data/, which is not loaded: %s",
                    readingList_.empty() ? "A resource list" : readingList_.c_str(), NativePath(path).c_str());
        return true;
    };
    paths.erase(std::remove_if(paths.begin(), paths.end(), climbs), paths.end());
}

std::string ResourceManager::ListedIn() const { return readingList_.empty() ? "" : " (listed in " + readingList_ + ")"; }

void ResourceManager::StreamWrite(ISerializer* serializer) {
    if (!serializer) return;
    const ResourceMap& source = loadingDefaults ? defaults : resources;
    std::vector<const IResource*> listed;
    for (const auto& entry : source)
        if (loadingDefaults || defaults.find(entry.first) == defaults.end()) listed.push_back(entry.second);
    // In the order the files were declared (the factory's running ids), later additions last:
    // a list keeps the order it was read in, which puts shader stages before their programs.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const IResource* a, const IResource* b) { return a->GetId() < b->GetId(); });
    std::vector<std::string> paths;
    paths.reserve(listed.size());
    // Stored paths use backslashes; the files keep the "/" they are written with.
    for (const IResource* resource : listed) paths.push_back(NativePath(resource->path.fullPath));
    serializer->WriteStringVector("ResourceList", &paths);
}

// Replaces the previous level's resources with those of the current level. A list path that climbs
// out is reported and leaves just the defaults in place.
void ResourceManager::LoadLevelResources() {
    Scene* scene = SceneManager::currentScene;
    if (!scene || !scene->currentLevel) return;
    const Level* level = scene->currentLevel->Get();
    if (!level) return;
    // The level's own wrapper goes with the unload when it is not a default resource.
    const std::string listPath = level->resources;
    UnloadNonDefault();
    if (ClimbsOut(listPath)) {
        DebugAssert(false, __FILE__, __LINE__, "Level %s names a resource list outside data/, which is not read: %s",
                    scene->currentLevel->name.c_str(), NativePath(listPath).c_str());
        return;
    }
    LoadObjectFromFile(this, listPath.c_str());
}

// Saves both lists with loadingDefaults as the switch StreamWrite reads, then puts the former
// value back. The level list is tried even if the default list failed, and a null path counts as
// saved.
bool ResourceManager::SaveResourceLists(const char* levelListPath) {
    const bool wasLoadingDefaults = loadingDefaults;
    loadingDefaults = true;
    const bool defaultsSaved = SaveObjectToFileReported(this, kDefaultList);
    loadingDefaults = false;
    bool levelSaved = true;
    if (levelListPath) {
        levelSaved = SaveObjectToFileReported(this, levelListPath);
    }
    loadingDefaults = wasLoadingDefaults;
    return defaultsSaved && levelSaved;
}

void LoadingScreen::Configure() {
    Scene* scene = SceneManager::currentScene;
    GameObject* object = scene ? scene->FindObject(DataNames::kLevelSettingsObject) : nullptr;
    const LevelSettings* settings = object ? object->GetComp<LevelSettings>() : nullptr;
    if (!settings) return;
    // A number outside 0 to 2, like a missing settings object, keeps the mode already set.
    if (settings->LevelNumber >= 0 && settings->LevelNumber <= 2) mode = settings->LevelNumber;
}

void LoadingScreen::Show() {
    // Set before the scene check, so the wait for a key applies even when no prompt sprite can be
    // made.
    if (mode >= 0 && mode <= 2) wait = &LoadingScreen::WaitForSkip;
    Scene* scene = SceneManager::currentScene;
    if (!scene) return;
    GameObject* sprite = scene->CreateObject();
    if (!sprite) return;
    LoadObjectFromFile(sprite, "./data/Objects/Sprite.xml");
    sprite->Initialize();
    if (Renderable* renderable = sprite->GetComp<Renderable>())
        renderable->texture = ResourceManager::Instance()->GetTexture(DataNames::kPressSpaceToSkipTexture);
    if (TransformComp* transform = sprite->GetComp<TransformComp>()) {
        transform->Local.translation = QZVec2(-625.0f, -425.0f);
        transform->Local.translationZ.x = -625.0f;
        transform->Local.translationZ.y = -425.0f;
        transform->Local.scale = QZVec2(623.0f, 70.0f);
    }
}

bool LoadingScreen::FrameDue() const {
    if (framesRun == 0) return true;
    const uint64_t frequency = platform::PerformanceFrequency();
    // The gap is at least as long as the last frame took: after a 40 ms frame, 40 ms or more go to
    // loading before the next, so slow frames cannot crowd out the loads.
    const uint64_t interval = std::max(frameTicks, static_cast<uint64_t>(frequency * kFrameInterval));
    return platform::PerformanceCounter() - frameEnd >= interval;
}

void LoadingScreen::RunFrame() {
    const uint64_t start = platform::PerformanceCounter();
    QEZEngine::LoadingUpdate();
    frameEnd = platform::PerformanceCounter();
    frameTicks = frameEnd - start;
    ++framesRun;
}

// True means keep waiting; a press of space or the pad button ends the wait.
bool LoadingScreen::WaitForSkip() {
    Input* input = Input::Instance();
    if (input->KeyTriggered(kSpaceKey)) return false;
    return !input->PadButtonTriggered(kPadButtonA);
}

}  // namespace QEZ
