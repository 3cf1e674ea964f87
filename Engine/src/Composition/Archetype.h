#pragma once
#include <string>

#include "Composition/QEZGameObject.h"

// A game object loaded once from an ".arch" file and kept as a template: cloned, never
// initialised. Clones are plain game objects.
class Archetype : public QEZ::GameObject {
    QEZ_TYPE_DECL()
public:
    // Reads the file; ArchetypeName becomes the file's name with extension. True when the
    // object has at least one component.
    bool Load(const std::string& fullPath);
};
