#include "Logic/Logic.h"

#include <algorithm>

namespace QEZ {

QEZ_TYPE_DEF(Logic, ISystem, "class QEZ::Logic");
QEZ_SYSTEM_DEF(Logic)

void Logic::AddLogicComp(IComp* comp) {
    if (!comp) return;
    if (std::find(activeList->begin(), activeList->end(), comp) != activeList->end()) return;
    activeList->push_back(comp);
}

void Logic::RemoveLogicComp(IComp* comp) {
    activeList->erase(std::remove(activeList->begin(), activeList->end(), comp), activeList->end());
}

}  // namespace QEZ
