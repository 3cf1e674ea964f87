#pragma once
#include "Components/Enemies/Enemy.h"

namespace QEZ {
class Animation;
}

// Flies in a straight line: its rigid body carries it.
class SimpleEnemy : public Enemy {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    QEZ::Resource<QEZ::Animation>* IdleAnim = nullptr;
    float Speed = 0.0f;
    QZVec2 direction;
    float Direction = 0.0f;  // radians
};
