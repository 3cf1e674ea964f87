#include "Logic/Logic.h"

namespace QEZ {

QEZ_TYPE_DEF(Logic, ISystem, "class QEZ::Logic");
QEZ_SYSTEM_DEF(Logic)

}  // namespace QEZ
