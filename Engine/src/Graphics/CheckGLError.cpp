/*
 * Drains OpenGL's pending errors to standard error, each with the caller's file and line, and
 * stops at the first clear answer or after 64 errors.
 */
#include "Graphics/CheckGLError.h"

#include <GL/glew.h>

#include <cstdio>

#include "Graphics/GLContext.h"

namespace QEZ {

namespace {
const char* ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM: return "INVALID_ENUM";
        case GL_INVALID_VALUE: return "INVALID_VALUE";
        case GL_INVALID_OPERATION: return "INVALID_OPERATION";
        case GL_OUT_OF_MEMORY: return "OUT_OF_MEMORY";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "INVALID_FRAMEBUFFER_OPERATION";
        // An unlisted code gives an empty name, so the line reads "GL_ - file:line".
        default: return "";
    }
}
}  // namespace

void CheckGLError(const char* file, int line) {
    if (!HasGLContext()) return;
    // Bounded: a lost context can report the same error forever.
    for (int guard = 0; guard < 64; ++guard) {
        // Each call returns and clears one error, so several can be waiting.
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) return;
        std::fprintf(stderr, "GL_%s - %s:%d\n", ErrorName(error), file ? file : "", line);
    }
}

}  // namespace QEZ
