#include "Editor/Editor.h"

#include <imgui.h>

#include <cstdio>

#include "Components/Others/Animation.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/WindowManager.h"
#include "Editor/AnimationEditor.h"
#include "Editor/AppLog.h"
#include "Editor/ArchEditor.h"
#include "Editor/BackEditorWindow.h"
#include "Editor/DefaultWindow.h"
#include "Editor/GOEditor.h"
#include "Editor/ImGuiImplQEZ.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Resources/FilePath.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

QEZ_TYPE_DEF(Editor, ISystem, "class QEZ::Editor");
QEZ_SYSTEM_DEF(Editor)

char Editor::levelName[Editor::kNameLength] = {};

namespace {

constexpr const char* kArchetypeFolder = "./data/Objects/Archetypes/";
constexpr const char* kDefaultArchetype = "./data/Objects/Archetypes/Default.arch";
constexpr const char* kCameraFile = "./data/Objects/Camera.xml";
constexpr int kKeyC = 67;
constexpr int kKeyF = 70;
constexpr int kKeyS = 83;
constexpr int kKeyV = 86;
const float kSelectionColor[4] = {0.0f, 1.0f, 0.0f, 1.0f};
const float kPickColor[4] = {1.0f, 0.0f, 0.0f, 1.0f};

void SetPosition(TransformComp& transform, const QZVec2& position) {
    transform.Local.translation = position;
    transform.Local.translationZ.x = position.x;
    transform.Local.translationZ.y = position.y;
}

const Camera* SceneCamera(Scene& scene) {
    for (GameObject* object : scene.objects)
        if (const Camera* camera = object->GetComp<Camera>()) return camera;
    return nullptr;
}

bool Pressed(int key) { return Input::Instance()->keyStates[key] == 2; }
bool Held(int key) { return Input::Instance()->keyStates[key] != 0; }

}  // namespace

Editor::~Editor() {
    delete backEditorWindow;
    backEditorWindow = nullptr;
    for (EditorWindow* window : editorWindows) delete window;
    editorWindows.clear();
    if (!guiStarted_) return;
    ImGui_ImplQEZ_Shutdown();
    // Writes the windows' places and sizes to "imgui.ini" in the current folder.
    ImGui::DestroyContext(guiContext_);
    guiContext_ = nullptr;
    guiStarted_ = false;
}

bool Editor::Initialize() {
    play = false;
    if (guiStarted_) return true;
    guiContext_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(guiContext_);
    guiStarted_ = ImGui_ImplQEZ_Init();
    return guiStarted_;
}

bool Editor::PostInitialize() {
    if (!editorWindows.empty()) return true;
    editorWindows.push_back(new DefaultWindow());
    editorWindows.push_back(new GOEditor());
    editorWindows.push_back(new ArchEditor());
    editorWindows.push_back(new AnimationEditor());
    editorWindows.push_back(new AppLog());
    return true;
}

void Editor::Update() {
    FRC* frc = FRC::Instance();
    autosaveTimer += static_cast<float>(frc->dt);
    if (!guiStarted_) return;
    ImGui::SetCurrentContext(guiContext_);
    if (!ImGui_ImplQEZ_NewFrame()) return;

    if (Pressed(kEditorPlayKey)) {
        // Entering play saves the level and restarts it from its files; coming back restarts it
        // too. A level that could not be saved stays in edit mode: the restart would lose the edits.
        if (play || SaveLevel()) {
            play = !play;
            ReloadScene();
        }
    }
    if (frc->backEditorOpen && backEditorWindow) backEditorWindow->Draw();
    DrawProblemBox();
    if (play) return;

    Scene* scene = Scene::Current();
    if (scene && scene->currentLevel) {
        // The first edit-mode frame of a level that was loaded since: its files as read.
        levelFiles.Follow(*scene);
        UpdateSelection();
    }
    DrawMainMenuBar();
    DrawWindows();
    if (Held(kEditorCtrlKey) && Pressed(kKeyS)) SaveLevel();
    // In play the level settings serve Ctrl+F; their logic stands still in edit mode.
    if (Held(kEditorCtrlKey) && Pressed(kKeyF) && !ImGui::GetIO().WantTextInput)
        if (Window* window = WindowManager::Instance()->mainWindow) window->ToggleFullscreen();

    if (ImGui::GetIO().WantCaptureMouse) return;
    // A zoom step that would leave no positive scale is skipped: the view could not come back
    // and picking divides by the scale.
    const float factor = 1.0f + 0.1f * Input::Instance()->wheel;
    if (factor > 0.0f) Graphics::Instance()->worldScale *= factor;
}

