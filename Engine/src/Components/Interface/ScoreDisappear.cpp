/*
 * Fades and resizes its object by a fixed amount per update and destroys it once the fade has
 * passed zero. Initialize must run before Update, as it finds the components to change, fixes the
 * step and records the scale that the growth starts from.
 */
#include "Components/Interface/ScoreDisappear.h"

#include <imgui.h>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(ScoreDisappear, QEZ::LogicComp, "class ScoreDisappear");

using QEZ::GameObject;

QEZ::IComp* ScoreDisappear::Clone() const { return QEZ::Factory::Instance()->Clone<ScoreDisappear>(this); }

void ScoreDisappear::Initialize() {
    QEZ::LogicComp::Initialize();
    renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    // Worked out once, from the frame time at this moment, so the fade then counts updates: a dt
    // of 0.125 and a TimeForBlend of 0.5 give 0.25 per update.
    step = static_cast<float>(QEZ::FRC::Instance()->dt) / TimeForBlend;
    if (transform) startScale = transform->Local.scale;
}

void ScoreDisappear::Shutdown() { QEZ::LogicComp::Shutdown(); }

void ScoreDisappear::Update() {
    progress += step;
    alpha = 1.0f - progress;
    if (renderable) {
        renderable->modulationColor[0] = renderable->modulationColor[1] = renderable->modulationColor[2] = 1.0f;
        renderable->modulationColor[3] = alpha;
    }
    // Computed from the starting scale each time, not added up: a start of 40 and a scaleAdd of 20
    // give 50 at progress 0.5.
    currentScale = startScale + scaleAdd * progress;
    if (transform) transform->Local.scale = currentScale;
    // Strictly below zero: with a step of 0.25, alpha is exactly 0 on the fourth update and the
    // object goes on the fifth.
    if (alpha < 0.0f)
        if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(owner);
}

void ScoreDisappear::StreamRead(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("TimeForBlend", &TimeForBlend);
    serializer->ReadFloat("ScaleADDX", &scaleAdd.x);
    serializer->ReadFloat("ScaleADDY", &scaleAdd.y);
}

void ScoreDisappear::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("TimeForBlend", &TimeForBlend);
    serializer->WriteFloat("ScaleADDX", &scaleAdd.x);
    serializer->WriteFloat("ScaleADDY", &scaleAdd.y);
}

void ScoreDisappear::Edit(GameObject*) {
    ImGui::InputFloat("TimeForBlend", &TimeForBlend);
    ImGui::InputFloat2("ScaleADD", &scaleAdd.x);
}
