#pragma once
#include <string>

#include "Editor/EditorWindow.h"
#include "Editor/FileDialog.h"
#include "Resources/Resource.h"

namespace QEZ {

class Animation;

// The animation editor: make, pick, retime and save flip-book animations.
class Editor::AnimationEditor : public Editor::EditorWindow {
public:
    AnimationEditor() : EditorWindow("Animation Editor", 0, false) {}
    void Reset() override { animation = nullptr; }
    void Draw() override;

    // Writes a one-frame animation file for a path the save dialog gave, loads it and edits it.
    // A path without "data" does nothing.
    void NewAnimation(const std::string& chosenPath);
    // The file a chosen path turns into: cut to "./data", extension replaced by ".anim".
    static std::string AnimationPath(const std::string& chosenPath);
    // Frame i's time and every later one's move by delta.
    static void ChangeFrameTime(Animation& anim, size_t frame, float delta);
    static void RemoveFrame(Animation& anim, size_t frame);
    static bool Save(Resource<Animation>* resource);

    Resource<Animation>* animation = nullptr;
    FileDialog saveDialog{FileDialog::Save, "New animation", false};

    // The step of "Add Frame" and of the time shifts.
    static float dt;

private:
    void DrawFrames(Animation& anim);
};

}  // namespace QEZ
