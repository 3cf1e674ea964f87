/*
 * Keeps the game objects of one scene through creation, deferred deletion and level changes.
 * DestroyObject queues an object and ChangeLevel stores a level; Update acts on both, flushing the
 * queue before it loads. LoadLevel empties the scene, reloads resources if asked, reads the new
 * file through StreamRead and lets StartLevel initialise the objects. After an unreadable file,
 * Update has the main scene ask for the title menu or end the game. The static functions work on
 * the scene Current gives, which may be null.
 */
#include "Scene/QEZScene.h"

#include <algorithm>
#include <string>

#include <tinyxml2.h>

#include "Audio/AudioManager.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/EditorSeam.h"
#include "Core/QEZEngine.h"
#include "Core/QEZFactory.h"
#include "Platform/Platform.h"
#include "Resources/DataNames.h"
#include "Resources/FilePath.h"
#include "Resources/ResourceManager.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/Level.h"
#include "Scene/LevelSettings.h"
#include "Scene/SceneManager.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

QEZ_TYPE_DEF(Scene, IBase, "class QEZ::Scene");

bool LoadingScreenRequested = false;

namespace {

LevelSettings* FindLevelSettings(const Scene& scene) {
    GameObject* object = scene.FindObject(DataNames::kLevelSettingsObject);
    return object ? object->GetComp<LevelSettings>() : nullptr;
}

// Takes references so that the caller's own pointer becomes null; a second call then finds nothing
// to free.
void FreeMusicVoice(Voice*& voice, bool& started) {
    if (!voice) return;
    AudioManager::Instance()->FreeVoice(voice);
    voice = nullptr;
    started = false;
}

}  // namespace

Scene::Scene(const std::string& sceneName) { name = sceneName; }

Scene* Scene::Current() { return SceneManager::currentScene; }

bool Scene::Initialize() {
    Factory* factory = Factory::Instance();
    factory->Register<GameObject>();
    factory->Register<TransformComp>();
    factory->Register<TransformComp3D>();
    return true;
}

GameObject* Scene::CreateObject() {
    GameObject* object = Factory::Instance()->Create<GameObject>(nullptr);
    if (object) Adopt(object);
    return object;
}

GameObject* Scene::FindObject(const char* objectName) const {
    if (!objectName) return nullptr;
    for (GameObject* object : objects)
        if (object->name == objectName) return object;
    return nullptr;
}

void Scene::DestroyObject(GameObject* object) {
    if (!object || WasDeletedInFlush(object)) return;
    object->SetEnabled(false);
    object->Active = false;
    // An object queued before moves to the end, so it has one entry in the queue however often it
    // is destroyed.
    destroyList.erase(std::remove(destroyList.begin(), destroyList.end(), object), destroyList.end());
    destroyList.push_back(object);
}

void Scene::Clear() {
    // Indexing with a fresh size test stays valid if disabling an object appends another one.
    for (size_t i = 0; i < objects.size(); ++i) DestroyObject(objects[i]);
    // Emptied ahead of the flush, so the shutdowns that run in it no longer find the old objects
    // through FindObject or HasObject.
    objects.clear();
    FlushDestroyList();
}

void Scene::FlushDestroyList() {
    // Each entry leaves the list before its shutdown runs, so a shutdown that destroys other
    // objects appends to a consistent list; requests for objects already deleted by this flush
    // are dropped in DestroyObject.
    flushing_ = true;
    while (!destroyList.empty()) {
        GameObject* object = destroyList.front();
        destroyList.erase(destroyList.begin());
        if (!object || WasDeletedInFlush(object)) continue;
        // Shutdown runs while the object is still in the objects list, unless Clear has emptied
        // that list; deletion comes last.
        object->Shutdown();
        objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
        delete object;
        deletedInFlush_.push_back(object);
    }
    deletedInFlush_.clear();
    flushing_ = false;
}

