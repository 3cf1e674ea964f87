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
