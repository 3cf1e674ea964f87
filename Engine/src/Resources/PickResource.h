#pragma once
#include <string>

#include "Resources/Resource.h"
#include "Resources/ResourceManager.h"

class Archetype;

namespace QEZ {

class Texture;
class Level;

// The file extension of a resource kind, for the pickers; each kind's is declared beside it.
template <class T>
struct ResourceExtension;
template <>
struct ResourceExtension<Archetype> {
    static constexpr const char* value = ".arch";
};
template <>
struct ResourceExtension<Texture> {
    static constexpr const char* value = ".png";
};
template <>
struct ResourceExtension<Level> {
    static constexpr const char* value = ".lvl";
};

// True when the resource name ends in the extension (".png" and the like).
bool HasExtension(const std::string& name, const char* extension);

// The menu behind PickResource: lists the loaded resources whose name ends in `extension` and
// that `typed` accepts, behind a text filter kept per extension; the chosen one, or null.
IResource* PickResourceMenu(const char* label, const std::string& current, const char* extension,
                            IResource* (*typed)(const char* name));

// A menu labelled "<label>: <current name>" listing the loaded resources of one kind behind a
// text filter. Choosing one points `resource` at it and returns true. A wrapper of another kind
// under the extension, or one whose file failed, is not offered.
template <class T>
bool PickResource(const char* label, Resource<T>*& resource) {
    IResource* chosen = PickResourceMenu(
        label, resource ? resource->GetName() : std::string(), ResourceExtension<T>::value,
        [](const char* name) -> IResource* { return ResourceManager::Instance()->GetTyped<T>(name); });
    if (!chosen) return false;
    resource = static_cast<Resource<T>*>(chosen);
    return true;
}

}  // namespace QEZ
