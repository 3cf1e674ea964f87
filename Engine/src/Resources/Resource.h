#pragma once
#include <cstdint>
#include <string>

#include "Core/IBase.h"
#include "Resources/FilePath.h"

namespace QEZ {

// A file-backed asset registered under its file name. The wrapper owns the loaded object; the
// object is null while the resource is only declared, or when its loader failed.
class IResource : public IBase {
    QEZ_TYPE_DECL()
public:
    IResource() = default;
    IResource(const IResource& other);
    IResource& operator=(const IResource&) = delete;
    ~IResource() override;

    // Replaces the loaded object, deleting the previous one.
    void SetRaw(IBase* object);
    bool IsLoaded() const { return raw != nullptr; }
    // Declared and not loaded yet: a lookup during its list's load pass still finds it.
    bool IsPending() const { return raw == nullptr && !loadFailed; }

    FilePath path;
    IBase* raw = nullptr;
    // Counts SetRaw calls: a new object may reuse the address of the one it replaces.
    uint32_t rawGeneration = 0;
    uint64_t writeTime = 0;
    // The loader ran and gave nothing: the wrapper counts as missing from then on.
    bool loadFailed = false;
};

// The typed view of a wrapper. Get checks the loaded object's real type, so a wrapper whose
// object is missing or of another kind reads as null. The check is remembered until the object
// changes: sprites ask for their mesh and texture every frame.
template <class T>
class Resource : public IResource {
public:
    T* Get() const {
        if (raw != checked_ || rawGeneration != checkedGeneration_) {
            checked_ = raw;
            checkedGeneration_ = rawGeneration;
            typed_ = raw ? dynamic_cast<T*>(raw) : nullptr;
        }
        return typed_;
    }

private:
    mutable const IBase* checked_ = nullptr;
    mutable uint32_t checkedGeneration_ = 0;
    mutable T* typed_ = nullptr;
};

}  // namespace QEZ

// Wrappers have no type record of their own; their type name spells the asset's raw name.
template <class T>
struct QEZ::RawTypeName<QEZ::Resource<T>> {
    static std::string Get() { return "class QEZ::Resource<" + RawTypeName<T>::Get() + ">"; }
};
