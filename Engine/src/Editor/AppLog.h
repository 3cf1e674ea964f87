#pragma once
#include <imgui.h>

#include "Editor/EditorWindow.h"

namespace QEZ {

// A text log with a filter, clear and copy buttons.
class Editor::AppLog : public Editor::EditorWindow {
public:
    AppLog() : EditorWindow("Log", 0, false) {}
    void Draw() override;

    void Clear();
    void AddLog(const char* text);

    ImGuiTextBuffer buffer;
    ImGuiTextFilter filter;
    ImVector<int> lineOffsets;  // where each line starts in the buffer
    bool scrollToBottom = false;
};

}  // namespace QEZ
