#include "Core/FRC.h"

namespace QEZ {

QEZ_TYPE_DEF(FRC, ISystem, "class QEZ::FRC");
QEZ_SYSTEM_DEF(FRC)

bool FRC::PostInitialize() {
    targetFps = 60.0;
    Reset();
    return true;
}

void FRC::Reset() {
    fps = targetFps;
    dt = minFrameTime = 1.0 / targetFps;
    frameCount = 0;
}

}  // namespace QEZ
