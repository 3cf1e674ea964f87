#pragma once
#include "Components/Enemies/Enemy.h"
#include "Components/Others/AnimSyncrhonizer.h"

namespace QEZ {
class AnimComp;
class Animation;
class Renderable;
class TransformComp;
}  // namespace QEZ
class RigidBody;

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

// The turret on a wagon: rides along, aims at the player within its range and fires when asked.
class BandWagon::Cannon : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    bool AddDependencies() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    // Script steps.
    void Aim();
    void Fire();
    bool FireRequested();
    bool AttackPlayed();

    QEZ::TransformComp* transform = nullptr;
    BandWagon* wagon = nullptr;
    QEZ::TransformComp* playerTransform = nullptr;
    QEZ::Renderable* renderable = nullptr;
    QEZ::Resource<QEZ::Animation>* AttackAnim = nullptr;
    QEZ::Resource<Archetype>* BulletArch = nullptr;
    bool fire = false;
    float BulletSpawnOffset = 0.0f;
    AnimSyncrhonizer<Cannon> script;
    float minangle = 0.0f;
    float maxangle = 0.0f;
    QEZ::GameObject* player = nullptr;

private:
    bool SeesPlayer() const;
};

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

// Rolls left and every ShootSpeed seconds releases a fan of spores upwards.
class Mushroom : public Enemy {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    // True when the attack is over.
    bool Attack();
    void SporeBurst();

    QEZ::TransformComp* transform = nullptr;
    QEZ::AnimComp* animator = nullptr;
    QEZ::Resource<QEZ::Animation>* IdleAnim = nullptr;
    QEZ::Resource<QEZ::Animation>* AttackAnim = nullptr;
    QEZ::Resource<Archetype>* BulletArch = nullptr;
    float attackTimer = 0.0f;
    float shootTimer = 0.0f;
    float ShootSpeed = 1.0f;
    int SporeNum = 4;
    static constexpr int kMaxSpores = 10;  // the inspector's own limit
    float BulletSpawnOffset = 0.0f;
};

// Rolls left and every ShootSpeed seconds stands still for a volley aimed at the player.
class Scorpion : public Enemy {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    // True when the volley is over.
    bool Volley();
    void Shoot();

    QEZ::TransformComp* transform = nullptr;
    QEZ::AnimComp* animator = nullptr;
    QEZ::Resource<QEZ::Animation>* IdleAnim = nullptr;
    QEZ::Resource<QEZ::Animation>* AttackAnim = nullptr;
    QEZ::Resource<Archetype>* BulletArch = nullptr;
    float attackTimer = 0.0f;
    float shootTimer = 0.0f;
    float ShootSpeed = 1.0f;
    float BulletSpawnOffset = 0.0f;
    int ShootNum = 3;
    int shotCounter = 0;
};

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
