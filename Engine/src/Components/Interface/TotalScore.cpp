/*
 * Writes the carried score into its text once, at initialization, so a later change of
 * CarriedScore does not show by itself.
 */
#include "Components/Interface/TotalScore.h"

#include <cstdio>

#include "Components/Player/Controller.h"

QEZ_TYPE_DEF(QEZ::TotalScore, QEZ::TextComp, "class QEZ::TotalScore");

namespace QEZ {

void TotalScore::Initialize() {
    TextComp::Initialize();
    char line[64];
    std::snprintf(line, sizeof line, "Total score : %d", static_cast<int>(CarriedScore));
    SetText(line);
}

}  // namespace QEZ
