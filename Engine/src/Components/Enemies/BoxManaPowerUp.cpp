/*
 * Registers the type by name and clones it through the factory.
 */
#include "Components/Enemies/BoxManaPowerUp.h"

#include "Core/QEZFactory.h"

QEZ_TYPE_DEF(BoxManaPowerUp, Enemy, "class BoxManaPowerUp");

QEZ::IComp* BoxManaPowerUp::Clone() const { return QEZ::Factory::Instance()->Clone<BoxManaPowerUp>(this); }
