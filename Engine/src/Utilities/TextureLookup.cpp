/*
 * Passes texture names to the shared resource manager, and gives an empty name back for a null
 * texture.
 */
#include "Utilities/TextureLookup.h"

#include "Resources/Resource.h"
#include "Resources/ResourceManager.h"

namespace QEZ {

Resource<Texture>* LookUpTexture(const char* name) { return ResourceManager::Instance()->GetTexture(name); }

std::string TextureName(const Resource<Texture>* texture) { return texture ? texture->name : std::string(); }

}  // namespace QEZ
