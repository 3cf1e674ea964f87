/*
 * Declares an enemy whose behaviour is a list of steps run by its script: the bool step methods
 * are conditions that end a step, the void ones its actions.
 */
#pragma once
#include "Components/Enemies/Enemy.h"
#include "Components/Others/AnimSyncrhonizer.h"

namespace QEZ {
class Animation;
class TransformComp;
}  // namespace QEZ

// Flies in, shoots once at the player, turns round and flies away for good.
class CowardEnemy : public Enemy {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void OnInitialize() override;
    void OnUpdate() override;
    void OnShutdown() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    void Shoot();
    // Script steps.
    void FlyLeft();
    void FlyRight();
    bool FlownLongEnough();
    bool AnimationPlayed();
    bool TurnPlayed();

    // Fetched from the owner in OnInitialize, not owned.
    QEZ::TransformComp* transform = nullptr;
    QEZ::Resource<QEZ::Animation>* FlyAnim = nullptr;
    QEZ::Resource<QEZ::Animation>* AttackAnim = nullptr;
    QEZ::Resource<QEZ::Animation>* TurnAnim = nullptr;
    QEZ::Resource<Archetype>* BulletArch = nullptr;
    // Grows in FlownLongEnough and returns to 0 in OnInitialize.
    float flyTimer = 0.0f;
    float TimeFlying = 0.0f;
    // Distance from the enemy to the shot's start, along the line to the player.
    float BulletSpawnOffset = 0.0f;
    AnimSyncrhonizer<CowardEnemy> script;
};
