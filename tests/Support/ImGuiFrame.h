#pragma once

namespace testing_support {

// A Dear ImGui context with one open frame and window, without a display or a renderer, so
// that inspectors can be drawn in tests. The frame is rendered and the context destroyed at
// the end of the scope.
class ImGuiFrame {
public:
    ImGuiFrame();
    ~ImGuiFrame();
    ImGuiFrame(const ImGuiFrame&) = delete;
    ImGuiFrame& operator=(const ImGuiFrame&) = delete;
    // Ends this frame and opens the next one.
    void Next();
};

}  // namespace testing_support
