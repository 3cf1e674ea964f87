/*
 * Plays a list of timed pictures by writing the current frame's texture and scale into the
 * object's components. Initialize looks those components up and registers with Logic, and Shutdown
 * takes the registration back. The frames come from the serializer or the editor, and an empty
 * list leaves the object untouched.
 */
#include "Components/Interface/Transition.h"

#include <imgui.h>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "Logic/Logic.h"
#include "Resources/PickResource.h"

QEZ_TYPE_DEF(Transition, QEZ::IComp, "class Transition");

QEZ::IComp* Transition::Clone() const { return QEZ::Factory::Instance()->Clone<Transition>(this); }

bool Transition::AddDependencies() { return AddDependency<QEZ::Renderable>(); }

void Transition::Initialize() {
    timer = 0.0f;
    renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    // The class derives from IComp, not LogicComp, so it registers itself. Shutdown has to undo
    // this before the component goes away, because Logic was handed a raw pointer.
    QEZ::Logic::Instance()->AddLogicComp(this);
}

void Transition::Shutdown() { QEZ::Logic::Instance()->RemoveLogicComp(this); }

void Transition::Update() {
    if (frames.empty()) return;
    timer += static_cast<float>(QEZ::FRC::Instance()->dt);
    // An index set past the list by code rests on the last frame instead of reading past it.
    if (frameIndex < 0 || frameIndex >= static_cast<int>(frames.size())) frameIndex = static_cast<int>(frames.size()) - 1;
    const QEZ::TransitionFrame& frame = frames[frameIndex];
    // The comparison is strict and the overshoot is dropped: with a time of 1.0 and a dt of 0.5,
    // the third update moves on and the timer restarts at 0. The last frame has no successor, so
    // it stays.
    if (timer > frame.time && frameIndex + 1 < static_cast<int>(frames.size())) {
        ++frameIndex;
        timer = 0.0f;
    }
    // The frame that was current at the start of the update is the one shown.
    if (!frame.texture) return;
    // A frame without a texture has returned by now, so its time runs while the earlier picture
    // and scale stay.
    if (renderable) renderable->texture = frame.texture;
    if (transform) transform->Local.scale = frame.scale;
}

void Transition::StreamRead(QEZ::ISerializer* serializer) { serializer->ReadTransitionFrames("Frames", &frames); }

void Transition::StreamWrite(QEZ::ISerializer* serializer) { serializer->WriteTransitionFrames("Frames", &frames); }

void Transition::Edit(QEZ::GameObject*) {
    if (ImGui::Button("+")) frames.push_back(QEZ::TransitionFrame{nullptr, QZVec2(), 0.0f});
    ImGui::SameLine();
    ImGui::Text("AddFrame");
    for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
        QEZ::TransitionFrame& frame = frames[i];
        // The labels repeat for each frame, so ImGui needs the index as an ID to keep their
        // widgets apart.
        ImGui::PushID(i);
        ImGui::Text("Frame: %i", i);
        QEZ::PickResource<QEZ::Texture>("Texture", frame.texture);
        ImGui::InputFloat2("Scale", &frame.scale.x);
        ImGui::InputFloat("Time", &frame.time, 0.0f, 0.0f, "%f");
        ImGui::PopID();
    }
}
