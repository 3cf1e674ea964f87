#pragma once
#include "Core/ISystem.h"

namespace QEZ {

// Owns the OpenGL context, the cameras and the draw list.
class Graphics : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(Graphics)
public:
    // Set from construction, so the start of the game requests no swap interval.
    bool vSync = true;
    void SetSwapInterval(int interval);
};

}  // namespace QEZ
