/*
 * Draws the window that edits one scene object: its name, its components, its archetype and the
 * selection lock. Draw is the entry point and passes the target on to ToArchetype and
 * DrawComponents, which in turn call AddComponent and RemoveComponent. The target is a plain
 * pointer to an object the scene may destroy between frames, so it is checked with
 * Scene::HasObject before use. The lock and the selected object belong to Editor and are shared
 * with its picking code.
 */
#include "Editor/GOEditor.h"

#include <imgui.h>

#include <cstdio>

#include "Composition/Archetype.h"
#include "Composition/QEZComponent.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Editor/EditorPopups.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

namespace {

// Walks from the type itself up through its parents, so IComp counts as well; a null type gives
// false.
bool DerivesFromComponent(const TypeInfo* type) {
    for (; type; type = type->Parent())
        if (type == &IComp::TYPE) return true;
    return false;
}

}  // namespace

// Refilled from the target's name every frame, so one buffer serves whichever object is shown. A
// name too long for it is shown cut, and the object's own name changes only when the field is
// edited.
char Editor::GOEditor::nameBuffer[Editor::GOEditor::kNameLength] = {};

// "QEZ::Camera" gives "Camera"; a name without a colon comes back whole.
std::string Editor::GOEditor::DisplayName(const std::string& typeName) {
    const size_t colon = typeName.find_last_of(':');
    return colon == std::string::npos ? typeName : typeName.substr(colon + 1);
}

IComp* Editor::GOEditor::AddComponent(GameObject* object, const std::string& typeName) {
    if (!object) return nullptr;
    const size_t before = object->GetComps().size();
    object->AddComp(typeName.c_str());
    // A failed dependency test leaves the list as it was. The new component is the last of its
    // type: an earlier one of the same type is already initialised.
    const std::vector<IComp*>& comps = object->GetComps();
    if (comps.size() <= before) return nullptr;
    // Runs from the end down to the first new entry: with 3 components before and 5 now, it tries
    // index 4 and then 3. More than one may have been added, so the name is compared too.
    for (size_t i = comps.size(); i-- > before;) {
        if (comps[i]->GetType()->name != typeName) continue;
        IComp* comp = comps[i];
        comp->Initialize();
        return comp;
    }
    return nullptr;
}

bool Editor::GOEditor::RemoveComponent(GameObject* object, IComp* comp) {
    if (!object || !comp) return false;
    const size_t before = object->GetComps().size();
    object->RemoveComp(comp, false);
    // Whether the removal took place is read from the length of the list; an unchanged length
    // makes DrawComponents show the "Info" pop-up.
    return object->GetComps().size() != before;
}

void Editor::GOEditor::ToArchetype(GameObject* object) {
    if (!object) return;
    const std::string fileName = object->name + ".arch";
    ResourceManager* resources = ResourceManager::Instance();
    Resource<Archetype>* archetype = resources->GetArchetype(fileName.c_str());
    // "Default.arch" coming back is treated as no archetype of this name, so one is created and
    // looked up again. For an object named "Hero" the file is "Hero.arch"; an archetype already
    // found under that name is written over with this object.
    if (!archetype || archetype->GetName() == "Default.arch") {
        Editor::Instance()->NewArchetype(object->name);
        archetype = resources->GetArchetype(fileName.c_str());
    }
    if (!archetype) return;
    // The object takes the archetype's name only after a successful save, so a failed one leaves
    // its old link in place.
    if (!Editor::Instance()->SaveReported(object, archetype->path.fullPath)) return;
    object->ArchetypeName = archetype->GetName();
}

void Editor::GOEditor::DrawComponents(GameObject* object) {
    if (!object || !ImGui::CollapsingHeader("Components")) return;

    if (ImGui::BeginMenu("AddComponent")) {
        static ImGuiTextFilter filter;
        filter.Draw();
        for (const auto& entry : Factory::Instance()->Creators()) {
            // The factory's list is narrowed to types derived from the component base, as the
            // others cannot be added to an object.
            if (!entry.second || !DerivesFromComponent(entry.second->GetType())) continue;
            const std::string display = DisplayName(entry.first);
            if (!filter.PassFilter(display.c_str())) continue;
            // The full type name is the ID, because two types may share the short name shown.
            ImGui::PushID(entry.first.c_str());
            if (ImGui::Selectable(display.c_str())) AddComponent(object, entry.first);
            ImGui::PopID();
        }
        ImGui::EndMenu();
    }

    const ImGuiTreeNodeFlags nodeFlags =
        ImGuiTreeNodeFlags_Selected | ImGuiTreeNodeFlags_OpenOnDoubleClick | ImGuiTreeNodeFlags_OpenOnArrow;
    // The removal waits until the loop is over, so the component is still there when its inspector
    // is drawn below the button.
    IComp* toRemove = nullptr;
    // By index: an inspector may change the list.
    for (size_t i = 0; i < object->GetComps().size(); ++i) {
        IComp* comp = object->GetComps()[i];
        // Keyed by the component: a removal must not open the next one's node in its place.
        ImGui::PushID(comp);
        if (ImGui::Button("-")) toRemove = comp;
        ImGui::SameLine();
        const std::string display = DisplayName(comp->GetType()->name);
        if (ImGui::TreeNodeEx("comp", nodeFlags, "%s", display.c_str())) {
            comp->Edit(object);
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    // HasComp is asked again because an inspector may have removed the component after the button
    // was pressed. The pop-up is opened outside the PushID blocks, since ImGui matches it to
    // ComponentInUsePopup by the ID stack.
    if (toRemove && object->HasComp(toRemove) && !RemoveComponent(object, toRemove)) ImGui::OpenPopup("Info");
    ComponentInUsePopup();
}

void Editor::GOEditor::Draw() {
    Editor* editor = Editor::Instance();
    if (BeginWindow(550.0f, 680.0f)) {
        Scene* scene = Scene::Current();
        if (ImGui::BeginMenuBar()) {
            if (ImGui::BeginMenu("Open")) {
                static ImGuiTextFilter filter;
                filter.Draw();
                if (scene) {
                    for (size_t i = 0; i < scene->objects.size(); ++i) {
                        GameObject* object = scene->objects[i];
                        if (!filter.PassFilter(object->name.c_str())) continue;
                        // The index serves as the ID because several objects may have the same
                        // name.
                        ImGui::PushID(static_cast<int>(i));
                        if (ImGui::Selectable(object->name.c_str())) {
                            target = object;
                            open = true;
                        }
                        ImGui::PopID();
                    }
                }
                ImGui::EndMenu();
            }
            ImGui::EndMenuBar();
        }

        if (Scene::HasObject(target)) {
            if (ImGui::Button("To_Archetype")) ToArchetype(target);
            std::snprintf(nameBuffer, sizeof(nameBuffer), "%s", target->name.c_str());
            if (ImGui::InputText("Name", nameBuffer, sizeof(nameBuffer))) target->name = nameBuffer;
            ImGui::SameLine();
            bool lock = editor->locked;
            ImGui::Checkbox("LockSelection", &lock);
            // While locked, the target is made the selection again every frame, and
            // UpdateSelection does no picking, so clicks in the scene cannot change it.
            if (lock && Scene::HasObject(target)) editor->selected = target;
            editor->locked = lock;
            DrawComponents(target);
        }
    }
    // ImGui requires End after every Begin, even when the window is collapsed, so this stands
    // outside the condition.
    ImGui::End();
}

}  // namespace QEZ
