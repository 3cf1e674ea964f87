#include "Core/WindowManager.h"

namespace QEZ {

QEZ_TYPE_DEF(WindowManager, ISystem, "class QEZ::WindowManager");
QEZ_SYSTEM_DEF(WindowManager)

void WindowManager::ShowCursor(bool) {}

}  // namespace QEZ
