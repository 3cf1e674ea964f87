#pragma once
#include "Components/Enemies/Enemy.h"

namespace QEZ {
class TransformComp;
}

// Chases the player but never leaves the square around the web it spun where it started.
class Guardian : public Enemy {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    QEZ::TransformComp* transform = nullptr;
    QEZ::TransformComp* webTransform = nullptr;
    QEZ::GameObject* player = nullptr;
    QZVec2 direction;
    float MaxRange = 0.0f;
    float Speed = 0.0f;
    QEZ::GameObject* web = nullptr;
};
