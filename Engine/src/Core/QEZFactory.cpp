/*
 * Keeps a map from type name to a creator on the heap, which it owns, and builds objects by
 * looking their type up there. A new object gets its id before its name.
 */
#include "Core/QEZFactory.h"

namespace QEZ {

QEZ_TYPE_DEF(Factory, ISystem, "class QEZ::Factory");
QEZ_SYSTEM_DEF(Factory)

namespace {
// Never reset, not even at level changes: ids are never reused.
int gNextId = 0;
}  // namespace

// Compares record addresses up the parent chain; a null type gives false at once.
bool DescendsFromIBase(const TypeInfo* type) {
    for (const TypeInfo* record = type; record; record = record->parent)
        if (record == &IBase::TYPE) return true;
    return false;
}

Factory::~Factory() {
    for (auto& entry : creators) delete entry.second;
    creators.clear();
}

int Factory::TakeId() { return gNextId++; }

IBase* Factory::Stamp(IBase* object) {
    object->id = TakeId();
    return object;
}

ICreator* Factory::GetCreator(const std::string& typeName) const {
    const auto found = creators.find(typeName);
    return found == creators.end() ? nullptr : found->second;
}

IBase* Factory::Create(const char* typeName, const char* objectName) {
    ICreator* creator = typeName ? GetCreator(typeName) : nullptr;
    DebugErrorIf(!creator, __FILE__, __LINE__, "Creator for %s not registered.", typeName ? typeName : "(null)");
    if (!creator) return nullptr;
    IBase* object = Stamp(creator->Create());
    if (objectName) object->name = objectName;
    return object;
}

void Factory::Replace(const std::string& key, ICreator* creator) {
    // Assigning over an existing entry would lose the old creator without deleting it, so that one
    // is removed first.
    Remove(key);
    creators[key] = creator;
}

void Factory::Remove(const std::string& key) {
    const auto found = creators.find(key);
    if (found == creators.end()) return;
    ICreator* creator = found->second;
    // The entry goes before its creator does, so the map holds no pointer to a deleted object.
    creators.erase(found);
    delete creator;
}

}  // namespace QEZ
