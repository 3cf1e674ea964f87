#include "Graphics/QEZGfxSystem.h"

namespace QEZ {

QEZ_TYPE_DEF(Graphics, ISystem, "class QEZ::Graphics");
QEZ_SYSTEM_DEF(Graphics)

void Graphics::SetSwapInterval(int) {}

}  // namespace QEZ
