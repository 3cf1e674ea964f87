#pragma once
#include <string>

#include "Resources/Resource.h"

namespace testing_support {

// Registers an asset with the resource manager under a resource name, as a loader would, and
// remembers it for RemoveRegisteredAssets. A name registered again replaces (and deletes) the
// earlier wrapper.
template <class T>
QEZ::Resource<T>* RegisterAsset(const std::string& name, T* asset);
// Deletes every asset RegisterAsset registered and drops it from the manager.
void RemoveRegisteredAssets();

// Removes them at the end of a scope.
struct RegisteredAssets {
    RegisteredAssets() = default;
    RegisteredAssets(const RegisteredAssets&) = delete;
    RegisteredAssets& operator=(const RegisteredAssets&) = delete;
    ~RegisteredAssets() { RemoveRegisteredAssets(); }
};

}  // namespace testing_support
