#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZRenderable.h"
#include "Support/GLContext.h"
#include "Utilities/XMLSerializer.h"

namespace gfx_test {

// Registers an asset under a resource name, as the resource manager's loaders would.
template <class T>
QEZ::Resource<T>* AddAsset(const std::string& name, T* asset);
// Removes every asset AddAsset registered and deletes it.
void RemoveAssets();

// A read-mode root node over XML text (written to a per-test temp file).
std::unique_ptr<QEZ::XMLSerializer> ReadXml(const std::string& body);

// A PNG of 2 x 2 pixels, rows given top first, written to a per-test temp file.
std::string WritePng2x2(const std::array<std::array<uint8_t, 4>, 4>& topLeftToBottomRight, const char* tag);

// Objects with a transform and a renderable or a camera, made and torn down around each test.
class Scene {
public:
    ~Scene();
    QEZ::GameObject* Sprite(float x, float y, float z, float width, float height, const char* texture = nullptr);
    QEZ::Renderable* SpriteRenderable(float x, float y, float z, float width, float height,
                                      const char* texture = nullptr);
    // An orthographic camera at z 100 looking at the origin; one world unit per pixel.
    QEZ::Camera* AddCamera(float vpX, float vpY, float vpWidth, float vpHeight, bool clear = false,
                           std::array<float, 4> color = {0, 0, 0, 1});
    void Clear();

    std::vector<QEZ::GameObject*> objects;
};

// The shared GL context handed to the graphics system, the default shaders, quad and a white
// default texture registered, the graphics system's start-up run.
class GraphicsGL : public testing_support::GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame into the back buffer.
    void Draw();
    std::array<uint8_t, 4> Pixel(int x, int y) const { return gl->Pixel(x, y); }

    QEZ::Graphics* graphics = nullptr;
    Scene scene;
};

// Colours compared within a rounding tolerance.
::testing::AssertionResult Near(const std::array<uint8_t, 4>& actual, const std::array<int, 3>& rgb, int tolerance = 3);

}  // namespace gfx_test
