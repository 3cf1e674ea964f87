// The graphics system's bookkeeping: depth order, the lightness pulse, the lists, debug drawing.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Composition/TransformComp.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Core/WindowManager.h"
#include "Graphics/GLContext.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZLineRenderer.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZRenderable.h"
#include "Support/ErrorRecorder.h"
#include "Support/GLContext.h"

namespace {

using QEZ::Graphics;
using QEZ::Renderable;
using QEZ::TransformComp;

// Each test gets a fresh graphics system, because TearDown releases the singleton and the next
// fixture object asks for a new one. TearDown runs before the members are destroyed, so the system
// goes while the renderables in its list still exist.
class GraphicsSystem : public ::testing::Test {
protected:
    void TearDown() override {
        // The input singleton is not released here, so chord keys left down would restart the
        // pulse in a later test.
        for (int key : {16, 17}) QEZ::Input::Instance()->keyStates[key] = 0;
        Graphics::ReleaseInstance();
    }

    // A renderable at depth z, tagged by its name.
    Renderable* At(float z, const char* tag) {
        // The renderable keeps only a raw pointer to its transform; the fixture owns both, in
        // separate vectors.
        auto transform = std::make_unique<TransformComp>();
        transform->Local.translationZ.z = z;
        auto renderable = std::make_unique<Renderable>();
        renderable->transform = transform.get();
        renderable->SetName(tag);
        Renderable* raw = renderable.get();
        transforms.push_back(std::move(transform));
        owned.push_back(std::move(renderable));
        graphics->AddRenderable(raw);
        return raw;
    }
    // Joins the names in list order, so a whole ordering is compared as one string.
    std::string Order() const {
        std::string order;
        for (Renderable* r : graphics->renderables) order += r->GetName();
        return order;
    }

