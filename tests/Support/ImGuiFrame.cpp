/*
 * Keeps one GUI frame and window open between construction and destruction, so widgets can be
 * submitted at any point in between.
 */
#include "Support/ImGuiFrame.h"

#include <imgui.h>

namespace testing_support {

namespace {
void Open() {
    ImGui::NewFrame();
    ImGui::Begin("Inspector");
}
void Close() {
    ImGui::End();
    ImGui::Render();
}
}  // namespace

ImGuiFrame::ImGuiFrame() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1280, 720);
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // NewFrame needs a built font atlas; with no renderer to ask for it, requesting the pixels
    // builds it here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    Open();
}

ImGuiFrame::~ImGuiFrame() {
    Close();
    ImGui::DestroyContext();
}

void ImGuiFrame::Next() {
    Close();
    Open();
}

}  // namespace testing_support
