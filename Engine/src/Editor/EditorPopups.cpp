/*
 * Draws the editor's two modal pop-ups. The caller opens one by its ID with ImGui::OpenPopup and
 * then calls its function every frame; while the pop-up is closed the function returns at once.
 * The delete question leaves its answer in a global flag, while the other pop-up only informs.
 */
#include "Editor/EditorPopups.h"

#include <imgui.h>

#include "Core/Input.h"
#include "Editor/Editor.h"

namespace QEZ {

namespace {
constexpr unsigned short kPadAButton = 12;
}

bool confirmDeleteAnswer = false;

void ConfirmDeletePopup() {
    if (!ImGui::BeginPopupModal("Confirm", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    ImGui::TextUnformatted("Are you sure you want to delete this object?");
    ImGui::Separator();
    Input* input = Input::Instance();
    if (input->keyStates[kEditorEnterKey] == 2 || input->PadButtonTriggered(kPadAButton)) {
        confirmDeleteAnswer = true;
        ImGui::CloseCurrentPopup();
    }
    if (ImGui::Button("Yes", ImVec2(120.0f, 0.0f))) {
        confirmDeleteAnswer = true;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel", ImVec2(120.0f, 0.0f))) {
        // Checked after Enter and Yes, so a Cancel in the same frame as Enter wins: the flag set
        // above goes back to false.
        confirmDeleteAnswer = false;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void ComponentInUsePopup() {
    if (!ImGui::BeginPopupModal("Info", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    ImGui::TextUnformatted("This component can't be removed because\n another component depends on it");
    ImGui::Separator();
    ImGui::NewLine();
    // Centres the button: with 400 units free, 200 - 60 starts it at 140, and its width of 120
    // ends it at 260.
    ImGui::SameLine(ImGui::GetContentRegionAvail().x * 0.5f - 60.0f);
    if (ImGui::Button("Ok", ImVec2(120.0f, 0.0f))) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

}  // namespace QEZ
