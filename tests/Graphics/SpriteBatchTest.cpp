// Batched drawing must give the picture each renderable drawing itself gives: every scene below is
// drawn both ways and the whole back buffer compared.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Core/FRC.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZTexture.h"
#include "Graphics/SpriteBatch.h"
#include "GraphicsFixture.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"

namespace gfx_test {
namespace {

using testing_support::GLTestContext;
constexpr int kW = GLTestContext::kWidth, kH = GLTestContext::kHeight;

// An n x n texture of distinct colours with the given alpha on every texel (a translucent
// texture keeps one opaque texel, so that "some" is not "all").
void AddPattern(const char* name, uint32_t n, uint8_t alpha) {
    // Red rises with the column and green with the row, both staying within a byte. For n = 16 red
    // runs from 40 to 40 + 15 * 200 / 16 = 227, so a shifted, mirrored or blurred texture changes
    // the picture.
    auto* texture = new QEZ::Texture();
    texture->width = texture->height = n;
    texture->pixels.reset(new unsigned char[n * n * 4]);
    for (uint32_t i = 0; i < n * n; ++i) {
        unsigned char* p = texture->pixels.get() + 4 * i;
        p[0] = static_cast<unsigned char>(40 + (i % n) * 200 / n);
        p[1] = static_cast<unsigned char>(30 + (i / n) * 210 / n);
        p[2] = static_cast<unsigned char>((i * 37) % 256);
        p[3] = i == 0 ? 255 : alpha;
    }
    texture->Upload();
    RegisterAsset(name, texture);
}

// A triangle mesh over the unit square from (x, y) pairs, texture coordinates following position.
QEZ::Resource<QEZ::Model>* AddMesh(const char* name, const std::vector<std::array<float, 2>>& corners) {
    // Corners run from -0.5 to 0.5, so adding 0.5 gives texture coordinates from 0 to 1: (-0.5, 0)
    // maps to (0, 0.5). Three corners in a row make one triangle.
    auto* mesh = new QEZ::Model();
    for (const auto& c : corners) {
        QEZ::Vertex v;
        v.position = {c[0], c[1]};
        v.uv = {c[0] + 0.5f, c[1] + 0.5f};
        mesh->vertices.push_back(v);
    }
    mesh->UploadToGPU();
    return RegisterAsset(name, mesh);
}

class Batch : public GraphicsGL {
protected:
    void SetUp() override {
        GraphicsGL::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it is tested again
        // here before graphics is touched.
        if (IsSkipped()) return;
        ASSERT_NE(graphics->spriteBatch, nullptr) << "the batched programs did not link";
        // Drawn at 16 x 16, the first two textures give one texel per pixel. The 2 x 2 one serves
        // for magnification.
        AddPattern("opaque.png", 16, 255);
        AddPattern("glass.png", 16, 120);
        AddPattern("tiny.png", 2, 255);
    }

