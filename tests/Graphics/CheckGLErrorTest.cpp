/*
 * Provokes one real GL error at a time and compares what CheckGLError prints to stderr: the
 * error's name, then the file and line it was given.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

#include "Graphics/CheckGLError.h"
#include "Support/GLContext.h"

namespace {

class CheckGLErrorTest : public testing_support::GLTest {};

TEST_F(CheckGLErrorTest, NamesTheErrorAndItsSource) {
    const struct {
        void (*provoke)();
        const char* expected;
    } cases[] = {
        {[] { glEnable(0xFFFF); }, "GL_INVALID_ENUM - src/Graphics/Somewhere.cpp:42\n"},
        {[] { glViewport(0, 0, -1, -1); }, "GL_INVALID_VALUE - src/Graphics/Somewhere.cpp:42\n"},
        // Not a texture name in a core context.
        {[] { glBindTexture(GL_TEXTURE_2D, 0xDEAD); }, "GL_INVALID_OPERATION - src/Graphics/Somewhere.cpp:42\n"},
    };
    for (const auto& c : cases) {
        // Runs before the capture starts, so only CheckGLError's own output is compared.
        c.provoke();
        testing::internal::CaptureStderr();
        QEZ::CheckGLError("src/Graphics/Somewhere.cpp", 42);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
        // GL holds an error until it is read, so one left behind would show up in the next case.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the error was consumed";
    }
    // With no error pending, nothing may be printed.
    testing::internal::CaptureStderr();
    QEZ::CheckGLError("quiet.cpp", 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
