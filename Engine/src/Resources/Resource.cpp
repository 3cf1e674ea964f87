#include "Resources/Resource.h"

namespace QEZ {

QEZ_TYPE_DEF(IResource, IBase, "class QEZ::IResource");

// A copy shares nothing: the loaded object belongs to the source alone.
IResource::IResource(const IResource& other) : IBase(other), path(other.path), writeTime(other.writeTime) {}

IResource::~IResource() { delete raw; }

void IResource::SetRaw(IBase* object) {
    if (object == raw) return;
    delete raw;
    raw = object;
    ++rawGeneration;
}

}  // namespace QEZ
