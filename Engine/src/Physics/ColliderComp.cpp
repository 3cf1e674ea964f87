/*
 * Holds an object's collision shapes and turns them into world-space shapes for physics and the
 * debug view. Shapes are loaded or added first. Initialize then looks up the transform and body,
 * points each shape at this component and registers with PhySys, and Shutdown takes it out again.
 * World position, size and angle are worked out on demand through a shape's owner pointer, so a
 * shape without an owner has zero size.
 */
#include "Physics/ColliderComp.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZLineRenderer.h"
#include "Physics/PhySys.h"
#include "Physics/PhysicsReport.h"
#include "Physics/RigidBody.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(ColliderComp, QEZ::LogicComp, "class ColliderComp");

QZVec4 ColliderShape::GetBoxWorldBox() const { return QEZ::BoundingBox(Place()); }

// The kind is settled before the size because "rScl" is two floats for a box and one for a circle.
// Any name other than exactly "AABB" loads as a circle, and a circle leaves relativeScale.y as it
// was.
void ColliderShape::StreamRead(QEZ::ISerializer* node) {
    if (!node) return;
    std::string shape;
    node->ReadString("Shape", &shape);
    node->ReadVec2("rPos", &relativePosition);
    if (shape == "AABB") {
        type = AABB;
        node->ReadVec2("rScl", &relativeScale);
    } else {
        type = CIRCLE;
        node->ReadFloat("rScl", &relativeScale.x);
    }
    node->ReadFloat("rRot", &relativeRotation);
}

void ColliderShape::StreamWrite(QEZ::ISerializer* node) const {
    if (!node) return;
    const std::string shape = type == AABB ? "AABB" : "CIRCLE";
    node->WriteString("Shape", &shape);
    node->WriteVec2("rPos", &relativePosition);
    if (type == AABB)
        node->WriteVec2("rScl", &relativeScale);
    else
        node->WriteFloat("rScl", &relativeScale.x);
    node->WriteFloat("rRot", &relativeRotation);
}

QEZ::IComp* ColliderComp::Clone() const { return QEZ::Factory::Instance()->Clone<ColliderComp>(this); }

void ColliderComp::Initialize() {
    QEZ::LogicComp::Initialize();
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    // An object without shapes gets one default box, a factor of 1 on each axis, so it matches the
    // object's scale.
    if (shapes.empty()) shapes.push_back(ColliderShape());
    // Shapes from StreamRead have no owner yet, and a copied shape still carries its source's
    // pointer, so all are bound here, before the physics system can ask for their world size.
    for (ColliderShape& shape : shapes) shape.owner = this;
    if (!transform || !body) {
        QEZ::ReportOncePerObject(owner ? owner->name : std::string(), __FILE__, __LINE__,
                                 "ColliderComp needs a RigidBody and a QEZ::TransformComp on its object; "
                                 "it takes no part in collisions");
        return;
    }
    QEZ::PhySys::Instance()->AddCollider(this);
}

void ColliderComp::Shutdown() {
    // Asks HasInstance first, so that a shutdown after the physics system is gone does not reach
    // for it.
    if (QEZ::PhySys::HasInstance()) QEZ::PhySys::Instance()->RemoveCollider(this);
    QEZ::LogicComp::Shutdown();
}

void ColliderComp::StreamRead(QEZ::ISerializer* node) {
    if (!node) return;
    for (QEZ::ISerializer* child = node->FirstChild("Collider"); child; child = child->NextSibling(nullptr)) {
        ColliderShape shape;
        shape.StreamRead(child);
        shapes.push_back(shape);
    }
}

void ColliderComp::StreamWrite(QEZ::ISerializer* node) {
    if (!node) return;
    for (const ColliderShape& shape : shapes) {
        QEZ::ISerializer* child = node->BeginNode("Collider");
        shape.StreamWrite(child);
        node->EndNode(child);
    }
}

void ColliderComp::Edit(QEZ::GameObject* object) {
    if (ImGui::Button("ADD")) {
        ColliderShape shape;
        shape.owner = this;
        shapes.push_back(shape);
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        ColliderShape& shape = shapes[i];
        char label[32];
        snprintf(label, sizeof label, "COLLIDER_%d", static_cast<int>(i + 1));
        if (!ImGui::TreeNode(label)) continue;
        // Edits a copy, so a typed number that is neither kind is dropped and shape.type stays
        // valid.
        int kind = shape.type;
        if (ImGui::InputInt(shape.type == ColliderShape::AABB ? "AABB" : "CIRCLE", &kind)) {
            // Only a single step between the two kinds counts.
            if (shape.type == ColliderShape::CIRCLE && kind == ColliderShape::AABB)
                shape.type = ColliderShape::AABB;
            else if (shape.type == ColliderShape::AABB && kind == ColliderShape::CIRCLE)
                shape.type = ColliderShape::CIRCLE;
        }
        // Reads and writes two floats from this address, so x and y must lie next to each other in
        // QZVec2.
        ImGui::DragFloat2("RelativePos", &shape.relativePosition.x);
        if (shape.type == ColliderShape::AABB)
            ImGui::DragFloat2("RelativeScale", &shape.relativeScale.x);
        else
            ImGui::InputFloat("RelativeScale", &shape.relativeScale.x);
        ImGui::InputFloat("Relative Rotation", &shape.relativeRotation);
        bool removed = false;
        // The last shape cannot be removed. Erasing leaves the shape reference stale, so nothing
        // may use it afterwards; TreePop still has to run to match TreeNode, and the loop then
        // ends until the next call.
        if (shapes.size() > 1 && ImGui::Button("REMOVE")) {
            shapes.erase(shapes.begin() + static_cast<long>(i));
            removed = true;
        }
        ImGui::TreePop();
        if (removed) break;
    }
}

// DrawRect takes world units here, while the line renderer is handed values already multiplied by
// worldScale. Without a line renderer, only circles and turned boxes are skipped.
void ColliderComp::DebugDraw() {
    static const float kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    const float scale = graphics->worldScale;
    for (const ColliderShape& shape : shapes) {
        const QEZ::PlacedShape placed = shape.Place();
        if (shape.type == ColliderShape::AABB && QEZ::IsAxisAligned(placed.angle)) {
            graphics->DrawRect(placed.centre.x, placed.centre.y, placed.size.x, placed.size.y, kBlack);
            continue;
        }
        QEZ::LineRenderer* lines = graphics->defaultLineRenderer;
        DebugErrorIf(!lines, __FILE__, __LINE__, "no default line renderer");
        if (!lines) continue;
        if (shape.type == ColliderShape::AABB)
            lines->DrawOrientedRect(placed.centre.x * scale, placed.centre.y * scale, placed.size.x * scale,
                                    placed.size.y * scale, placed.angle, kBlack);
        else
            lines->DrawArc(placed.centre * scale, placed.size.x * scale, 0.0f, 6.2831855f, kBlack);
    }
}
