#pragma once
#include <list>

#include "Composition/QEZComponent.h"
#include "QZMath.h"

namespace QEZ {
class TransformComp;
}

// The point at time t on the quadratic Bezier curve from start through control to end, each
// with its key time in z. False (point untouched) unless t is before the end's time; a time
// before the start extrapolates.
bool ComputeBezierPoint(const QZVec3& start, const QZVec3& control, const QZVec3& end, float t, QZVec2& point);

// Moves its object along a looping chain of timed quadratic Bezier segments, relative to where
// the object stood when the path started: point 0 is the start, then pairs of (control, end).
class CurvePath : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(QEZ::ISerializer* node) override;
    void StreamWrite(QEZ::ISerializer* node) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    // QEZ::TransformComp, then RigidBody.
    bool AddDependencies() override;
    void Update() override;
    void Edit(QEZ::GameObject* object) override;

    // An odd count of at least 3, and end times from -0.00001 up that never decrease.
    bool Validate() const;
    // Moves the object by the change of the curve point since the last move.
    void Move();
    // max(0, every point's time).
    float ComputeLargestTime() const;
    // The point of the first segment that reaches it at this time; false past the last end.
    bool PointAt(float time, QZVec2& point) const;
    // The inspector's drawing of the path and its points.
    void DebugDraw() const;
    // The inspector's picking and dragging of a point; false when there is no camera to map
    // the mouse with.
    bool PickAndDrag();

    std::list<QZVec3> points;  // x, y and the key time in seconds in z
    float largestTime = 0.0f;
    // Where the points lie in the world: the object's start position minus the start point.
    QZVec2 offset;
    bool running = false;
    float currentTime = 0.0f;
    QEZ::TransformComp* transform = nullptr;
    QZVec2 lastPoint;
    int selectedPoint = -1;  // dragged in the inspector
    bool updateInInspector = false;
};
