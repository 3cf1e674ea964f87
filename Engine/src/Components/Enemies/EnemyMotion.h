#pragma once
// Moving the enemy kinds: the frame step, positions through a transform the kind keeps, and
// directions from angles.
#include "QZMath.h"

namespace QEZ {
class GameObject;
class TransformComp;
}  // namespace QEZ

namespace enemy_kinds {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kQuarterPi = 0.7853982f;

float FrameTime();
// Writes both stored copies of the position; nothing without a transform.
void SetPosition(QEZ::TransformComp* transform, const QZVec2& p);
QZVec2 PositionOf(const QEZ::TransformComp* transform);
// Moves left by speed units a second for this frame.
void MoveLeft(QEZ::TransformComp* transform, float speed);
QZVec2 UnitAt(float angle);
// Points the direction along the angle and sets the body's velocity to it times speed; the
// direction is set even without a body.
void SetVelocity(const QEZ::GameObject* object, float angle, float speed, QZVec2& direction);
void SetRotation(QEZ::GameObject* object, float rotation);

}  // namespace enemy_kinds
