#pragma once
#include "Components/Enemies/Enemy.h"
#include "Logic/StateMachine.h"

namespace QEZ {
class Animation;
}

class Mucus;

// Walks in to its column, bobs there, fires aimed volleys and spits mucus blobs; rises out of
// the screen after 30 seconds.
class Troll : public Enemy {
    QEZ_TYPE_DECL()
public:
    static constexpr float kColumnX = 800.0f;
    static constexpr float kLifeTime = 30.0f;

    Troll() = default;
    // The machine stays empty: the copy fills its own at OnInitialize.
    Troll(const Troll& other);

    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    void Move();
    void Shoot();
    Mucus* CreateMucus();
    void SwitchAnim(QEZ::Resource<QEZ::Animation>* anim);

    StateMachine machine;
    bool inPlace = false;
    float stepSpeed = 0.0f;  // units per frame
    bool movingUp = false;
    int shotCount = 0;
    float timeAlive = 0.0f;
    QEZ::Resource<Archetype>* BulletArch = nullptr;
    QEZ::Resource<Archetype>* MucusArch = nullptr;
    QEZ::Resource<QEZ::Animation>* AnimIdle = nullptr;
    QEZ::Resource<QEZ::Animation>* AnimAttack = nullptr;
    QEZ::Resource<QEZ::Animation>* AnimMucus = nullptr;
};

struct Troll_Idle : State {
    Troll_Idle() : State("Troll_Idle") {}
    void Enter() override;
    void Update() override;
};

struct Troll_Attack : State {
    Troll_Attack() : State("Troll_Attack") {}
    void Enter() override;
    void Update() override;
};

struct Troll_Mucus : State {
    Troll_Mucus() : State("Troll_Mucus") {}
    void Enter() override;
    void Exit() override;
    void Update() override;
    // The blob being grown, null between blobs.
    Mucus* currentMucus = nullptr;
    QEZ::GameObject* currentObject = nullptr;
};
