#pragma once
#include "Core/ISystem.h"

namespace QEZ {

// Scrolls each level's parallax background layers.
class BackgroundSystem : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(BackgroundSystem)
public:
};

}  // namespace QEZ
