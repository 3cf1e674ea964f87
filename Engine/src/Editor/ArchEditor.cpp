/*
 * Draws the archetype inspector by running the object inspector's component panel on the object of
 * the chosen archetype resource. Edits change the loaded object at once, while its file changes
 * only through the save buttons. Creating starts in the menu bar, goes on in a modal pop-up over
 * later frames and ends in Editor::NewArchetype, which does not open the new archetype here.
 */
#include "Editor/ArchEditor.h"

#include <imgui.h>

#include <cstdio>

#include "Composition/Archetype.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

char Editor::ArchEditor::archetypeName[Editor::kNameLength] = {};
// Refilled from the object's name on every draw. A name too long for it is shown cut, and the
// object keeps the whole name until the field is edited.
char Editor::ArchEditor::nameBuffer[GOEditor::kNameLength] = {};

void Editor::ArchEditor::Reset() {
    GOEditor::Reset();
    // Editor::ClearSelection gets here before a level reload, so the pointer is not carried over
    // into the reloaded resources.
    archetype = nullptr;
}

bool Editor::ArchEditor::SaveArchetype(Resource<Archetype>* resource) {
    Archetype* object = resource ? resource->Get() : nullptr;
    // Nothing to write is a quiet false; a failed write is also shown to the user by SaveReported.
    if (!object) return false;
    return Editor::Instance()->SaveReported(object, resource->path.fullPath);
}

void Editor::ArchEditor::SaveAllArchetypes() {
    ResourceManager* resources = ResourceManager::Instance();
    // The results are ignored, so one failed file does not stop the others, and each failure is
    // reported separately.
    for (const auto& entry : resources->Resources())
        if (HasExtension(entry.first, ".arch")) SaveArchetype(resources->GetTyped<Archetype>(entry.first.c_str()));
}

void Editor::ArchEditor::Draw() {
    if (BeginWindow(550.0f, 680.0f)) {
        bool askName = false;
        if (ImGui::BeginMenuBar()) {
            if (ImGui::BeginMenu("Open")) {
                static ImGuiTextFilter filter;
                filter.Draw();
                ResourceManager* resources = ResourceManager::Instance();
                for (const auto& entry : resources->Resources()) {
                    const std::string& name = entry.first;
                    if (!HasExtension(name, ".arch") || !filter.PassFilter(name.c_str())) continue;
                    // Only entries that resolve to an archetype are listed, so a click cannot set
                    // the choice to null.
                    Resource<Archetype>* typed = resources->GetTyped<Archetype>(name.c_str());
                    if (typed && ImGui::Selectable(name.c_str())) archetype = typed;
                }
                ImGui::EndMenu();
            }
            if (ImGui::BeginMenu("Create")) {
                if (ImGui::Button("EmptyArchetype")) {
                    askName = true;
                    // A button, unlike a menu item, does not close the menu it sits in.
                    ImGui::CloseCurrentPopup();
                }
                ImGui::EndMenu();
            }
            ImGui::EndMenuBar();
        }
        // Opened at window level, so that the pop-up outlives the menu.
        if (askName) ImGui::OpenPopup("Arch_Name");
        // Must be called at the same ID level as OpenPopup, or ImGui would not match the two.
        if (ImGui::BeginPopupModal("Arch_Name", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
            ImGui::TextUnformatted("Input the name of the Archetype");
            ImGui::InputText("Name", archetypeName, sizeof(archetypeName));
            if (ImGui::Button("Ok")) {
                ImGui::CloseCurrentPopup();
                // NewArchetype reports a refused name itself, in the "Not saved" box.
                Editor::Instance()->NewArchetype(archetypeName);
            }
            ImGui::EndPopup();
        }

        Archetype* object = archetype ? archetype->Get() : nullptr;
        if (object) {
            std::snprintf(nameBuffer, sizeof(nameBuffer), "%s", object->name.c_str());
            // Renames the object only: the resource's path, and so the file that SaveArchetype
            // writes, stays the same.
            if (ImGui::InputText("Name", nameBuffer, sizeof(nameBuffer))) object->name = nameBuffer;
            if (ImGui::Button("SaveArchetype")) SaveArchetype(archetype);
            if (ImGui::Button("SaveAllArchetypes")) SaveAllArchetypes();
            DrawComponents(object);
        }
    }
    ImGui::End();
}

}  // namespace QEZ
