/*
 * Rebuilds the ID of an item from its window name and push path, then uses it to activate the item
 * or look up its stored state, with no mouse position involved.
 */
#include "Support/ImGuiDriver.h"

#include <imgui_internal.h>

namespace testing_support {

ImGuiID GuiItemId(const char* window, std::initializer_list<GuiIdPart> path) {
    ImGuiID id = ImHashStr(window);
    // Each hash is seeded with the one before, so the parts must come in push order.
    for (const GuiIdPart& part : path)
        id = part.label       ? ImHashStr(part.label, 0, id)
             : part.isPointer ? ImHashData(&part.pointer, sizeof(part.pointer), id)
                              : ImHashData(&part.index, sizeof(part.index), id);
    return id;
}

void PressGuiItem(const char* window, std::initializer_list<GuiIdPart> path) {
    ImGui::ActivateItem(GuiItemId(window, path));
}

bool GuiNodeOpen(const char* window, std::initializer_list<GuiIdPart> path) {
    ImGuiWindow* found = ImGui::FindWindowByName(window);
    // A window not found, or a node with no stored state, reads as closed.
    return found && found->StateStorage.GetInt(GuiItemId(window, path), 0) != 0;
}

void FocusGuiTextField(const char* window, std::initializer_list<GuiIdPart> path) {
    ImGui::ActivateItem(GuiItemId(window, path));
    // Text fields take a remote activation only when it comes from the keyboard.
    GImGui->NavInputSource = ImGuiInputSource_Keyboard;
}

}  // namespace testing_support
