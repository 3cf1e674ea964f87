#pragma once
#include "Components/Others/TextComp.h"

namespace QEZ {

// The "Total score" line of the game-over and win screens. Copies made through the factory are
// plain text components.
class TotalScore : public TextComp {
    QEZ_TYPE_DECL()
public:
    void Initialize() override;
};

}  // namespace QEZ
