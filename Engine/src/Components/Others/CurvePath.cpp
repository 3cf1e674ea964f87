/*
 * Moves an object along timed Bezier segments and offers an inspector to draw and reshape them.
 * Initialize fixes the start state, then each Update validates the points, lets Move apply the
 * curve's change at the current time, and only afterwards advances and wraps the clock. PointAt
 * finds the segment for a time and ComputeBezierPoint evaluates it. Drawing, picking and dragging
 * share the offset that places the curve in the world, and largestTime must be recomputed whenever
 * points change.
 */
#include "Components/Others/CurvePath.h"

#include <imgui.h>

#include <algorithm>
#include <iterator>

#include <cmath>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZLineRenderer.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(CurvePath, QEZ::LogicComp, "class CurvePath");

namespace {

// End times may sit this far below zero.
constexpr float kEarliestTime = -0.00001f;

}  // namespace

bool ComputeBezierPoint(const QZVec3& start, const QZVec3& control, const QZVec3& end, float t, QZVec2& point) {
    // Written as a negation so that a NaN time is refused as well.
    if (!(end.z > t)) return false;
    const float span = end.z - start.z;
    if (span == 0.0f) {
        // A segment of no duration is already at its end.
        point = QZVec2(end.x, end.y);
        return true;
    }
    // Repeated linear interpolation. Start (0,0) at time 0, control (4,0), end (4,4) at time 2 and
    // t = 0.5 give u = 0.25, a = (1,0), b = (4,1) and the point (1.75, 0.25).
    const float u = (t - start.z) / span;
    const QZVec2 p0(start.x, start.y), p1(control.x, control.y), p2(end.x, end.y);
    const QZVec2 a = p0 + (p1 - p0) * u;
    const QZVec2 b = p1 + (p2 - p1) * u;
    point = a + (b - a) * u;
    return true;
}

QEZ::IComp* CurvePath::Clone() const { return QEZ::Factory::Instance()->Clone<CurvePath>(this); }

bool CurvePath::AddDependencies() {
    return AddDependency<QEZ::TransformComp>() && AddDependency<RigidBody>();
}

void CurvePath::StreamRead(QEZ::ISerializer* node) {
    if (node) node->ReadVec3List("Curve", &points);
}

void CurvePath::StreamWrite(QEZ::ISerializer* node) {
    if (node) node->WriteVec3List("Curve", &points);
}

bool CurvePath::Validate() const {
    if (points.size() < 3 || points.size() % 2 == 0) return false;
    size_t index = 0;
    float previous = 0.0f;
    for (const QZVec3& p : points) {
        // Even positions are curve points and carry the key times; the z of control points, at odd
        // positions, is not checked. Equal neighbouring times pass, which makes a segment of no
        // duration.
        if (index % 2 == 0) {
            if (p.z < kEarliestTime) return false;
            if (index > 0 && p.z < previous) return false;
            previous = p.z;
        }
        ++index;
    }
    return true;
}

float CurvePath::ComputeLargestTime() const {
    float largest = 0.0f;
    // Control points count too: one with a larger z than the last end lengthens the loop, and the
    // object rests for the difference.
    for (const QZVec3& p : points) largest = std::max(largest, p.z);
    return largest;
}

void CurvePath::Initialize() {
    QEZ::LogicComp::Initialize();
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    currentTime = 0.0f;
    if (points.empty()) {
        // A path of one second that stays where it is.
        points.push_back(QZVec3(0.0f, 0.0f, 0.0f));
        points.push_back(QZVec3(0.0f, 0.0f, 0.0f));
        points.push_back(QZVec3(0.0f, 0.0f, 1.0f));
    }
    // Has to follow the default points above, as do the reads of the first point below.
    largestTime = ComputeLargestTime();
    const QZVec3& start = points.front();
    lastPoint = QZVec2(start.x, start.y);
    const QZVec2 position = transform ? transform->Local.translation : QZVec2();
    // An object at (100,50) with a start point of (10,0) gets the offset (90,50). As lastPoint is
    // the start point, a first move at the start time shifts the object by nothing.
    offset = position - lastPoint;
    running = true;
    selectedPoint = -1;
}

