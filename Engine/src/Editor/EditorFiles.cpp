/*
 * Does the editor's file work; a failed or refused write becomes a message through ReportProblem
 * and, in the functions that return a bool, false for the caller. New files follow one order:
 * check the name, write, load through the resource manager, then tell levelFiles with NoteLoaded.
 * The reloads read nothing themselves: they clear the selection and leave a request in the current
 * scene's fields.
 */
#include "Editor/Editor.h"

#include "Composition/Archetype.h"
#include "Core/FRC.h"
#include "Physics/PhySys.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Utilities/XMLSerializer.h"

// The editor's saves, the new level and archetype files it writes, the files it loads and the
// level reloads.

namespace QEZ {

namespace {

// Names are appended directly, so the closing slash is needed.
constexpr const char* kArchetypeFolder = "./data/Objects/Archetypes/";
constexpr const char* kDefaultArchetype = "./data/Objects/Archetypes/Default.arch";

}  // namespace

bool Editor::SaveLevel() {
    Scene* scene = Scene::Current();
    // The level resource can be there without a loaded object, so both are checked.
    if (!scene || !scene->currentLevel || !scene->currentLevel->Get()) {
        ReportProblem("Not saved: there is no current level");
        return false;
    }
    // Update enters play only when this function returns true, so an open background editor also
    // keeps the play key from leaving edit mode.
    if (FRC::Instance()->backEditorOpen) {
        ReportProblem("Not saved: close the background editor (B+U) first");
        return false;
    }
    // Save answers with the reason for a failure; an empty text means success.
    const std::string problem = levelFiles.Save(*scene);
    if (problem.empty()) return true;
    ReportProblem("Not saved: " + problem);
    return false;
}

bool Editor::WriteReported(const std::string& path, const std::string& bytes) {
    if (WriteFileBytes(path, bytes)) return true;
    ReportProblem("Not saved: could not write " + path);
    return false;
}

bool Editor::SaveReported(IBase* object, const std::string& path) {
    if (SaveObjectToFile(object, path.c_str())) return true;
    ReportProblem("Not saved: could not write " + path);
    return false;
}

bool Editor::NameStaysInFolder(const std::string& name) {
    // A typed name is a file name: with a separator it could name a file outside data/.
    if (name.find_first_of("/\\") == std::string::npos) return true;
    ReportProblem("Not saved: \"" + name + "\" is a path; give a name without / or \\");
    return false;
}

void Editor::NewLevel() {
    const std::string name = levelName;
    const std::string levelFile = name + ".lvl";
    ResourceManager* resources = ResourceManager::Instance();
    // Loaded resources are looked up by file name. A level already loaded under this name ends the
    // call before anything is written, so its files stay as they are.
    if (resources->GetResource(levelFile)) return;
    if (!NameStaysInFolder(name)) return;

    // The name "cave" gives Levels/cave.lvl, Levels/Resources/cave.reslist and
    // Levels/Scenes/cave.scene under ./data; the first file names the other two.
    const std::string levelPath = "./data/Levels/" + levelFile;
    const std::string listPath = "./data/Levels/Resources/" + name + ".reslist";
    const std::string scenePath = "./data/Levels/Scenes/" + name + ".scene";
    // The chain stops at the first failure. Files written before it stay on disk, but nothing is
    // loaded.
    const bool written = WriteReported(levelPath, "<root>\n"
                                                  "   <Name value = \"" + name + "\"/>\n"
                                                  "   <Resources value = \"" + listPath + "\"/>\n"
                                                  "   <Scene value = \"" + scenePath + "\"/>\n"
                                                  "</root>") &&
                         WriteReported(listPath, "<root>\n</root>") && WriteReported(scenePath, "<root>\n</root>");
    if (!written) return;

    resources->LoadResource(levelPath.c_str());
    if (IResource* level = resources->GetResource(levelFile)) {
        // The change reloads the resources, which keeps only the default list: the new level
        // joins it (and is written into it at the next save) so that it stays the current level.
        resources->defaults[levelFile] = level;
        levelFiles.NoteLoaded(levelPath);
        if (Scene* scene = Scene::Current()) scene->ChangeLevel(levelFile.c_str(), true);
    }
    // The windows and the selection may still point at objects of the level being left.
    ClearSelection();
}

void Editor::NewArchetype(const std::string& archetypeName) {
    if (!NameStaysInFolder(archetypeName)) return;
    const std::string path = kArchetypeFolder + archetypeName + ".arch";
    // Read whole before writing: the new file may be the default archetype itself.
    if (!WriteReported(path, ReadFileBytes(kDefaultArchetype))) return;
    // The file must be complete by now, as it is read back here to make the new resource.
    ResourceManager::Instance()->Load<Archetype>(path.c_str());
    levelFiles.NoteLoaded(path);
}

void Editor::LoadFilesDialog() { loadDialog.Start(); }

void Editor::LoadChosenFiles(const std::vector<std::string>& chosen) {
    if (chosen.empty()) return;
    // This is either the one chosen file or the folder of several. A choice that gives an empty
    // path loads nothing.
    const std::string first = CutToDataFolder(chosen.front());
    if (first.empty()) return;
    ResourceManager* resources = ResourceManager::Instance();
    std::vector<std::string> paths;
    if (chosen.size() == 1) paths.push_back(first);
    // Entry 0 is the folder, so names start at 1: "./data/Objects", "a", "b" gives
    // "./data/Objects//a" and "./data/Objects//b". File systems read the doubled slash as one.
    for (size_t i = 1; i < chosen.size(); ++i) paths.push_back(first + "//" + chosen[i]);
    for (const std::string& path : paths) {
        resources->LoadResource(path.c_str());
        levelFiles.NoteLoaded(path);
    }
}

void Editor::ReloadLevel(bool reloadResources) {
    // Comes first, so that the windows let go of their objects and resources before the level is
    // replaced.
    ClearSelection();
    PhySys::Instance()->RemoveDeadColliders();
    Scene* scene = Scene::Current();
    if (!scene || !scene->currentLevel) return;
    // Naming the current level as the next one asks the scene to change to the level it is already
    // in.
    scene->nextLevel = scene->currentLevel;
    scene->reload = reloadResources;
    // Only a reload without resources restarts the level clock here; the other kind leaves
    // levelTime untouched.
    if (!reloadResources) FRC::Instance()->levelTime = 0.0;
}

// The play key uses this both on entering play and on coming back, so both start at level time 0.
void Editor::ReloadScene() { ReloadLevel(false); }

void Editor::ReloadResourcesAndScene() { ReloadLevel(true); }

}  // namespace QEZ
