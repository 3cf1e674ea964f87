/*
 * Registers the type by name and clones it through the factory.
 */
#include "Components/Enemies/BoxLifePowerUp.h"

#include "Core/QEZFactory.h"

QEZ_TYPE_DEF(BoxLifePowerUp, Enemy, "class BoxLifePowerUp");

QEZ::IComp* BoxLifePowerUp::Clone() const { return QEZ::Factory::Instance()->Clone<BoxLifePowerUp>(this); }
