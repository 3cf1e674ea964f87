/*
 * Begins a window through ImGui, whose close button clears the open flag passed in.
 */
#include "Editor/EditorWindow.h"

#include <imgui.h>

namespace QEZ {

bool Editor::EditorWindow::BeginWindow(float width, float height) {
    if (width > 0.0f && height > 0.0f) ImGui::SetNextWindowSize(ImVec2(width, height), ImGuiCond_FirstUseEver);
    return ImGui::Begin(title.c_str(), &open, flags);
}

}  // namespace QEZ
