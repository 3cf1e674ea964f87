#pragma once
#include <map>
#include <string>

#include "Core/DebugError.h"
#include "Core/ISystem.h"

namespace QEZ {

// Makes and copies the objects of one type. GetType answers with the made type's record, so
// creator lists can be filtered by the kind of object they make.
class ICreator : public IBase {
public:
    virtual IBase* Create() = 0;
    // A copy of source, or null when source is not of the creator's type.
    virtual IBase* Clone(const IBase* source) = 0;
    virtual std::string GetTypeName() = 0;
};

// A class whose constructor takes parameters gives each of them the default 0.
template <class T>
class TCreator : public ICreator {
public:
    TCreator();
    const TypeInfo* GetType() const override { return &T::TYPE; }
    IBase* Create() override { return new T(); }
    IBase* Clone(const IBase* source) override {
        const T* typed = dynamic_cast<const T*>(source);
        return typed ? new T(*typed) : nullptr;
    }
    std::string GetTypeName() override { return TypeName<T>(); }
};

// Creates registered objects by type name and clones them. Every object made or copied takes
// the next number of one process-wide counter as its id.
class Factory : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(Factory)
public:
    using CreatorMap = std::map<std::string, ICreator*>;

    ~Factory() override;

    // Null (after the box "Creator for %s not registered.") when no creator has that key.
    IBase* Create(const char* typeName, const char* objectName);
    ICreator* GetCreator(const std::string& typeName) const;

    // By the record name first, then by the second form of the type name.
    template <class T>
    T* Create(const char* objectName = nullptr);
    template <class T>
    T* Clone(const T* source);

    // Registering again replaces the creator.
    template <class T>
    void Register();
    template <class T>
    void Unregister();

    const CreatorMap& Creators() const { return creators; }

private:
    static int TakeId();
    // Hands out the next id to a new object.
    static IBase* Stamp(IBase* object);
    void Replace(const std::string& key, ICreator* creator);
    void Remove(const std::string& key);

    CreatorMap creators;
};

// Walks a record and its parents looking for IBase's.
bool DescendsFromIBase(const TypeInfo* type);

template <class T>
TCreator<T>::TCreator() {
    DebugErrorIf(!DescendsFromIBase(&T::TYPE), __FILE__, __LINE__,
                 "ComponentCreator(constructor): Object type not derived from IBase");
}

template <class T>
T* Factory::Create(const char* objectName) {
    IBase* object = Create(T::TYPE.name.c_str(), objectName);
    if (!object) object = Create(TypeName<T>().c_str(), objectName);
    if (!object) return nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (!typed) delete object;  // a creator filed under T's key that makes something else
    return typed;
}

template <class T>
T* Factory::Clone(const T* source) {
    ICreator* creator = GetCreator(T::TYPE.name);
    DebugErrorIf(!creator, __FILE__, __LINE__, "Creator for %s not registered.", T::TYPE.name.c_str());
    if (!creator || !source) return nullptr;
    IBase* copy = creator->Clone(source);
    if (!copy) return nullptr;
    T* typed = dynamic_cast<T*>(copy);
    if (!typed) {
        delete copy;
        return nullptr;
    }
    Stamp(copy);
    return typed;
}

template <class T>
void Factory::Register() {
    Replace(T::TYPE.name, new TCreator<T>());
}

template <class T>
void Factory::Unregister() {
    Remove(T::TYPE.name);
}

}  // namespace QEZ
