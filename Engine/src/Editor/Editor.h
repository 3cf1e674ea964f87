#pragma once
#include "Core/ISystem.h"

namespace QEZ {

class GameObject;

// In the game configuration the editor only holds its play flag and its selection, which level
// changes reset.
class Editor : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(Editor)
public:
    Editor() : play(true) {}

    // Drops the selection; level changes and reloads call it.
    void ClearSelection();

    GameObject* selected = nullptr;
    bool locked = false;
    bool dragging = false;
    GameObject* copied = nullptr;
    bool play;
};

}  // namespace QEZ
