#include "Physics/PhySys.h"

namespace QEZ {

QEZ_TYPE_DEF(PhySys, ISystem, "class QEZ::PhySys");
QEZ_SYSTEM_DEF(PhySys)

}  // namespace QEZ
