/*
 * Passes the engine's editor calls on to the Editor singleton, which is looked up afresh in each
 * call, so the host keeps no state and no pointer that a release could leave dangling.
 */
#include "Editor/EditorHost.h"

#include "Editor/BackEditorWindow.h"
#include "Editor/Editor.h"

namespace QEZ {

void EditorHost::Install() {
    // A function-local static lives until the program ends, so the pointer handed to the seam
    // stays valid.
    static EditorHost host;
    EditorSeam::Install(&host);
}

bool EditorHost::Playing() { return Editor::Instance()->play; }

void EditorHost::ClearSelection() { Editor::Instance()->ClearSelection(); }

bool EditorHost::SaveLevel() { return Editor::Instance()->SaveLevel(); }

bool EditorHost::Initialize() { return Editor::Instance()->Initialize(); }

bool EditorHost::PostInitialize() { return Editor::Instance()->PostInitialize(); }

void EditorHost::Update() { Editor::Instance()->Update(); }

void EditorHost::RenderGUI() { Editor::Instance()->RenderGUI(); }

void EditorHost::Release() { Editor::ReleaseInstance(); }

void EditorHost::SetBackgroundEditorOpen(bool open) {
    // Closing after the editor went (at shutdown) has nothing left to close.
    if (!open && !Editor::HasInstance()) return;
    Editor* editor = Editor::Instance();
    // Deleting null does nothing, so opening twice simply replaces the window with a fresh one.
    delete editor->backEditorWindow;
    editor->backEditorWindow = open ? new BackEditorWindow() : nullptr;
}

}  // namespace QEZ
