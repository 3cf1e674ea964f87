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
    uint64_t writeTime = 0;
    // The loader ran and gave nothing: the wrapper counts as missing from then on.
    bool loadFailed = false;
};

// The typed view of a wrapper. Get checks the loaded object's real type, so a wrapper whose
// object is missing or of another kind reads as null.
template <class T>
class Resource : public IResource {
public:
    T* Get() const { return raw ? dynamic_cast<T*>(raw) : nullptr; }
};

}  // namespace QEZ

// Wrappers have no type record of their own; their type name spells the asset's raw name.
template <class T>
struct QEZ::RawTypeName<QEZ::Resource<T>> {
    static std::string Get() { return "class QEZ::Resource<" + RawTypeName<T>::Get() + ">"; }
};
