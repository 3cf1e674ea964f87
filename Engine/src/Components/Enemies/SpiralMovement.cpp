/*
 * Moves an enemy along a looping path by adding a small step to a stored position each frame.
 * OnInitialize takes the starting point from the transform, and OnUpdate turns the step's
 * direction a little further every time.
 */
#include "Components/Enemies/SpiralMovement.h"

#include <imgui.h>

#include <cmath>

#include "Components/Enemies/EnemyMotion.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(SpiralMovement, Enemy, "class SpiralMovement");

using namespace enemy_kinds;

QEZ::IComp* SpiralMovement::Clone() const { return QEZ::Factory::Instance()->Clone<SpiralMovement>(this); }

void SpiralMovement::OnInitialize() {
    transform = QEZ::TransformComp::Of(owner);
    // Taken once; from here on OnUpdate writes this value over the transform, so a position set
    // elsewhere is lost.
    centre = PositionOf(transform);
    angle = 0.0f;
}

void SpiralMovement::OnUpdate() {
    const float dt = FrameTime();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The radius terms are per frame on purpose: the loop's size is tuned to the capped rate.
    centre.x += dt * speed + mRadius * c;
    centre.y += mRadius * s;
    SetPosition(transform, centre);
    // Advanced after the move, so the first step uses angle 0 and goes purely along x. At an
    // AngularSpeed of 2 a full turn takes about 3.14 s.
    angle += dt * AngularSpeed;
}

void SpiralMovement::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("AngularSpeed", &AngularSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("mRadius", &mRadius, 0.0f, 0.0f, "%f");
}

void SpiralMovement::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("AngularSpeed", &AngularSpeed);
    serializer->ReadFloat("mRadius", &mRadius);
}

void SpiralMovement::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("AngularSpeed", &AngularSpeed);
    serializer->WriteFloat("mRadius", &mRadius);
}
