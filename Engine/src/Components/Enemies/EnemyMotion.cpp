/*
 * Turns speeds and angles into positions, velocities and rotations. MoveLeft shifts the transform
 * itself by one frame's distance, while SetVelocity only hands a velocity to the RigidBody.
 */
#include "Components/Enemies/EnemyMotion.h"

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Physics/RigidBody.h"

namespace enemy_kinds {

float FrameTime() { return static_cast<float>(QEZ::FRC::Instance()->dt); }

// Leaves translationZ.z alone, so an object keeps its depth when it moves.
void SetPosition(QEZ::TransformComp* transform, const QZVec2& p) {
    if (!transform) return;
    transform->Local.translation = p;
    transform->Local.translationZ.x = p.x;
    transform->Local.translationZ.y = p.y;
}

QZVec2 PositionOf(const QEZ::TransformComp* transform) {
    return transform ? transform->Local.translation : QZVec2();
}

// At speed 120 and a dt of 0.02 the object goes 2.4 units to the left; a negative speed moves it
// right.
void MoveLeft(QEZ::TransformComp* transform, float speed) {
    QZVec2 p = PositionOf(transform);
    p.x -= speed * FrameTime();
    SetPosition(transform, p);
}

QZVec2 UnitAt(float angle) {
    QZVec2 v;
    v.FromAngle(angle);
    return v;
}

void SetVelocity(const QEZ::GameObject* object, float angle, float speed, QZVec2& direction) {
    direction = UnitAt(angle);
    if (RigidBody* body = object ? object->GetComp<RigidBody>() : nullptr) body->velocity = direction * speed;
}

void SetRotation(QEZ::GameObject* object, float rotation) {
    if (QEZ::TransformComp* transform = QEZ::TransformComp::Of(object)) transform->Local.rotation = rotation;
}

}  // namespace enemy_kinds
