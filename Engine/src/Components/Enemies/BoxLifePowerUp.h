#pragma once
#include "Components/Enemies/PowerUpBox.h"

// The box an extra life comes in; what it drops is the power-up type in its data.
class BoxLifePowerUp : public PowerUpBox {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
};
