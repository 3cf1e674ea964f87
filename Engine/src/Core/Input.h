#pragma once
#include <cstdint>

#include "Core/ISystem.h"

namespace QEZ {

// Per-frame keyboard, mouse and gamepad states: 0 up, 1 held, 2 pressed this frame.
class Input : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(Input)
public:
    static constexpr int kAltIndex = 10;
    uint8_t keyStates[518] = {};
};

}  // namespace QEZ
