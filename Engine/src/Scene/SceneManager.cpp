#include "Scene/SceneManager.h"

namespace QEZ {

QEZ_TYPE_DEF(SceneManager, ISystem, "class QEZ::SceneManager");
QEZ_SYSTEM_DEF(SceneManager)

}  // namespace QEZ
