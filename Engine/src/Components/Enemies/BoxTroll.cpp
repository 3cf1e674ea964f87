/*
 * Registers the type by name and clones it through the factory.
 */
#include "Components/Enemies/BoxTroll.h"

#include "Core/QEZFactory.h"

QEZ_TYPE_DEF(BoxTroll, Enemy, "class BoxTroll");

QEZ::IComp* BoxTroll::Clone() const { return QEZ::Factory::Instance()->Clone<BoxTroll>(this); }
