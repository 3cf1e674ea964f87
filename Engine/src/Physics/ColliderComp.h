#pragma once
#include <vector>

#include "Composition/QEZComponent.h"
#include "Composition/TransformComp.h"
#include "Physics/Collision.h"
#include "QZMath.h"

class ColliderComp;
class RigidBody;

// One circle or box placed relative to its object: the offset is neither turned nor scaled
// with the object, the size is a factor of the object's scale.
struct ColliderShape {
    enum Type : int { CIRCLE = QEZ::SHAPE_CIRCLE, AABB = QEZ::SHAPE_AABB };

    // A box, or a circle's radius in x.
    QZVec2 GetWorldSize() const;
    // (centre x, centre y, width, height) of the axis-aligned box around the shape.
    QZVec4 GetWorldBox() const;
    // The shape as the owner's transform places it now.
    QEZ::PlacedShape Place() const;
    void StreamRead(QEZ::ISerializer* node);
    void StreamWrite(QEZ::ISerializer* node) const;

    int type = AABB;
    QZVec2 relativePosition;
    // A box's size per axis; a circle's diameter in x.
    QZVec2 relativeScale{1.0f, 1.0f};
    float relativeRotation = 0.0f;  // radians, added to the object's
    ColliderComp* owner = nullptr;

private:
    const Transform* OwnerTransform() const;
    QZVec4 GetBoxWorldBox() const;
};

// The collision shapes of an object. Joins the physics system in Initialize, in the dynamic or
// the static list as its body is then, and stays in that list until Shutdown.
class ColliderComp : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(QEZ::ISerializer* node) override;
    void StreamWrite(QEZ::ISerializer* node) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;
    // The editor's outlines.
    void DebugDraw();

    std::vector<ColliderShape> shapes;
    RigidBody* body = nullptr;
    QEZ::TransformComp* transform = nullptr;
};

// Inline: the collision pass asks for these for every shape it meets.
inline const Transform* ColliderShape::OwnerTransform() const {
    return owner && owner->transform ? &owner->transform->Local : nullptr;
}

inline QZVec2 ColliderShape::GetWorldSize() const {
    const Transform* t = OwnerTransform();
    const QZVec2 s = t ? t->scale : QZVec2(0.0f, 0.0f);
    if (type == AABB) return {relativeScale.x * s.x, relativeScale.y * s.y};
    return {relativeScale.x * s.x * 0.5f, 0.0f};
}

inline QEZ::PlacedShape ColliderShape::Place() const {
    const Transform* t = OwnerTransform();
    QEZ::PlacedShape placed;
    placed.kind = type == AABB ? QEZ::SHAPE_AABB : QEZ::SHAPE_CIRCLE;
    placed.centre = t ? t->translation + relativePosition : relativePosition;
    placed.size = GetWorldSize();
    placed.angle = (t ? t->rotation : 0.0f) + relativeRotation;
    return placed;
}

inline QZVec4 ColliderShape::GetWorldBox() const {
    if (type == AABB) return GetBoxWorldBox();
    // Circles' boxes: the same sums as placing the circle first.
    const Transform* t = OwnerTransform();
    const QZVec2 centre = t ? t->translation + relativePosition : relativePosition;
    const float radius = relativeScale.x * (t ? t->scale.x : 0.0f) * 0.5f;
    return {centre.x, centre.y, 2.0f * radius, 2.0f * radius};
}
