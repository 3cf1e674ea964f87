#pragma once
#include "Core/ISystem.h"
#include "Core/Window.h"

namespace QEZ {

// Owns the windows, pumps their messages and routes them to the input system.
class WindowManager : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(WindowManager)
public:
    Window* mainWindow = nullptr;
    static void ShowCursor(bool show);
};

}  // namespace QEZ
