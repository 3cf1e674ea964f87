#include "Resources/ResourceManager.h"

namespace QEZ {

QEZ_TYPE_DEF(ResourceManager, ISystem, "class QEZ::ResourceManager");
QEZ_SYSTEM_DEF(ResourceManager)

}  // namespace QEZ
