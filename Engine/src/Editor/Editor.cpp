#include "Editor/Editor.h"

namespace QEZ {

QEZ_TYPE_DEF(Editor, ISystem, "class QEZ::Editor");
QEZ_SYSTEM_DEF(Editor)

}  // namespace QEZ
