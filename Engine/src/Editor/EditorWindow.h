#pragma once
#include <string>

#include "Editor/Editor.h"

namespace QEZ {

// A window of the editor. The editor owns its windows and draws the open ones every frame.
class Editor::EditorWindow {
public:
    EditorWindow(const char* title_, int flags_, bool open_) : flags(flags_), title(title_), open(open_) {}
    virtual ~EditorWindow() = default;
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Forgets the edited item; level changes and reloads call it before resources go.
    virtual void Reset() {}
    virtual void Draw() = 0;

    int flags;
    std::string title;
    bool open;

protected:
    // Begins the window with its title, open flag and flags, sized on first use only. The caller
    // ends it whatever this returns.
    bool BeginWindow(float width, float height);
};

}  // namespace QEZ
