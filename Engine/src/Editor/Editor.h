#pragma once
#include <string>
#include <vector>

#include "Core/ISystem.h"
#include "Editor/FileDialog.h"
#include "Editor/LevelFiles.h"
#include "QZMath.h"

struct ImGuiContext;

namespace QEZ {

class BackEditorWindow;
class GameObject;
class IBase;

// The level editor drawn over the running game. In the game only its play flag (true from
// construction) and its selection, which level changes reset, take part; the rest runs only
// when Initialize, PostInitialize and Update are called.
class Editor : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(Editor)
public:
    class EditorWindow;
    class DefaultWindow;
    class GOEditor;
    class ArchEditor;
    class AnimationEditor;
    class AppLog;

    static constexpr int kNameLength = 50;

    Editor() : play(true) {}
    // Deletes the windows and, when the GUI was started, its renderer and context.
    ~Editor() override;

    // Edit mode and the GUI glue.
    bool Initialize() override;
    // The windows, in their menu order.
    bool PostInitialize() override;
    // One editor frame; starts the GUI frame that RenderGUI ends.
    void Update() override;
    // Ends the GUI frame and draws it into the current frame buffer: after the scene is drawn and
    // before the buffers are swapped.
    void RenderGUI();

    // Drops the selection and resets every window; level changes and reloads call it.
    void ClearSelection();

    template <class T>
    T* GetWindow() const;
    // Points the object window at the object and opens it.
    void EditObject(GameObject* object);

    // Writes the current level's files: what they held plus the edits. A refusal or failure
    // shows in the "Not saved" box; false then.
    bool SaveLevel();
    // Shows a problem in a box of its own (and on standard error): the editor's writers report
    // through it.
    void ReportProblem(const std::string& text);
    // Writes a whole file or an object's file; a failure is reported.
    bool WriteReported(const std::string& path, const std::string& bytes);
    bool SaveReported(IBase* object, const std::string& path);
    // False, reported, for a typed name that holds a folder separator.
    bool NameStaysInFolder(const std::string& name);

    void NewLevel();
    void NewArchetype(const std::string& archetypeName);
    void LoadFilesDialog();
    // Loads what the file dialog returned: one path, or a folder followed by file names.
    void LoadChosenFiles(const std::vector<std::string>& chosen);
    void ReloadScene();
    void ReloadResourcesAndScene();
    // The object under a point in the input system's centred coordinates, or null.
    GameObject* PickObjectAt(const QZVec2& point);
    void UpdateSelection();
    void DrawMainMenuBar();

    // The main menu's actions.
    GameObject* CreateFromFile(const char* objectFile);
    GameObject* CreateFromArchetype(GameObject* archetype);
    void ChangeLevelTo(const std::string& levelName);

    GameObject* selected = nullptr;
    bool locked = false;
    bool dragging = false;
    GameObject* copied = nullptr;
    std::vector<EditorWindow*> editorWindows;
    float autosaveReference = 0.0f;
    float autosaveTimer = 60.0f;
    bool autosave = false;
    bool play;
    // Open while the frame-rate controller's B+U toggle holds it open.
    BackEditorWindow* backEditorWindow = nullptr;

    // The name field of the "New" level pop-up.
    static char levelName[kNameLength];

    FileDialog loadDialog{FileDialog::Open, "Load", true};
    LevelFiles levelFiles;
    // Reported problems not yet dismissed, oldest first.
    std::vector<std::string> problems;

private:
    void ReloadLevel(bool reloadResources);
    void AnimateSelection();
    void DrawSelectionBox();
    void DragSelection();
    void DrawLevelMenu();
    void DrawCreateMenu();
    void DrawProblemBox();
    void DrawWindows();

    bool guiStarted_ = false;
    ImGuiContext* guiContext_ = nullptr;
};

template <class T>
T* Editor::GetWindow() const {
    for (EditorWindow* window : editorWindows)
        if (T* typed = dynamic_cast<T*>(window)) return typed;
    return nullptr;
}

// Key codes the editor reads.
constexpr int kEditorPlayKey = 116;  // F5
constexpr int kEditorCtrlKey = 17;
constexpr int kEditorDeleteKey = 46;
constexpr int kEditorEnterKey = 13;

}  // namespace QEZ
