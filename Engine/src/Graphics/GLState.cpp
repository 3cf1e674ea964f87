/*
 * Remembers the last program, texture, vertex array and fill mode sent to OpenGL and skips
 * requests that repeat them. The cache is right only while all such changes go through here, so
 * Invalidate must follow a context switch or a direct GL call that changes them.
 */
#include "Graphics/GLState.h"

#include <GL/glew.h>

#include "Graphics/GLContext.h"

namespace QEZ {
namespace glstate {

namespace {
// ~0u means "unknown": the next request always reaches GL.
constexpr unsigned kUnknown = ~0u;
unsigned gProgram = kUnknown;
unsigned gTexture = kUnknown;
unsigned gVertexArray = kUnknown;
int gFill = -1;
}  // namespace

void UseProgram(unsigned program) {
    // Without a context the cache stays as it was, so a skipped request isn't remembered as done.
    if (program == gProgram || !HasGLContext()) return;
    glUseProgram(program);
    gProgram = program;
}

void BindTexture2D(unsigned texture) {
    if (texture == gTexture || !HasGLContext()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    gTexture = texture;
}

void BindVertexArray(unsigned vertexArray) {
    if (vertexArray == gVertexArray || !HasGLContext()) return;
    glBindVertexArray(vertexArray);
    gVertexArray = vertexArray;
}

void PolygonFill(int fillMode) {
    if (fillMode == gFill || !HasGLContext()) return;
    // 1 draws outlines; any other value fills.
    glPolygonMode(GL_FRONT_AND_BACK, fillMode == 1 ? GL_LINE : GL_FILL);
    gFill = fillMode;
}

void Invalidate() {
    gProgram = kUnknown;
    gTexture = kUnknown;
    gVertexArray = kUnknown;
    gFill = -1;
}

}  // namespace glstate
}  // namespace QEZ
