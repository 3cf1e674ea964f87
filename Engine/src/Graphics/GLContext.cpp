/*
 * Creates an OpenGL context for an SDL window, loads the GL functions and tracks which context is
 * current. Create, MakeCurrent and Release keep one shared pointer in step with SDL, and the rest
 * of the graphics code tests that pointer before it calls GL. Each change of context also clears
 * the state cache, whose values belong to the former one.
 */
#include "Graphics/GLContext.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdio>

#include "Graphics/GLState.h"

namespace QEZ {

namespace {
// Changes only after SDL was asked to switch; a direct SDL call elsewhere would leave it out of
// date.
GLContext* gCurrent = nullptr;

// SDL keeps these attributes globally and reads them when the context is created, so they must be
// set first.
SDL_GLContext MakeContext(SDL_Window* window, bool core) {
    if (core) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    } else {
        // Drops the 3.3 core request left by the first attempt. It resets the buffer sizes too,
        // which is why those are set afterwards.
        SDL_GL_ResetAttributes();
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    return SDL_GL_CreateContext(window);
}
}  // namespace

GLContext* GLContext::Create(SDL_Window* window) {
    if (!window) return nullptr;
    // A 3.3 forward-compatible core context; when the driver refuses one, whatever it offers,
    // which the version test below then judges.
    SDL_GLContext context = MakeContext(window, true);
    if (!context) context = MakeContext(window, false);
    if (!context) {
        std::fprintf(stderr, "Error: %s\n", SDL_GetError());
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        std::fprintf(stderr, "Error: %s\n", SDL_GetError());
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    // Must be set before glewInit: it makes GLEW load functions that a core context doesn't
    // announce through the old extension string.
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    // Through EGL (no X display) GLEW reports a missing GLX display after loading every
    // function; the context is then usable.
    const bool usable = status == GLEW_OK ||
                        (status == GLEW_ERROR_NO_GLX_DISPLAY && glGenVertexArrays != nullptr);
    if (!usable) {
        std::fprintf(stderr, "Error: %s\n", reinterpret_cast<const char*>(glewGetErrorString(status)));
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    // glewInit may leave an error behind on core contexts.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The object owns the context but not the window, which its destructor leaves alone.
    GLContext* result = new GLContext(window, context);
    gCurrent = result;
    glstate::Invalidate();
    return result;
}

GLContext* GLContext::Current() { return gCurrent; }

GLContext::~GLContext() {
    // Runs before the deletion, so the shared pointer is never left on a destroyed object.
    Release();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

void GLContext::MakeCurrent() {
    if (gCurrent == this) return;
    // When SDL refuses, the pointer and the cache keep describing the former context.
    if (SDL_GL_MakeCurrent(window_, context_) == 0) {
        gCurrent = this;
        glstate::Invalidate();
    }
}

void GLContext::Release() {
    // Without this test, releasing an idle context would unbind the one in use.
    if (gCurrent != this) return;
    SDL_GL_MakeCurrent(window_, nullptr);
    gCurrent = nullptr;
    glstate::Invalidate();
}

void GLContext::SwapBuffers() { SDL_GL_SwapWindow(window_); }

int GLContext::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval); }

void GLContext::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace QEZ