void Editor::RenderGUI() {
    if (!guiStarted_) return;
    ImGui::SetCurrentContext(guiContext_);
    ImGui_ImplQEZ_Render();
}

void Editor::DrawWindows() {
    // By index: a window may close or reset others while drawing.
    for (size_t i = 0; i < editorWindows.size(); ++i) {
        EditorWindow* window = editorWindows[i];
        if (!window->open) continue;
        // What the object window's draw changed on its level object is an edit of that object.
        auto* objectWindow = dynamic_cast<GOEditor*>(window);
        GameObject* target = objectWindow && !dynamic_cast<ArchEditor*>(window) && Scene::HasObject(objectWindow->target)
                                 ? objectWindow->target
                                 : nullptr;
        const LevelFiles::Written before = target ? LevelFiles::Write(target) : nullptr;
        window->Draw();
        if (target && objectWindow->target == target && Scene::HasObject(target)) levelFiles.RecordEdit(target, before);
    }
}

bool Editor::SaveLevel() {
    Scene* scene = Scene::Current();
    if (!scene || !scene->currentLevel || !scene->currentLevel->Get()) {
        ReportProblem("Not saved: there is no current level");
        return false;
    }
    if (FRC::Instance()->backEditorOpen) {
        ReportProblem("Not saved: close the background editor (B+U) first");
        return false;
    }
    const std::string problem = levelFiles.Save(*scene);
    if (problem.empty()) return true;
    ReportProblem("Not saved: " + problem);
    return false;
}

bool Editor::WriteReported(const std::string& path, const std::string& bytes) {
    if (WriteFileBytes(path, bytes)) return true;
    ReportProblem("Not saved: could not write " + path);
    return false;
}

bool Editor::SaveReported(IBase* object, const std::string& path) {
    if (SaveObjectToFile(object, path.c_str())) return true;
    ReportProblem("Not saved: could not write " + path);
    return false;
}

bool Editor::NameStaysInFolder(const std::string& name) {
    // A typed name is a file name: with a separator it could name a file outside data/.
    if (name.find_first_of("/\\") == std::string::npos) return true;
    ReportProblem("Not saved: \"" + name + "\" is a path; give a name without / or \\");
    return false;
}

void Editor::ReportProblem(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    problems.push_back(text);
}

