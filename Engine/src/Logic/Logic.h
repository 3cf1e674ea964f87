#pragma once
#include <vector>

#include "Core/ISystem.h"

namespace QEZ {

class IComp;

// Updates the logic components each frame.
class Logic : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(Logic)
public:
    // Ignores null and a component already in the active list.
    void AddLogicComp(IComp* comp);
    // Removes every entry of the component from the active list.
    void RemoveLogicComp(IComp* comp);

    std::vector<IComp*> components;
    std::vector<IComp*> pauseComponents;
    std::vector<IComp*>* activeList = &components;
};

}  // namespace QEZ