void CurvePath::Update() {
    if (!running || !Validate()) return;
    // Moving before the clock advances makes the first update use time 0.
    Move();
    currentTime += static_cast<float>(QEZ::FRC::Instance()->dt);
    // Subtracting keeps the overshoot: with a length of 2.0, 2.01 becomes 0.01. The next Move then
    // carries the object back by the difference between the new point and the last one.
    if (currentTime > largestTime) currentTime -= largestTime;
}

void CurvePath::Move() {
    if (points.empty()) return;
    QZVec2 point;
    // Past the last end point the object stands still.
    if (!PointAt(currentTime, point) || !transform) return;
    Transform& local = transform->Local;
    // Only the change is added, so a displacement given to the object by other code is kept. The x
    // and y of translationZ are set to match; its third component stays as it is.
    local.translation += point - lastPoint;
    local.translationZ.x = local.translation.x;
    local.translationZ.y = local.translation.y;
    lastPoint = point;
}

// Segments share their joints: five points form 0-1-2 and 2-3-4. With joint times 0, 1, 3, a time
// of exactly 1 is refused by the first segment and starts the second at u = 0.
bool CurvePath::PointAt(float time, QZVec2& point) const {
    auto start = points.begin();
    while (start != points.end()) {
        auto control = std::next(start);
        if (control == points.end()) return false;
        auto end = std::next(control);
        if (end == points.end()) return false;
        if (ComputeBezierPoint(*start, *control, *end, time, point)) return true;
        start = end;
    }
    return false;
}

void CurvePath::DebugDraw() const {
    static const float kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!Validate()) return;
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    QZVec2 previous(points.front().x, points.front().y);
    for (float t = 0.0f; t < largestTime; t += 0.01f) {
        // Starting from the previous sample gives a line of no length when PointAt finds no
        // segment.
        QZVec2 sample = previous;
        PointAt(t, sample);
        graphics->DrawLine(previous + offset, sample + offset, kBlack);
        previous = sample;
    }
    const float scale = graphics->worldScale;
    size_t index = 0;
    for (const QZVec3& p : points) {
        QEZ::LineRenderer* lines = graphics->defaultLineRenderer;
        DebugErrorIf(!lines, __FILE__, __LINE__, "no default line renderer");
        if (lines) {
            const QZVec2 at = (offset + QZVec2(p.x, p.y)) * scale;
            // Circles mark control points and squares mark curve points. Half the square's side,
            // and the circle's radius, equal the 12.5 tolerance used in PickAndDrag.
            if (index % 2 == 1)
                lines->DrawArc(at, 12.5f * scale, 0.0f, 2.0f * QZ_PI, kBlack);
            else
                lines->DrawRect(at, QZVec2(25.0f, 25.0f) * scale, kBlack);
        }
        ++index;
    }
}

