#include "Logic/Logic.h"

#include <algorithm>

#include "Composition/QEZComponent.h"
#include "Core/EditorSeam.h"

namespace QEZ {

QEZ_TYPE_DEF(Logic, ISystem, "class QEZ::Logic");
QEZ_SYSTEM_DEF(Logic)

Logic::Logic() : activeList(&components) { passes_.reserve(4); }

void Logic::AddLogicComp(IComp* component) {
    if (!component) return;
    if (std::find(activeList->begin(), activeList->end(), component) != activeList->end()) return;
    activeList->push_back(component);
}

void Logic::RemoveLogicComp(IComp* component) {
    std::vector<IComp*>& list = *activeList;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] != component) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        // Entries after the removed one moved down by one: a pass that had not reached them yet
        // must not skip the first of them.
        for (Pass& pass : passes_)
            if (pass.list == &list && i < pass.next) --pass.next;
    }
}

bool Logic::HasLogicComp(const IComp* component) const {
    return std::find(activeList->begin(), activeList->end(), component) != activeList->end();
}

void Logic::UsePauseList() { activeList = &pauseComponents; }

void Logic::UseNormalList() { activeList = &components; }

void Logic::Update() {
    if (!EditorSeam::EditorPlaying()) return;
    const std::vector<IComp*>& list = *activeList;
    passes_.push_back({&list, 0});
    const size_t pass = passes_.size() - 1;
    // By index, re-reading the size each step: components appended during the pass are updated
    // in the same pass.
    while (passes_[pass].next < list.size()) {
        IComp* component = list[passes_[pass].next++];
        if (component->UpdateEnabled) component->Update();
    }
    passes_.pop_back();
}

}  // namespace QEZ
