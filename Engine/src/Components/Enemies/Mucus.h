#pragma once
#include "Components/Player/BulletBase.h"

namespace QEZ {
class TransformComp;
}

// A blob the troll spits: weaves toward a random point once released and merges with the blobs
// it touches.
class Mucus : public Bullet::Base {
    QEZ_TYPE_DECL()
public:
    static constexpr float kMaxScale = 600.0f;

    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void OnInitialize() override;
    void OnUpdate() override;
    void OnCollisionStarted(const QEZ::OnCollisionStarted& event);

    bool released = false;
    QEZ::TransformComp* transform = nullptr;
    QZVec2 start;
    float pathTime = 0.0f;
    QZVec2 target;
    QZVec2 side;
};
