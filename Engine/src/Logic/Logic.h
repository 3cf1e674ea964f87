#pragma once
#include "Core/ISystem.h"

namespace QEZ {

// Updates the logic components each frame.
class Logic : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(Logic)
public:
};

}  // namespace QEZ
