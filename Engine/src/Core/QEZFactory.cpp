#include "Core/QEZFactory.h"

namespace QEZ {

QEZ_TYPE_DEF(Factory, ISystem, "class QEZ::Factory");
QEZ_SYSTEM_DEF(Factory)

}  // namespace QEZ
