#pragma once
#include "Components/Player/BulletBase.h"
#include "QZMath.h"

class RigidBody;

namespace Bullet {

// Rises while slowing down for TimeGoingUp, then falls at FallingSpeed while swinging sideways.
class Spore : public Base {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    void OnHit(const QEZ::OnCollisionStarted& event) {}

    float DispersionSpeed = 0.0f;
    float dispersionFactor = 0.0f;  // set by the spawning enemy
    float riseTimer = 0.0f;
    float TimeGoingUp = 2.0f;
    float riseStartSpeed = 0.0f;
    bool falling = false;
    float FallingSpeed = 10.0f;
    float swingTimer = 0.0f;
    float TimeDangling = 1.0f;
    float DanglingSpeed = 1.0f;
    RigidBody* body = nullptr;
};

}  // namespace Bullet
