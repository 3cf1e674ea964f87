#pragma once
#include "Core/ISystem.h"

namespace QEZ {

// In the game configuration the editor only holds its play flag.
class Editor : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(Editor)
public:
    Editor() : play(true) {}
    bool play;
};

}  // namespace QEZ
