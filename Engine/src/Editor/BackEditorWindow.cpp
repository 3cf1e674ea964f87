/*
 * Wraps the background system's Edit call in a window whose size is left to ImGui.
 */
#include "Editor/BackEditorWindow.h"

#include <imgui.h>

#include "Scene/BackgroundSystem.h"

namespace QEZ {

void BackEditorWindow::Draw() {
    if (BeginWindow(0.0f, 0.0f)) BackgroundSystem::Instance()->Edit();
    ImGui::End();
}

}  // namespace QEZ
