#pragma once
#include "Core/ISystem.h"

namespace QEZ {

// Holds the scenes and runs level changes.
class SceneManager : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(SceneManager)
public:
};

}  // namespace QEZ
