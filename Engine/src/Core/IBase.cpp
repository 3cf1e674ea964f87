/*
 * Runtime type tests that compare TypeInfo addresses, not names. The derived test climbs the
 * parent links from the object's own type, so a type counts as derived from itself.
 */
#include "Core/IBase.h"

namespace QEZ {

const TypeInfo IBase::TYPE("class QEZ::IBase", nullptr);

bool IBase::IsSame(const IBase* other) const { return other && other->GetType() == GetType(); }

bool IBase::Is(const TypeInfo* type) const { return type == GetType(); }

bool IBase::IsDerived(const IBase* other) const { return other && IsDerived(other->GetType()); }

bool IBase::IsDerived(const TypeInfo* type) const {
    if (!type) return false;
    for (const TypeInfo* record = GetType(); record; record = record->parent)
        if (record == type) return true;
    return false;
}

}  // namespace QEZ
