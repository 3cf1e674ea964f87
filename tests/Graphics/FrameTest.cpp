// Drawing through the real renderable path, read back with glReadPixels.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include "Graphics/GLContext.h"
#include "Graphics/QEZLineRenderer.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZTexture.h"
#include "GraphicsFixture.h"
#include "Resources/ResourceManager.h"
#include "Support/ErrorRecorder.h"

namespace gfx_test {
namespace {

using testing_support::GLTestContext;
constexpr int kW = GLTestContext::kWidth, kH = GLTestContext::kHeight;
// Window pixel of a world point seen by a full-window camera (one unit per pixel).
constexpr int PX(float x) { return static_cast<int>(x + kW / 2); }
// Rows count from the bottom as in glReadPixels, so a larger world y gives a larger row and no
// flip is needed.
constexpr int PY(float y) { return static_cast<int>(y + kH / 2); }
// The colour left wherever no camera clears or draws.
const std::array<int, 3> kPink = {231, 161, 176};

class Frame : public GraphicsGL {};

TEST_F(Frame, WithoutACameraOnlyThePinkBackgroundShows) {
    scene.SpriteRenderable(0, 0, 0, 100, 100);
    // The colour array is a temporary that dies at the end of this statement, so the line must not
    // depend on the pointer afterwards.
    graphics->DrawLine({-100, 0}, {100, 0}, std::array<float, 4>{0, 0, 0, 1}.data());
    Draw();
    EXPECT_TRUE(Near(Pixel(PX(0), PY(0)), kPink));
    EXPECT_TRUE(Near(Pixel(2, 2), kPink));
    EXPECT_EQ(graphics->defaultLineRenderer->vertexCount, 0) << "the frame's lines are discarded";
}

TEST_F(Frame, EachCameraClearsAndDrawsOnlyItsViewport) {
    // Left half cleared green, right half not cleared; a bar wider than the window in each.
    scene.AddCamera(0, 0, kW / 2, kH, true, {0, 1, 0, 1});
    scene.AddCamera(kW / 2, 0, kW / 2, kH, false);
    scene.SpriteRenderable(0, 0, 0, 1000, 20);
    Draw();
    // Each camera centres the bar in its own half.
    EXPECT_TRUE(Near(Pixel(kW / 4, kH / 2), {255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(3 * kW / 4, kH / 2), {255, 255, 255}));
    // Ten rows from the bottom is well below the bar, which covers only 10 pixels either side of
    // the middle row, so the clear colour shows.
    EXPECT_TRUE(Near(Pixel(kW / 4, 10), {0, 255, 0}));
    EXPECT_TRUE(Near(Pixel(3 * kW / 4, 10), kPink)) << "the first camera's clear leaked past its viewport";
}

TEST_F(Frame, EachCameraDrawsWithItsOwnView) {
    scene.AddCamera(0, 0, kW / 2, kH, true, {0, 0, 0, 1});
    QEZ::Camera* right = scene.AddCamera(kW / 2, 0, kW / 2, kH, true, {0, 0, 0, 1});
    // Moving the camera right shifts the picture left: the sprite, 20 wide at world 0, appears 50
    // to 30 pixels left of this viewport's centre, and the centre itself stays black.
    right->transform->Local.translation.x = 40;  // looks 40 units further right
    scene.SpriteRenderable(0, 0, 0, 20, 20);
    Draw();
    EXPECT_TRUE(Near(Pixel(kW / 4, kH / 2), {255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(3 * kW / 4, kH / 2), {0, 0, 0}));
    EXPECT_TRUE(Near(Pixel(3 * kW / 4 - 40, kH / 2), {255, 255, 255}));
}

TEST_F(Frame, DisabledCameraNeitherClearsNorDraws) {
    // Clears to blue if it runs at all, so a pink pixel proves that both the clear and the sprite
    // were skipped.
    QEZ::Camera* camera = scene.AddCamera(0, 0, kW, kH, true, {0, 0, 1, 1});
    camera->Enabled = false;
    scene.SpriteRenderable(0, 0, 0, 100, 100);
    Draw();
    EXPECT_TRUE(Near(Pixel(PX(0), PY(0)), kPink));
}

TEST_F(Frame, HigherDepthCoversAndEqualDepthsKeepTheirOrder) {
    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    // Makes a texture of four equal pixels, so any sample of it gives the same colour whatever the
    // filtering. It has to be registered before a sprite asks for it by name.
    auto solid = [&](const char* name, std::array<uint8_t, 4> c) {
        auto* texture = new QEZ::Texture();
        texture->LoadFile(WritePng2x2({{c, c, c, c}}, name));
        RegisterAsset(name, texture);
    };
    solid("red.png", {255, 0, 0, 255});
    solid("blue.png", {0, 0, 255, 255});
    solid("green.png", {0, 255, 0, 255});
    scene.AddCamera(0, 0, kW, kH);
    // Added front-most first: the sort must move it last.
    scene.SpriteRenderable(-50, 0, 5, 60, 60, "red.png");
    // Blue is 80 wide against red's 60, so it shows as a 10 pixel rim; the sample 35 right of the
    // centre falls in that rim.
    scene.SpriteRenderable(-50, 0, 1, 80, 80, "blue.png");
    // Equal depth: the later one covers, frame after frame.
    scene.SpriteRenderable(50, 0, 2, 60, 60, "blue.png");
    scene.SpriteRenderable(50, 0, 2, 60, 60, "green.png");
    for (int frame = 0; frame < 3; ++frame) {
        // Sorting again in each frame would expose a sort that swaps equal depths, seen on screen
        // as flicker between blue and green.
        graphics->SortRenderables();
        Draw();
        EXPECT_TRUE(Near(Pixel(PX(-50), PY(0)), {255, 0, 0})) << "frame " << frame;
        EXPECT_TRUE(Near(Pixel(PX(-50 + 35), PY(0)), {0, 0, 255})) << "frame " << frame;
        EXPECT_TRUE(Near(Pixel(PX(50), PY(0)), {0, 255, 0})) << "frame " << frame;
    }
    (void)resources;
}

// Quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
void AddQuadrantTexture() {
    auto* texture = new QEZ::Texture();
    texture->LoadFile(WritePng2x2({{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}},
                                  "quadrants"));
    RegisterAsset("quadrants.png", texture);
}

TEST_F(Frame, TexturedQuadShowsItsTextureUprightAndFlipXMirrorsIt) {
    AddQuadrantTexture();
    scene.AddCamera(0, 0, kW, kH);
    QEZ::Renderable* upright = scene.SpriteRenderable(-70, 0, 0, 100, 100, "quadrants.png");
    QEZ::Renderable* mirrored = scene.SpriteRenderable(70, 0, 0, 100, 100, "quadrants.png");
    // Set after the sprite was initialised, so the flag has to be read while drawing.
    mirrored->FlipX = true;
    Draw();
    // Sampled well inside each quadrant, where linear filtering reads one texel only.
    EXPECT_TRUE(Near(Pixel(PX(-70 - 35), PY(35)), {255, 0, 0}));
    // The texel centres lie 25 pixels from the sprite's middle and blending happens between them;
    // 35 is beyond that.
    EXPECT_TRUE(Near(Pixel(PX(-70 + 35), PY(35)), {0, 255, 0}));
    EXPECT_TRUE(Near(Pixel(PX(-70 - 35), PY(-35)), {0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(PX(-70 + 35), PY(-35)), {255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(PX(70 - 35), PY(35)), {0, 255, 0}));
    EXPECT_TRUE(Near(Pixel(PX(70 + 35), PY(35)), {255, 0, 0}));
    EXPECT_TRUE(Near(Pixel(PX(70 - 35), PY(-35)), {255, 255, 255}));
    // Mirroring must not be stored in the transform: a sign flipped there would be seen by
    // everything else that reads the scale.
    EXPECT_EQ(mirrored->transform->Local.scale, QZVec2(100, 100));
    (void)upright;
}

TEST_F(Frame, ColourAdjustmentsAndTint) {
    struct Case {
        const char* what;
        // Hues are fractions of a turn and add up: 0.5 + 1/6 = 2/3, which takes red to blue.
        // Saturation -1 leaves only the lightness of red, (255 + 0) / 2, or about 128 in each
        // channel.
        float hue, saturation, lightness, runtimeHue, globalLightness;
        // The tint's fourth value is alpha. At 0.5 over the pink background red gives (255 + 231)
        // / 2 = 243, 161 / 2 = 80 and 176 / 2 = 88.
        std::array<float, 4> tint;
        std::array<int, 3> expected;
    };
    // On a red texture.
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, 0, {1, 1, 1, 1}, {255, 0, 0}},
        {"lightness -1 is black", 0, 0, -1, 0, 0, {1, 1, 1, 1}, {0, 0, 0}},
        {"lightness +1 is white", 0, 0, 1, 0, 0, {1, 1, 1, 1}, {255, 255, 255}},
        {"a third of a turn is green", 1.0f / 3, 0, 0, 0, 0, {1, 1, 1, 1}, {0, 255, 0}},
        {"run-time and stored hue add up", 0.5f, 0, 0, 1.0f / 6, 0, {1, 1, 1, 1}, {0, 0, 255}},
        {"no saturation is grey", 0, -1, 0, 0, 0, {1, 1, 1, 1}, {128, 128, 128}},
        {"the global pulse darkens everything", 0, 0, 0, 0, -1, {1, 1, 1, 1}, {0, 0, 0}},
        {"tint multiplies", 0, 0, 0, 0, 0, {0.5f, 1, 1, 1}, {128, 0, 0}},
        {"alpha blends over the background", 0, 0, 0, 0, 0, {1, 1, 1, 0.5f}, {243, 80, 88}},
    };
    auto* red = new QEZ::Texture();
    red->LoadFile(WritePng2x2({{{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}}}, "red"));
    RegisterAsset("red.png", red);
    scene.AddCamera(0, 0, kW, kH);
    QEZ::Renderable* sprite = scene.SpriteRenderable(0, 0, 0, 100, 100, "red.png");
    // One sprite and one global pulse serve all cases, so each pass sets every adjusted value
    // again; a value left out would carry over from the case before.
    for (const Case& c : cases) {
        sprite->Hue = c.hue;
        sprite->Saturation = c.saturation;
        sprite->Lightness = c.lightness;
        sprite->hslOffset[0] = c.runtimeHue;
        graphics->globalHSL[2] = c.globalLightness;
        for (int i = 0; i < 4; ++i) sprite->modulationColor[i] = c.tint[i];
        Draw();
        // A tolerance of 4 instead of the default 3 leaves room for the rounding of the colour
        // conversion.
        EXPECT_TRUE(Near(Pixel(PX(0), PY(0)), c.expected, 4)) << c.what;
    }
}

TEST_F(Frame, InvisibleRenderablesAreSkippedButKeepTheirPlace) {
    scene.AddCamera(0, 0, kW, kH);
    QEZ::Renderable* sprite = scene.SpriteRenderable(0, 0, 0, 100, 100);
    sprite->Visible = false;
    Draw();
    EXPECT_TRUE(Near(Pixel(PX(0), PY(0)), kPink));
    // Hiding does not take the sprite out of the list, so it can be shown again without being
    // added or sorted anew.
    EXPECT_EQ(graphics->renderables.size(), 1u);
}

TEST_F(Frame, IdentityProjectionMapsTheUnitQuadToTheViewportCentre) {
    QEZ::Camera* camera = scene.AddCamera(0, 0, kW, kH, true, {0, 0, 0, 1});
    // A type that selects no projection, so clip coordinates equal world coordinates.
    camera->ProjectionType = 2;
    camera->transform = nullptr;  // identity view too
    // Spans -0.5 to 0.5 in clip space, the middle half of the viewport: from kW / 4 to 3 * kW / 4
    // across, and likewise in height.
    scene.SpriteRenderable(0, 0, 0, 1, 1);
    Draw();
    EXPECT_TRUE(Near(Pixel(kW / 2, kH / 2), {255, 255, 255}));
    // Two pixels inside the quad's lower left corner; the next check lies three pixels outside it.
    EXPECT_TRUE(Near(Pixel(kW / 4 + 2, kH / 4 + 2), {255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(kW / 4 - 3, kH / 4 - 3), {0, 0, 0}));
}

TEST_F(Frame, DebugLinesShowInTheFirstCameraOnly) {
    scene.AddCamera(0, 0, kW / 2, kH, true, {0, 0, 0, 1});
    scene.AddCamera(kW / 2, 0, kW / 2, kH, true, {0, 0, 0, 1});
    const float white[4] = {1, 1, 1, 1};
    // Lines on pixel centres, so rasterisation rules cannot move them a row.
    graphics->DrawLine({-200, 0.5f}, {200, 0.5f}, white);
    // 41 wide around 0 puts the edges at -20.5 and 20.5, again on pixel centres. The left edge
    // therefore fills the column 21 left of the centre, which is sampled 10 rows up, clear of the
    // horizontal line.
    graphics->DrawRect(0, 0, 41, 41, white);
    Draw();
    // Camera 0 sees the world's origin at the centre of its half.
    EXPECT_TRUE(Near(Pixel(kW / 4 - 50, kH / 2), {255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(kW / 4 - 21, kH / 2 + 10), {255, 255, 255})) << "rectangle's left edge";
    // The same spot in the second camera's half, where the line would show if it were drawn there
    // too.
    EXPECT_TRUE(Near(Pixel(3 * kW / 4 - 50, kH / 2), {0, 0, 0}));
    EXPECT_EQ(graphics->defaultLineRenderer->vertexCount, 0);
    // Nothing is queued before this second frame, so a line still visible would have been kept
    // from the first.
    Draw();
    EXPECT_TRUE(Near(Pixel(kW / 4 - 50, kH / 2), {0, 0, 0})) << "lines last one frame";
}

TEST_F(Frame, WorldScaleMultipliesSpritesAndLines) {
    scene.AddCamera(0, 0, kW, kH, true, {0, 0, 0, 1});
    graphics->worldScale = 2.0f;
    // Scale 2 applies to position and size: the centre moves to 40 and the width grows to 40,
    // covering 20 to 60. The sample at 55 lies outside the unscaled sprite, which would end at 30.
    scene.SpriteRenderable(20, 0, 0, 20, 20);
    const float white[4] = {1, 1, 1, 1};
    // Becomes a line from -100 to -40 at height -60.5, the centre of a pixel row.
    graphics->DrawLine({-50, -30.25f}, {-20, -30.25f}, white);
    Draw();
    EXPECT_TRUE(Near(Pixel(PX(40 + 15), PY(0)), {255, 255, 255})) << "scaled sprite";
    EXPECT_TRUE(Near(Pixel(PX(-70), PY(-60.5f)), {255, 255, 255})) << "scaled line";
    // Would turn white if the line were scaled across but not in height.
    EXPECT_TRUE(Near(Pixel(PX(-70), PY(-30)), {0, 0, 0}));
}

TEST_F(Frame, MissingModelIsReportedOnceAndSkipped) {
    // Starts listening before the first frame, since the single report is expected there.
    testing_support::ErrorRecorder recorder;
    scene.AddCamera(0, 0, kW, kH);
    QEZ::Renderable* sprite = scene.SpriteRenderable(0, 0, 0, 100, 100);
    sprite->model = nullptr;
    // Three frames with one report between them: a message for each frame would flood the log.
    for (int frame = 0; frame < 3; ++frame) Draw();
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_TRUE(recorder.Saw("Renderable: Model resource is nullptr"));
    // This camera does not clear, so a skipped sprite leaves the background.
    EXPECT_TRUE(Near(Pixel(PX(0), PY(0)), kPink));
}

TEST_F(Frame, TextureThatFailedToLoadDrawsWithoutErrors) {
    auto* broken = new QEZ::Texture();
    broken->LoadFile("no/such/image.png");
    RegisterAsset("broken.png", broken);
    scene.AddCamera(0, 0, kW, kH);
    QEZ::Renderable* sprite = scene.SpriteRenderable(0, 0, 0, 100, 100);
    // A wrapper whose asset failed to load at all.
    auto* empty = new QEZ::Resource<QEZ::Texture>();
    sprite->texture = empty;
    Draw();
    // The second kind of failure: a texture object exists, but its image file could not be read.
    sprite->texture = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Texture>("broken.png");
    Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Never registered, so the test deletes it itself, and only after the sprite has been pointed
    // at another texture.
    delete empty;
}

TEST_F(Frame, WithoutAContextNothingTouchesGL) {
    scene.AddCamera(0, 0, kW, kH);
    scene.SpriteRenderable(0, 0, 0, 100, 100);
    const float white[4] = {1, 1, 1, 1};
    // Queued while the context still exists, so that the update without one has a line to discard.
    graphics->DrawLine({0, 0}, {1, 1}, white);
    // The graphics system lets go of the context before it is released, so it holds no context
    // that is no longer current.
    graphics->UseContext(nullptr);
    gl->context->Release();
    // Everything after this means something only if the context is really gone.
    ASSERT_FALSE(QEZ::HasGLContext());
    // GL entry points stay loaded, so a stray call would not crash: count the objects instead.
    QEZ::Model orphan;
    // An id of 0 shows that the constructor made no GL object.
    EXPECT_EQ(orphan.vertexArray, 0u);
    QEZ::Texture texture;
    EXPECT_EQ(texture.id, 0u);
    graphics->Update();
    EXPECT_EQ(graphics->defaultLineRenderer->vertexCount, 0);
    // The tear-down that follows shuts down the scene and the stage, so the context is made
    // current again first.
    gl->MakeCurrent();
}

}  // namespace
}  // namespace gfx_test
