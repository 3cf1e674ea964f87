#pragma once
#include "Core/ISystem.h"

namespace QEZ {

// Loads every file-backed asset by file name and owns it.
class ResourceManager : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(ResourceManager)
public:
};

}  // namespace QEZ
