// Text meshes and the text component that swaps them into its object's renderable.
#include <gtest/gtest.h>

#include <string>

#include "Components/Others/TextComp.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "QEZFont/QEZFont.h"
#include "Resources/ResourceManager.h"
#include "Scene/LevelSettings.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"
#include "Support/RegisteredAssets.h"
#include "QEZFont/FontFixture.h"

using testing_support::ErrorRecorder;
using testing_support::RegisterAsset;

namespace {

// A mesh wrapper that counts its deletion, to see whose meshes are deleted.
struct CountedMesh : QEZ::Resource<QEZ::Model> {
    // Starts with an empty model of its own. The counter is borrowed and has to outlive the mesh,
    // because the destructor writes to it.
    explicit CountedMesh(int* deaths_) : deaths(deaths_) { SetRaw(new QEZ::Model()); }
    ~CountedMesh() override { ++*deaths; }
    int* deaths;
};

TEST(TextMesh, TwoQuadsPerCharacterInTheFixedCornerOrder) {
    FontInfo font = text_test::MakeTinyFont();
    QEZ::Resource<QEZ::Model>* mesh = CreateTextMesh("AB", &font);
    ASSERT_NE(mesh, nullptr);
    QEZ::Model* model = mesh->Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->primitive, QEZ::Model::kTriangles);
    // Two characters, each of two triangles with three vertices: 2 x 6 = 12. No vertices are
    // shared between the triangles.
    ASSERT_EQ(model->vertices.size(), 12u);
    // A: box (1, -2)-(5, 7), uv (0.1, 0.2)-(0.3, 0.4).
    const struct {
        // Both triangles start at the corner (1, 7) and share the diagonal to (5, -2). The larger
        // v, 0.4, goes with the larger y.
        float x, y, u, v;
    } a[6] = {{1, 7, 0.1f, 0.4f}, {1, -2, 0.1f, 0.2f}, {5, -2, 0.3f, 0.2f},
              {1, 7, 0.1f, 0.4f}, {5, -2, 0.3f, 0.2f}, {5, 7, 0.3f, 0.4f}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const QEZ::Vertex& v = model->vertices[i];
        EXPECT_FLOAT_EQ(v.position.x, a[i].x);
        EXPECT_FLOAT_EQ(v.position.y, a[i].y);
        EXPECT_FLOAT_EQ(v.uv.x, a[i].u);
        EXPECT_FLOAT_EQ(v.uv.y, a[i].v);
        for (float c : v.color) EXPECT_FLOAT_EQ(c, 1.0f);
    }
    // B starts at advance 6 + kerning[A][B] -1.5, plus its own x0 of 0.5.
    EXPECT_FLOAT_EQ(model->vertices[7].position.x, 5.0f);
    // The last vertex of B is on its right side: 9 - 5 makes the box 4 wide.
    EXPECT_FLOAT_EQ(model->vertices[11].position.x, 9.0f);
    // The mesh belongs to the caller, who has to delete it.
    delete mesh;
}

TEST(TextMesh, EmptyTextGivesAModelWithoutVertices) {
    FontInfo font = text_test::MakeTinyFont();
    // No text, a line break, and letters the font has no glyph for: each adds no vertices, yet the
    // caller still gets a mesh with a model and needs no null check for it.
    for (const char* text : {"", "\n", "xyz"}) {
        QEZ::Resource<QEZ::Model>* mesh = CreateTextMesh(text, &font);
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(mesh->Get()->vertices.empty()) << text;
        delete mesh;
    }
}

TEST(TextMesh, MissingFontOrTextAsserts) {
    FontInfo font = text_test::MakeTinyFont();
    // Has to exist before the calls, so that their messages are recorded.
    ErrorRecorder rec;
    EXPECT_EQ(CreateTextMesh("AB", nullptr), nullptr);
    EXPECT_TRUE(rec.Saw("CreateTextMesh: You must provide a FontInfo structure"));
    EXPECT_EQ(CreateTextMesh(nullptr, &font), nullptr);
    EXPECT_TRUE(rec.Saw("CreateTextMesh: You must provide a valid text"));
}