bool Scene::WasDeletedInFlush(const GameObject* object) const {
    return flushing_ && std::find(deletedInFlush_.begin(), deletedInFlush_.end(), object) != deletedInFlush_.end();
}

void Scene::Adopt(GameObject* object) {
    // A new object may take the address of one deleted earlier in this flush.
    if (flushing_)
        deletedInFlush_.erase(std::remove(deletedInFlush_.begin(), deletedInFlush_.end(), object), deletedInFlush_.end());
    objects.push_back(object);
}

void Scene::AddObject(GameObject* object) {
    Scene* scene = Current();
    if (!scene || !object) return;
    scene->Adopt(object);
    object->Initialize();
}

bool Scene::HasObject(const GameObject* object) {
    const Scene* scene = Current();
    if (!scene || !object) return false;
    // Compares addresses and does not touch the object, so a stored pointer to a deleted one can
    // be asked about. An object waiting in the destroy list still counts as present.
    return std::find(scene->objects.begin(), scene->objects.end(), object) != scene->objects.end();
}

std::vector<GameObject*> Scene::FindEnemies() {
    std::vector<GameObject*> enemies;
    // Matches the text anywhere in the name, with case: "BigEnemy2" counts, "enemy" does not.
    if (const Scene* scene = Current())
        for (GameObject* object : scene->objects)
            if (object->name.find("Enemy") != std::string::npos) enemies.push_back(object);
    return enemies;
}

bool Scene::ChangeLevel(const char* levelFileName, bool reloadResources) {
    if (!levelFileName) return false;
    // A level file that failed to load counts as not registered.
    Resource<Level>* level = ResourceManager::Instance()->GetTyped<Level>(levelFileName);
    if (!level) return false;
    // The last accepted request before an update wins; one refused above leaves an earlier request
    // in place.
    nextLevel = level;
    reload = reloadResources;
    return true;
}

void Scene::Update() {
    FlushDestroyList();
    if (nextLevel) {
        currentLevel = nextLevel;
        LoadLevel();
        // Cleared before ReturnFromUnreadableLevel, whose ChangeLevel call sets nextLevel for the
        // following update; clearing it afterwards would lose the way back to the title.
        nextLevel = nullptr;
        if (unreadable_) ReturnFromUnreadableLevel();
    }
}

bool Scene::ReadSceneFile(const std::string& levelName, const std::string& scenePath) {
    XMLSerializer root(ISerializer::eRead);
    if (root.LoadFile(scenePath.c_str())) {
        StreamRead(&root);
        return true;
    }
    std::string why = "is missing";
    if (FileExists(scenePath)) {
        tinyxml2::XMLDocument document;
        document.LoadFile(NativePath(scenePath).c_str());
        why = document.Error() ? std::string("cannot be read: ") + document.ErrorStr() : "holds no element";
    }
    // These outcomes announce the choices ReturnFromUnreadableLevel makes later, so both places
    // must change together.
    const char* outcome = name != "Main"             ? "the level stays empty"
                          : TitleReachableFrom(levelName) ? "back to the title menu"
                                                          : "the game cannot go on and ends";
    DebugErrorIf(true, __FILE__, __LINE__, "%s: the scene of level \"%s\" %s; %s", NativePath(scenePath).c_str(),
                 levelName.c_str(), why.c_str(), outcome);
    return false;
}

bool Scene::TitleReachableFrom(const std::string& levelName) {
    // The title cannot be the way out of its own failure: without this test an unreadable title
    // would be requested again at every update.
    return levelName != DataNames::kStartSceneLevel &&
           ResourceManager::Instance()->GetTyped<Level>(DataNames::kStartSceneLevel) != nullptr;
}

void Scene::ReturnFromUnreadableLevel() {
    unreadable_ = false;
    if (name != "Main") return;
    const std::string levelName = currentLevel ? currentLevel->name : std::string();
    if (TitleReachableFrom(levelName) && ChangeLevel(DataNames::kStartSceneLevel, true)) return;
    // The title itself cannot be read: there is nowhere left to go.
    QEZEngine::Instance()->running = false;
    QEZEngine::Instance()->exitStatus = 1;
}

