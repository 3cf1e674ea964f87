#pragma once
#include "Editor/EditorWindow.h"

namespace QEZ {

// Hosts the background system's editor panel. The frame-rate controller's hot key makes and
// deletes it; the editor draws it in both modes.
class BackEditorWindow : public Editor::EditorWindow {
public:
    // No title bar, no scroll bar.
    static constexpr int kFlags = 9;

    BackEditorWindow() : EditorWindow("BackEditor", kFlags, true) {}
    void Draw() override;

private:
    bool shown_ = false;
};

}  // namespace QEZ
