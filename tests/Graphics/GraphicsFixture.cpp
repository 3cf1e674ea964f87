/*
 * Builds and destroys the small scenes that the drawing tests render, and compares the pixels they
 * read back. Each sprite or camera is an object initialised on creation and kept in the scene's
 * list, which owns it; callers get borrowed pointers that are valid until Clear. Clear has to run
 * while the graphics stage is still up.
 */
#include "GraphicsFixture.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>

#include "Core/QEZFactory.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "Resources/ResourceManager.h"
#include "Support/PixelCamera.h"
#include "Support/ShaderFiles.h"

namespace gfx_test {

namespace {
// The running test's name keeps tests apart, and the tag keeps files within one test apart. Works
// only inside a running test, as current_test_info is null otherwise.
std::string TempPath(const std::string& tag, const char* extension) {
    return testing::TempDir() + "gfx_" + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + tag +
           extension;
}
}  // namespace

std::string WritePng2x2(const std::array<std::array<uint8_t, 4>, 4>& pixels, const char* tag) {
    const std::string path = TempPath(tag, ".png");
    // The last argument is the row stride, 2 pixels of 4 bytes. A result of 0 means the write
    // failed.
    EXPECT_NE(stbi_write_png(path.c_str(), 2, 2, 4, pixels.data(), 2 * 4), 0);
    return path;
}

Scene::~Scene() { Clear(); }

void Scene::Clear() {
    for (QEZ::GameObject* object : objects) {
        // Components shut down before their object is freed.
        object->Shutdown();
        delete object;
    }
    // Leaves no stale pointers, so the destructor can call Clear again after TearDown.
    objects.clear();
}

QEZ::GameObject* Scene::Sprite(float x, float y, float z, float width, float height, const char* texture) {
    auto* object = new QEZ::GameObject();
    auto* transform = new QEZ::TransformComp();
    transform->Local.translation = {x, y};
    transform->Local.translationZ = {x, y, z};
    transform->Local.scale = {width, height};
    object->AttachComp(transform);
    auto* renderable = new QEZ::Renderable();
    // Without a name the renderable keeps the texture it was built with.
    if (texture) renderable->texture = QEZ::ResourceManager::Instance()->GetTexture(texture);
    object->AttachComp(renderable);
    // Comes after both components are attached and the texture is set.
    object->Initialize();
    objects.push_back(object);
    return object;
}

QEZ::Renderable* Scene::SpriteRenderable(float x, float y, float z, float width, float height, const char* texture) {
    return Sprite(x, y, z, width, height, texture)->GetComp<QEZ::Renderable>();
}

QEZ::Camera* Scene::AddCamera(float vpX, float vpY, float vpWidth, float vpHeight, bool clear,
                              std::array<float, 4> color) {
    QEZ::GameObject* object = testing_support::MakePixelCamera(vpX, vpY, vpWidth, vpHeight, clear, color);
    objects.push_back(object);
    return object->GetComp<QEZ::Camera>();
}

void GraphicsGL::TearDown() {
    // Must precede the stage's tear-down; the scene's own destructor would run too late.
    scene.Clear();
    GraphicsStage::TearDown();
}

::testing::AssertionResult Near(const std::array<uint8_t, 4>& actual, const std::array<int, 3>& rgb, int tolerance) {
    // Alpha is not compared. With tolerance 3, an expected 128 accepts 125 to 131.
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - rgb[i]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << int(actual[0]) << ", " << int(actual[1]) << ", "
                                                 << int(actual[2]) << ") is not (" << rgb[0] << ", " << rgb[1] << ", "
                                                 << rgb[2] << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace gfx_test
