#pragma once
#include "Components/Enemies/Enemy.h"
#include "Components/Others/AnimSyncrhonizer.h"

namespace QEZ {
class AnimComp;
class Animation;
class Renderable;
class TransformComp;
}  // namespace QEZ
class SoundEmitter;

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

// Loops on a circle while drifting right at the base speed.
class SpiralMovement : public Enemy {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    QEZ::TransformComp* transform = nullptr;
    QZVec2 centre;
    float AngularSpeed = 0.0f;
    float angle = 0.0f;
    float mRadius = 0.0f;
};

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

// Flies left and sends a wave backwards every ShootSpeed seconds, at the end of its attack.
class WaveBat : public Enemy {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    bool Attack();
    void Shoot();

    QEZ::TransformComp* transform = nullptr;
    QEZ::AnimComp* animComp = nullptr;
    QEZ::Resource<QEZ::Animation>* FlyAnim = nullptr;
    QEZ::Resource<QEZ::Animation>* AttackAnim = nullptr;
    QEZ::Resource<Archetype>* BulletArch = nullptr;
    float attackTimer = 0.0f;
    float shootTimer = 0.0f;
    float ShootSpeed = 1.0f;
    float BulletSpawnOffset = 0.0f;
};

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

    QEZ::TransformComp* transform = nullptr;
    QEZ::Resource<QEZ::Animation>* FlyAnim = nullptr;
    QEZ::Resource<QEZ::Animation>* AttackAnim = nullptr;
    QEZ::Resource<QEZ::Animation>* TurnAnim = nullptr;
    QEZ::Resource<Archetype>* BulletArch = nullptr;
    float flyTimer = 0.0f;
    float TimeFlying = 0.0f;
    float BulletSpawnOffset = 0.0f;
    AnimSyncrhonizer<CowardEnemy> script;
};

// Surfaces from a fountain that scrolls left, fires a ring of bullets, sinks and is removed.
class BlowFish : public Enemy {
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

    // Script steps.
    bool HiddenLongEnough();
    void Rise();
    bool Risen();
    bool Held();
    void RingBurst();
    bool Sunk();

    QEZ::Resource<Archetype>* Bullet = nullptr;
    QEZ::Resource<Archetype>* Font = nullptr;
    QEZ::GameObject* fountain = nullptr;
    QEZ::Resource<QEZ::Animation>* Anim = nullptr;
    QEZ::TransformComp* fountainTransform = nullptr;
    QEZ::Renderable* renderable = nullptr;
    QEZ::TransformComp* transform = nullptr;
    QEZ::AnimComp* animComp = nullptr;
    SoundEmitter* sound = nullptr;
    float topHeight = 0.0f;
    float HorizontalT = 4.0f;
    float VerticalT = 4.0f;
    float hiddenTimer = 0.0f;
    float motionTimer = 0.0f;
    float HSpeed = 0.0f;
    float VSpeed = 0.0f;
    int BulletCount = 8;
    // A ring of more bullets than this is a typing error.
    static constexpr int kMaxBullets = 1000;
    float BulletSpeed = 100.0f;
    AnimSyncrhonizer<BlowFish> script;

private:
    void SetColliderOffset(float x);
    float FrameEnd(int index) const;
};
