#pragma once
#include <string>

namespace QEZ {

// One static record per class taking part in the object model. Records are compared by
// address; the name is the factory key and the element name in object files.
class TypeInfo {
public:
    // raw: "class QEZ::Camera", "struct FontInfo"; the record name drops the first word.
    TypeInfo(const char* raw, const TypeInfo* parent);
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& Name() const { return name; }
    const std::string& RawName() const { return raw; }
    const TypeInfo* Parent() const { return parent; }

    std::string name;
    const TypeInfo* parent;

private:
    std::string raw;
};

// Removes every "class " from a raw type name, keeping "struct ".
std::string StripClassKeyword(const std::string& raw);

// Raw (class-key qualified) name of a type. Classes with a record use it; types without one
// (templates, QEZ::Level) specialise this.
template <class T>
struct RawTypeName {
    static std::string Get() { return T::TYPE.RawName(); }
};

template <class T>
std::string TypeName() {
    return StripClassKeyword(RawTypeName<T>::Get());
}

}  // namespace QEZ

// Inside a class body: its record and GetType.
#define QEZ_TYPE_DECL()                                                       \
public:                                                                       \
    static const ::QEZ::TypeInfo TYPE;                                        \
    const ::QEZ::TypeInfo* GetType() const override { return &TYPE; }

// In one source file: the record with its raw name and the parent's record.
#define QEZ_TYPE_DEF(Class, Parent, Raw) const ::QEZ::TypeInfo Class::TYPE(Raw, &Parent::TYPE)

// Raw name for a type that has no record of its own.
#define QEZ_RAW_TYPE_NAME(T, Raw)                                             \
    template <>                                                               \
    struct QEZ::RawTypeName<T> {                                              \
        static std::string Get() { return Raw; }                              \
    }
