#pragma once
#include "Components/Enemies/Enemy.h"

namespace QEZ {
class AnimComp;
class Animation;
class TransformComp;
}  // namespace QEZ

// Drifts left while searching, then dives once towards where the player was.
class SquirrelLogic : public Enemy {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    void OnAnimEnded(const QEZ::OnAnimEnded& event);

    QEZ::GameObject* player = nullptr;
    QEZ::TransformComp* transform = nullptr;
    QEZ::AnimComp* animComp = nullptr;
    QEZ::Resource<QEZ::Animation>* SearchAnim = nullptr;
    QEZ::Resource<QEZ::Animation>* AttackAnim = nullptr;
    float timeAlive = 0.0f;
    QZVec2 diveDirection;
    float TimeSearching = 1.0f;
    float SearchSpeed = 200.0f;
    float AttackSpeed = 300.0f;
    bool gaveUp = false;  // no player was found when the dive was due
};
