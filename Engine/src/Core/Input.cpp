#include "Core/Input.h"

namespace QEZ {

QEZ_TYPE_DEF(Input, ISystem, "class QEZ::Input");
QEZ_SYSTEM_DEF(Input)

}  // namespace QEZ
