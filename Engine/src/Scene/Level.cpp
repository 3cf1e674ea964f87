/*
 * Reads and writes a level as three strings under the same keys in both directions, and a null
 * serializer leaves the level and the output untouched.
 */
#include "Scene/Level.h"

#include "Utilities/ISerializer.h"

namespace QEZ {

void Level::StreamRead(ISerializer* serializer) {
    if (!serializer) return;
    serializer->ReadString("Name", &name);
    serializer->ReadString("Resources", &resources);
    serializer->ReadString("Scene", &scene);
}

void Level::StreamWrite(ISerializer* serializer) {
    if (!serializer) return;
    serializer->WriteString("Name", &name);
    serializer->WriteString("Resources", &resources);
    serializer->WriteString("Scene", &scene);
}

}  // namespace QEZ
