#pragma once
#include <vector>

#include "Composition/QEZComponent.h"
#include "Physics/Collision.h"
#include "QZMath.h"

namespace QEZ {
class TransformComp;
}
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
