#pragma once
#include "Components/Player/BulletBase.h"
#include "QZMath.h"

class RigidBody;

namespace QEZ {
class TransformComp;
}  // namespace QEZ

namespace Bullet {

// A shot whose height grows as it flies, up to MaxGrowth.
class WaveBullet : public Base {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    void OnHit(const QEZ::OnCollisionStarted& event);

    float Angle = 0.0f;  // radians
    float GrowthRate = 1.0f;
    float MaxGrowth = 0.0f;
    QZVec2 direction;
    RigidBody* body = nullptr;
    QEZ::TransformComp* transform = nullptr;
};

}  // namespace Bullet
