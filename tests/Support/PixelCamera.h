#pragma once
#include <array>

namespace QEZ {
class GameObject;
}  // namespace QEZ

namespace testing_support {

// An initialised object holding an orthographic camera at z 100 looking at the origin, one world
// unit per pixel over its viewport. The caller owns the object.
QEZ::GameObject* MakePixelCamera(float vpX, float vpY, float vpWidth, float vpHeight, bool clear,
                                 const std::array<float, 4>& color = {0, 0, 0, 1});

}  // namespace testing_support
