/*
 * Checks picking, dragging, copying and deleting objects in the edited view, with mouse and keys
 * sent through the fixture and the lines and pixels read back from the renderer. Click() moves the
 * pointer, presses and releases over separate frames, after which a test reads editor->selected or
 * the object's transform. NewLines() remembers how far it has read, so a test calls it once to
 * drop old lines and again to get the new ones. Positions are measured from the middle of the
 * view, which lets world places be clicked directly while the zoom is 1 and the camera has not
 * moved.
 */
#include <GL/glew.h>
#include <imgui.h>

#include <cmath>
#include <string>
#include <vector>

#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/Window.h"
#include "Editor/Editor.h"
#include "Editor/GOEditor.h"
#include "Editor/ImGuiImplQEZ.h"
#include "EditorFixture.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZLineRenderer.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Support/GLContext.h"
#include "Support/ProbeComp.h"

namespace editor_test {
namespace {

using QEZ::Editor;

// Falls back to a far-off place for a null object or a missing transform, so a lost object shows
// up as a failed comparison.
QZVec2 PositionOf(const QEZ::GameObject* object) {
    const auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    return transform ? transform->Local.translation : QZVec2(-12345.0f, -12345.0f);
}

// Counts exact matches, so copies that keep the name of their original are all found, and an empty
// name can be counted too.
int Count(const QEZ::Scene* scene, const char* name) {
    int count = 0;
    for (const QEZ::GameObject* object : scene->objects) count += object->name == name ? 1 : 0;
    return count;
}

class SelectionTest : public EditorDrawTest {
protected:
    // The click itself moves nothing: the cursor settles first.
    void Click(float x, float y) {
        // Press and release each get a frame, since the editor has to see the button down in one
        // and up in a later one to take it for a click.
        MouseTo(x, y);
        Frame();
        LeftDown();
        Frame();
        LeftUp();
        Frame();
    }
    // Segments drawn since the last call, as (from, to) pairs.
    std::vector<std::pair<QZVec2, QZVec2>> NewLines() {
        QEZ::LineRenderer* lines = QEZ::Graphics::Instance()->defaultLineRenderer;
        std::vector<std::pair<QZVec2, QZVec2>> drawn;
        // Two vertices in a row make one segment. This relies on the vertex count growing between
        // calls: were it to fall below the remembered one, the loop would yield nothing.
        for (int i = seenVertices_; i + 1 < lines->vertexCount; i += 2)
            drawn.push_back({lines->lineModel->vertices[i].position, lines->lineModel->vertices[i + 1].position});
        seenVertices_ = lines->vertexCount;
        return drawn;
    }
    static bool Has(const std::vector<std::pair<QZVec2, QZVec2>>& lines, QZVec2 from, QZVec2 to) {
        // Allows for rounding of up to a thousandth in each coordinate. The caller's ends may come
        // in either order, because the direction in which a segment was drawn does not matter.
        auto near = [](QZVec2 a, QZVec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
        for (const auto& line : lines)
            if ((near(line.first, from) && near(line.second, to)) || (near(line.first, to) && near(line.second, from)))
                return true;
        return false;
    }

private:
    // Starts at 0, so the first call returns everything drawn since the start of the test.
    int seenVertices_ = 0;
};

// The second click lands a little beside the first but still inside Crate, so it counts as a click
// on the selected object. A click on empty ground clears the selection.
TEST_F(SelectionTest, AClickSelectsAndASecondOpensTheObjectEditor) {
    Click(200.0f, 0.0f);
    EXPECT_EQ(editor->selected, Find("Crate"));
    EXPECT_FALSE(editor->GetWindow<Editor::GOEditor>()->open);
    Click(210.0f, 10.0f);
    EXPECT_EQ(editor->selected, Find("Crate"));
    EXPECT_TRUE(editor->GetWindow<Editor::GOEditor>()->open);
    EXPECT_EQ(editor->GetWindow<Editor::GOEditor>()->target, Find("Crate"));
    Click(-200.0f, 0.0f);
    EXPECT_EQ(editor->selected, Find("Ball"));
    Click(0.0f, -400.0f);
    EXPECT_EQ(editor->selected, nullptr);
}

TEST_F(SelectionTest, ALockedSelectionIgnoresClicks) {
    Click(200.0f, 0.0f);
    editor->locked = true;
    Click(-200.0f, 0.0f);
    EXPECT_EQ(editor->selected, Find("Crate"));

    // The object editor's box locks the selection onto its object.
    editor->locked = false;
    editor->EditObject(Find("Ball"));
    Frame();
    // The box toggles, so the same press locks here and unlocks below.
    Press("Object Editor", {"LockSelection"});
    EXPECT_TRUE(editor->locked);
    EXPECT_EQ(editor->selected, Find("Ball"));
    Press("Object Editor", {"LockSelection"});
    EXPECT_FALSE(editor->locked);
}

// Crate is 100 by 50 and stands at (200, 0). With 5 added to its size the box is 105 by 55, so it
// runs from 147.5 to 252.5 in x and from -27.5 to 27.5 in y. Finding its upper or lower edge is
// enough.
TEST_F(SelectionTest, TheSelectionIsBoxedAndThePickMarked) {
    NewLines();
    Click(190.0f, 5.0f);
    const auto lines = NewLines();
    // A cross of 10 around the picked point.
    EXPECT_TRUE(Has(lines, {180.0f, -5.0f}, {200.0f, 15.0f}));
    EXPECT_TRUE(Has(lines, {180.0f, 15.0f}, {200.0f, -5.0f}));
    // The transform's size plus 5 around its place.
    EXPECT_TRUE(Has(lines, {147.5f, 27.5f}, {252.5f, 27.5f}) || Has(lines, {147.5f, -27.5f}, {252.5f, -27.5f}));
    Frame();
    EXPECT_FALSE(NewLines().empty()) << "boxed every frame";
}

TEST_F(SelectionTest, CtrlCThenCtrlVAddsAnInitialisedCloneEachTime) {
    Press("Default", {"Space"});
    const int probe = Find("Probe")->GetId();
    // The node must be open before its Select button exists, hence two presses on the same path.
    Press("Default", {probe, "node"});
    Press("Default", {probe, "node", "Select"});
    ASSERT_EQ(editor->selected, Find("Probe"));
    Tap({kCtrl, 'C'});
    Tap({kCtrl, 'V'});
    Tap({kCtrl, 'V'});
    Frame();
    EXPECT_EQ(Count(CurrentScene(), "Probe"), 3);
    // Two entries for three Probes: the clones log their initialisation, and the original adds
    // none here.
    EXPECT_EQ(ProbeComp::Entries("init:"), (std::vector<std::string>{"init:probe", "init:probe"}));
}

TEST_F(SelectionTest, PastingAfterTheCopiedObjectWasDeletedDoesNothing) {
    Click(200.0f, 0.0f);
    Tap({kCtrl, 'C'});
    Tap(kDelete);
    Frame();
    ASSERT_EQ(Find("Crate"), nullptr);
    // Selects another object first, so the paste is tried with a live selection and must still not
    // fall back on the deleted one.
    Click(-200.0f, 0.0f);
    Tap({kCtrl, 'V'});
    Frame();
    EXPECT_EQ(Count(CurrentScene(), "Crate"), 0);
}

TEST_F(SelectionTest, DeleteDestroysTheSelectionButNotWhileTyping) {
    Click(200.0f, 0.0f);
    // A lock keeps clicks from changing the selection but does not protect it from Delete, which
    // also releases the lock.
    editor->locked = true;
    Tap(kDelete);
    Frame();
    EXPECT_EQ(Find("Crate"), nullptr);
    EXPECT_EQ(editor->selected, nullptr);
    EXPECT_FALSE(editor->locked);

    Click(-200.0f, 0.0f);
    editor->EditObject(Find("Ball"));
    Frame();
    // Focusing the field selects its text, so Delete empties Ball's name and must not reach the
    // object. Of the four objects only Crate is gone, which leaves three.
    testing_support::FocusGuiTextField("Object Editor", {"Name"});
    Frame();
    Tap(kDelete);
    Frame();
    EXPECT_NE(Find(""), nullptr) << "the field's text went";
    EXPECT_EQ(Count(CurrentScene(), ""), 1);
    EXPECT_EQ(CurrentScene()->objects.size(), 3u) << "the object stayed";
}

// The object moves by the pointer's way divided by the zoom. Crate carries its place from case to
// case: x goes from 200 to 240, then by 40 / 2 to 260, then to 300.
TEST_F(SelectionTest, DraggingMovesTheSelectionByTheMouseOverTheZoom) {
    struct Case {
        float zoom;
        bool jump;  // the pointer arrives in the frame of the press, from far away
    };
    for (const Case c : {Case{1.0f, false}, Case{2.0f, false}, Case{1.0f, true}}) {
        SCOPED_TRACE(::testing::Message() << c.zoom << (c.jump ? " jump" : ""));
        const float zoom = c.zoom;
        QEZ::Graphics::Instance()->worldScale = zoom;
        QEZ::GameObject* crate = Find("Crate");
        const QZVec2 start = PositionOf(crate);
        // The world place times the zoom is where the object appears, so the press lands on its
        // middle.
        const QZVec2 grab = start * zoom;
        if (c.jump) {
            MouseTo(-700.0f, 400.0f);
            Frame();
        }
        MouseTo(grab.x, grab.y);
        if (!c.jump) Frame();
        LeftDown();
        Frame();
        // The travel before the press moves nothing: the object stays under the grab.
        EXPECT_FLOAT_EQ(PositionOf(crate).x, start.x);
        EXPECT_EQ(editor->selected, crate);
        EXPECT_TRUE(editor->dragging);
        MouseTo(grab.x + 30.0f, grab.y - 10.0f);
        Frame();
        // The way is split over two frames, 30 and then 10 more, so the steps have to add up to 40
        // without loss or double counting.
        MouseTo(grab.x + 40.0f, grab.y - 10.0f);
        Frame();
        LeftUp();
        Frame();
        EXPECT_FALSE(editor->dragging);
        const auto& local = crate->GetComp<QEZ::TransformComp>()->Local;
        EXPECT_FLOAT_EQ(local.translation.x, start.x + 40.0f / zoom);
        EXPECT_FLOAT_EQ(local.translation.y, start.y - 10.0f / zoom);
        EXPECT_FLOAT_EQ(local.translationZ.x, local.translation.x);
        EXPECT_FLOAT_EQ(local.translationZ.y, local.translation.y);
    }
}

TEST_F(SelectionTest, PressingBesideTheSelectionDoesNotDragIt) {
    Click(200.0f, 0.0f);
    // Locked, so that the press on empty ground cannot clear the selection. What remains to be
    // shown is that a drag needs a press on the object itself.
    editor->locked = true;
    MouseTo(0.0f, 300.0f);
    Frame();
    LeftDown();
    Frame();
    MouseTo(50.0f, 300.0f);
    Frame();
    EXPECT_FALSE(editor->dragging);
    EXPECT_FLOAT_EQ(PositionOf(Find("Crate")).x, 200.0f);
    LeftUp();
    Frame();
}

TEST_F(SelectionTest, PickingUsesTheLevelsOwnCameraAndNeverAddsOne) {
    // The shipped levels name their camera "Camera"; one moved aside shows that it is used.
    QEZ::GameObject* camera = Find("MainCamera");
    camera->name = "Camera";
    // With the camera at x = 400 a click is shifted by as much: 600 - 400 = 200 hits Crate, and
    // 200 - 400 = -200 hits Ball.
    camera->GetComp<QEZ::TransformComp3D>()->Local.translation = QZVec3(400.0f, 0.0f, 100.0f);
    const size_t objects = CurrentScene()->objects.size();
    Click(600.0f, 0.0f);
    EXPECT_EQ(editor->selected, Find("Crate"));
    Click(200.0f, 0.0f);
    EXPECT_EQ(editor->selected, Find("Ball"));

    // A level without any camera picks in the unmoved view and still gets none.
    CurrentScene()->DestroyObject(camera);
    Frame();
    Click(-200.0f, 0.0f);
    EXPECT_EQ(editor->selected, Find("Ball"));
    // One object fewer than before, so picking has not put a new camera in place of the destroyed
    // one.
    EXPECT_EQ(CurrentScene()->objects.size(), objects - 1);
    EXPECT_EQ(Count(CurrentScene(), "MainCamera"), 0);
}

TEST_F(SelectionTest, ACameraWithoutItsComponentIsReportedAndPicksNothing) {
    QEZ::GameObject* camera = Find("MainCamera");
    camera->RemoveComp(camera->GetComp<QEZ::Camera>(), true);
    allowErrors = true;
    Click(200.0f, 0.0f);
    EXPECT_TRUE(errors.Saw("Please dont remove the camera component"));
    EXPECT_EQ(editor->selected, nullptr);
}

TEST_F(SelectionTest, TheSelectionAnimatesWhileTheRestStandsStill) {
    auto makeAnimated = [&](const char* name) {
        QEZ::GameObject* object = CurrentScene()->CreateObject();
        object->name = name;
        object->AddComp<QEZ::TransformComp>();
        // Comes before the AnimComp, which depends on it.
        object->AddComp<QEZ::Renderable>();
        object->AddComp<QEZ::AnimComp>();
        object->GetComp<QEZ::AnimComp>()->SetAnim(QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>("Walk.anim"));
        return object->GetComp<QEZ::AnimComp>();
    };
    QEZ::AnimComp* chosen = makeAnimated("Chosen");
    QEZ::AnimComp* other = makeAnimated("Other");
    editor->selected = chosen->owner;
    // Enough frames for the timer to pass 0.3 and for the animation to reach its second frame,
    // index 1. The unselected twin must not have advanced at all.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_GT(chosen->timer, 0.3f);
    EXPECT_EQ(chosen->frameIndex, 1);
    EXPECT_FLOAT_EQ(other->timer, 0.0f);
}

TEST_F(SelectionTest, TheGuiIsDrawnIntoTheFrame) {
    ASSERT_TRUE(ImGui_ImplQEZ_HasRenderer());
    // The window takes the size of the test's render target, so that GUI coordinates and pixels
    // agree. The frame after it lets the GUI lay itself out anew.
    window->clientSize = {testing_support::GLTestContext::kWidth, testing_support::GLTestContext::kHeight};
    Frame();
    glViewport(0, 0, testing_support::GLTestContext::kWidth, testing_support::GLTestContext::kHeight);
    // Pure red makes the difference easy to read: a low red value means that the GUI painted
    // there, and a full one that it did not.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    editor->Update();
    editor->RenderGUI();
    // The main menu bar along the top, the object list below it, the cleared red elsewhere.
    testing_support::GLTestContext* gl = testing_support::GLTestContext::Get();
    // OpenGL counts rows from the bottom, so the height minus 5 is the fifth row from the top,
    // inside the menu bar.
    const auto bar = gl->Pixel(5, testing_support::GLTestContext::kHeight - 5);
    EXPECT_LT(bar[0], 128) << "menu bar";
    const auto list = gl->Pixel(100, testing_support::GLTestContext::kHeight - 100);
    EXPECT_LT(list[0], 128) << "object list";
    const auto free = gl->Pixel(30, testing_support::GLTestContext::kHeight - 150);
    EXPECT_EQ(free[0], 255);
    EXPECT_EQ(free[1], 0);
}

}  // namespace
}  // namespace editor_test
