#pragma once
#include "Editor/EditorWindow.h"

namespace QEZ {

// The object list: the current scene's objects in list order, to reorder, edit, delete and
// select.
class Editor::DefaultWindow : public Editor::EditorWindow {
public:
    DefaultWindow() : EditorWindow("Default", 0, true) {}
    void Draw() override;

    // Swaps two entries of the current scene's list; nothing for an index out of range.
    static void SwapObjects(size_t first, size_t second);
};

}  // namespace QEZ