void Scene::LoadLevel() {
    ReportBatch oneBoxPerFile;
    const LevelSettings* leaving = FindLevelSettings(*this);
    // Copied into a flag because Clear deletes the object whose settings leaving points to.
    const bool keepOldObjects = leaving && leaving->Menu_Type == LevelSettings::TransitionLevel;
    LoadingScreenRequested = keepOldObjects;
    // An ordinary level is torn down before resources load; the objects of a transition level go
    // only after the reload, in the second Clear below.
    if (!keepOldObjects) Clear();
    nextLevel = nullptr;

    ResourceManager* resources = ResourceManager::Instance();
    // The paths are copied first: a reload into a level outside the default list deletes the
    // level's own wrapper.
    const Level* level = currentLevel ? currentLevel->Get() : nullptr;
    // Later steps test this flag instead of level, which may point to freed memory once the
    // resources are reloaded.
    const bool hasLevel = level != nullptr;
    const std::string scenePath = level ? level->scene : std::string();
    const std::string levelName = currentLevel ? currentLevel->name : std::string();
    if (reload) {
        resources->LoadLevelResources();
        // The same wrapper for a default level; the one its own list declared, or none.
        currentLevel = dynamic_cast<Resource<Level>*>(resources->GetResource(levelName));
    }

    if (EditorSeam* editor = EditorSeam::Installed()) editor->ClearSelection();
    if (keepOldObjects) Clear();
    resources->FreeRetired();

    // A failed read only sets a flag: the rest of the load runs without objects from the file, and
    // Update decides what follows once LoadLevel has returned.
    if (hasLevel && !ReadSceneFile(levelName, scenePath)) unreadable_ = true;
    StartLevel();
    // The old level's objects and files and the new one's decoded pixels are all freed by now.
    if (reload) platform::ReturnFreeMemory();

    // Looked up afresh, as the settings found at the start went with the old objects.
    const LevelSettings* entered = FindLevelSettings(*this);
    if (!entered) return;
    AudioManager* audio = AudioManager::Instance();
    if (entered->LevelNumber == 1) FreeMusicVoice(audio->menuMusicVoice, audio->menuMusicStarted);
    else if (entered->LevelNumber == 20) FreeMusicVoice(audio->transitionVoice, audio->transitionStarted);
}

void Scene::StartLevel() {
    const LevelSettings* settings = FindLevelSettings(*this);
    if (settings && settings->ActiveBackground) {
        BackgroundSystem* background = BackgroundSystem::Instance();
        background->SetLevel(settings->LevelNumber);
        background->active = EditorSeam::EditorPlaying();
    }
    // By index to the growing end: objects appended while initialising are initialised too.
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->Initialize();
}

void Scene::StreamRead(ISerializer* serializer) {
    if (!serializer) return;
    for (ISerializer* child = serializer->FirstChild("Object"); child; child = child->NextSibling("Object")) {
        // Objects are filled but not initialised here; StartLevel does that once the whole file is
        // read, so an Initialize can find objects that stand later in the file.
        GameObject* object = CreateObject();
        if (!object) continue;
        // StreamWrite skips objects without this mark, which keeps those spawned during play out
        // of the saved file.
        object->levelObject = true;
        object->StreamRead(child);
    }
}

void Scene::StreamWrite(ISerializer* serializer) {
    if (!serializer) return;
    BackgroundSystem* background = BackgroundSystem::Instance();
    for (GameObject* object : objects) {
        if (!object->levelObject || background->IsTile(object)) continue;
        ISerializer* node = serializer->BeginNode("Object");
        object->StreamWrite(node);
        serializer->EndNode(node);
    }
}

bool Scene::SaveCurrentLevel() {
    // The editor keeps what the level's files held, so that only its edits are written.
    EditorSeam* editor = EditorSeam::Installed();
    return editor && editor->SaveLevel();
}

}  // namespace QEZ
