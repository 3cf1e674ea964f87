#pragma once
#include <cstddef>
#include <vector>

#include "Core/ISystem.h"

namespace QEZ {

class IComp;

// Calls Update of every registered component each frame, while the game runs. The pause loop
// switches registration and updates to a second list, leaving the game's components untouched.
class Logic : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(Logic)
public:
    Logic();

    void Update() override;

    // A null or already registered component is ignored.
    void AddLogicComp(IComp* component);
    // Removes every entry of the component from the active list; safe during a pass.
    void RemoveLogicComp(IComp* component);

    void UsePauseList();
    void UseNormalList();
    bool HasLogicComp(const IComp* component) const;

    std::vector<IComp*>* activeList;
    std::vector<IComp*> components;
    std::vector<IComp*> pauseComponents;

private:
    // One entry per pass in progress (passes can nest through the loading frames): the list it
    // walks and its position, so that removals during the pass keep the walk in step.
    struct Pass {
        const std::vector<IComp*>* list;
        size_t next;
    };
    std::vector<Pass> passes_;
};

}  // namespace QEZ
