#pragma once
#include "Components/Enemies/Enemy.h"

namespace QEZ {
class TransformComp;
}
class RigidBody;

// A hazard that scrolls left; its body collides in the fragile group.
class Stalactites : public Enemy {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void OnUpdate() override;

    RigidBody* body = nullptr;
    QEZ::TransformComp* transform = nullptr;
};
