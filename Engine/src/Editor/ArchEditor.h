#pragma once
#include "Editor/GOEditor.h"
#include "Resources/Resource.h"

class Archetype;

namespace QEZ {

// The archetype inspector: open, create, rename and save archetypes and edit their components.
class Editor::ArchEditor : public Editor::GOEditor {
public:
    ArchEditor() : GOEditor("Archetype Editor") {}
    void Reset() override;
    void Draw() override;

    // Writes the archetype's object to its file; false when there is nothing to write.
    static bool SaveArchetype(Resource<Archetype>* archetype);
    // Every loaded ".arch" resource that has an object.
    static void SaveAllArchetypes();

    Resource<Archetype>* archetype = nullptr;

    // The name field of the "Arch_Name" pop-up.
    static char archetypeName[Editor::kNameLength];

private:
    static char nameBuffer[GOEditor::kNameLength];
};

}  // namespace QEZ
