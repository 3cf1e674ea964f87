/*
 * Keeps the installed editor's pointer; Install replaces it without deleting the old one, and null
 * uninstalls.
 */
#include "Core/EditorSeam.h"

namespace QEZ {

namespace {
EditorSeam* gEditorSeam = nullptr;
}  // namespace

EditorSeam* EditorSeam::Installed() { return gEditorSeam; }

void EditorSeam::Install(EditorSeam* seam) { gEditorSeam = seam; }

bool EditorSeam::EditorPlaying() { return !gEditorSeam || gEditorSeam->Playing(); }

}  // namespace QEZ
