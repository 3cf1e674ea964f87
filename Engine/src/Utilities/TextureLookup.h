#pragma once
#include <string>

#include "Utilities/ISerializer.h"

namespace QEZ {

// Frame lists name their textures; these turn a name into the texture's resource and back.
// A missing or unknown name gives the resource manager's default texture.
Resource<Texture>* LookUpTexture(const char* name);
std::string TextureName(const Resource<Texture>* texture);

}  // namespace QEZ
