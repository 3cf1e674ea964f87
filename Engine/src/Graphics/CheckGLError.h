#pragma once

namespace QEZ {

// Writes every pending OpenGL error to the debug output as "GL_<NAME> - <file>:<line>".
// Does nothing without a current context.
void CheckGLError(const char* file, int line);

}  // namespace QEZ

// Checks after groups of GL calls. The per-draw variant is compiled out of Release builds, where
// a glGetError per sprite would cost more than it finds.
#define QEZ_CHECK_GL() ::QEZ::CheckGLError(__FILE__, __LINE__)
#ifdef NDEBUG
#define QEZ_CHECK_GL_DRAW() ((void)0)
#else
#define QEZ_CHECK_GL_DRAW() ::QEZ::CheckGLError(__FILE__, __LINE__)
#endif
