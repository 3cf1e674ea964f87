/*
 * Draws a window that edits one animation resource at a time, either picked from a menu of loaded
 * ".anim" resources or freshly written by NewAnimation. Draw settles which animation is current
 * and then hands its object to DrawFrames, which edits the loaded object directly; the file
 * changes only through Save. Frame times are points on one time line, not lengths, so moving one
 * frame means moving the later ones, and the last time is the animation's duration.
 */
#include "Editor/AnimationEditor.h"

#include <imgui.h>


#include "Components/Others/Animation.h"
#include "Graphics/QEZTexture.h"
#include "Resources/FilePath.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

// Static, so the step survives Reset and a change of animation.
float Editor::AnimationEditor::dt = 0.025f;

namespace {

// Selected only gives the nodes a highlighted bar. A single click on the label does not open a
// node; a double click or the arrow does.
const ImGuiTreeNodeFlags kNodeFlags =
    ImGuiTreeNodeFlags_Selected | ImGuiTreeNodeFlags_OpenOnDoubleClick | ImGuiTreeNodeFlags_OpenOnArrow;

// A menu of the loaded resources with one extension behind a text filter; the chosen name, or
// empty.
std::string PickByExtension(const char* label, const char* extension, ImGuiTextFilter& filter) {
    // Stays empty in a frame without a click, which callers take as "keep the current choice".
    std::string chosen;
    if (!ImGui::BeginMenu(label)) return chosen;
    // The filter belongs to the caller, because its text must last from frame to frame.
    filter.Draw("##filter");
    for (const auto& entry : ResourceManager::Instance()->Resources()) {
        const std::string& name = entry.first;
        if (!HasExtension(name, extension) || !filter.PassFilter(name.c_str())) continue;
        if (ImGui::Selectable(name.c_str())) chosen = name;
    }
    ImGui::EndMenu();
    return chosen;
}

// The ID of frame i's tree node, as DrawFrames makes it.
ImGuiID FrameNodeId(size_t i) {
    // ImGui hashes the ID stack into the ID, so this matches the node only when called at the
    // level of DrawFrames' loop, outside a frame's own PushID.
    ImGui::PushID(static_cast<int>(i));
    const ImGuiID id = ImGui::GetID("frame");
    ImGui::PopID();
    return id;
}

}  // namespace

std::string Editor::AnimationEditor::AnimationPath(const std::string& chosenPath) {
    std::string path = CutToDataFolder(chosenPath);
    if (path.empty()) return path;
    const size_t dot = path.find_last_of('.');
    // In "./data/run" the last dot is the leading one at index 0: erasing from there would leave
    // just ".anim". "./data/run.png" is cut at its later dot and becomes "./data/run.anim".
    if (dot != std::string::npos && dot != 0) path.erase(dot);
    return path + ".anim";
}

void Editor::AnimationEditor::NewAnimation(const std::string& chosenPath) {
    const std::string path = AnimationPath(chosenPath);
    if (path.empty()) return;
    const std::string baseName = FilePath(path).baseName;
    const bool written = Editor::Instance()->WriteReported(path, "<root>\n"
                                                                "   <Name value = \"" + baseName + "\"/>\n"
                                                                "   <Animation>\n"
                                                                "       <Frame>\n"
                                                                "           <Texture value = \"default.png\"/>\n"
                                                                "           <Time value = \"0.250000\"/>\n"
                                                                "       </Frame>\n"
                                                                "   </Animation>\n"
                                                                "</root>");
    // After a failed write nothing is loaded and the animation being edited stays current.
    if (!written) return;
    ResourceManager* resources = ResourceManager::Instance();
    resources->LoadResource(path.c_str());
    Editor::Instance()->levelFiles.NoteLoaded(path);
    // Loading takes the path, but the lookup takes the file name alone.
    animation = resources->GetTyped<Animation>(FilePath(path).FileName().c_str());
}

void Editor::AnimationEditor::ChangeFrameTime(Animation& anim, size_t frame, float delta) {
    // The gaps after the frame are kept: times 0.25, 0.5, 0.75 with frame 1 moved by 0.1 become
    // 0.25, 0.6, 0.85. An index past the end changes nothing.
    for (size_t i = frame; i < anim.frames.size(); ++i) anim.frames[i].time += delta;
}

void Editor::AnimationEditor::RemoveFrame(Animation& anim, size_t frame) {
    if (frame >= anim.frames.size()) return;
    anim.frames.erase(anim.frames.begin() + static_cast<std::ptrdiff_t>(frame));
    // frameCount repeats the vector's size and must be set again after the erase. The remaining
    // times are not shifted: removing the middle of 0.25, 0.5, 0.75 leaves 0.25, 0.75.
    anim.frameCount = static_cast<int>(anim.frames.size());
}

