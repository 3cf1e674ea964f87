#pragma once
#include <cstdint>
#include <string>

#include "Core/IBase.h"

namespace QEZ {

// One operating-system window: sizes, full-screen state and the open flag the loops end on.
class Window : public IBase {
public:
    bool fullscreen = false;
    bool open = true;
    bool shown = false;
    std::string title = "Tovi's Gloomveil";

    void ToggleFullscreen() {}
    void Focus() {}
};

}  // namespace QEZ
