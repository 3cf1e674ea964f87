#pragma once
#include <string>
#include <vector>

#include "Core/IBase.h"

namespace QEZ {

class GameObject;

// A piece of behaviour or data owned by one game object. Made by the factory, attached to an
// owner (dependencies tested), read, initialised, updated, shut down, deleted. The destructor
// does not call Shutdown: whoever deletes an initialised component shuts it down first.
class IComp : public IBase {
    QEZ_TYPE_DECL()
public:
    IComp() = default;
    // Copies the name, Enabled and the fields as read; the copy has no owner, no dependencies and UpdateEnabled set.
    IComp(const IComp& other);
    IComp& operator=(const IComp&) = delete;
    ~IComp() override = default;

    // Every concrete class clones itself through the factory.
    virtual IComp* Clone() const = 0;
    virtual void SetEnabled(bool enabled) { Enabled = enabled; }
    virtual void Initialize() {}
    // Called on attaching; false means the component must not stay on the object.
    virtual bool AddDependencies() { return true; }
    virtual void Update() {}
    virtual void Shutdown() {}
    // The editor's inspector.
    virtual void Edit(GameObject* object) {}

    // Looks for a sibling of exactly type T and records it as a dependency. When it is missing:
    // the box naming T, the component is removed from its owner with force, false.
    template <class T>
    bool AddDependency() {
        return AddDependencyOfType(&T::TYPE);
    }
    bool AddDependencyOfType(const TypeInfo* type);

    GameObject* GetOwner() const { return owner; }
    const std::vector<IComp*>& GetDependencies() const { return dependencies; }
    bool DependsOn(const IComp* other) const;

    GameObject* owner = nullptr;
    bool Enabled = true;
    // The fields as read from the object file; a write adds those the component does not write.
    std::string readFields;
    std::vector<IComp*> dependencies;
    // The only flag the logic system tests; set by every constructor, never copied.
    bool UpdateEnabled = true;
};

// Base of components that want a per-frame Update: joins the logic system in Initialize and
// leaves it in Shutdown.
class LogicComp : public IComp {
    QEZ_TYPE_DECL()
public:
    void Initialize() override;
    void Shutdown() override;
};

}  // namespace QEZ
