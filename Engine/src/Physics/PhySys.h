#pragma once
#include "Core/ISystem.h"

namespace QEZ {

// Finds and resolves collisions between collider pairs.
class PhySys : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(PhySys)
public:
};

}  // namespace QEZ
