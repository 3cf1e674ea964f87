#pragma once
#include <vector>

namespace QEZ {

struct LoaderRow;

// The engine's one door to the game layer above it: the game fills it before start-up with its
// component registration and the loaders of its own file kinds. Without a game nothing of the
// game's is registered and only the engine's file kinds load.
struct GameSeam {
    // Installs and removes the creators of the game's components, in registration order.
    void (*registerComponents)() = nullptr;
    void (*unregisterComponents)() = nullptr;
    // The game's rows of the resource manager's loader table; not owned.
    const std::vector<LoaderRow>* loaders = nullptr;

    static GameSeam& Installed();
    static bool IsInstalled() { return Installed().registerComponents != nullptr; }
};

}  // namespace QEZ
