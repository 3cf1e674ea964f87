/*
 * Fills a template object from its file and names it after the last path part: "a/b.arch" gives
 * "b.arch".
 */
#include "Composition/Archetype.h"

#include "Utilities/XMLSerializer.h"

QEZ_TYPE_DEF(Archetype, QEZ::GameObject, "class Archetype");

bool Archetype::Load(const std::string& fullPath) {
    QEZ::LoadObjectFromFile(this, fullPath.c_str());
    const auto slash = fullPath.find_last_of("/\\");
    ArchetypeName = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    return !GetComps().empty();
}
