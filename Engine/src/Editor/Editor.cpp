#include "Editor/Editor.h"

#include <imgui.h>

#include <cstdio>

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
#include "Graphics/QEZGfxSystem.h"
#include "Scene/QEZScene.h"

namespace QEZ {

QEZ_TYPE_DEF(Editor, ISystem, "class QEZ::Editor");
QEZ_SYSTEM_DEF(Editor)

char Editor::levelName[Editor::kNameLength] = {};

namespace {

constexpr int kKeyF = 70;
constexpr int kKeyS = 83;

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
    // Construction leaves play true, so this is what switches to edit mode. A repeated call after
    // a successful start does only that and keeps the existing context.
    play = false;
    if (guiStarted_) return true;
    guiContext_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(guiContext_);
    guiStarted_ = ImGui_ImplQEZ_Init();
    return guiStarted_;
}

bool Editor::PostInitialize() {
    // A second call would put every window into the list, and so into the Windows menu, twice.
    if (!editorWindows.empty()) return true;
    editorWindows.push_back(new DefaultWindow());
    // This has to stand before ArchEditor, which derives from GOEditor: GetWindow returns the
    // first window its cast accepts, so GetWindow<GOEditor> would otherwise find the archetype
    // window and EditObject would open that one.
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

    const Input* input = Input::Instance();
    if (input->KeyTriggered(kEditorPlayKey)) {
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
    if (input->KeyPressed(kEditorCtrlKey) && input->KeyTriggered(kKeyS)) SaveLevel();
    // In play the level settings serve Ctrl+F; their logic stands still in edit mode.
    if (input->KeyPressed(kEditorCtrlKey) && input->KeyTriggered(kKeyF) && !ImGui::GetIO().WantTextInput)
        if (Window* window = WindowManager::Instance()->mainWindow) window->ToggleFullscreen();

    if (ImGui::GetIO().WantCaptureMouse) return;
    // A zoom step that would leave no positive scale is skipped: the view could not come back
    // and picking divides by the scale.
    const float factor = 1.0f + 0.1f * input->wheel;
    if (factor > 0.0f) Graphics::Instance()->worldScale *= factor;
}

void Editor::RenderGUI() {
    if (!guiStarted_) return;
    // ImGui's current context is global, so it is set again here instead of relying on the one
    // Update left.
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

// The copied object is not touched: the paste in UpdateSelection tests it against the scene before
// using it.
void Editor::ClearSelection() {
    selected = nullptr;
    locked = false;
    dragging = false;
    for (EditorWindow* window : editorWindows) window->Reset();
}

void Editor::EditObject(GameObject* object) {
    GOEditor* window = GetWindow<GOEditor>();
    // Until PostInitialize has made the windows there is none to find, and the request is dropped.
    if (!window) return;
    window->target = object;
    window->open = true;
}

}  // namespace QEZ
