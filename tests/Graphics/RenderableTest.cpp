/*
 * Checks renderables without drawing a frame: reading and writing their keys, resource fallbacks,
 * transforms, colour offsets and cloning. The fixture registers empty assets under the names that
 * renderables look up, and the cases compare pointers to them. StreamRead sets the resource
 * pointers from names, then Initialize fills those still null with the defaults and enters the
 * renderable in the graphics system's list, which Shutdown undoes. The graphics system and the
 * registered assets are shared state, so the fixture releases both after each case.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZLineRenderer.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "GraphicsFixture.h"
#include "Resources/ResourceManager.h"

namespace gfx_test {
namespace {

using QEZ::Renderable;

// The defaults a renderable falls back to, registered without drawing anything.
class RenderableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assets are bare objects with no file behind them, which is enough because the cases
        // look at identity and not at content.
        quad = RegisterAsset("Quad.model", new QEZ::Model());
        program = RegisterAsset("TextureMap.shader", new QEZ::ShaderProgram());
        fallback = RegisterAsset("Default.png", new QEZ::Texture());
        other = RegisterAsset("Other.png", new QEZ::Texture());
    }
    void TearDown() override {
        // Cases leave changes in the graphics system, such as the global lightness of -0.5 in
        // ColourOffsetsAddUp, so it is not kept for the next one.
        QEZ::Graphics::ReleaseInstance();
        testing_support::RemoveRegisteredAssets();
    }

    QEZ::Resource<QEZ::Model>* quad = nullptr;
    QEZ::Resource<QEZ::ShaderProgram>* program = nullptr;
    QEZ::Resource<QEZ::Texture>* fallback = nullptr;
    QEZ::Resource<QEZ::Texture>* other = nullptr;
};

TEST_F(RenderableTest, NullptrNamesFallBackToTheDefaultsAtInitialize) {
    Renderable renderable;
    // The word nullptr in the text stands for no resource. TextureName is left out on purpose, as
    // a missing texture name is handled differently.
    renderable.StreamRead(ReadXmlText(R"(
        <Visible value="false"/>
        <FlipX value="true"/>
        <ShaderName value="nullptr"/>
        <ModelName value="nullptr"/>
        <Hue value="0.25"/>
        <Lightness value="-0.5"/>)")
                              .get());
    EXPECT_FALSE(renderable.Visible);
    EXPECT_TRUE(renderable.FlipX);
    EXPECT_EQ(renderable.shader, nullptr);
    EXPECT_EQ(renderable.model, nullptr);
    EXPECT_EQ(renderable.texture, fallback) << "a missing texture name reads as the default texture";
    EXPECT_FLOAT_EQ(renderable.Hue, 0.25f);
    EXPECT_FLOAT_EQ(renderable.Lightness, -0.5f);
    // Initialize replaces the null shader and model with the defaults and leaves the texture that
    // is already set.
    renderable.Initialize();
    EXPECT_EQ(renderable.shader, program);
    EXPECT_EQ(renderable.model, quad);
    EXPECT_EQ(renderable.texture, fallback);
    EXPECT_EQ(QEZ::Graphics::Instance()->renderables.size(), 1u);
    // The graphics list refers to this local object, so it has to leave the list before it is
    // destroyed.
    renderable.Shutdown();
    EXPECT_TRUE(QEZ::Graphics::Instance()->renderables.empty());
}

TEST_F(RenderableTest, ReadingReplacesEveryResource) {
    Renderable renderable;
    renderable.Initialize();
    renderable.StreamRead(ReadXmlText(R"(<TextureName value="Other.png"/><ModelName value="Quad.model"/>)").get());
    EXPECT_EQ(renderable.texture, other);
    EXPECT_EQ(renderable.model, quad);
    // Initialize had set the default shader. The text names none, so reading clears it, and the
    // default does not return until the next Initialize.
    EXPECT_EQ(renderable.shader, nullptr);
    renderable.Shutdown();
}

TEST_F(RenderableTest, WritesResourceNamesOrNullptr) {
    Renderable renderable;
    renderable.texture = other;
    renderable.Saturation = 0.4f;
    QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
    renderable.StreamWrite(&root);
    const tinyxml2::XMLElement* e = root.GetElement();
    EXPECT_STREQ(e->FirstChildElement("TextureName")->Attribute("value"), "Other.png");
    // A null resource is written as the word nullptr, which StreamRead turns back into a null
    // pointer.
    EXPECT_STREQ(e->FirstChildElement("ShaderName")->Attribute("value"), "nullptr");
    EXPECT_STREQ(e->FirstChildElement("ModelName")->Attribute("value"), "nullptr");
    std::vector<std::string> order;
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) order.push_back(c->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"Visible", "FlipX", "ShaderName", "ModelName", "TextureName", "Hue",
                                                "Saturation", "Lightness"}));
}

TEST_F(RenderableTest, InitializeFindsOnlyExactTransformTypes) {
    QEZ::GameObject object;
    auto* flat = new QEZ::TransformComp();
    object.AttachComp(flat);
    auto* renderable = new Renderable();
    object.AttachComp(renderable);
    renderable->Initialize();
    // The flat transform fills its own pointer only; it is not taken for a 3D one.
    EXPECT_EQ(renderable->transform, flat);
    EXPECT_EQ(renderable->transform3D, nullptr);
    // Only the renderable was initialised, so it alone is shut down, before the object that holds
    // it goes out of scope.
    renderable->Shutdown();
}

TEST_F(RenderableTest, ColourOffsetsAddUp) {
    Renderable renderable;
    renderable.Hue = 0.1f;
    renderable.Saturation = 0.3f;
    renderable.Lightness = 0.2f;
    renderable.hslOffset[0] = 0.2f;
    renderable.hslOffset[1] = 0.4f;
    QEZ::Graphics::Instance()->globalHSL[2] = -0.5f;
    float hsl[3];
    renderable.CombinedHSL(hsl);
    // Each channel is the sum of the renderable's own value, its offset and the global one. Hue is
    // 0.1 + 0.2 = 0.3, and lightness is 0.2 - 0.5 = -0.3, which shows that negative sums are not
    // clamped.
    EXPECT_FLOAT_EQ(hsl[0], 0.3f);
    EXPECT_FLOAT_EQ(hsl[1], 0.7f);
    EXPECT_FLOAT_EQ(hsl[2], -0.3f);
}

TEST_F(RenderableTest, FlipXMirrorsTheMatrixAndRestoresTheScale) {
    QEZ::TransformComp transform;
    transform.Local.scale = {100, 50};
    transform.Local.translationZ = {5, 6, 7};
    Renderable renderable;
    renderable.transform = &transform;
    const QZMtx44 upright = renderable.ModelMatrix();
    renderable.FlipX = true;
    const QZMtx44 mirrored = renderable.ModelMatrix();
    // Only the x axis changes sign; the y axis and the translation stay as they were.
    EXPECT_FLOAT_EQ(mirrored(0, 0), -upright(0, 0));
    EXPECT_FLOAT_EQ(mirrored(1, 1), upright(1, 1));
    EXPECT_FLOAT_EQ(mirrored(0, 3), 5.0f) << "mirrored about the object's centre";
    // Building the mirrored matrix must leave the transform's own scale positive, or a second call
    // would flip it back.
    EXPECT_EQ(transform.Local.scale, QZVec2(100, 50));
    // The 3D transform wins when both exist.
    QEZ::TransformComp3D transform3D;
    transform3D.Local.scale = {2, 3, 1};
    renderable.transform3D = &transform3D;
    // FlipX is still on, so the 3D scale of 2 shows up as -2.
    EXPECT_FLOAT_EQ(renderable.ModelMatrix()(0, 0), -2.0f);
    EXPECT_EQ(transform3D.Local.scale.x, 2.0f);
    renderable.transform = nullptr;
    renderable.transform3D = nullptr;
    // With no transform at all the matrix falls back to 1 here, and FlipX has no effect.
    EXPECT_EQ(renderable.ModelMatrix()(0, 0), 1.0f);
}

TEST_F(RenderableTest, ClonesCopyTheFieldsAndALineRendererClonesAsARenderable) {
    QEZ::Factory* factory = QEZ::Factory::Instance();
    factory->Register<Renderable>();
    factory->Register<QEZ::LineRenderer>();
    Renderable source;
    source.texture = other;
    source.FlipX = true;
    // The modulation colour and the HSL offset are not among the keys StreamWrite puts out, yet a
    // clone must carry them over.
    source.modulationColor[3] = 0.25f;
    source.hslOffset[0] = 0.5f;
    std::unique_ptr<QEZ::IComp> copy(source.Clone());
    auto* typed = dynamic_cast<Renderable*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->texture, other);
    EXPECT_TRUE(typed->FlipX);
    EXPECT_EQ(typed->modulationColor[3], 0.25f);
    EXPECT_EQ(typed->hslOffset[0], 0.5f);

    QEZ::LineRenderer lines;
    std::unique_ptr<QEZ::IComp> lineCopy(lines.Clone());
    ASSERT_NE(lineCopy, nullptr);
    // The clone's exact type is Renderable, so what LineRenderer adds is not part of the copy.
    EXPECT_EQ(lineCopy->GetType(), &Renderable::TYPE);
}

}  // namespace
}  // namespace gfx_test
