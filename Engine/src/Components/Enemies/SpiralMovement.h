/*
 * Holds what the looping motion carries from one frame to the next, besides its two tuning values.
 */
#pragma once
#include "Components/Enemies/Enemy.h"

namespace QEZ {
class TransformComp;
}

// Loops on a circle while drifting right at the base speed.
class SpiralMovement : public Enemy {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    QEZ::TransformComp* transform = nullptr;
    // The running position, changed every frame, not a fixed middle of the circle.
    QZVec2 centre;
    // Radians per second.
    float AngularSpeed = 0.0f;
    float angle = 0.0f;
    // Length of the circular step added in each frame.
    float mRadius = 0.0f;
};
