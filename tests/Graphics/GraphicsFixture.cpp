/*
 * Builds the surroundings the graphics tests draw in: assets registered in the resource manager,
 * objects owned by a scene, and a graphics system started on the test's GL context. AddAsset
 * records names in a file-level list, and RemoveAssets walks that list to undo the registrations.
 * SetUp hands over the context and initializes the graphics system first, then registers shaders,
 * quad and white texture, because PostInitialize works on them. TearDown removes objects, graphics
 * system and assets in that order.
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
// A name added twice appears here twice; RemoveAssets copes because its second lookup finds
// nothing.
std::vector<std::string> gAssetNames;

// Needs a running test, since current_test_info() is null outside one.
std::string TempPath(const std::string& tag, const char* extension) {
    return testing::TempDir() + "gfx_" + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + tag +
           extension;
}
}  // namespace

template <class T>
QEZ::Resource<T>* AddAsset(const std::string& name, T* asset) {
    auto* wrapper = new QEZ::Resource<T>();
    wrapper->SetName(name);
    asset->SetName(name);
    wrapper->SetRaw(asset);
    QEZ::ResourceManager* manager = QEZ::ResourceManager::Instance();
    // A replaced registration must not leave its wrapper behind.
    for (QEZ::ResourceManager::ResourceMap* map : {&manager->resources, &manager->defaults}) {
        auto found = map->find(name);
        if (found != map->end() && found->second != wrapper) {
            // The old wrapper is deleted through resources alone and its defaults entry is only
            // erased, so a wrapper listed in both maps is not deleted twice.
            if (map == &manager->resources) delete found->second;
            map->erase(found);
        }
    }
    manager->resources[name] = wrapper;
    gAssetNames.push_back(name);
    return wrapper;
}

// The template's body is in this file, so each asset type used by the tests needs an instantiation
// here; another type would fail to link.
template QEZ::Resource<QEZ::Texture>* AddAsset(const std::string&, QEZ::Texture*);
template QEZ::Resource<QEZ::Model>* AddAsset(const std::string&, QEZ::Model*);
template QEZ::Resource<QEZ::Shader>* AddAsset(const std::string&, QEZ::Shader*);
template QEZ::Resource<QEZ::ShaderProgram>* AddAsset(const std::string&, QEZ::ShaderProgram*);

void RemoveAssets() {
    QEZ::ResourceManager* manager = QEZ::ResourceManager::Instance();
    for (const std::string& name : gAssetNames) {
        auto found = manager->resources.find(name);
        if (found == manager->resources.end()) continue;
        delete found->second;
        manager->resources.erase(found);
        manager->defaults.erase(name);
    }
    gAssetNames.clear();
}

std::unique_ptr<QEZ::XMLSerializer> ReadXml(const std::string& body) {
    // Counts up across calls, so a test that reads several documents gets a new file for each.
    static int counter = 0;
    const std::string path = TempPath(std::to_string(counter++), ".xml");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fprintf(file, "<?xml version=\"1.0\"?>\n<root>\n%s\n</root>\n", body.c_str());
    std::fclose(file);
    auto root = std::make_unique<QEZ::XMLSerializer>(QEZ::ISerializer::eRead);
    // ASSERT macros need a void function, so a parse failure is recorded along with the body and
    // the root is still returned.
    EXPECT_TRUE(root->LoadFile(path.c_str())) << body;
    return root;
}

std::string WritePng2x2(const std::array<std::array<uint8_t, 4>, 4>& pixels, const char* tag) {
    const std::string path = TempPath(tag, ".png");
    // The stride is 2 pixels of 4 bytes, 8 bytes a row; stbi_write_png returns 0 on failure.
    EXPECT_NE(stbi_write_png(path.c_str(), 2, 2, 4, pixels.data(), 2 * 4), 0);
    return path;
}

Scene::~Scene() { Clear(); }

void Scene::Clear() {
    for (QEZ::GameObject* object : objects) {
        object->Shutdown();
        delete object;
    }
    // With the list emptied, the Clear in the destructor finds nothing left to delete after the
    // one in TearDown.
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
    if (texture) renderable->texture = QEZ::ResourceManager::Instance()->GetTexture(texture);
    object->AttachComp(renderable);
    // Comes after both components are attached, so the renderable can find the transform beside
    // it.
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

void GraphicsGL::SetUp() {
    GLTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it is checked here before gl is
    // used.
    if (IsSkipped()) return;
    graphics = QEZ::Graphics::Instance();
    graphics->UseContext(gl->context);
    ASSERT_TRUE(graphics->Initialize());

    testing_support::LoadShippedShaders([](const std::string& name, QEZ::Shader* shader) { AddAsset(name, shader); },
                                        [](const std::string& name, QEZ::ShaderProgram* program) { AddAsset(name, program); });
    auto* quad = new QEZ::Model();
    quad->MakeUnitQuad();
    AddAsset("Quad.model", quad);
    auto* white = new QEZ::Texture();
    white->LoadFile(WritePng2x2({{{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}}},
                                "white"));
    AddAsset("Default.png", white);
    ASSERT_TRUE(graphics->PostInitialize());
}

void GraphicsGL::TearDown() {
    scene.Clear();
    if (graphics) QEZ::Graphics::ReleaseInstance();
    RemoveAssets();
}

void GraphicsGL::Draw() { graphics->DrawFrame(); }

::testing::AssertionResult Near(const std::array<uint8_t, 4>& actual, const std::array<int, 3>& rgb, int tolerance) {
    // Alpha is not compared. With the default tolerance of 3, a channel of 252 passes for 255 and
    // 251 does not.
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - rgb[i]) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << int(actual[0]) << ", " << int(actual[1]) << ", "
                                                 << int(actual[2]) << ") is not (" << rgb[0] << ", " << rgb[1] << ", "
                                                 << rgb[2] << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace gfx_test
