#pragma once
#include "Components/Enemies/Enemy.h"

namespace QEZ {
class Animation;
}

// Flies straight while its curve path shapes the way; can reshape the curve once a second.
class PathEnemy : public Enemy {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    QEZ::Resource<QEZ::Animation>* IdleAnim = nullptr;
    QZVec2 direction;
    bool Random = false;
    bool CurvePath_Check = false;
    float minRandom = 0.0f;
    float maxRandom = 0.0f;
    float reshapeTimer = 0.0f;
    float Speed = 0.0f;
    float Direction = 0.0f;  // radians
};
