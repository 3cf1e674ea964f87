#pragma once
#include "Components/Enemies/TimedShooter.h"

// Rolls left and every ShootSpeed seconds stands still for a volley aimed at the player.
class Scorpion : public TimedShooter {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    // True once all ShootNum shots of the volley are out, each at the end of an attack.
    bool Attack() override;
    void Shoot();

    QEZ::Resource<QEZ::Animation>* IdleAnim = nullptr;
    int ShootNum = 3;
    int shotCounter = 0;
};
