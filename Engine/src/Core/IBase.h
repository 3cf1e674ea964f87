#pragma once
#include <string>

#include "Core/TypeInfo.h"

namespace QEZ {

class ISerializer;

// Root of every engine object: a name, a factory-assigned id and the type tests.
class IBase {
public:
    static const TypeInfo TYPE;

    IBase() = default;
    IBase(const IBase&) = default;
    IBase& operator=(const IBase&) = default;
    virtual ~IBase() = default;

    virtual const TypeInfo* GetType() const { return &TYPE; }
    bool IsSame(const IBase* other) const;
    bool Is(const TypeInfo* type) const;
    bool IsDerived(const IBase* other) const;
    bool IsDerived(const TypeInfo* type) const;
    virtual void StreamRead(ISerializer* serializer) {}
    virtual void StreamWrite(ISerializer* serializer) {}

    const std::string& GetName() const { return name; }
    void SetName(const std::string& newName) { name = newName; }
    int GetId() const { return id; }
    void SetId(int newId) { id = newId; }

    std::string name;
    int id = 0;  // objects not made by the factory keep 0
};

}  // namespace QEZ
