#include "Scene/BackgroundSystem.h"

namespace QEZ {

QEZ_TYPE_DEF(BackgroundSystem, ISystem, "class QEZ::BackgroundSystem");
QEZ_SYSTEM_DEF(BackgroundSystem)

}  // namespace QEZ
