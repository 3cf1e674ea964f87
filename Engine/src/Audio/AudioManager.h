#pragma once
#include "Core/ISystem.h"

namespace QEZ {

// Plays music and sound effects through the voice pool.
class AudioManager : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(AudioManager)
public:
};

}  // namespace QEZ
