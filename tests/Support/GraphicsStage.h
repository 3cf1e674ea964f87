#pragma once
#include <array>
#include <string>
#include <vector>

#include "Support/GLContext.h"
#include "Support/RegisteredAssets.h"

namespace QEZ {
class Camera;
class GameObject;
class Graphics;
}  // namespace QEZ

namespace testing_support {

// The graphics system drawing into the shared test context with the default programs
// ("TextureMap.shader", "Text.shader", "Line.shader", "VertexColor.shader"), "Quad.model" and a
// white "Default.png" registered. Objects made through it are shut down and deleted at the end.
class GraphicsStage : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An object with a 2D transform at (x, y, z) scaled (sx, sy); components are added by the test.
    QEZ::GameObject* Object(float x, float y, float z = 0.0f, float sx = 1.0f, float sy = 1.0f);
    // An orthographic camera over the viewport, one world unit per pixel, centred on the origin.
    QEZ::Camera* AddCamera(float vpX, float vpY, float vpWidth, float vpHeight,
                           std::array<float, 4> clear = {0, 0, 0, 1});
    // Every object initialised; call after adding the components.
    void InitializeAll();
    // One frame into the back buffer (no swap).
    void Draw();
    std::array<uint8_t, 4> Pixel(int x, int y) const { return gl->Pixel(x, y); }
    // Pixels of the rectangle whose red channel exceeds the threshold.
    int CountRed(int x0, int y0, int x1, int y1, int threshold = 128) const;

    QEZ::Graphics* graphics = nullptr;
    std::vector<QEZ::GameObject*> objects;
    RegisteredAssets assets;
};

}  // namespace testing_support
