#include "Editor/Editor.h"

#include <imgui.h>

#include "Components/Others/AnimComp.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/Input.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Scene/QEZScene.h"

// The editor's selection: picking under the pointer, the selection's box and animation, dragging,
// copy, paste and delete.

namespace QEZ {

namespace {

constexpr int kKeyC = 67;
constexpr int kKeyV = 86;
const float kSelectionColor[4] = {0.0f, 1.0f, 0.0f, 1.0f};
const float kPickColor[4] = {1.0f, 0.0f, 0.0f, 1.0f};

const Camera* SceneCamera(Scene& scene) {
    for (GameObject* object : scene.objects)
        if (const Camera* camera = object->GetComp<Camera>()) return camera;
    return nullptr;
}

}  // namespace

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
    TransformComp::Place(selected, TransformComp::PositionOf(selected) - delta);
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
        if (!typing && input->KeyPressed(kEditorCtrlKey) && input->KeyTriggered(kKeyC)) copied = selected;
        // The copied object may be gone since: a level change or a delete.
        if (!typing && input->KeyPressed(kEditorCtrlKey) && input->KeyTriggered(kKeyV) && Scene::HasObject(copied)) {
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
        if (!typing && input->KeyTriggered(kEditorDeleteKey)) {
            Scene::Current()->DestroyObject(selected);
            locked = false;
            dragging = false;
            selected = nullptr;
        }
    }
    if (!Scene::HasObject(selected)) selected = nullptr;
}

}  // namespace QEZ
