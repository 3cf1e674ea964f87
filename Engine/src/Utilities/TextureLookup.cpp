#include "Utilities/TextureLookup.h"

namespace QEZ {

// The resource manager's texture lookup joins here once its wrappers exist.
Resource<Texture>* LookUpTexture(const char* name) { return nullptr; }

std::string TextureName(const Resource<Texture>* texture) { return std::string(); }

}  // namespace QEZ
