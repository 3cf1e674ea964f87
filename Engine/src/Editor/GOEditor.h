#pragma once
#include <imgui.h>

#include "Editor/EditorWindow.h"

namespace QEZ {

class GameObject;
class IComp;

// The object inspector: name, selection lock, archetype export and the components panel of one
// object of the current scene.
class Editor::GOEditor : public Editor::EditorWindow {
public:
    GOEditor() : EditorWindow("Object Editor", kFlags, false) {}
    void Reset() override { target = nullptr; }
    void Draw() override;

    // The components panel: add, remove and inspect the object's components.
    static void DrawComponents(GameObject* object);
    // Adds a component by type name and initialises it when it stayed on the object.
    static IComp* AddComponent(GameObject* object, const std::string& typeName);
    // Removes without force; false when another component depends on it.
    static bool RemoveComponent(GameObject* object, IComp* comp);
    // Writes the object into the archetype file named after it, creating that from the default
    // archetype when it is not loaded.
    static void ToArchetype(GameObject* object);
    // The type name behind its last ':'.
    static std::string DisplayName(const std::string& typeName);

    // A menu bar; the border and the background are the library's defaults for every window
    // (no flag may ask for borders: the old borders value is the no-background flag now).
    static constexpr int kFlags = ImGuiWindowFlags_MenuBar;
    static constexpr int kNameLength = 32;

    GameObject* target = nullptr;

protected:
    GOEditor(const char* title_) : EditorWindow(title_, kFlags, false) {}

private:
    static char nameBuffer[kNameLength];
};

}  // namespace QEZ
