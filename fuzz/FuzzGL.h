#pragma once
// A hidden window with an OpenGL 3.3 context, so that loaders reach their GL upload. Without a
// display the targets still run: every GL call of the engine is skipped without a context.
#include <SDL.h>

#include <cstdlib>

#include "Graphics/GLContext.h"

namespace fuzz_support {

inline bool StartGL() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    static SDL_Window* window =
        SDL_CreateWindow("fuzz", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    static QEZ::GLContext* context = window ? QEZ::GLContext::Create(window) : nullptr;
    if (!context) return false;
    // The driver frees its caches only with the context: gone before the leak check runs.
    std::atexit([] {
        delete context;
        SDL_DestroyWindow(window);
    });
    return true;
}

}  // namespace fuzz_support
