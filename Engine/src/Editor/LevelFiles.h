#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace QEZ {

class GameObject;
class Scene;

// The editor's whole-file reads and writes; a write is false when the file was not written whole.
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// The current level's files as they were read, so that a save writes what they hold plus the
// edits made in the editor, never the state the running level gave its objects since (animation
// frames, positions a component moved, hover textures, activation flags, music handed to an
// emitter). An edit is found by writing the object before and after the editor touches it: the
// fields that differ are copied into the object's element of the file, and nothing else changes.
class LevelFiles {
public:
    // An object as its StreamWrite gives it.
    using Written = std::shared_ptr<tinyxml2::XMLDocument>;

    LevelFiles();
    ~LevelFiles();
    LevelFiles(const LevelFiles&) = delete;
    LevelFiles& operator=(const LevelFiles&) = delete;

    // True when every level object of the scene has its element: nothing was loaded since.
    bool Covers(const Scene& scene) const;
    // Reads the scene file and both resource lists of the scene's level; the objects the scene
    // read from the file, in their order, are paired with the file's elements in theirs.
    void Capture(const Scene& scene);
    // Catches up with the scene: a level loaded since is captured; level objects that joined the
    // same level otherwise are added as they are, and the edits made so far are kept.
    void Follow(const Scene& scene);
    // An object the editor added. Its element is a copy of `copyOf`'s when given, else the
    // object's own write: call it before the object is initialised.
    void AddObject(const GameObject* object, const GameObject* copyOf = nullptr);

    static Written Write(GameObject* object);
    // The fields that differ between `before` and the object's write now become its edits.
    void RecordEdit(GameObject* object, const Written& before);

    // A file the editor loaded (load dialog, new archetype, animation or level): the next save
    // lists it, in the default list when it is a default resource, else in the level's.
    void NoteLoaded(const std::string& path);

    // Writes the scene file and the two resource lists. Empty on success, else what failed.
    std::string Save(const Scene& scene);

    // The object's element as a save writes it; empty for an unknown object.
    std::string ElementText(const GameObject* object) const;

private:
    struct ListFile {
        std::string path;
        std::string bytes;                  // as read or last written
        std::vector<std::string> entries;   // the paths it lists, in order
    };

    static ListFile ReadList(const std::string& path);
    // Appends the paths of `added` to the list file; empty on success.
    static std::string WriteList(ListFile& list, const std::vector<std::string>& added);
    std::string WriteScene(const Scene& scene);

    std::string levelName_;
    std::string scenePath_;
    std::string sceneBytes_;
    std::unique_ptr<tinyxml2::XMLDocument> document_;
    std::map<int, tinyxml2::XMLElement*> elements_;  // by object id
    std::vector<int> savedOrder_;                    // the objects the file holds, in order
    bool edited_ = false;
    ListFile defaultList_;
    ListFile levelList_;
    std::set<std::string> loaded_;  // names of the files the editor loaded, not yet listed
};

}  // namespace QEZ