class TextCompTest : public ::testing::Test {
protected:
    // The font must be registered before any TextComp is made, since the component picks up its
    // default font on construction. The shader and the atlas must be there before Initialize puts
    // them into the renderable.
    void SetUp() override {
        QEZ::Factory::Instance()->Register<QEZ::TextComp>();
        QEZ::Factory::Instance()->Register<QEZ::GameObject>();
        font = new FontInfo(text_test::MakeTinyFont());
        atlas = RegisterAsset("Pacifico.png", new QEZ::Texture());
        font->atlas = atlas;
        fontResource = RegisterAsset("Pacifico.ttf", font);
        textShader = RegisterAsset("Text.shader", new QEZ::ShaderProgram());
        // Kept out of the registered assets: the fixture owns it and deletes it, so any deletion
        // counted during a test was done by someone else.
        spriteModel = new CountedMesh(&spriteModelDeaths);
    }
    // The object is shut down first, while the meshes its renderable points to still exist. One
    // test has already shut it down by then, so Shutdown has to bear a second call.
    void TearDown() override {
        object.Shutdown();
        scene.Clear();
        delete spriteModel;
        QEZ::SceneManager::currentScene = previousScene;
    }

    // The object "Score": a renderable showing a sprite model, then the text component.
    QEZ::TextComp* MakeText() {
        auto* renderable = new QEZ::Renderable();
        renderable->model = spriteModel;
        object.AttachComp(renderable);
        auto* text = new QEZ::TextComp();
        object.AttachComp(text);
        return text;
    }

    // Makes the fixture's scene the current one, where the text component looks for an object
    // named LevelSettings.
    void SetLevel(int number) {
        QEZ::SceneManager::currentScene = &scene;
        QEZ::GameObject* settings = scene.CreateObject();
        settings->name = "LevelSettings";
        auto* comp = new LevelSettings();
        comp->LevelNumber = number;
        settings->AttachComp(comp);
    }

    testing_support::RegisteredAssets assets;
    FontInfo* font = nullptr;
    QEZ::Resource<FontInfo>* fontResource = nullptr;
    QEZ::Resource<QEZ::Texture>* atlas = nullptr;
    QEZ::Resource<QEZ::ShaderProgram>* textShader = nullptr;
    int spriteModelDeaths = 0;
    CountedMesh* spriteModel = nullptr;
    // Stands alone, not in the scene below, so clearing the scene does not touch it.
    QEZ::GameObject object;
    QEZ::Scene scene{"TextTest"};
    // Read when the fixture is built, before a test can change the current scene, so TearDown can
    // put it back.
    QEZ::Scene* previousScene = QEZ::SceneManager::currentScene;
};

TEST_F(TextCompTest, StartsWithTheDefaultFontAndBlackColour) {
    QEZ::TextComp text;
    EXPECT_EQ(text.font, fontResource);
    EXPECT_EQ(text.GetFont(), font);
    EXPECT_TRUE(text.text.empty());
    EXPECT_FLOAT_EQ(text.color[0], 0.0f);
    EXPECT_FLOAT_EQ(text.color[3], 1.0f);
}

TEST_F(TextCompTest, InitializeSwapsInTextMeshShaderAndAtlas) {
    QEZ::TextComp* text = MakeText();
    object.Initialize();
    QEZ::Renderable* r = object.GetComp<QEZ::Renderable>();
    EXPECT_EQ(text->renderable, r);
    // The component was given no text; this one is set during Initialize.
    EXPECT_EQ(text->text, "Score : 000");
    ASSERT_NE(text->mesh, nullptr);
    EXPECT_EQ(r->model, text->mesh);
    EXPECT_NE(r->model, spriteModel);
    EXPECT_EQ(spriteModelDeaths, 0);  // not the text component's to delete
    EXPECT_EQ(r->shader, textShader);
    EXPECT_EQ(r->texture, atlas);
    // The tiny font holds only A and B: the text draws nothing, but the mesh exists.
    EXPECT_TRUE(text->mesh->Get()->vertices.empty());
}

