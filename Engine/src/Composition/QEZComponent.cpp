/*
 * Holds what components share: copying, finding the siblings they depend on, and joining or
 * leaving the logic system.
 */
#include "Composition/QEZComponent.h"

#include <algorithm>

#include "Composition/QEZGameObject.h"
#include "Core/DebugError.h"
#include "Logic/Logic.h"

namespace QEZ {

QEZ_TYPE_DEF(IComp, IBase, "class QEZ::IComp");
QEZ_TYPE_DEF(LogicComp, IComp, "class QEZ::LogicComp");

IComp::IComp(const IComp& other) : IBase(other), Enabled(other.Enabled), readFields(other.readFields) {}

bool IComp::DependsOn(const IComp* other) const {
    return std::find(dependencies.begin(), dependencies.end(), other) != dependencies.end();
}

// Needs the owner set first, which AttachComp does. Type records are compared by address, so a
// sibling of a derived type does not count.
bool IComp::AddDependencyOfType(const TypeInfo* type) {
    if (!owner) return false;
    IComp* found = nullptr;
    for (IComp* sibling : owner->GetComps()) {
        if (sibling->GetType() == type) {
            found = sibling;
            break;
        }
    }
    DebugAssert(found != nullptr, __FILE__, __LINE__,
                "%s, component %s: This component depends on a %s component, IGNORE TO CONTINUE",
                owner->Describe().c_str(), GetType()->name.c_str(), type->name.c_str());
    if (!found) {
        // Only deletes when already listed; otherwise the code attaching it deletes it.
        owner->RemoveComp(this, true);
        // The component may already be deleted here, so no member may be touched after the
        // removal.
        return false;
    }
    // Not tested for duplicates: asking twice for one type lists the sibling twice.
    dependencies.push_back(found);
    return true;
}

void LogicComp::Initialize() { Logic::Instance()->AddLogicComp(this); }

void LogicComp::Shutdown() { Logic::Instance()->RemoveLogicComp(this); }

}  // namespace QEZ
