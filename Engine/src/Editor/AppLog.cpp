/*
 * Collects log text in one buffer, with the offsets where its lines start, and draws it in a
 * scrolling window that can clear, copy and filter it.
 */
#include "Editor/AppLog.h"

namespace QEZ {

void Editor::AppLog::Clear() {
    buffer.clear();
    lineOffsets.clear();
}

void Editor::AppLog::AddLog(const char* text) {
    if (!text) return;
    int start = buffer.size();
    buffer.append(text);
    // Adding "a\nb\n" to an empty log gives the offsets 0, 2 and 4; the last is an empty line that
    // later text continues.
    if (lineOffsets.empty()) lineOffsets.push_back(0);
    for (const int end = buffer.size(); start < end; ++start)
        if (buffer[start] == '\n') lineOffsets.push_back(start + 1);
    scrollToBottom = true;
}

void Editor::AppLog::Draw() {
    if (BeginWindow(500.0f, 400.0f)) {
        if (ImGui::Button("Clear")) Clear();
        ImGui::SameLine();
        const bool copy = ImGui::Button("Copy");
        ImGui::SameLine();
        filter.Draw("Filter", -100.0f);
        ImGui::Separator();
        ImGui::BeginChild("scrolling", ImVec2(0.0f, 0.0f), false, ImGuiWindowFlags_HorizontalScrollbar);
        // Captures what is drawn until LogFinish, so an active filter limits the copy too.
        if (copy) ImGui::LogToClipboard();
        if (filter.IsActive()) {
            const char* begin = buffer.begin();
            for (int line = 0; line < lineOffsets.Size; ++line) {
                const char* lineStart = begin + lineOffsets[line];
                // Stops before the newline; the last line runs to the buffer's end.
                const char* lineEnd = line + 1 < lineOffsets.Size ? begin + lineOffsets[line + 1] - 1 : buffer.end();
                if (filter.PassFilter(lineStart, lineEnd)) ImGui::TextUnformatted(lineStart, lineEnd);
            }
        } else {
            ImGui::TextUnformatted(buffer.begin(), buffer.end());
        }
        if (copy) ImGui::LogFinish();
        if (scrollToBottom) ImGui::SetScrollHereY(1.0f);
        // Scrolls once per addition, leaving the user free to scroll back.
        scrollToBottom = false;
        ImGui::EndChild();
    }
    ImGui::End();
}

}  // namespace QEZ
