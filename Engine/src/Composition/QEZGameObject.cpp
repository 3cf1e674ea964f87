/*
 * Keeps an object's components in one ordered list and runs their whole life: attaching,
 * initialising, shutting down, reading, writing and deleting. Components made by copying, by name
 * or from a file all pass through AttachComp, which tests their dependencies against the siblings
 * already listed. A component must therefore come after those it depends on, and the list keeps
 * that order when it is copied or saved.
 */
#include "Composition/QEZGameObject.h"

#include <algorithm>

#include "Core/DebugError.h"
#include "Utilities/ISerializer.h"

namespace QEZ {

QEZ_TYPE_DEF(GameObject, IBase, "class QEZ::GameObject");

GameObject::GameObject(const GameObject& other)
    : IBase(other),
      Listener(),
      Active(other.Active),
      ArchetypeName(other.ArchetypeName),
      levelObject(other.levelObject),
      sourceFile(other.sourceFile) {
    // Copies are attached in the source's order, so each finds its dependencies among the new
    // siblings and not in the source object.
    for (const IComp* comp : other.components)
        if (IComp* copy = comp->Clone()) AttachComp(copy);
}

GameObject::~GameObject() {
    for (IComp* comp : components) delete comp;
    components.clear();
}

GameObject* GameObject::Clone() const { return Factory::Instance()->Clone<GameObject>(this); }

bool GameObject::AttachComp(IComp* comp) {
    if (!comp) return false;
    // Set before the test, since the dependency search goes through the owner's list.
    comp->owner = this;
    if (!comp->AddDependencies()) {
        // A component already listed was removed (and deleted) by its failed dependency test.
        if (!HasComp(comp)) delete comp;
        return false;
    }
    if (!HasComp(comp)) components.push_back(comp);
    return true;
}

bool GameObject::HasComp(const IComp* comp) const {
    return std::find(components.begin(), components.end(), comp) != components.end();
}

IComp* GameObject::GetComp(const char* typeName) const {
    if (!typeName) return nullptr;
    for (IComp* comp : components)
        if (comp->GetType()->name == typeName) return comp;
    return nullptr;
}

void GameObject::AddComp(const char* typeName) {
    IBase* made = Factory::Instance()->Create(typeName, nullptr);
    DebugAssert(made != nullptr, __FILE__, __LINE__, "Component %s Not Found!", typeName ? typeName : "(null)");
    if (!made) return;
    IComp* comp = dynamic_cast<IComp*>(made);
    if (!comp) {
        delete made;
        return;
    }
    AttachComp(comp);
}

void GameObject::RemoveComp(IComp* comp, bool force) {
    if (!comp) return;
    if (!force) {
        // If B depends on A, removing A without force changes nothing; with force A goes and B
        // stays, without A in its dependencies.
        for (const IComp* other : components)
            if (other != comp && other->DependsOn(comp)) return;
    }
    const auto at = std::find(components.begin(), components.end(), comp);
    if (at == components.end()) return;
    // Runs while the component is still listed and has its owner, so it can still reach its
    // siblings. A logic component leaves the logic system here, before it is deleted.
    comp->Shutdown();
    // Shutdown may have changed the list; find the component again.
    const auto still = std::find(components.begin(), components.end(), comp);
    if (still != components.end()) components.erase(still);
    // Forced removal leaves no sibling pointing at a deleted component.
    for (IComp* other : components) {
        auto& deps = other->dependencies;
        deps.erase(std::remove(deps.begin(), deps.end(), comp), deps.end());
    }
    // Must come before the delete: the bindings are matched by the most-derived address, which is
    // read from the live object.
    DropBindingsOf(comp);
    delete comp;
}

void GameObject::SetEnabled(bool enabled) {
    for (size_t i = 0; i < components.size(); ++i) components[i]->SetEnabled(enabled);
}

void GameObject::Initialize() {
    // The size is read again on each pass, so a component appended by another's Initialize is
    // initialised in this same loop, and growth of the list does no harm to an index.
    for (size_t i = 0; i < components.size(); ++i) components[i]->Initialize();
}

void GameObject::Shutdown() {
    for (size_t i = 0; i < components.size(); ++i) components[i]->Shutdown();
}

std::string GameObject::Describe() const {
    const std::string object = "object \"" + name + "\"";
    return sourceFile.empty() ? object : sourceFile + ": " + object;
}

void GameObject::StreamRead(ISerializer* node) {
    if (!node) return;
    // Taken first, together with the name, so that messages about the components below can say
    // which file and object they concern.
    sourceFile = node->SourceFile();
    node->ReadString("Name", &name);
    ISerializer* list = node->FirstChild("Components");
    if (!list) return;
    for (ISerializer* child = list->FirstChild(nullptr); child; child = child->NextSibling(nullptr)) {
        const char* typeName = child->name.c_str();
        // A component already present is read in place, so a file read over a filled object
        // changes its fields instead of adding a second one. Two elements of the same type
        // likewise end up in one component, the later read on top of the earlier.
        IComp* comp = GetComp(typeName);
        if (!comp) {
            // The factory's own box could not say which file and object named the type.
            if (!Factory::Instance()->GetCreator(typeName)) {
                DebugErrorIf(true, __FILE__, __LINE__, "%s (line %d): Creator for %s not registered.",
                             Describe().c_str(), child->SourceLine(nullptr), typeName);
                continue;
            }
            IBase* made = Factory::Instance()->Create(typeName, nullptr);
            if (!made) continue;
            comp = dynamic_cast<IComp*>(made);
            if (!comp) {
                delete made;
                continue;
            }
            // Attached before its fields are read, so the dependency test cannot rely on them. On
            // failure the element is skipped and reading goes on with the next.
            if (!AttachComp(comp)) continue;
        }
        comp->StreamRead(child);
        comp->readFields = child->Snapshot();
    }
}

void GameObject::StreamWrite(ISerializer* node) {
    if (!node) return;
    node->WriteString("Name", &name);
    ISerializer* list = node->BeginNode("Components");
    for (IComp* comp : components) {
        ISerializer* element = list->BeginNode(comp->GetType()->name.c_str());
        comp->StreamWrite(element);
        // Has to follow the component's own write, because only then is it known which of the
        // fields read earlier were left out.
        if (element) element->KeepUnwritten(comp->readFields);
        list->EndNode(element);
    }
    node->EndNode(list);
}

}  // namespace QEZ
