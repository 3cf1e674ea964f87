#include "Editor/DefaultWindow.h"

#include <imgui.h>

#include <utility>

#include "Composition/QEZGameObject.h"
#include "Editor/EditorPopups.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/QEZScene.h"

namespace QEZ {

void Editor::DefaultWindow::SwapObjects(size_t first, size_t second) {
    Scene* scene = Scene::Current();
    // The indices are unsigned, so one that underflows, such as 0 - 1, becomes huge and fails the
    // same range test.
    if (!scene || first >= scene->objects.size() || second >= scene->objects.size()) return;
    std::swap(scene->objects[first], scene->objects[second]);
}

void Editor::DefaultWindow::Draw() {
    if (BeginWindow(550.0f, 680.0f)) {
        const float framerate = ImGui::GetIO().Framerate;
        ImGui::Text("Application average %.3f ms/frame (%.1f FPS)", 1000.0f / framerate, framerate);
        Scene* scene = Scene::Current();
        if (scene && ImGui::CollapsingHeader("Space")) {
            const BackgroundSystem* background = BackgroundSystem::HasInstance() ? BackgroundSystem::Instance() : nullptr;
            // A move waits for the end of the walk: done at once, the moved object would come
            // round again and its button act twice.
            size_t moveFrom = 0, moveTo = 0;
            for (size_t i = 0; i < scene->objects.size(); ++i) {
                GameObject* object = scene->objects[i];
                if (background && background->IsTile(object)) continue;
                // Keyed by the object, not its place: after a delete the next object's node must
                // not open where the deleted one was, with its own Delete under the pointer.
                ImGui::PushID(object->GetId());
                if (ImGui::SmallButton("+") && i > 0) moveFrom = i, moveTo = i - 1;
                ImGui::SameLine();
                if (ImGui::SmallButton("-") && i + 1 < scene->objects.size()) moveFrom = i, moveTo = i + 1;
                ImGui::SameLine();
                if (ImGui::TreeNode("node", "%s", object->name.c_str())) {
                    ImGui::NewLine();
                    ImGui::SameLine(70.0f);
                    if (ImGui::Button("Edit")) Editor::Instance()->EditObject(object);
                    ImGui::SameLine();
                    if (ImGui::Button("Delete")) ImGui::OpenPopup("Confirm");
                    ImGui::SameLine();
                    if (ImGui::Button("Select") && Scene::HasObject(object)) Editor::Instance()->selected = object;
                    confirmDeleteAnswer = false;
                    ConfirmDeletePopup();
                    if (confirmDeleteAnswer) {
                        scene->DestroyObject(object);
                        Editor::Instance()->ClearSelection();
                    }
                    ImGui::TreePop();
                }
                ImGui::PopID();
            }
            if (moveFrom != moveTo) SwapObjects(moveFrom, moveTo);
        }
    }
    ImGui::End();
}

}  // namespace QEZ
