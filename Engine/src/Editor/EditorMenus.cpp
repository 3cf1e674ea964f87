/*
 * Draws the main menu bar each frame and turns its clicks into saves, reloads, level changes and
 * new objects. ImGui widgets report a click in the frame it happens, so the actions run in the
 * middle of drawing, and those that need a pop-up or dialog are carried past the end of the menu
 * bar. Both ways of creating an object mark it as a level object and register it with levelFiles.
 */
#include "Editor/Editor.h"

#include <imgui.h>

#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Editor/EditorWindow.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Utilities/XMLSerializer.h"

// The editor's main menu bar and what its items create.

namespace QEZ {

namespace {

constexpr const char* kCameraFile = "./data/Objects/Camera.xml";

}  // namespace

void Editor::DrawMainMenuBar() {
    bool askLevelName = false;
    if (ImGui::BeginMainMenuBar()) {
        if (ImGui::BeginMenu("Load")) {
            if (ImGui::Button("Load")) {
                LoadFilesDialog();
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndMenu();
        }
        if (ImGui::BeginMenu("Level")) {
            const bool clicked = ImGui::Checkbox("Autosave", &autosave);
            // Checkbox reports a change in either direction, and the save depends on the two times
            // alone. With a timer of 60, a reference of 70 saves at once and restarts from 0,
            // while a reference of 30 goes on counting.
            if (clicked && autosaveReference > autosaveTimer) {
                SaveLevel();
                autosaveReference = 0.0f;
            }
            if (ImGui::Button("Save")) SaveLevel();
            ImGui::SameLine();
            if (ImGui::Button("New")) {
                askLevelName = true;
                ImGui::CloseCurrentPopup();
            }
            DrawLevelMenu();
            ImGui::EndMenu();
        }
        if (ImGui::BeginMenu("Create")) {
            DrawCreateMenu();
            ImGui::EndMenu();
        }
        if (ImGui::BeginMenu("Windows")) {
            // The checkbox writes straight into the window's open flag; a closed window stays in
            // the list and can be ticked again.
            for (EditorWindow* window : editorWindows) ImGui::Checkbox(window->title.c_str(), &window->open);
            ImGui::EndMenu();
        }
        ImGui::EndMainMenuBar();
    }

    // The pop-up and the dialog are opened outside the menus, so that they outlive them.
    if (askLevelName) ImGui::OpenPopup("Level_Name");
    if (ImGui::BeginPopupModal("Level_Name", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted("Input the name of the Level");
        ImGui::InputText("Name", levelName, sizeof(levelName));
        if (ImGui::Button("Ok")) {
            ImGui::CloseCurrentPopup();
            NewLevel();
        }
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }
    // Called every frame, whether or not the bar is drawn, because this call both opens the
    // requested dialog and keeps it on screen. The list is filled only in the frame the user
    // confirms.
    std::vector<std::string> chosen;
    if (ShowFileDialog(loadDialog, chosen)) LoadChosenFiles(chosen);
}

void Editor::DrawLevelMenu() {
    if (ImGui::BeginMenu("Reload")) {
        if (ImGui::Button("Scene")) ReloadScene();
        ImGui::SameLine();
        if (ImGui::Button("Res + Scene")) ReloadResourcesAndScene();
        ImGui::EndMenu();
    }
    const Scene* scene = Scene::Current();
    // Without a scene or a current level the label just ends after the colon.
    const std::string current = scene && scene->currentLevel ? scene->currentLevel->GetName() : std::string();
    // A fixed ID, so the menu stays open while the level's name changes.
    const std::string label = "ChangeLevel: " + current + "###ChangeLevel";
    if (ImGui::BeginMenu(label.c_str())) {
        // The choice is copied and acted on after the loop, so no level change runs while the
        // resource map is being walked.
        std::string target;
        for (const auto& entry : ResourceManager::Instance()->Resources())
            if (HasExtension(entry.first, ".lvl") && ImGui::Selectable(entry.first.c_str())) target = entry.first;
        if (!target.empty()) ChangeLevelTo(target);
        ImGui::EndMenu();
    }
}

void Editor::DrawCreateMenu() {
    if (ImGui::MenuItem("Transform")) CreateFromFile("./data/Objects/Transform.xml");
    if (ImGui::MenuItem("Sprite")) CreateFromFile("./data/Objects/Sprite.xml");
    if (ImGui::MenuItem("Camera")) CreateFromFile(kCameraFile);
    // Nothing is kept between frames: a reload may delete the wrapper.
    Resource<Archetype>* archetype = nullptr;
    if (PickResource<Archetype>("Archetype", archetype) && archetype) CreateFromArchetype(archetype->Get());
}

// The scene makes the object here, so there is no Scene::AddObject as in CreateFromArchetype.
// Initialize comes last, when the file has been loaded into the object. Returns null when there is
// no scene or it gives no object.
GameObject* Editor::CreateFromFile(const char* objectFile) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    GameObject* object = scene->CreateObject();
    if (!object) return nullptr;
    object->levelObject = true;
    LoadObjectFromFile(object, objectFile);
    levelFiles.AddObject(object);
    object->Initialize();
    return object;
}

GameObject* Editor::CreateFromArchetype(GameObject* archetype) {
    // Without a scene to take it the clone would leak.
    if (!archetype || !Scene::Current()) return nullptr;
    GameObject* clone = archetype->Clone();
    if (!clone) return nullptr;
    clone->levelObject = true;
    // The clone starts at the origin, whatever position the archetype was saved with.
    TransformComp::Place(clone, QZVec2(0.0f, 0.0f));
    // Registered with levelFiles before it joins the scene, the same order as for a pasted object.
    levelFiles.AddObject(clone);
    Scene::AddObject(clone);
    return clone;
}

void Editor::ChangeLevelTo(const std::string& levelFile) {
    if (Scene* scene = Scene::Current()) scene->ChangeLevel(levelFile.c_str(), true);
    // The selection may point at an object of the level just left, so it is dropped after the
    // change.
    ClearSelection();
}

}  // namespace QEZ
