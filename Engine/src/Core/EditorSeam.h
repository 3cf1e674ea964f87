#pragma once

namespace QEZ {

// The engine's one door to the editor above it. The editor library installs its side at start-up;
// without it the game always plays, nothing is selected and nothing is saved.
class EditorSeam {
public:
    virtual ~EditorSeam() = default;

    // The editor's play flag: logic, the pause, level settings and backgrounds run only while it holds.
    virtual bool Playing() = 0;
    // Level changes and reloads drop the selection.
    virtual void ClearSelection() = 0;
    // Writes the current level's files; false when refused or failed.
    virtual bool SaveLevel() = 0;
    // The editor as a system when the game starts as the level editor.
    virtual bool Initialize() = 0;
    virtual bool PostInitialize() = 0;
    virtual void Update() = 0;
    virtual void RenderGUI() = 0;
    virtual void Release() = 0;
    // B held with U opens or closes the background editor window.
    virtual void SetBackgroundEditorOpen(bool open) = 0;

    // Null until the editor installs itself; the seam is not owned.
    static EditorSeam* Installed();
    static void Install(EditorSeam* seam);
    // The play flag, true when no editor is installed.
    static bool EditorPlaying();
};

}  // namespace QEZ
