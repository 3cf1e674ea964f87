#include "Editor/Editor.h"

namespace QEZ {

QEZ_TYPE_DEF(Editor, ISystem, "class QEZ::Editor");
QEZ_SYSTEM_DEF(Editor)

void Editor::ClearSelection() {
    selected = nullptr;
    locked = false;
    dragging = false;
}

}  // namespace QEZ
