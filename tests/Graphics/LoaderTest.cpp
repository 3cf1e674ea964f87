// The graphics files through the resource manager's own loaders and a resource list.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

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

// The fixture wires the graphics system and the resource manager to the real GL context of GLTest.
// Cases fill the manager through ReadList, look the results up by bare file name, and may then
// draw with the scene helper.
class Loaders : public testing_support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so this one has to stop
        // by itself before it touches gl.
        if (IsSkipped()) return;
        graphics = QEZ::Graphics::Instance();
        graphics->UseContext(gl->context);
        graphics->Initialize();
        resources = QEZ::ResourceManager::Instance();
        resources->Initialize();
    }
    void TearDown() override {
        // The scene is a member and would be destroyed only after TearDown. Clearing it here lets
        // its objects go while the graphics system and the resource manager still exist.
        scene.Clear();
        QEZ::Graphics::ReleaseInstance();
        QEZ::ResourceManager::ReleaseInstance();
    }
    // CTest runs each case in its own process side by side: scratch files get the process's id.
    static std::string ScratchPath(const char* name) {
        return testing::TempDir() + std::to_string(getpid()) + "_" + name;
    }
    // Writes the names into a temporary resource list and has the manager load it, so a case takes
    // the same path as a list on disk. Names go in unescaped and must not hold characters that XML
    // reserves, such as & or a double quote.
    void ReadList(const std::vector<std::string>& files) {
        const std::string path = ScratchPath("gfx_loaders.reslist");
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs("<root><ResourceList>", file);
        for (const std::string& f : files) std::fprintf(file, "<File value=\"%s\"/>", f.c_str());
        std::fputs("</ResourceList></root>", file);
        // Closing flushes the buffered text to disk. The loader opens the file by its path and
        // could otherwise find it empty or cut short.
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
    // Six vertices fit two triangles of three.
    EXPECT_EQ(resources->GetTyped<QEZ::Model>("Quad.model")->Get()->vertices.size(), 6u);
    QEZ::Texture* fallback = resources->GetTexture(nullptr)->Get();
    EXPECT_GT(fallback->width, 0u);
    EXPECT_EQ(fallback->pixels, nullptr);

    // This comes after the list has been read, because the default line renderer is expected to
    // hold the Line.shader loaded from it.
    ASSERT_TRUE(graphics->PostInitialize());
    EXPECT_EQ(graphics->defaultLineRenderer->shader, resources->GetTyped<QEZ::ShaderProgram>("Line.shader"));
    using testing_support::GLTestContext;
    scene.AddCamera(0, 0, GLTestContext::kWidth, GLTestContext::kHeight, true, {0, 0, 0, 1});
    // The sprite is given no texture name and gets Default.png, which was listed with backslashes
    // yet is found by its bare file name.
    QEZ::Renderable* sprite = scene.SpriteRenderable(0, 0, 0, 200, 200);
    EXPECT_EQ(sprite->texture, resources->GetTexture("Default.png"));
    graphics->DrawFrame();
    const auto centre = gl->Pixel(GLTestContext::kWidth / 2, GLTestContext::kHeight / 2);
    // The default picture has a yellow star in its middle.
    EXPECT_GT(centre[0], 180);
    EXPECT_GT(centre[1], 180);
    EXPECT_LT(centre[2], 160);
}

// The image files of a shipped resource list, as written there.
std::vector<std::string> ImagesOfList(const char* list) {
    // If the list cannot be opened, the text stays empty and so does the result. The caller's size
    // check then reports it.
    std::ifstream in(list);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::vector<std::string> images;
    for (size_t at = all.find("value=\""); at != std::string::npos; at = all.find("value=\"", at + 1)) {
        // The search text value=" is 7 characters long, so the path starts 7 after the match and
        // runs to the next quote.
        const size_t begin = at + 7, end = all.find('"', begin);
        const std::string path = all.substr(begin, end - begin);
        // The length test comes first because size() - 4 would wrap around for a shorter string
        // and compare would throw. The match is case-sensitive.
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) images.push_back(path);
    }
    return images;
}

// Reads level 0 of a texture back as RGBA, 4 bytes a pixel, so a 10 x 20 texture gives 800 bytes.
// The cast makes the product a size_t before it can overflow 32 bits. A current GL context is
// needed.
std::vector<unsigned char> TexturePixels(const QEZ::Texture& texture) {
    std::vector<unsigned char> data(size_t(texture.width) * texture.height * 4);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return data;
}

TEST_F(Loaders, LevelOneImagesDecodedAheadUploadWhatADirectLoadWould) {
    testing_support::ErrorRecorder recorder;
    // The path is relative, so the test has to run from the directory that holds data and tests.
    std::vector<std::string> files = ImagesOfList("./data/Levels/Resources/Level_1.reslist");
    // This also guards the insertion at index 100 below, which needs at least that many entries.
    ASSERT_GT(files.size(), 300u);
    // An undecodable file in the middle, a missing one at the end.
    const std::string junk = "./tests/Graphics/fixtures/NotAnImage.png";
    files.insert(files.begin() + 100, junk);
    files.push_back("./data/Images/NoSuchImage.png");
    ReadList(files);

    // Exactly one report for each of the two bad files: the real images on both sides of the junk
    // file load without any.
    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_TRUE(recorder.Saw("ResMan:File ./data/Images/NoSuchImage.png does not exist"));
    // A missing file leaves no resource under its name, unlike the undecodable one, whose name
    // leads to the default texture.
    EXPECT_EQ(resources->GetResource("NoSuchImage.png"), nullptr);
    // The undecodable file is named with its reason, and drawn as the default texture.
    EXPECT_TRUE(recorder.Saw(junk + " is a text file, not a PNG image; Default.png is drawn in its place"));
    EXPECT_EQ(resources->GetTexture("NotAnImage.png"), resources->GetTexture("Default.png"));

    // The bound i + 1 leaves out the last entry, which is the missing file.
    for (size_t i = 0; i + 1 < files.size(); ++i) {
        if (files[i] == junk) continue;
        const std::string name = FilePath(files[i]).FileName();
        QEZ::Resource<QEZ::Texture>* loaded = resources->GetTyped<QEZ::Texture>(name.c_str());
        ASSERT_NE(loaded, nullptr) << name;
        std::unique_ptr<unsigned char[]> expected;
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(QEZ::LoadImageFlipped(files[i].c_str(), expected, width, height)) << name;
        const QEZ::Texture& texture = *loaded->Get();
        ASSERT_EQ(texture.width, width) << name;
        ASSERT_EQ(texture.height, height) << name;
        EXPECT_EQ(texture.pixels, nullptr) << name;
        // Reading every texture back is slow on the software renderer: one in ten.
        if (i % 10 == 0) {
            const std::vector<unsigned char> uploaded = TexturePixels(texture);
            // This form of std::equal reads as many bytes from expected as uploaded holds. The
            // width and height asserted above keep it within the decoded image.
            EXPECT_TRUE(std::equal(uploaded.begin(), uploaded.end(), expected.get())) << name;
        }
    }
}

}  // namespace
}  // namespace gfx_test