    Graphics* graphics = Graphics::Instance();
    std::vector<std::unique_ptr<TransformComp>> transforms;
    // Declared after the transforms and so destroyed before them: a renderable never outlives the
    // transform it points to.
    std::vector<std::unique_ptr<Renderable>> owned;
};

// Equal depths keep their order: a3 b1 c3 d1 e2 sorts to b d, then e, then a c. The second sort
// must change nothing, or overlapping items of one depth would swap from frame to frame.
TEST_F(GraphicsSystem, DepthSortIsStableFrameAfterFrame) {
    At(3, "a");
    At(1, "b");
    At(3, "c");
    At(1, "d");
    At(2, "e");
    graphics->SortRenderables();
    EXPECT_EQ(Order(), "bdeac");
    graphics->SortRenderables();
    EXPECT_EQ(Order(), "bdeac");
    // A newcomer of an existing depth goes after the ones already there.
    At(1, "f");
    // The newcomer is appended, giving b d e a c f; its depth of 1 then puts it behind b and d.
    graphics->SortRenderables();
    EXPECT_EQ(Order(), "bdfeac");
    // Moving one in depth keeps the others' relative order.
    owned[0]->transform->Local.translationZ.z = 0;
    graphics->SortRenderables();
    EXPECT_EQ(Order(), "abdfec");
}

// Below 16 entries std::sort is an insertion sort and keeps equal depths in order by chance; a
// level's list is far longer, and there only the list position keeps them in order.
TEST_F(GraphicsSystem, EqualDepthsKeepListOrderInALevelSizedList) {
    std::vector<std::string> added;
    for (int i = 0; i < 64; ++i) {
        added.push_back("r" + std::to_string(i));
        At(static_cast<float>((i * 7) % 4), added.back().c_str());
    }
    auto names = [this] {
        std::vector<std::string> order;
        for (Renderable* r : graphics->renderables) order.push_back(r->GetName());
        return order;
    };
    // What the list should be: by depth, and within a depth as it was before the sort.
    auto expected = [this](std::vector<Renderable*> before) {
        std::stable_sort(before.begin(), before.end(),
                         [](const Renderable* a, const Renderable* b) { return a->Depth() < b->Depth(); });
        std::vector<std::string> order;
        for (Renderable* r : before) order.push_back(r->GetName());
        return order;
    };
    std::vector<Renderable*> before = graphics->renderables;
    graphics->SortRenderables();
    EXPECT_EQ(names(), expected(before));
    // A frame later one moves to another depth: the others keep the order the last frame drew.
    owned[10]->transform->Local.translationZ.z = 1;
    before = graphics->renderables;
    graphics->SortRenderables();
    EXPECT_EQ(names(), expected(before));
}

TEST_F(GraphicsSystem, RenderablesWithoutATransformSortAtDepthZero) {
    At(1, "a");
    Renderable loose;
    loose.SetName("x");
    graphics->AddRenderable(&loose);
    At(-1, "b");
    graphics->SortRenderables();
    EXPECT_EQ(Order(), "bxa");
    // This one lives on the stack and dies before TearDown, so it must leave the list first or the
    // system would hold a dangling pointer.
    graphics->RemoveRenderable(&loose);
}

// Adding a duplicate or null and removing an entry that is not listed all leave the list as it
// was.
TEST_F(GraphicsSystem, ListsHoldEachEntryOnce) {
    Renderable* a = At(0, "a");
    graphics->AddRenderable(a);
    graphics->AddRenderable(nullptr);
    EXPECT_EQ(graphics->renderables.size(), 1u);
    Renderable stranger;
    graphics->RemoveRenderable(&stranger);
    EXPECT_EQ(graphics->renderables.size(), 1u);
    graphics->RemoveRenderable(a);
    EXPECT_TRUE(graphics->renderables.empty());
}

// Frames of a released Shift+Ctrl chord: 10 s at a fixed 1/60 s per frame.
TEST_F(GraphicsSystem, LightnessPulseDipsToBlackAndBack) {
    // Any nonzero state counts as down, so one key is set to held (1) and the other to just
    // pressed (2).
    QEZ::Input* input = QEZ::Input::Instance();
    input->keyStates[16] = 1;
    input->keyStates[17] = 2;
    for (int frame = 0; frame < 30; ++frame) graphics->UpdatePulse();
    // Lightness falls from 0 to -1 in five seconds and climbs back in the next five. One step is
    // therefore (1 / 60) / 5 = 0.0033, and thirty held frames still show just one step because
    // each restarts the pulse.
    EXPECT_NEAR(graphics->globalHSL[2], -0.0033f, 0.001f) << "holding the chord restarts the pulse";
    input->keyStates[16] = input->keyStates[17] = 0;
    // The last held frame already ran one step: k more frames leave 10 - (k + 1) / 60 seconds.
    const struct {
        int frames;
        float lightness;
        bool active;
    } checkpoints[] = {{150, -0.5f, true}, {300, -1.0f, true}, {450, -0.5f, true}, {598, -0.0033f, true},
                       {600, 0.0f, false}};
    // Carried across the checkpoints, so their frame numbers are totals. At 150 frames, 151 steps
    // or 2.52 s have run, giving about -0.503, within the tolerance of -0.5.
    int done = 0;
    for (const auto& point : checkpoints) {
        for (; done < point.frames; ++done) graphics->UpdatePulse();
        EXPECT_NEAR(graphics->globalHSL[2], point.lightness, 0.01f) << point.frames << " frames";
        EXPECT_EQ(graphics->pulseActive, point.active) << point.frames << " frames";
    }
    const float last = graphics->globalHSL[2];
    graphics->UpdatePulse();
    EXPECT_EQ(graphics->globalHSL[2], last) << "a stopped pulse keeps its last value";
}

// PostInitialize has not run, so there is no line renderer yet. Each draw call must report that
// once and return instead of using a null pointer.
TEST_F(GraphicsSystem, DebugDrawingNeedsTheDefaultLineRenderer) {
    testing_support::ErrorRecorder recorder;
    const float red[4] = {1, 0, 0, 1};
    graphics->DrawLine({0, 0}, {1, 1}, red);
    graphics->DrawRect(0, 0, 2, 2, red);
    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.boxes[0].Message(), "no default line renderer");
    EXPECT_EQ(recorder.boxes[1].Message(), "no default line renderer");
}

