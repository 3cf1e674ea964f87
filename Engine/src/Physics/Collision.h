#pragma once
#include "QZMath.h"

// Narrow-phase shape tests and contact resolution, free of any component so they can be
// checked (and timed) on plain numbers.
namespace QEZ {

// One shape pair's contact: the normal points from the first shape to the second.
struct Contact {
    QZVec2 point;
    QZVec2 normal;
    float penetration = 0.0f;
};

enum ShapeKind : int { SHAPE_CIRCLE = 0, SHAPE_AABB = 1 };

// A shape as placed in the world: a box's width and height, or a circle's radius in size.x.
struct PlacedShape {
    int kind = SHAPE_AABB;
    QZVec2 centre;
    QZVec2 size;
    float angle = 0.0f;
};

// Boxes closer to axis-aligned than this take the cheaper tests.
constexpr float kAxisAlignedAngle = 1e-5f;
inline bool IsAxisAligned(float angle) { return angle < kAxisAlignedAngle && angle > -kAxisAlignedAngle; }

// Restitution of the impulse between two resolved bodies.
constexpr float kRestitution = 0.1f;
// Relative normal speeds below this get no impulse.
constexpr float kImpulseThreshold = 1e-5f;

bool CircleVsCircle(const QZVec2& centreA, float radiusA, const QZVec2& centreB, float radiusB, Contact& contact);
// Box centre, width and height; circle centre and radius. The normal points from box to circle.
bool CircleVsAabb(const QZVec2& boxCentre, float width, float height, const QZVec2& circleCentre, float radius,
                  Contact& contact);
bool CircleVsObb(const QZVec2& boxCentre, float width, float height, float angle, const QZVec2& circleCentre,
                 float radius, Contact& contact);
// A corner of box 2 inside box 1. Always writes the normal and penetration, the point only on success.
bool AabbCornerContact(const QZVec2& centre1, float width1, float height1, const QZVec2& centre2, float width2,
                       float height2, Contact& contact);
bool AabbVsAabb(const QZVec2& centreA, float widthA, float heightA, const QZVec2& centreB, float widthB,
                float heightB, Contact& contact);
bool ObbVsObb(const PlacedShape& a, const PlacedShape& b, Contact& contact);

// The axis-aligned box around a placed shape: (centre x, centre y, width, height).
QZVec4 BoundingBox(const PlacedShape& shape);
// Strict overlap of two bounding boxes: touching edges do not count.
inline bool BoxesOverlap(const QZVec4& a, const QZVec4& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return (dx < 0.0f ? -dx : dx) < (a.z + b.z) * 0.5f && (dy < 0.0f ? -dy : dy) < (a.w + b.w) * 0.5f;
}

// Picks the test for the two kinds; the normal always points from a to b.
bool CollideShapes(const PlacedShape& a, const PlacedShape& b, Contact& contact);

// Pushes the two positions apart along the normal in proportion to the inverse masses.
// Nothing moves when both are immovable.
void CorrectPositions(QZVec2& positionA, QZVec2& positionB, float inverseMassA, float inverseMassB,
                      const Contact& contact);
// Impulse along the normal with restitution kRestitution, given whether the bodies approach or
// separate. Nothing changes when both are immovable.
void ApplyImpulse(QZVec2& velocityA, QZVec2& velocityB, float inverseMassA, float inverseMassB,
                  const QZVec2& normal);

}  // namespace QEZ