void Editor::DrawProblemBox() {
    if (problems.empty()) return;
    constexpr const char* kTitle = "Not saved";
    if (!ImGui::IsPopupOpen(kTitle)) ImGui::OpenPopup(kTitle);
    if (!ImGui::BeginPopupModal(kTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    ImGui::TextUnformatted(problems.front().c_str());
    ImGui::Separator();
    if (ImGui::Button("Ok", ImVec2(120.0f, 0.0f))) {
        problems.erase(problems.begin());
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void Editor::ClearSelection() {
    selected = nullptr;
    locked = false;
    dragging = false;
    for (EditorWindow* window : editorWindows) window->Reset();
}

void Editor::EditObject(GameObject* object) {
    GOEditor* window = GetWindow<GOEditor>();
    if (!window) return;
    window->target = object;
    window->open = true;
}

// ---- main menu ----------------------------------------------------------------------------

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
    const std::string current = scene && scene->currentLevel ? scene->currentLevel->GetName() : std::string();
    // A fixed ID, so the menu stays open while the level's name changes.
    const std::string label = "ChangeLevel: " + current + "###ChangeLevel";
    if (ImGui::BeginMenu(label.c_str())) {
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
    if (TransformComp* transform = clone->GetComp<TransformComp>()) SetPosition(*transform, QZVec2(0.0f, 0.0f));
    levelFiles.AddObject(clone);
    Scene::AddObject(clone);
    return clone;
}

void Editor::ChangeLevelTo(const std::string& levelFile) {
    if (Scene* scene = Scene::Current()) scene->ChangeLevel(levelFile.c_str(), true);
    ClearSelection();
}

// ---- files --------------------------------------------------------------------------------

void Editor::NewLevel() {
    const std::string name = levelName;
    const std::string levelFile = name + ".lvl";
    ResourceManager* resources = ResourceManager::Instance();
    if (resources->GetResource(levelFile)) return;
    if (!NameStaysInFolder(name)) return;

    const std::string levelPath = "./data/Levels/" + levelFile;
    const std::string listPath = "./data/Levels/Resources/" + name + ".reslist";
    const std::string scenePath = "./data/Levels/Scenes/" + name + ".scene";
    const bool written = WriteReported(levelPath, "<root>\n"
                                                  "   <Name value = \"" + name + "\"/>\n"
                                                  "   <Resources value = \"" + listPath + "\"/>\n"
                                                  "   <Scene value = \"" + scenePath + "\"/>\n"
                                                  "</root>") &&
                         WriteReported(listPath, "<root>\n</root>") && WriteReported(scenePath, "<root>\n</root>");
    if (!written) return;

    resources->LoadResource(levelPath.c_str());
    if (IResource* level = resources->GetResource(levelFile)) {
        // The change reloads the resources, which keeps only the default list: the new level
        // joins it (and is written into it at the next save) so that it stays the current level.
        resources->defaults[levelFile] = level;
        levelFiles.NoteLoaded(levelPath);
        if (Scene* scene = Scene::Current()) scene->ChangeLevel(levelFile.c_str(), true);
    }
    ClearSelection();
}

void Editor::NewArchetype(const std::string& archetypeName) {
    if (!NameStaysInFolder(archetypeName)) return;
    const std::string path = kArchetypeFolder + archetypeName + ".arch";
    // Read whole before writing: the new file may be the default archetype itself.
    if (!WriteReported(path, ReadFileBytes(kDefaultArchetype))) return;
    ResourceManager::Instance()->Load<Archetype>(path.c_str());
    levelFiles.NoteLoaded(path);
}

void Editor::LoadFilesDialog() { loadDialog.Start(); }

void Editor::LoadChosenFiles(const std::vector<std::string>& chosen) {
    if (chosen.empty()) return;
    const std::string first = CutToDataFolder(chosen.front());
    if (first.empty()) return;
    ResourceManager* resources = ResourceManager::Instance();
    std::vector<std::string> paths;
    if (chosen.size() == 1) paths.push_back(first);
    for (size_t i = 1; i < chosen.size(); ++i) paths.push_back(first + "//" + chosen[i]);
    for (const std::string& path : paths) {
        resources->LoadResource(path.c_str());
        levelFiles.NoteLoaded(path);
    }
}

void Editor::ReloadLevel(bool reloadResources) {
    ClearSelection();
    PhySys::Instance()->RemoveDeadColliders();
    Scene* scene = Scene::Current();
    if (!scene || !scene->currentLevel) return;
    scene->nextLevel = scene->currentLevel;
    scene->reload = reloadResources;
    if (!reloadResources) FRC::Instance()->levelTime = 0.0;
}

void Editor::ReloadScene() { ReloadLevel(false); }

void Editor::ReloadResourcesAndScene() { ReloadLevel(true); }

// ---- selection ----------------------------------------------------------------------------

// The level's own camera: "MainCamera" when there is one, else the first object with a camera
// (the levels name theirs "Camera"). None is made here, or each click would add a camera that
// the next save writes into the level. False when "MainCamera" has lost its camera.
static bool FindPickCamera(Scene& scene, const Camera*& camera) {
    camera = nullptr;
    if (GameObject* mainCamera = scene.FindObject("MainCamera")) {
        camera = mainCamera->GetComp<Camera>();
        DebugAssert(camera != nullptr, "src\\Editor\\Editor", 411, "Please dont remove the camera component");
        return camera != nullptr;
    }
    camera = SceneCamera(scene);
    return true;
}

// Pixels to the camera's view units: its view rectangle is drawn over its viewport, so at any
// window size other than the view's a pixel is not one unit.
static QZVec2 PixelsToView(const Camera* camera, const QZVec2& pixels) {
    if (!camera || !(camera->VPRect.x > 0.0f) || !(camera->VPRect.y > 0.0f)) return pixels;
    return QZVec2(pixels.x * camera->ViewRect.x / camera->VPRect.x, pixels.y * camera->ViewRect.y / camera->VPRect.y);
}

GameObject* Editor::PickObjectAt(const QZVec2& point) {
    Scene* scene = Scene::Current();
    const Camera* camera = nullptr;
    if (!scene || !FindPickCamera(*scene, camera)) return nullptr;

    Graphics* graphics = Graphics::Instance();
    // Without a camera the view is the identity: the scene's origin at the window's centre.
    const QZVec2 inView = PixelsToView(camera, point);
    const QZVec3 view(inView.x, inView.y, 0.0f);
    const QZVec3 world = camera ? camera->GetViewMatrix() * view : view;
    const QZVec2 at(world.x / graphics->worldScale, world.y / graphics->worldScale);
    GameObject* found = PhySys::Instance()->PickObject(at);
    graphics->DrawLine(QZVec2(at.x - 10.0f, at.y - 10.0f), QZVec2(at.x + 10.0f, at.y + 10.0f), kPickColor);
    graphics->DrawLine(QZVec2(at.x - 10.0f, at.y + 10.0f), QZVec2(at.x + 10.0f, at.y - 10.0f), kPickColor);
    return found;
}

void Editor::AnimateSelection() {
    // The logic system stands still in edit mode; the selection still plays.
    const std::vector<IComp*>& comps = selected->GetComps();
    for (size_t i = 0; i < comps.size(); ++i) {
        if (auto* anim = dynamic_cast<AnimComp*>(comps[i]))
            anim->Update();
        else if (auto* emitter = dynamic_cast<ParticleEmitter*>(comps[i]))
            emitter->Update();
    }
}

void Editor::DrawSelectionBox() {
    const TransformComp* transform = selected->GetComp<TransformComp>();
    if (!transform) return;
    for (IComp* comp : selected->GetComps())
        if (auto* collider = dynamic_cast<ColliderComp*>(comp)) collider->DebugDraw();
    const Transform& local = transform->Local;
    Graphics::Instance()->DrawRect(local.translation.x, local.translation.y, local.scale.x + 5.0f,
                                   local.scale.y + 5.0f, kSelectionColor);
}

void Editor::DragSelection() {
    const Input* input = Input::Instance();
    if (input->keyStates[Input::kMouseLeft] == 0) {
        dragging = false;
        return;
    }
    if (!dragging) {
        if (PickObjectAt(input->mousePos) != selected) return;
        dragging = true;
        // What the pointer travelled before the press is no drag: the object keeps its place under
        // the point it was grabbed by.
        if (input->keyStates[Input::kMouseLeft] == 2) return;
    }
    const Camera* camera = nullptr;
    if (Scene* scene = Scene::Current()) FindPickCamera(*scene, camera);
    const QZVec2 delta = PixelsToView(camera, input->mouseDelta) / Graphics::Instance()->worldScale;
    if (TransformComp* transform = selected->GetComp<TransformComp>())
        SetPosition(*transform, transform->Local.translation - delta);
}

void Editor::UpdateSelection() {
    const Input* input = Input::Instance();
    // A click or drag on a window, menu or pop-up is the GUI's: nothing under it is picked or
    // moved, whether or not something is selected.
    if (ImGui::GetIO().WantCaptureMouse) {
        dragging = false;
        if (Scene::HasObject(selected)) {
            AnimateSelection();
            DrawSelectionBox();
        } else {
            selected = nullptr;
        }
        return;
    }

    if (!locked && input->keyStates[Input::kMouseLeft] == 2) {
        GameObject* picked = PickObjectAt(input->mousePos);
        if (picked && picked == selected)
            EditObject(picked);
        else
            selected = picked;
    }

    if (selected && Scene::HasObject(selected)) {
        // Keys typed into a text field are the field's: Delete there must not delete the object.
        const bool typing = ImGui::GetIO().WantTextInput;
        if (!typing && Held(kEditorCtrlKey) && Pressed(kKeyC)) copied = selected;
        // The copied object may be gone since: a level change or a delete.
        if (!typing && Held(kEditorCtrlKey) && Pressed(kKeyV) && Scene::HasObject(copied)) {
            if (GameObject* clone = copied->Clone()) {
                clone->levelObject = true;
                levelFiles.AddObject(clone, copied);
                Scene::AddObject(clone);
            }
        }
        AnimateSelection();
        DrawSelectionBox();
        const bool moving = input->keyStates[Input::kMouseLeft] != 0;
        const LevelFiles::Written before = moving ? LevelFiles::Write(selected) : nullptr;
        DragSelection();
        if (before) levelFiles.RecordEdit(selected, before);
        if (!typing && Pressed(kEditorDeleteKey)) {
            Scene::Current()->DestroyObject(selected);
            locked = false;
            dragging = false;
            selected = nullptr;
        }
    }
    if (!Scene::HasObject(selected)) selected = nullptr;
}

}  // namespace QEZ