TEST_F(GraphicsSystem, DebugDrawingIsInWorldScale) {
    // Initialize, which registers the graphics types, is skipped here, so the line renderer's type
    // is registered by hand before PostInitialize.
    QEZ::Factory::Instance()->Register<QEZ::LineRenderer>();
    ASSERT_TRUE(graphics->PostInitialize());
    QEZ::LineRenderer* lines = graphics->defaultLineRenderer;
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->shader, nullptr) << "no \"Line.shader\" is loaded";
    graphics->worldScale = 2.0f;
    const float red[4] = {1, 0, 0, 1};
    graphics->DrawLine({1, 2}, {3, 4}, red);
    graphics->DrawRect(1, 1, 2, 4, red);
    // Two vertices for the line and eight for the rectangle, which is drawn as four separate
    // edges.
    ASSERT_EQ(lines->vertexCount, 10);
    EXPECT_EQ(lines->lineModel->vertices[0].position, QZVec2(2, 4));
    EXPECT_EQ(lines->lineModel->vertices[1].position, QZVec2(6, 8));
    // The rectangle is centred on (2, 2) with size (4, 8).
    EXPECT_EQ(lines->lineModel->vertices[2].position, QZVec2(0, -2));
    // The corners lie at 2 ± 2 and 2 ± 4, so x runs from 0 to 4 and y from -2 to 6. Vertices 2 and
    // 3 are the first edge, 4 and 5 the second, which ends at the corner opposite the start.
    EXPECT_EQ(lines->lineModel->vertices[5].position, QZVec2(4, 6));
    EXPECT_EQ(lines->lineModel->vertices[1].color[0], 1.0f);
}

// Queued lines must be dropped even when nothing can be drawn; otherwise they would pile up frame
// after frame. The listed renderable checks that Update makes no attempt to draw it.
TEST_F(GraphicsSystem, WithoutAContextAFrameDiscardsTheLinesAndTouchesNothing) {
    QEZ::Factory::Instance()->Register<QEZ::LineRenderer>();
    graphics->PostInitialize();
    const float red[4] = {1, 0, 0, 1};
    graphics->DrawLine({0, 0}, {1, 1}, red);
    At(0, "a");
    graphics->Update();
    EXPECT_EQ(graphics->defaultLineRenderer->vertexCount, 0);
}

// A missing context is reported but is not a failure: Initialize still returns true, and the types
// can still be created by name.
TEST_F(GraphicsSystem, InitializeWithoutAWindowReportsAndStillRegisters) {
    testing_support::ErrorRecorder recorder;
    EXPECT_TRUE(graphics->Initialize());
    EXPECT_TRUE(recorder.Saw("OpenGL Failed to initialize"));
    EXPECT_FALSE(graphics->HasContext());
    for (const char* type : {"QEZ::Texture", "QEZ::Model", "QEZ::Shader", "QEZ::ShaderProgram", "QEZ::Renderable",
                             "QEZ::LineRenderer", "QEZ::Camera"})
        EXPECT_NE(QEZ::Factory::Instance()->GetCreator(type), nullptr) << type;
}

// The real start-up: the context is made on the main window of the SDL platform layer.
class GraphicsStartUp : public testing_support::GLTest {
protected:
    // The context was made on the main window, so the graphics system is released before the
    // window manager.
    void TearDown() override {
        Graphics::ReleaseInstance();
        QEZ::WindowManager::ReleaseInstance();
    }
};

TEST_F(GraphicsStartUp, MakesAThreeThreeContextOnTheMainWindow) {
    testing_support::ErrorRecorder recorder;
    // The window must exist before Graphics::Initialize, which makes its context on it.
    QEZ::WindowManager::Instance()->Initialize();
    ASSERT_NE(QEZ::WindowManager::Instance()->mainWindow, nullptr);
    Graphics* graphics = Graphics::Instance();
    EXPECT_TRUE(graphics->Initialize());
    EXPECT_EQ(recorder.Count(), 0u);
    ASSERT_TRUE(graphics->HasContext());
    EXPECT_EQ(QEZ::GLContext::Current(), graphics->context);
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Combines the version into one number, 3.3 giving 33, so a driver that returns a newer
    // context such as 4.6 (46) passes too.
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // With depth testing off, later draws cover earlier ones, which is why the order of the
    // renderable list matters.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    // A second Initialize keeps the context it has.
    QEZ::GLContext* first = graphics->context;
    graphics->Initialize();
    EXPECT_EQ(graphics->context, first);
    Graphics::ReleaseInstance();
    EXPECT_FALSE(QEZ::HasGLContext()) << "the system's context is gone with it";
}

}  // namespace
