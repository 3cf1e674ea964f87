#pragma once
#include "Components/Enemies/PowerUpBox.h"

// The box a mana refill comes in; what it drops is the power-up type in its data.
class BoxManaPowerUp : public PowerUpBox {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
};
