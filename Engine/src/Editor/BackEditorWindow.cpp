#include "Editor/BackEditorWindow.h"

#include <imgui.h>

#include <cfloat>

#include "Scene/BackgroundSystem.h"

namespace QEZ {

namespace {
constexpr float kMargin = 60.0f;
constexpr float kMinWidth = 520.0f;
constexpr float kMinHeight = 420.0f;
}  // namespace

void BackEditorWindow::Draw() {
    // It has no title bar to be moved or sized by, and the editor's windows are drawn after it:
    // it opens in front and never smaller than its panel needs, whatever "imgui.ini" remembers.
    if (!shown_) {
        ImGui::SetNextWindowFocus();
        ImGui::SetNextWindowPos(ImVec2(kMargin, kMargin), ImGuiCond_FirstUseEver);
        shown_ = true;
    }
    ImGui::SetNextWindowSizeConstraints(ImVec2(kMinWidth, kMinHeight), ImVec2(FLT_MAX, FLT_MAX));
    if (BeginWindow(kMinWidth, kMinHeight)) BackgroundSystem::Instance()->Edit();
    ImGui::End();
}

}  // namespace QEZ
