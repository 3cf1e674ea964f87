#pragma once
#include <string>
#include <vector>

#include "Core/IBase.h"

namespace QEZ {

class GameObject;
class Level;
template <class T>
class Resource;

// Owns the live game objects: destruction is deferred to the start of the next update, and a
// requested level change replaces the whole content there.
class Scene : public IBase {
    QEZ_TYPE_DECL()
public:
    explicit Scene(const std::string& sceneName);
    Scene(const Scene& other) = default;
    // The objects are not deleted here: they go only through the destroy list.
    ~Scene() override = default;

    void StreamRead(ISerializer* serializer) override;
    void StreamWrite(ISerializer* serializer) override;
    virtual bool Initialize();
    virtual void Update();
    virtual void LoadLevel();

    // A new empty object appended to this scene, not initialised.
    GameObject* CreateObject();
    GameObject* FindObject(const char* objectName) const;
    // Disables the object and queues it; it stays in the objects list until the next flush.
    void DestroyObject(GameObject* object);
    void Clear();
    void FlushDestroyList();

    // Requests a change to a registered level; false (and no change) for an unregistered name.
    bool ChangeLevel(const char* levelFileName, bool reloadResources);
    void StartLevel();

    // These act on the current scene.
    static Scene* Current();
    static void AddObject(GameObject* object);
    static bool HasObject(const GameObject* object);
    static std::vector<GameObject*> FindEnemies();
    // Writes the current level's scene and resource lists; true when every file was written.
    // A refused or failed save is reported.
    static bool SaveCurrentLevel();

    std::vector<GameObject*> objects;
    std::vector<GameObject*> destroyList;
    Resource<Level>* currentLevel = nullptr;
    Resource<Level>* nextLevel = nullptr;
    bool reload = false;

private:
    // Reads the level's scene file into this scene; a file that cannot be read is reported, naming
    // it, and gives false.
    bool ReadSceneFile(const std::string& levelName, const std::string& scenePath);
    // The main scene goes back to the title menu; when the title is what failed, the game ends.
    void ReturnFromUnreadableLevel();
    static bool TitleReachableFrom(const std::string& levelName);
    bool WasDeletedInFlush(const GameObject* object) const;
    void Adopt(GameObject* object);

    bool flushing_ = false;
    bool unreadable_ = false;
    std::vector<GameObject*> deletedInFlush_;
};

// True while a level change leaves a transition level, whose objects stay on screen during the
// load; read by the resource list reader.
extern bool LoadingScreenRequested;

}  // namespace QEZ
