/*
 * Loads, saves, clones and edits the 2D and 3D transforms, and turns each into a model matrix for
 * drawing. Positions and scales are kept without the draw scale, which is applied only while a
 * matrix is built, so zooming leaves the stored values alone. The 2D position has two copies to
 * keep equal: Place writes both from the caller's value, while Edit changes the drawn copy and
 * then carries x and y over to the other.
 */
#include "Composition/TransformComp.h"

#include <imgui.h>
#include <cmath>

#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZGfxSystem.h"
#include "Utilities/ISerializer.h"

namespace QEZ {

QEZ_TYPE_DEF(TransformComp, IComp, "class QEZ::TransformComp");
QEZ_TYPE_DEF(TransformComp3D, IComp, "class QEZ::TransformComp3D");

namespace {
// The graphics system's draw scale, changed only by the editor's zoom.
float DrawScale() { return Graphics::Instance()->worldScale; }
}  // namespace

void TransformComp::StreamRead(ISerializer* node) { node->ReadTransform("Local", &Local); }

void TransformComp::StreamWrite(ISerializer* node) { node->WriteTransform("Local", &Local); }

IComp* TransformComp::Clone() const { return Factory::Instance()->Clone<TransformComp>(this); }

TransformComp* TransformComp::Of(const GameObject* object) {
    return object ? object->GetComp<TransformComp>() : nullptr;
}

QZVec2 TransformComp::PositionOf(const GameObject* object) {
    const TransformComp* transform = Of(object);
    return transform ? transform->Local.translation : QZVec2();
}

void TransformComp::Place(GameObject* object, const QZVec2& position) {
    if (TransformComp* transform = Of(object)) {
        transform->Local.translation = position;
        transform->Local.translationZ.x = position.x;
        transform->Local.translationZ.y = position.y;
    }
}

// With a draw scale of 2, a position of (3, 4) at depth 5 is placed at (6, 8) and still at depth
// 5.
QZMtx44 TransformComp::GetModelMatrix() const {
    // Built once per sprite per frame: written out rather than as products of full matrices.
    const float s = DrawScale();
    return QZMtx44::Placed(Local.translationZ.x * s, Local.translationZ.y * s, Local.translationZ.z,
                           Local.scale.x * s, Local.scale.y * s, Local.rotation);
}

void TransformComp::Edit(GameObject* object) {
    // ImGui edits three floats in a row from this address, so x, y and z must stay adjacent in
    // memory.
    if (ImGui::InputFloat3("Position", &Local.translationZ.x)) {
        Local.translation.x = Local.translationZ.x;
        Local.translation.y = Local.translationZ.y;
    }
    ImGui::InputFloat2("Scale", &Local.scale.x);
    // The stored angle is in radians and only shown in degrees. It is written back only after an
    // edit, so merely displaying it adds no rounding error; typing 90 stores about 1.5708.
    float degrees = Local.rotation * 57.295776f;
    if (ImGui::InputFloat("Rotation", &degrees, 0.0f, 0.0f, "%f")) Local.rotation = degrees * 0.017453292f;
}

void TransformComp3D::StreamRead(ISerializer* node) { node->ReadTransform3D("Local", &Local); }

void TransformComp3D::StreamWrite(ISerializer* node) { node->WriteTransform3D("Local", &Local); }

IComp* TransformComp3D::Clone() const { return Factory::Instance()->Clone<TransformComp3D>(this); }

QZMtx44 TransformComp3D::GetModelMatrix() const {
    const float s = DrawScale();
    // Scaling a copy keeps Local unscaled. The whole translation is multiplied here, z included,
    // unlike the 2D depth.
    Transform3D scaled = Local;
    scaled.translation = scaled.translation * s;
    scaled.scale = scaled.scale * s;
    return scaled.GetMatrix();
}

void TransformComp3D::Edit(GameObject* object) {
    ImGui::InputFloat3("Position", &Local.translation.x);
    ImGui::InputFloat3("Scale", &Local.scale.x);
}

}  // namespace QEZ
