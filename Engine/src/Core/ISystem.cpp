/*
 * Defines the type record that links ISystem to its parent, IBase.
 */
#include "Core/ISystem.h"

namespace QEZ {
QEZ_TYPE_DEF(ISystem, IBase, "class QEZ::ISystem");
}
