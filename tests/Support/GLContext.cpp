/*
 * Builds a hidden window with a GL context once per process and lends it to the drawing tests. The
 * first Get runs MakeShared and later calls return the same pointer. A failure is kept as null,
 * with its cause in gSkipReason, and is not retried. GLTest::SetUp turns that null into a skipped
 * test.
 */
#include "Support/GLContext.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "Graphics/GLContext.h"

namespace testing_support {

namespace {
std::string gSkipReason;

GLTestContext* MakeShared() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        gSkipReason = "no DISPLAY";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        gSkipReason = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("graphics tests", 0, 0, GLTestContext::kWidth, GLTestContext::kHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        gSkipReason = std::string("window: ") + SDL_GetError();
        return nullptr;
    }
    QEZ::GLContext* context = QEZ::GLContext::Create(window);
    if (!context) {
        gSkipReason = "no OpenGL 3.3 context";
        SDL_DestroyWindow(window);
        return nullptr;
    }
    auto* shared = new GLTestContext();
    shared->window = window;
    shared->context = context;
    // The driver frees its caches only with the context: delete it before the leak check runs.
    std::atexit([] {
        // The static is already set by the time the process exits, so Get only returns the stored
        // pointer here. The context goes before the window it was created on.
        GLTestContext* gl = GLTestContext::Get();
        delete gl->context;
        SDL_DestroyWindow(gl->window);
        delete gl;
    });
    return shared;
}
}  // namespace

GLTestContext* GLTestContext::Get() {
    // Lives until the process ends: GL objects of static test data may outlive any test.
    static GLTestContext* shared = MakeShared();
    return shared;
}

// Empty until a Get has failed, so call Get first.
const char* GLTestContext::SkipReason() { return gSkipReason.c_str(); }

void GLTestContext::MakeCurrent() { context->MakeCurrent(); }

std::array<uint8_t, 4> GLTestContext::Pixel(int x, int y) const {
    std::array<uint8_t, 4> rgba{};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

void GLTest::SetUp() {
    gl = GLTestContext::Get();
    // GTEST_SKIP returns from this function, so MakeCurrent is not reached with a null gl.
    if (!gl) GTEST_SKIP() << GLTestContext::SkipReason();
    gl->MakeCurrent();
}

}  // namespace testing_support
