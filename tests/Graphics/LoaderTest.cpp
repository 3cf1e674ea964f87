// The graphics files through the resource manager's own loaders and a resource list.
#include <gtest/gtest.h>

#include <cstdio>

#include "Core/QEZFactory.h"
#include "Graphics/QEZLineRenderer.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "GraphicsFixture.h"
#include "Resources/ResourceManager.h"
#include "Support/ErrorRecorder.h"

namespace gfx_test {
namespace {

class Loaders : public testing_support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) return;
        graphics = QEZ::Graphics::Instance();
        graphics->UseContext(gl->context);
        graphics->Initialize();
        resources = QEZ::ResourceManager::Instance();
        resources->Initialize();
    }
    void TearDown() override {
        scene.Clear();
        QEZ::Graphics::ReleaseInstance();
        QEZ::ResourceManager::ReleaseInstance();
    }
    void ReadList(const std::vector<std::string>& files) {
        const std::string path = testing::TempDir() + "gfx_loaders.reslist";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs("<root><ResourceList>", file);
        for (const std::string& f : files) std::fprintf(file, "<File value=\"%s\"/>", f.c_str());
        std::fputs("</ResourceList></root>", file);
        std::fclose(file);
        QEZ::LoadObjectFromFile(resources, path.c_str());
    }

    QEZ::Graphics* graphics = nullptr;
    QEZ::ResourceManager* resources = nullptr;
    Scene scene;
};

TEST_F(Loaders, DefaultGraphicsFilesLoadAndDraw) {
    testing_support::ErrorRecorder recorder;
    // Backslashes, as lists written by the game hold them.
    ReadList({".\\data\\Images\\Default.png", "./data/Shaders/VertexTransform.vert", "./data/Shaders/Line.frag",
              "./data/Shaders/TextureMap.frag", "./data/Shaders/VertexColor.frag", "./data/Shaders/Text.frag",
              "./data/Shaders/Line.shader", "./data/Shaders/TextureMap.shader", "./data/Shaders/VertexColor.shader",
              "./data/Shaders/Text.shader", "./data/Models/Quad.model"});
    EXPECT_EQ(recorder.Count(), 0u) << (recorder.Count() ? recorder.boxes[0].text : "");
    for (const char* name : {"Line.shader", "TextureMap.shader", "VertexColor.shader", "Text.shader"}) {
        QEZ::Resource<QEZ::ShaderProgram>* program = resources->GetTyped<QEZ::ShaderProgram>(name);
        ASSERT_NE(program, nullptr) << name;
        EXPECT_TRUE(program->Get()->linked) << name;
        EXPECT_EQ(program->Get()->GetName(), name);
    }
    EXPECT_EQ(resources->GetTyped<QEZ::Shader>("Line.frag")->Get()->kind, QEZ::Shader::kPixel);
    EXPECT_EQ(resources->GetTyped<QEZ::Model>("Quad.model")->Get()->vertices.size(), 6u);
    QEZ::Texture* fallback = resources->GetTexture(nullptr)->Get();
    EXPECT_GT(fallback->width, 0u);
    EXPECT_EQ(fallback->pixels, nullptr);

    ASSERT_TRUE(graphics->PostInitialize());
    EXPECT_EQ(graphics->defaultLineRenderer->shader, resources->GetTyped<QEZ::ShaderProgram>("Line.shader"));
    using testing_support::GLTestContext;
    scene.AddCamera(0, 0, GLTestContext::kWidth, GLTestContext::kHeight, true, {0, 0, 0, 1});
    QEZ::Renderable* sprite = scene.SpriteRenderable(0, 0, 0, 200, 200);
    EXPECT_EQ(sprite->texture, resources->GetTexture("Default.png"));
    graphics->DrawFrame();
    const auto centre = gl->Pixel(GLTestContext::kWidth / 2, GLTestContext::kHeight / 2);
    // The default picture has a yellow star in its middle.
    EXPECT_GT(centre[0], 180);
    EXPECT_GT(centre[1], 180);
    EXPECT_LT(centre[2], 160);
}

}  // namespace
}  // namespace gfx_test
