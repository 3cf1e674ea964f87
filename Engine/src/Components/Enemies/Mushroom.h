#pragma once
#include "Components/Enemies/TimedShooter.h"

// Rolls left and every ShootSpeed seconds releases a fan of spores upwards.
class Mushroom : public TimedShooter {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    bool Attack() override;
    void SporeBurst();

    QEZ::Resource<QEZ::Animation>* IdleAnim = nullptr;
    int SporeNum = 4;
    static constexpr int kMaxSpores = 10;  // the inspector's own limit
};
