/*
 * Runs the graphics system on the shared GL context so that tests can draw a frame and read its
 * pixels back. SetUp registers the shaders, the quad and the white texture before PostInitialize.
 * Tests then add objects and cameras, call InitializeAll and Draw, and inspect the back buffer.
 * TearDown deletes the objects while the graphics system still exists.
 */
#include "Support/GraphicsStage.h"

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "Support/PixelCamera.h"
#include "Support/ShaderFiles.h"

namespace testing_support {

void GraphicsStage::SetUp() {
    GLTest::SetUp();
    // A skip in the base SetUp only returns from that call, so it is checked again here before gl
    // is used.
    if (IsSkipped()) return;
    graphics = QEZ::Graphics::Instance();
    graphics->UseContext(gl->context);
    ASSERT_TRUE(graphics->Initialize());
    LoadShippedShaders([this](const std::string& name, QEZ::Shader* shader) { RegisterAsset(name, shader); },
                       [this](const std::string& name, QEZ::ShaderProgram* program) { RegisterAsset(name, program); });
    auto* quad = new QEZ::Model();
    quad->MakeUnitQuad();
    RegisterAsset("Quad.model", quad);
    auto* white = new QEZ::Texture();
    white->width = white->height = 1;
    white->pixels.reset(new unsigned char[4]{255, 255, 255, 255});
    white->Upload();
    RegisterAsset("Default.png", white);
    ASSERT_TRUE(graphics->PostInitialize());
}

void GraphicsStage::TearDown() {
    // All objects are shut down before the first is deleted, so a shutdown can still reach the
    // others.
    for (QEZ::GameObject* object : objects) object->Shutdown();
    for (QEZ::GameObject* object : objects) delete object;
    objects.clear();
    if (graphics) QEZ::Graphics::ReleaseInstance();
    RemoveRegisteredAssets();
}

QEZ::GameObject* GraphicsStage::Object(float x, float y, float z, float sx, float sy) {
    auto* object = new QEZ::GameObject();
    auto* transform = new QEZ::TransformComp();
    transform->Local.translation = {x, y};
    transform->Local.translationZ = {x, y, z};
    transform->Local.scale = {sx, sy};
    object->AttachComp(transform);
    objects.push_back(object);
    return object;
}

QEZ::Camera* GraphicsStage::AddCamera(float vpX, float vpY, float vpWidth, float vpHeight,
                                      std::array<float, 4> clear) {
    QEZ::GameObject* object = MakePixelCamera(vpX, vpY, vpWidth, vpHeight, true, clear);
    objects.push_back(object);
    return object->GetComp<QEZ::Camera>();
}

void GraphicsStage::InitializeAll() {
    for (QEZ::GameObject* object : objects)
        if (!object->GetComp<QEZ::Camera>()) object->Initialize();
}

void GraphicsStage::Draw() { graphics->DrawFrame(); }

int GraphicsStage::CountRed(int x0, int y0, int x1, int y1, int threshold) const {
    // x1 and y1 are exclusive: (10, 20) to (14, 22) reads 4 by 2 pixels into 32 bytes.
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return 0;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int count = 0;
    // Steps one RGBA pixel at a time and looks at its red byte; a value equal to the threshold is
    // not counted.
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] > threshold) ++count;
    return count;
}

}  // namespace testing_support
