#pragma once
#include <string>

#include "Resources/Resource.h"

class Archetype;

namespace QEZ {

class Animation;
class Texture;
class Level;

// A menu labelled "<label>: <current name>" listing the loaded resources of one kind (by file
// extension) behind a text filter. Choosing one points `resource` at it and returns true.
// Instances: Archetype (".arch"), Animation (".anim"), Texture (".png"), Level (".lvl").
template <class T>
bool PickResource(const char* label, Resource<T>*& resource);

extern template bool PickResource<Archetype>(const char*, Resource<Archetype>*&);
extern template bool PickResource<Animation>(const char*, Resource<Animation>*&);
extern template bool PickResource<Texture>(const char*, Resource<Texture>*&);
extern template bool PickResource<Level>(const char*, Resource<Level>*&);

// True when the resource name ends in the extension (".png" and the like).
bool HasExtension(const std::string& name, const char* extension);

}  // namespace QEZ
