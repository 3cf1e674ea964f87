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
#include "Support/GraphicsStage.h"
#include "Support/RegisteredAssets.h"
#include "Support/XmlText.h"
#include "Utilities/XMLSerializer.h"

namespace gfx_test {

using testing_support::RegisterAsset;

using testing_support::ReadXmlText;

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

// The graphics stage with a scene of sprites and cameras made and initialised in one call.
class GraphicsGL : public testing_support::GraphicsStage {
protected:
    void TearDown() override;

    Scene scene;
};

// Colours compared within a rounding tolerance.
::testing::AssertionResult Near(const std::array<uint8_t, 4>& actual, const std::array<int, 3>& rgb, int tolerance = 3);

}  // namespace gfx_test
