#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

struct SDL_Window;
namespace QEZ {
class GLContext;
}

namespace testing_support {

// One SDL window with an OpenGL 3.3 core context, shared by every test of a binary. Tests that
// draw read the back buffer with glReadPixels before any swap.
class GLTestContext {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    // Null when there is no display or no context could be made; SkipReason says why.
    static GLTestContext* Get();
    static const char* SkipReason();

    void MakeCurrent();
    // RGBA of one back-buffer pixel, (0, 0) the lower-left corner.
    std::array<uint8_t, 4> Pixel(int x, int y) const;

    SDL_Window* window = nullptr;
    QEZ::GLContext* context = nullptr;
};

// Base fixture of drawing tests: skipped without a display, the shared context current.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override;
    GLTestContext* gl = nullptr;
};

}  // namespace testing_support
