/*
 * Declares the bullet that flies straight along an angle.
 */
#pragma once
#include "Components/Player/BulletBase.h"
#include "QZMath.h"

class RigidBody;

namespace Bullet {

// A straight shot, its velocity set once.
class LinearBulletMovement : public Base {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void OnInitialize() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    void OnHit(const QEZ::OnCollisionStarted& event);

    float Angle = 0.0f;  // radians
    // Unit vector derived from Angle; recomputed when the angle is edited.
    QZVec2 direction;
    // Looked up on the owner in OnInitialize, not created here; null when the owner has no rigid
    // body.
    RigidBody* body = nullptr;
};

}  // namespace Bullet
