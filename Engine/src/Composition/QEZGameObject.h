#pragma once
#include <string>
#include <vector>

#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "Core/IBase.h"
#include "Core/QEZFactory.h"

namespace QEZ {

// A named bag of components with an event-handler map. Objects own their components; a copy
// clones every component and starts with an empty map.
class GameObject : public IBase, public Listener {
    QEZ_TYPE_DECL()
public:
    GameObject() = default;
    GameObject(const GameObject& other);
    GameObject& operator=(const GameObject&) = delete;
    // Deletes the components without shutting them down (the scene shuts the object down first).
    ~GameObject() override;

    void StreamRead(ISerializer* node) override;
    void StreamWrite(ISerializer* node) override;
    virtual GameObject* Clone() const;
    virtual void SetEnabled(bool enabled);
    virtual void Initialize();
    virtual void Shutdown();
    void HandleEvent(const Event& event) override { EventHandler::HandleEvent(event); }

    // Exact type-record name match.
    IComp* GetComp(const char* typeName) const;
    template <class T>
    T* GetComp() const;
    template <class T>
    T* GetDerivedComp() const;

    void AddComp(const char* typeName);
    template <class T>
    void AddComp();
    // Sets the owner and tests the dependencies: appended on success, deleted otherwise.
    // Returns whether the component stayed.
    bool AttachComp(IComp* comp);
    // Without force, a component another one depends on stays. Shuts the component down,
    // drops its event bindings and deletes it.
    void RemoveComp(IComp* comp, bool force = false);
    bool HasComp(const IComp* comp) const;

    const std::vector<IComp*>& GetComps() const { return components; }

    bool Active = true;
    std::string ArchetypeName;
    // Part of the level: read from its scene file or added in the editor, and written when the
    // level is saved. What components spawn at run time is not, or each save would add it again.
    bool levelObject = false;
    // The data file the object was read from ("/" paths), for messages; empty when made in code.
    std::string sourceFile;
    // "./data/Levels/Scenes/L.scene: object \"Sprite\"", or the object alone: for messages.
    std::string Describe() const;

private:
    std::vector<IComp*> components;
};

template <class T>
T* GameObject::GetComp() const {
    for (IComp* comp : components)
        if (comp->GetType() == &T::TYPE) return static_cast<T*>(comp);
    return nullptr;
}

template <class T>
T* GameObject::GetDerivedComp() const {
    for (IComp* comp : components)
        if (comp->IsDerived(&T::TYPE)) return static_cast<T*>(comp);
    return nullptr;
}

template <class T>
void GameObject::AddComp() {
    if (T* comp = Factory::Instance()->Create<T>(nullptr)) AttachComp(comp);
}

}  // namespace QEZ
