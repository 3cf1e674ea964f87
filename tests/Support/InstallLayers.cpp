// Every test program runs the game and the editor over the engine, as the game binary does.
#include "Components/GameRegistry.h"
#include "Editor/EditorHost.h"

namespace {
const bool gLayersInstalled = [] {
    GameRegistry::Install();
    QEZ::EditorHost::Install();
    return true;
}();
}  // namespace