TEST_F(TextCompTest, SetTextReplacesOnlyItsOwnMesh) {
    QEZ::TextComp* text = MakeText();
    object.Initialize();
    QEZ::Renderable* r = object.GetComp<QEZ::Renderable>();
    text->SetText("AB");
    EXPECT_EQ(text->text, "AB");
    ASSERT_EQ(r->model, text->mesh);
    // Six vertices for each character the font holds: 12 for AB, and 6 for A further down.
    EXPECT_EQ(r->model->Get()->vertices.size(), 12u);

    // Someone else put a model of theirs into the renderable: it is replaced, not deleted.
    int foreignDeaths = 0;
    auto* foreign = new CountedMesh(&foreignDeaths);
    r->model = foreign;
    // The component's own mesh is not in the renderable at this point, so it must tell the two
    // apart instead of deleting whatever it finds there.
    text->SetText("A");
    EXPECT_EQ(foreignDeaths, 0);
    EXPECT_EQ(r->model, text->mesh);
    EXPECT_EQ(r->model->Get()->vertices.size(), 6u);
    delete foreign;
}

TEST_F(TextCompTest, WithoutFontTheMeshIsEmptyAndNothingIsReported) {
    font->glyphs.clear();  // a font whose load failed
    QEZ::TextComp* text = MakeText();
    // With neither a font resource nor glyphs, the component must still supply a mesh with an
    // empty model, and must do so without raising the message CreateTextMesh gives for a null
    // font.
    text->font = nullptr;
    ErrorRecorder rec;
    object.Initialize();
    text->SetText("AB");
    EXPECT_EQ(rec.Count(), 0u);
    QEZ::Renderable* r = object.GetComp<QEZ::Renderable>();
    ASSERT_NE(r->model, nullptr);
    ASSERT_NE(r->model->Get(), nullptr);
    EXPECT_TRUE(r->model->Get()->vertices.empty());
}

TEST_F(TextCompTest, WithoutRenderableOnlyTheTextIsStored) {
    auto* text = new QEZ::TextComp();
    object.AttachComp(text);
    object.Initialize();
    text->SetText("AB");
    EXPECT_EQ(text->text, "AB");
    EXPECT_EQ(text->renderable, nullptr);
    EXPECT_EQ(text->mesh, nullptr);
    // Update must also cope with having no renderable.
    text->Update();
}

TEST_F(TextCompTest, ShutdownTakesItsMeshOutOfTheRenderable) {
    MakeText();
    object.Initialize();
    object.Shutdown();
    // The slot ends up null; the sprite model shown before Initialize is not put back.
    EXPECT_EQ(object.GetComp<QEZ::Renderable>()->model, nullptr);
}

TEST_F(TextCompTest, CopyTakesTextColourAndFontOnly) {
    QEZ::TextComp* text = MakeText();
    // Set on the source only, so the empty name on the copy shows that names are not carried over.
    text->name = "score";
    object.Initialize();
    text->SetText("BA");
    text->color[0] = 0.5f;
    text->font = nullptr;
    QEZ::IComp* copy = text->Clone();
    auto* c = dynamic_cast<QEZ::TextComp*>(copy);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "");
    EXPECT_TRUE(c->Enabled);
    EXPECT_EQ(c->text, "BA");
    EXPECT_FLOAT_EQ(c->color[0], 0.5f);
    EXPECT_EQ(c->font, nullptr);
    EXPECT_EQ(c->renderable, nullptr);
    // Each component replaces the mesh it made itself, so a mesh pointer shared by two of them
    // would be treated as its own by both.
    EXPECT_EQ(c->mesh, nullptr);
    // The copy was never attached to an object, so the test has to delete it.
    delete copy;
}

TEST_F(TextCompTest, ColourIsBlackOnLevelOneAndWhiteElsewhere) {
    const struct {
        // White is stored as 255 in each colour channel, while alpha stays at 1.
        int level;  // 0: no level settings in the scene
        float rgb;
    } cases[] = {{1, 0.0f}, {2, 255.0f}, {0, 255.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        QEZ::SceneManager::currentScene = &scene;
        if (c.level) SetLevel(c.level);
        QEZ::TextComp text;
        text.Update();
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(text.color[i], c.rgb);
        EXPECT_FLOAT_EQ(text.color[3], 1.0f);
        // Removes the level settings, so that the next case does not find the number of this one.
        scene.Clear();
    }
    // With no current scene at all the colour is white, just as it is for a scene without level
    // settings.
    QEZ::SceneManager::currentScene = nullptr;
    QEZ::TextComp text;
    text.Update();
    EXPECT_FLOAT_EQ(text.color[0], 255.0f);
}

}  // namespace