bool Editor::AnimationEditor::Save(Resource<Animation>* resource) {
    Animation* anim = resource ? resource->Get() : nullptr;
    // A missing resource or object gives false without a message; only a failed write is reported.
    if (!anim) return false;
    return Editor::Instance()->SaveReported(anim, resource->path.fullPath);
}

void Editor::AnimationEditor::DrawFrames(Animation& anim) {
    if (ImGui::Button("Add Frame")) anim.AddFrame(anim.frames.empty() ? dt : anim.frames.back().time + dt);
    ImGui::SameLine();
    ImGui::InputFloat("Dt", &dt, 0.025f, 1.0f, "%.4f");
    // The buttons only record the shift; the loop below applies it to each frame, whether its node
    // is open or not.
    float shift = 0.0f;
    if (ImGui::Button("IncreaseAllTimes")) shift = dt;
    ImGui::SameLine();
    if (ImGui::Button("DecreaseAllTimes")) shift = -dt;
    if (ImGui::Button("Save")) Save(animation);

    static ImGuiTextFilter textureFilter;
    // The frame count stands for "remove nothing". The erase waits until after the loop, which
    // still uses the frame at the clicked index.
    size_t toRemove = anim.frames.size();
    for (size_t i = 0; i < anim.frames.size(); ++i) {
        AnimFrame& frame = anim.frames[i];
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Button("-")) toRemove = i;
        ImGui::SameLine();
        // The ID is the fixed "frame" under the pushed index, so the node stays open while the
        // time in its label changes.
        const bool nodeOpen = ImGui::TreeNodeEx("frame", kNodeFlags, "Frame%d: %f", static_cast<int>(i), frame.time);
        // Frame i moves by i + 1 steps, which stretches every gap equally: with a step of 0.025,
        // times 0.25, 0.5, 0.75 become 0.275, 0.55, 0.825.
        if (shift != 0.0f) frame.time += static_cast<float>(i + 1) * shift;
        if (nodeOpen) {
            // The field edits a copy, so that the difference to the stored time is still known and
            // can be passed on to the later frames.
            float time = frame.time;
            if (ImGui::InputFloat("Time", &time, 0.025f, 1.0f, "%.4f")) ChangeFrameTime(anim, i, time - frame.time);
            // Only the part from "###" on makes the ID, so the menu keeps its identity when the
            // texture name changes.
            const std::string label = (frame.texture ? frame.texture->GetName() : std::string()) + "###texture";
            const std::string chosen = PickByExtension(label.c_str(), ".png", textureFilter);
            if (!chosen.empty()) {
                if (auto* texture = ResourceManager::Instance()->GetTyped<Texture>(chosen.c_str())) {
                    anim.frames[i].texture = texture;
                    anim.frames[i].textureName = chosen;
                }
            }
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    if (toRemove < anim.frames.size()) {
        // Frames have no identity of their own; their nodes' open states move up with them, so
        // the next frame's node does not open where the removed one was.
        ImGuiStorage* storage = ImGui::GetStateStorage();
        // Ascending order reads each state before it is overwritten. Removing frame 1 of 4 copies
        // node 2 to 1 and 3 to 2, then closes node 3. The frame count must still be the old one
        // here, so RemoveFrame comes last.
        for (size_t i = toRemove; i + 1 < anim.frames.size(); ++i)
            storage->SetInt(FrameNodeId(i), storage->GetInt(FrameNodeId(i + 1), 0));
        storage->SetInt(FrameNodeId(anim.frames.size() - 1), 0);
        RemoveFrame(anim, toRemove);
    }
    // Set on every draw, which covers adding, shifting, retiming and removing alike. With no
    // frames left the old duration stays.
    if (!anim.frames.empty()) anim.duration = anim.frames.back().time;
}

void Editor::AnimationEditor::Draw() {
    if (BeginWindow(550.0f, 200.0f)) {
        static ImGuiTextFilter animationFilter;
        const std::string label = std::string("EditAnim:") + (animation ? animation->GetName() : std::string()) + "###EditAnim";
        const std::string chosen = PickByExtension(label.c_str(), ".anim", animationFilter);
        if (!chosen.empty()) {
            if (auto* typed = ResourceManager::Instance()->GetTyped<Animation>(chosen.c_str())) animation = typed;
        }

        if (ImGui::Button("NEW :D")) saveDialog.Start();
        std::vector<std::string> saved;
        // Asked on every draw, not just after the click, since the dialog's answer can come in a
        // later frame.
        if (ShowFileDialog(saveDialog, saved)) NewAnimation(saved.front());

        // Comes after the menu and the dialog, so a new choice is drawn in the same frame.
        if (Animation* anim = animation ? animation->Get() : nullptr) DrawFrames(*anim);
    }
    ImGui::End();
}

}  // namespace QEZ