bool CurvePath::PickAndDrag() {
    QEZ::Input* input = QEZ::Input::Instance();
    const float scale = QEZ::Graphics::Instance()->worldScale;
    if (input->keyStates[QEZ::Input::kMouseLeft] == 2) {
        QEZ::Scene* scene = QEZ::Scene::Current();
        QEZ::GameObject* cameraObject = scene ? scene->FindObject(DataNames::kMainCameraObject) : nullptr;
        if (!cameraObject) return false;
        QEZ::Camera* camera = cameraObject->GetComp<QEZ::Camera>();
        DebugAssert(camera != nullptr, __FILE__, __LINE__, "Please dont remove the camera component");
        if (!camera) return false;
        const QZVec3 world = camera->GetViewMatrix() * QZVec3(input->mousePos.x, input->mousePos.y, 0.0f);
        // Divided by the world scale to compare with the points, which are stored unscaled.
        const QZVec2 mouse(world.x / scale, world.y / scale);
        // A new pick first drops the old selection, so a press on empty space selects nothing.
        selectedPoint = -1;
        int index = 0;
        for (const QZVec3& p : points) {
            const QZVec2 at = offset + QZVec2(p.x, p.y);
            // The first match wins: where points overlap, as in the default path, the one with the
            // lowest index is taken.
            if (std::fabs(at.x - mouse.x) <= 12.5f && std::fabs(at.y - mouse.y) <= 12.5f) {
                selectedPoint = index;
                break;
            }
            ++index;
        }
    }
    // The selection outlives the call, so a drag continues over later calls while the button state
    // is not 0. The range test covers points removed since the pick.
    if (selectedPoint >= 0 && selectedPoint < static_cast<int>(points.size()) &&
        input->keyStates[QEZ::Input::kMouseLeft] != 0) {
        QZVec3& p = *std::next(points.begin(), selectedPoint);
        p.x -= input->mouseDelta.x / scale;
        p.y -= input->mouseDelta.y / scale;
    }
    return true;
}

void CurvePath::Edit(QEZ::GameObject* object) {
    DebugDraw();
    // Without a camera to map the mouse, the inspector stops here.
    if (!PickAndDrag()) return;

    ImGui::Checkbox("Update", &updateInInspector);
    if (updateInInspector) Update();

    ImGui::Text("CurrentTime: %f", currentTime);
    ImGui::SameLine();
    if (ImGui::Button("Reset")) {
        currentTime = 0.0f;
        // Takes the object to the curve's position at time 0. Update also advances the clock,
        // hence the second reset below.
        Update();
        currentTime = 0.0f;
    }

    if (ImGui::TreeNode("Points")) {
        if (ImGui::Button("AddPoint")) {
            // Taken before the new points go in: a path that ends at 3 gets its new end at 4.
            // Control and end are added together to keep the count odd.
            const float time = ComputeLargestTime() + 1.0f;
            points.push_back(QZVec3(0.0f, 0.0f, 0.0f));
            points.push_back(QZVec3(0.0f, 0.0f, time));
        }
        ImGui::SameLine();
        if (ImGui::Button("RemovePoint")) {
            // Removes the last control and end pair; the emptiness test covers a list with a
            // single point left.
            for (int i = 0; i < 2 && !points.empty(); ++i) points.pop_back();
        }
        if (!points.empty() && ImGui::TreeNode("StartPoint")) {
            ImGui::InputFloat2("X,Y", &points.front().x);
            ImGui::TreePop();
        }
        int segment = 0;
        auto control = points.empty() ? points.end() : std::next(points.begin());
        for (; control != points.end(); ++segment) {
            auto end = std::next(control);
            // A control point without an end is no segment and gets no entry.
            if (end == points.end()) break;
            char label[32];
            snprintf(label, sizeof label, "Point%d", segment);
            if (ImGui::TreeNode(label)) {
                // Both fields are labelled "X,Y" and would share one ImGui ID without this.
                ImGui::PushID("ControlP");
                ImGui::Text("ControlP");
                ImGui::InputFloat2("X,Y", &control->x);
                ImGui::PopID();
                ImGui::PushID("NormalP");
                ImGui::Text("NormalP ");
                ImGui::InputFloat2("X,Y", &end->x);
                ImGui::PopID();
                float time = end->z;
                if (ImGui::InputFloat("Time", &time, 0.0f, 0.0f, "%f")) {
                    // Later points keep their spacing in time.
                    const float change = time - end->z;
                    // The change is computed before the loop because its first step rewrites
                    // end->z. With ends at 1, 2, 4, setting the second to 3 moves the last to 5.
                    for (auto it = end; it != points.end(); ++it) it->z += change;
                }
                ImGui::TreePop();
            }
            control = std::next(end);
        }
        ImGui::TreePop();
    }
    // Update wraps on this value and DebugDraw samples up to it, so it must follow the edits
    // above.
    largestTime = ComputeLargestTime();
}
