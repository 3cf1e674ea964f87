/*
 * Registers the type by name and clones it through the factory.
 */
#include "Components/Enemies/BoxUpgradePowerUp.h"

#include "Core/QEZFactory.h"

QEZ_TYPE_DEF(BoxUpgradePowerUp, Enemy, "class BoxUpgradePowerUp");

QEZ::IComp* BoxUpgradePowerUp::Clone() const { return QEZ::Factory::Instance()->Clone<BoxUpgradePowerUp>(this); }
