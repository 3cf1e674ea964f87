/*
 * Supplies the type information that TargetEnemy declares in the header.
 */
#include "WeaponsWorld.h"

QEZ_TYPE_DEF(weapons_test::TargetEnemy, Enemy, "class weapons_test::TargetEnemy");
