#pragma once
#include "Components/Enemies/TimedShooter.h"

// Flies left and sends a wave backwards every ShootSpeed seconds, at the end of its attack.
class WaveBat : public TimedShooter {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    bool Attack() override;
    void Shoot();

    QEZ::Resource<QEZ::Animation>* FlyAnim = nullptr;
};
