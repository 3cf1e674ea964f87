#pragma once
#include "Components/Enemies/Enemy.h"
#include "Components/Others/AnimSyncrhonizer.h"

namespace QEZ {
class Animation;
class TransformComp;
}  // namespace QEZ

// Rolls left and, every ShootSpeed seconds, stops for a moment and tells its cannon to fire.
class BandWagon : public Enemy {
    QEZ_TYPE_DECL()
public:
    class Cannon;

    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void OnInitialize() override;
    void OnUpdate() override;
    void OnShutdown() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    // Script steps.
    void RollLeft();
    bool RolledLongEnough();
    void RequestFire();

    QEZ::TransformComp* transform = nullptr;
    QEZ::Resource<QEZ::Animation>* IdleAnim = nullptr;
    QEZ::Resource<Archetype>* CannonArch = nullptr;
    QZVec3 CannonOffset;
    float shootTimer = 0.0f;
    float ShootSpeed = 1.0f;
    AnimSyncrhonizer<BandWagon> script;
    Cannon* cannon = nullptr;
    QEZ::GameObject* cannonObject = nullptr;  // tells whether the cannon still lives
};