    // Draws the current scene once by the chosen path and returns the back buffer as tightly
    // packed RGBA, bottom row first. The list is sorted before drawing because newly added
    // renderables are not yet in depth order.
    std::vector<uint8_t> Frame(bool batched) {
        graphics->batching = batched;
        graphics->SortRenderables();
        // Stale pixels in a colour no scene draws show any clear that was wrongly left out.
        glDisable(GL_SCISSOR_TEST);
        // glClear obeys the scissor box, so the scissor test is switched off first. Otherwise
        // pixels outside a leftover box would keep the previous frame.
        glClearColor(1.0f, 0.0f, 1.0f, 0.5f);
        glClear(GL_COLOR_BUFFER_BIT);
        Draw();
        std::vector<uint8_t> rgba(size_t(kW) * kH * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // Whole frames compared channel by channel, alpha included.
    static ::testing::AssertionResult Same(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual,
                                           int tolerance) {
        // Both frames must have the same size, since only the length of the first bounds the loop.
        // The bytes are promoted to int before subtracting, so a negative difference does not
        // wrap. The counter advances only on a mismatch, which makes "first" the index of the
        // earliest one.
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            if (std::abs(expected[i] - actual[i]) > tolerance && differing++ == 0) first = i;
        if (differing == 0) return ::testing::AssertionSuccess();
        // Four channels make a pixel: index 4 * kW + 6 is pixel kW + 1, reported as (1, 1) channel
        // 2, which is blue. The y value counts from the bottom row.
        const size_t pixel = first / 4;
        return ::testing::AssertionFailure() << differing << " channels differ; first at pixel (" << pixel % kW << ", "
                                             << pixel / kW << ") channel " << first % 4 << ": "
                                             << int(expected[first]) << " drawn alone, " << int(actual[first])
                                             << " batched";
    }

    // A particle emitter filled at once to n translucent particles that then stay as they are.
    ParticleEmitter* Emitter(float x, float y, float z, int n, float alpha, const char* texture) {
        QEZ::GameObject* object = new QEZ::GameObject();
        auto* transform = new QEZ::TransformComp();
        transform->Local.translation = {x, y};
        transform->Local.translationZ = {x, y, z};
        // The transform is attached before the emitter, and Initialize runs only when both are in
        // place and the properties are set.
        object->AttachComp(transform);
        auto* emitter = new ParticleEmitter();
        ParticleEmitter::Properties& p = emitter->properties;
        p.mMaxActiveCount = n;
        p.mEmitRate = -1;
        p.mbUsePhysics = false;
        p.mbAnimateProperties = false;
        // With one fixed life time of 1000 seconds, no particle expires during the few frames of
        // 1/60 second that a test draws.
        p.mLifeTimeRangeMin = p.mLifeTimeRangeMax = 1000.0f;
        p.mEmitShapeType = ParticleEmitter::kBox;
        p.mEmitShapeFill = true;
        p.mEmitShapeSize = {120.0f, 80.0f};
        p.mScaleRangeMinStart = {6.0f, 6.0f};
        p.mScaleRangeMaxStart = {18.0f, 14.0f};
        p.mRotRangeMinStart = 0.0f;
        p.mRotRangeMaxStart = 0.8f;
        // Both ends carry the same alpha, so the random choice varies the colour but not how
        // translucent a particle is.
        const float start[4] = {1.0f, 0.6f, 0.1f, alpha}, end[4] = {0.2f, 0.3f, 1.0f, alpha};
        for (int i = 0; i < 4; ++i) {
            p.mColorRangeStartMin[i] = start[i];
            p.mColorRangeStartMax[i] = end[i];
        }
        object->AttachComp(emitter);
        object->Initialize();
        // A null name leaves the texture as Initialize left it.
        if (texture) emitter->texture = QEZ::ResourceManager::Instance()->GetTexture(texture);
        scene.objects.push_back(object);
        return emitter;
    }
};

TEST_F(Batch, EveryScenePicturesTheSameBatchedAsDrawnOneByOne) {
    struct Case {
        const char* what;
        // Runs later, in the loop at the end of the test, so each scene is built only after the
        // previous one has been cleared.
        std::function<void()> build;
        // The round trip through hue, saturation and lightness is exact only to within one step of
        // 8-bit rounding, which a fractional tint before blending shows; the plain path skips it.
        int tolerance = 0;
    };
    auto sprite = [this](float x, float y, float z, float w, float h, const char* texture) {
        return scene.SpriteRenderable(x, y, z, w, h, texture);
    };
    const Case cases[] = {
        {"mixed depths: textures interleave, so each change of texture must keep the depth order",
         [&] {
             // By depth the order is untextured 0, glass 1, opaque 2, glass 2, opaque 3, glass 4.
             // The texture changes at each step, so gathering sprites by texture would break the
             // blending order. The tie at depth 2 falls to the one added first.
             scene.AddCamera(0, 0, kW, kH, true, {0.1f, 0.2f, 0.3f, 1});
             sprite(0, 0, 3, 60, 60, "opaque.png");
             sprite(-20, 10, 1, 90, 70, "glass.png");
             sprite(15, -5, 2, 50, 80, "opaque.png");
             sprite(-40, -30, 2, 70, 40, "glass.png");
             sprite(30, 20, 4, 40, 40, "glass.png");
             sprite(-70, 40, 0, 64, 64, nullptr);
         }},
        {"colour offsets on and off: sprites with and without hue, saturation or lightness alternate",
         [&] {
             scene.AddCamera(0, 0, kW, kH, true, {0, 0, 0, 1});
             // Sprites stand 40 apart and are 70 wide, so neighbours overlap. Indices 0 and 3 are
             // plain, 1 and 4 shift the hue, 2 and 5 the saturation, and 5 the lightness as well.
             for (int i = 0; i < 6; ++i) {
                 QEZ::Renderable* r = sprite(-100 + 40.0f * i, 0, float(i), 70, 90, i % 2 ? "glass.png" : "opaque.png");
                 if (i % 3 == 1) r->Hue = 0.25f;
                 if (i % 3 == 2) r->hslOffset[1] = -0.5f;
                 if (i == 5) r->Lightness = 0.3f;
             }
         }},
        {"the global lightness pulse reaches batched sprites",
         [&] {
             scene.AddCamera(0, 0, kW, kH, true, {0, 0, 0, 1});
             sprite(0, 0, 0, 100, 100, "opaque.png");
             graphics->globalHSL[2] = -0.4f;
         }},
        {"translucent over opaque: a full opaque layer, glass and a half-faded opaque sprite on it",
         [&] {
             scene.AddCamera(0, 0, kW, kH, true, {0, 1, 0, 1});
             sprite(0, 0, 0, kW, kH, "opaque.png");
             sprite(-30, 0, 1, 100, 100, "glass.png");
             QEZ::Renderable* faded = sprite(40, 10, 2, 80, 80, "opaque.png");
             // The texture is opaque but the tint is not, so this sprite has to blend with what
             // lies below it.
             faded->modulationColor[3] = 0.5f;
             faded->modulationColor[0] = 0.7f;
         },
         1},
        {"an opaque layer a pixel short of the viewport leaves the clear colour at the edge",
         [&] {
             scene.AddCamera(0, 0, kW, kH, true, {0, 0, 1, 1});
             // Centred at 0.5, the layer runs from 1 - kW / 2 to kW / 2, so one column of pixels
             // stays uncovered and must show the blue clear.
             sprite(0.5f, 0, 0, kW - 1, kH, "opaque.png");
         }},
        {"two opaque tiles meeting at a fraction of a pixel cover the viewport together",
         [&] {
             scene.AddCamera(0, 0, kW, kH, true, {0, 0, 1, 1});
             // The first tile spans -160.35 to 39.65 and the second starts at 39.65. The pixel
             // centre at 39.5 falls in the first and 40.5 in the second, so no centre is missed.
             sprite(-60.35f, 0, 0, 200, kH, "opaque.png");
             sprite(139.65f, 0, 0, 200, kH, "opaque.png");
         }},
        {"two opaque tiles with a column of pixel centres between them leave the clear there",
         [&] {
             scene.AddCamera(0, 0, kW, kH, true, {0, 0, 1, 1});
             // The first tile still ends at 39.65 but the second starts at 40.7, so the centres at
             // 40.5 lie in neither.
             sprite(-60.35f, 0, 0, 200, kH, "opaque.png");
             sprite(140.7f, 0, 0, 200, kH, "opaque.png");
         }},
        {"a full translucent layer over the camera's clear",
         [&] {
             scene.AddCamera(0, 0, kW, kH, true, {1, 0, 0, 1});
             sprite(0, 0, 0, kW, kH, "glass.png");
         }},
        {"a full opaque layer under a camera that leaves the window's bottom row to the window's clear",
         [&] {
             scene.AddCamera(0, 1, kW, kH, false);
             sprite(0, 0, 0, kW, kH, "opaque.png");
         }},
        {"one texel per pixel, mirrored, magnified and turned textures",
         [&] {
             scene.AddCamera(0, 0, kW, kH, true, {0, 0, 0, 1});
             sprite(-100, 50, 0, 16, 16, "opaque.png");
             sprite(-60, 50, 0, 16, 16, "glass.png")->FlipX = true;
             // Each texel spreads over 32 pixels, so a difference in texture filtering would show
             // widely.
             sprite(0, 0, 0, 64, 64, "tiny.png");
             QEZ::Renderable* turned = sprite(80, -40, 1, 16, 16, "opaque.png");
             // The size still matches the texture, but the rotation takes the texel centres off
             // the pixel centres.
             turned->transform->Local.rotation = 0.3f;
         }},
        {"one texel per pixel a quarter and a half pixel off the grid, after a sprite of the same size on it",
         [&] {
             scene.AddCamera(0, 0, kW, kH, true, {0, 0, 0, 1});
             // This one lies on the grid and has the lowest depth, so an answer remembered for its
             // size would be wrong for the shifted ones after it.
             sprite(-100, 50, 0, 16, 16, "opaque.png");
             sprite(-60.25f, 50, 1, 16, 16, "opaque.png");
             sprite(-20, 50.5f, 2, 16, 16, "opaque.png");
             sprite(20.5f, 49.75f, 3, 16, 16, "glass.png");
             sprite(60.25f, 50, 4, 16, 16, "glass.png")->FlipX = true;
             // An odd size centred on a pixel corner has its edges on pixel centres.
             sprite(0, -40, 5, 15, 15, "opaque.png");
         }},
        {"one texel per pixel off the grid by less than the nearest-sampling tolerance",
         [&] {
             scene.AddCamera(0, 0, kW, kH, true, {0, 0, 0, 1});
             // A power of two, about 0.00012 of a pixel, which floats near 100 still represent
             // exactly, so the small offset is not rounded away.
             constexpr float kBit = 1.0f / 8192.0f;
             sprite(-100 + kBit, 50 - kBit, 0, 16, 16, "opaque.png");
             sprite(-60 - kBit, 50, 1, 16 + kBit, 16, "glass.png");
         }},
        {"opaque covers behind the camera and beyond its far plane are clipped and leave the clear",
         [&] {
             scene.AddCamera(0, 0, kW, kH, true, {0, 0, 1, 1});
             // Both layers would hide the whole clear if size and opacity alone decided. Clipped,
             // they draw no pixel, and the blue must remain around and behind the glass sprite.
             sprite(0, 0, -950, kW, kH, "opaque.png");
             sprite(0, 0, 150, kW, kH, "opaque.png");
             sprite(0, 0, 0, 100, 100, "glass.png");
         }},
        {"a clipped opaque cover under a camera without a clear leaves the window's clear",
         [&] {
             scene.AddCamera(0, 0, kW, kH, false);
             sprite(0, 0, 150, kW, kH, "opaque.png");
             sprite(0, 0, 0, 100, 100, "opaque.png");
         }},
        {"meshes other than the quad: a fan of three triangles, two triangles meeting at one corner, one "
         "triangle",
         [&] {
             scene.AddCamera(0, 0, kW, kH, true, {0.1f, 0.1f, 0.1f, 1});
             const float o = 0.5f;
             // The fan is the square with one corner cut off. The bow has six corners, as many as
             // two triangles forming a rectangle, so the vertex count alone does not tell it from
             // a quad.
             QEZ::Resource<QEZ::Model>* meshes[] = {
                 AddMesh("fan.model", {{-o, -o}, {o, -o}, {o, 0}, {-o, -o}, {o, 0}, {0, o}, {-o, -o}, {0, o}, {-o, o}}),
                 AddMesh("bow.model", {{-o, -o}, {0, 0}, {-o, o}, {0, 0}, {o, -o}, {o, o}}),
                 AddMesh("wedge.model", {{-o, -o}, {o, -o}, {0, o}}),
             };
             // Each texture's sprites in one run, quads among the other meshes.
             for (int i = 0; i < 3; ++i) {
                 // Glass meshes and quads share depths 0 to 2 and the opaque meshes take 4 to 6,
                 // so the texture changes once while the mesh changes throughout the glass run.
                 sprite(-80 + 60.0f * i, 0, float(i), 50, 50, "glass.png")->model = meshes[i];
                 sprite(-50 + 60.0f * i, -30, float(i), 30, 30, "glass.png");
                 sprite(-60 + 60.0f * i, 20, 4.0f + float(i), 16, 16, "opaque.png")->model = meshes[i];
             }
         }},
        {"particles: translucent emitters among sprites, each emitter's particles in their order",
         [&] {
             QZSeedRandom(7);  // the same spread whatever ran before
             scene.AddCamera(0, 0, kW, kH, true, {0.2f, 0.2f, 0.2f, 1});
             sprite(0, 0, 0, 200, 150, "opaque.png");
             Emitter(-40, 0, 1, 60, 0.6f, nullptr);
             sprite(20, 0, 2, 60, 60, "glass.png");
             ParticleEmitter* hued = Emitter(40, 20, 3, 40, 1.0f, "opaque.png");
             hued->Hue = 0.5f;
         },
         1},
    };
    // A fixed step keeps emitters from depending on how long the tests really take.
    QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.Clear();
        // The pulse scene changes this shared value and clearing the scene is not relied on to
        // undo it, so it is reset before each build.
        graphics->globalHSL[2] = 0.0f;
        c.build();
        Frame(false);  // emitters fill their pools in the first frame
        const std::vector<uint8_t> alone = Frame(false);
        // The counter is a running total. Requiring it to grow proves the second picture came from
        // the batch, since two plain frames would match as well.
        const unsigned drawsBefore = graphics->spriteBatch->drawCalls;
        const std::vector<uint8_t> batched = Frame(true);
        EXPECT_GT(graphics->spriteBatch->drawCalls, drawsBefore) << "the batch drew nothing";
        EXPECT_TRUE(Same(alone, batched, c.tolerance));
    }
}

TEST_F(Batch, MovingSpritesPictureTheSameInEveryFrame) {
    // A bobbing button and a gliding sprite step by fractions of a pixel, crossing the grid.
    scene.AddCamera(0, 0, kW, kH, true, {0, 0, 0, 1});
    QEZ::Renderable* bobbing = scene.SpriteRenderable(-40, 20, 0, 16, 16, "opaque.png");
    QEZ::Renderable* gliding = scene.SpriteRenderable(40, -20, 1, 16, 16, "glass.png");
    for (int frame = 0; frame < 9; ++frame) {
        SCOPED_TRACE(frame);
        // The button is back on whole pixels at frames 0, 4 and 8, the glider only at 0 and 8,
        // where 0.375 * 8 = 3. The frames between put them at differing fractions.
        const float bob = 0.25f * float(frame), glide = 0.375f * float(frame);
        bobbing->transform->Local.translation = {-40, 20 + bob};
        // The position is held in two fields, so both are moved together and depth keeps its
        // value.
        bobbing->transform->Local.translationZ = {-40, 20 + bob, 0};
        gliding->transform->Local.translation = {40 + glide, -20 + glide};
        gliding->transform->Local.translationZ = {40 + glide, -20 + glide, 1};
        const std::vector<uint8_t> alone = Frame(false);
        EXPECT_TRUE(Same(alone, Frame(true), 0));
    }
}

TEST_F(Batch, NearestOnlyWhereEveryTexelCentreLandsOnAPixelCentre) {
    QEZ::Camera* camera = scene.AddCamera(0, 0, kW, kH, true);
    QEZ::SpriteBatch& batch = *graphics->spriteBatch;
    // Begin supplies the projection and viewport size against which sprite sizes are measured in
    // pixels. Nothing is drawn in this test.
    batch.Begin(camera->GetProjectionMatrix() * camera->GetViewMatrix(), 0, kW, kH);
    const QEZ::Model& quad = *QEZ::ResourceManager::Instance()->GetTyped<QEZ::Model>(DataNames::kQuadModel)->Get();
    const QEZ::Texture& texture = *QEZ::ResourceManager::Instance()->GetTyped<QEZ::Texture>("opaque.png")->Get();
    struct Case {
        const char* what;
        float x, y, width, height;
        bool nearest;
    };
    constexpr float kBit = 1.0f / 8192.0f;
    // The tolerance must lie between 1/8192, about 0.00012 of a pixel, which passes, and 0.001,
    // which does not. The odd-sized case has its edges on the grid, at 0.5 - 7.5 = -7 and 8, and
    // fails only because 16 texels are squeezed into 15 pixels.
    const Case cases[] = {
        {"on the grid", -100, 50, 16, 16, true},
        {"mirrored on the grid", -100, 50, -16, 16, true},
        {"off by less than the tolerance", -100 + kBit, 50 - kBit, 16 + kBit, 16, true},
        {"a quarter pixel off across", -100.25f, 50, 16, 16, false},
        {"a half pixel off up", -100, 50.5f, 16, 16, false},
        {"a thousandth of a pixel off", -100.001f, 50, 16, 16, false},
        {"a thousandth of a pixel larger", -100, 50, 16.001f, 16, false},
        {"odd size on a pixel centre", 0.5f, 0.5f, 15, 15, false},
        {"twice the size", -100, 50, 32, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Transform placed({c.x, c.y}, {c.width, c.height}, 0.0f);
        const QZMtx44 matrix(placed.GetMatrix());
        EXPECT_EQ(batch.OneTexelPerPixel(quad, matrix, texture), c.nearest);
        // The remembered scale test must not carry one sprite's place to the next.
        EXPECT_EQ(batch.CachedOneTexelPerPixel(quad, matrix, texture), c.nearest);
    }
}

TEST_F(Batch, SpritesSharingStateAreOneDrawAndEachChangeStartsAnother) {
    struct Case {
        const char* what;
        std::vector<const char*> textures;  // in depth order
        unsigned draws;
    };
    // In the second case the runs are two opaque, one glass and one opaque, hence three draws.
    // Joining the last sprite to the first run would put it beneath the glass it overlaps, as
    // sprites 50 wide stand 30 apart.
    const Case cases[] = {
        {"one texture", {"opaque.png", "opaque.png", "opaque.png", "opaque.png"}, 1},
        {"a texture between two runs of another", {"opaque.png", "opaque.png", "glass.png", "opaque.png"}, 3},
    };
    scene.AddCamera(0, 0, kW, kH, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.Clear();
        scene.AddCamera(0, 0, kW, kH, true);
        for (size_t i = 0; i < c.textures.size(); ++i)
            scene.SpriteRenderable(-60 + 30.0f * i, 0, float(i), 50, 50, c.textures[i]);
        graphics->SortRenderables();
        // Only the difference counts, because the total carries on from case to case.
        const unsigned before = graphics->spriteBatch->drawCalls;
        Draw();
        EXPECT_EQ(graphics->spriteBatch->drawCalls - before, c.draws);
    }
    // A whole emitter is one draw.
    scene.Clear();
    scene.AddCamera(0, 0, kW, kH, true);
    QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    ParticleEmitter* emitter = Emitter(0, 0, 0, 80, 0.5f, nullptr);
    const unsigned before = graphics->spriteBatch->drawCalls;
    Draw();
    // One Draw is enough to fill the pool, so the single draw call covers all 80 particles.
    EXPECT_EQ(emitter->activeCount, 80);
    EXPECT_EQ(graphics->spriteBatch->drawCalls - before, 1u);
}

TEST_F(Batch, TextureKnowsWhetherAnyTexelIsTranslucent) {
    const auto* resources = QEZ::ResourceManager::Instance();
    EXPECT_TRUE(resources->GetTyped<QEZ::Texture>("opaque.png")->Get()->opaque);
    EXPECT_FALSE(resources->GetTyped<QEZ::Texture>("glass.png")->Get()->opaque);
    // Two RGBA texels, the second with alpha 254: one step short of full already counts as
    // translucent. The count passed below is in texels, so 1 covers just the first four bytes.
    const unsigned char oneTexelShy[8] = {9, 9, 9, 255, 9, 9, 9, 254};
    EXPECT_FALSE(QEZ::AllOpaque(oneTexelShy, 2));
    EXPECT_TRUE(QEZ::AllOpaque(oneTexelShy, 1));
}

}  // namespace
}  // namespace gfx_test
