#pragma once
#include "Core/ISystem.h"

namespace QEZ {

// Creates registered objects by type name and clones them.
class Factory : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(Factory)
public:
};

}  // namespace QEZ
