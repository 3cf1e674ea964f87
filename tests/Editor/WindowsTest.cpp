/*
 * Exercises the editor's own windows: the object list, the object editor, the log, the resource
 * pickers and, at the end, all of them together. Widgets are addressed by their id path, in which
 * list rows are keyed by object id and components by their pointer. Tests press such paths and
 * then compare the scene's order, an object's components or the window's fields with what is
 * expected. The two small fixtures bring their window to the state in which its widgets can be
 * pressed.
 */
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Editor/AnimationEditor.h"
#include "Editor/AppLog.h"
#include "Editor/ArchEditor.h"
#include "Editor/Editor.h"
#include "Editor/GOEditor.h"
#include "EditorFixture.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Support/ProbeComp.h"

namespace editor_test {
namespace {

using QEZ::Editor;

// Keeps the order of the scene's list, which is what the reordering test compares.
std::vector<std::string> Names(const QEZ::Scene* scene) {
    std::vector<std::string> names;
    for (const QEZ::GameObject* object : scene->objects) names.push_back(object->name);
    return names;
}

// Gives the registered type names with their scope, in the order in which the components were
// added.
std::vector<std::string> CompNames(const QEZ::GameObject* object) {
    std::vector<std::string> names;
    for (const QEZ::IComp* comp : object->GetComps()) names.push_back(comp->GetType()->name);
    return names;
}

// A popup that was never opened has no window at all, and a closed one is merely no longer active.
// Both count as not open.
bool PopupOpen(const char* name) {
    const ImGuiWindow* w = ImGui::FindWindowByName(name);
    return w && w->Active;
}

// ---- object list --------------------------------------------------------------------------

class ObjectListTest : public EditorTest {
protected:
    // The base comes first, as it provides the editor and its scene. Opening "Space" then reveals
    // the rows, which could not be pressed while it is closed.
    void SetUp() override {
        EditorTest::SetUp();
        Press("Default", {"Space"});
    }
};

// The steps build on one another, and each index refers to the order left by the step before. Plus
// moves an object one place towards the front, minus one towards the back, and at either end
// nothing changes.
TEST_F(ObjectListTest, PlusAndMinusReorderTheScene) {
    const std::vector<std::string> start{"MainCamera", "Crate", "Ball", "Probe"};
    ASSERT_EQ(Names(CurrentScene()), start);
    const struct {
        int index;
        const char* button;
        std::vector<std::string> order;
    } steps[] = {
        {2, "+", {"MainCamera", "Ball", "Crate", "Probe"}},
        {0, "-", {"Ball", "MainCamera", "Crate", "Probe"}},
        {0, "+", {"Ball", "MainCamera", "Crate", "Probe"}},  // the first has no previous
        {3, "-", {"Ball", "MainCamera", "Crate", "Probe"}},  // the last has no next
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.index << step.button);
        // The id is looked up anew, because a different object may stand at this index after the
        // last step.
        Press("Default", {CurrentScene()->objects[step.index]->GetId(), step.button});
        EXPECT_EQ(Names(CurrentScene()), step.order);
    }
}

TEST_F(ObjectListTest, EditOpensTheObjectEditorOnTheObject) {
    const int ball = Find("Ball")->GetId();
    Press("Default", {ball, "node"});
    Press("Default", {ball, "node", "Edit"});
    const Editor::GOEditor* window = editor->GetWindow<Editor::GOEditor>();
    EXPECT_TRUE(window->open);
    EXPECT_EQ(window->target, Find("Ball"));
}

// Enter must act like "Yes". Every round begins by editing Crate, so that the object editor holds
// a pointer which has to be dropped when the object goes.
TEST_F(ObjectListTest, DeleteAsksFirst) {
    struct Case {
        const char* answer;  // a button of "Confirm", or "Enter"
        bool deleted;
    };
    const Case cases[] = {{"Cancel", false}, {"Yes", true}, {"Enter", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QEZ::GameObject* crate = Find("Crate");
        ASSERT_NE(crate, nullptr);
        editor->EditObject(crate);
        Frame();
        // Index and id are taken now, since the pointer may no longer be used once the object is
        // deleted.
        const size_t index = static_cast<size_t>(std::find(CurrentScene()->objects.begin(), CurrentScene()->objects.end(), crate) -
                                                  CurrentScene()->objects.begin());
        const int id = crate->GetId();
        // After "Cancel" the node is still open, and another press would close it and hide its
        // Delete button.
        if (!testing_support::GuiNodeOpen("Default", {id, "node"}))
            Press("Default", {id, "node"});
        Press("Default", {id, "node", "Delete"});
        EXPECT_TRUE(PopupOpen("Confirm"));
        if (std::string(c.answer) == "Enter")
            Tap(kEnter);
        else
            Press("Confirm", {c.answer});
        Frame();
        EXPECT_FALSE(PopupOpen("Confirm"));
        EXPECT_EQ(Find("Crate") == nullptr, c.deleted);
        EXPECT_EQ(editor->GetWindow<Editor::GOEditor>()->target == nullptr, c.deleted) << "windows reset on delete";
        // After a cancelled delete Crate still exists, so there is no successor to check and
        // nothing to put back.
        if (!c.deleted) continue;
        // The object that took its place in the list keeps its own node closed: its Delete
        // button is not put under the pointer.
        if (index < CurrentScene()->objects.size())
            EXPECT_FALSE(testing_support::GuiNodeOpen("Default", {CurrentScene()->objects[index]->GetId(), "node"}));
        // Put it back for the next case.
        editor->CreateFromFile("./data/Objects/Transform.xml")->name = "Crate";
    }
}

// ---- object editor ------------------------------------------------------------------------

class ObjectEditorTest : public EditorTest {
protected:
    // The frame between lets the window draw its new target before its header is pressed. The
    // press toggles the header, so this expects it to be closed.
    void Inspect(const char* name) {
        editor->EditObject(Find(name));
        Frame();
        Press("Object Editor", {"Components"});
    }
    // The entry's path holds the full type name as an id and the shortened one as its label, so a
    // test can name a label that should not exist.
    void AddComponent(const char* typeName, const char* shown) {
        Press("Object Editor", {"AddComponent"});
        Press("##Menu_00", {typeName, shown});
    }
    Editor::GOEditor* Window() { return editor->GetWindow<Editor::GOEditor>(); }
};

TEST_F(ObjectEditorTest, OpenMenuPicksTheTarget) {
    Window()->open = true;
    Frame();
    Press("Object Editor", {"##menubar", "Open"});
    // Entries are keyed by their place in the scene: MainCamera is 0, Crate 1 and Ball 2.
    Press("##Menu_00", {2, "Ball"});
    EXPECT_EQ(Window()->target, Find("Ball"));
}

// For the cases marked false the entry is not in the menu, so the press finds nothing and the
// count stays. The additions pile up on Probe, which ends with its first component and two more.
TEST_F(ObjectEditorTest, AddComponentListsComponentTypesByTheirShortNames) {
    Inspect("Probe");
    struct Case {
        const char* typeName;
        const char* shown;
        bool added;
    };
    const Case cases[] = {
        {"QEZ::TransformComp", "TransformComp", true},
        {"ProbeComp", "ProbeComp", true},  // no scope: the whole name
        {"QEZ::TransformComp", "QEZ::TransformComp", false},
        {"QEZ::GameObject", "GameObject", false},  // not a component
        {"Archetype", "Archetype", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const size_t before = Find("Probe")->GetComps().size();
        AddComponent(c.typeName, c.shown);
        EXPECT_EQ(Find("Probe")->GetComps().size(), before + (c.added ? 1 : 0));
    }
    EXPECT_EQ(CompNames(Find("Probe")), (std::vector<std::string>{"ProbeComp", "QEZ::TransformComp", "ProbeComp"}));
    // The new probe has no label yet, hence the bare "init:". An entry with "probe" in it would
    // mean that the old component had been initialised a second time.
    EXPECT_EQ(ProbeComp::Entries("init:"), std::vector<std::string>{"init:"}) << "only the new probe is initialised";
}

// AnimComp depends on Renderable. Removing the Renderable first is refused with a box, while
// removing the AnimComp goes through without one.
TEST_F(ObjectEditorTest, MinusRemovesAComponentUnlessAnotherDependsOnIt) {
    QEZ::GameObject* anim = CurrentScene()->CreateObject();
    anim->name = "Anim";
    anim->AddComp<QEZ::Renderable>();
    anim->AddComp<QEZ::AnimComp>();
    ASSERT_EQ(anim->GetComps().size(), 2u);
    Inspect("Anim");

    // The components' addresses serve as widget ids, so they are fetched before anything is
    // removed.
    const QEZ::IComp* renderable = anim->GetComps()[0];
    const QEZ::IComp* animComp = anim->GetComps()[1];
    Press("Object Editor", {renderable, "-"});
    EXPECT_EQ(CompNames(anim), (std::vector<std::string>{"QEZ::Renderable", "QEZ::AnimComp"}));
    EXPECT_TRUE(PopupOpen("Info"));
    Press("Info", {"Ok"});
    Frame();
    EXPECT_FALSE(PopupOpen("Info"));

    Press("Object Editor", {animComp, "-"});
    EXPECT_EQ(CompNames(anim), std::vector<std::string>{"QEZ::Renderable"});
    EXPECT_FALSE(PopupOpen("Info"));
}

TEST_F(ObjectEditorTest, ComponentNodesHostTheInspectors) {
    Inspect("Crate");
    const QEZ::IComp* transform = Find("Crate")->GetComps()[0];
    Press("Object Editor", {transform, "comp"});
    EXPECT_TRUE(testing_support::GuiNodeOpen("Object Editor", {transform, "comp"}));
    // The transform's inspector: its first position field, typed into.
    testing_support::FocusGuiTextField("Object Editor", {transform, "comp", "Position", 0, ""});
    Frame();
    // The typed text replaces the old value, so the result is 50 and not 50 joined to the former
    // number.
    Type("50");
    Frame();
    EXPECT_FLOAT_EQ(Find("Crate")->GetComp<QEZ::TransformComp>()->Local.translation.x, 50.0f);
}

TEST_F(ObjectEditorTest, ANameLongerThanTheFieldIsShownCutAndKept) {
    QEZ::GameObject* ball = Find("Ball");
    // Forty characters do not fit the field. Writing the shortened text back merely because it was
    // shown would damage the name, so it has to be written only after an edit.
    ball->name = std::string(40, 'n');
    Inspect("Ball");
    Frame();
    EXPECT_EQ(ball->name, std::string(40, 'n')) << "not edited, not changed";
}

// ---- log ----------------------------------------------------------------------------------

TEST_F(EditorTest, LogShowsFilteredLinesCopiesWhatItShowsAndClears) {
    Editor::AppLog* log = editor->GetWindow<Editor::AppLog>();
    log->open = true;
    // Three lines in a single call, so the log has to find the line breaks itself for the filter
    // to work line by line.
    log->AddLog("apple pie\nbanana\navocado\n");
    Frame();
    const struct {
        const char* filter;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {"", {"apple pie", "banana", "avocado"}, {}},
        {"av", {"avocado"}, {"apple", "banana"}},
        {"-banana", {"apple pie", "avocado"}, {"banana"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // Writing to the buffer alone has no effect on filtering; Build() parses it into its
        // terms. A leading minus excludes, so "-banana" keeps the other two lines.
        std::snprintf(log->filter.InputBuf, sizeof(log->filter.InputBuf), "%s", c.filter);
        log->filter.Build();
        // Emptied each time, or a line copied in the case before could satisfy this one.
        fake.host.clipboard.clear();
        Press("Log", {"Copy"});
        for (const char* line : c.shown) EXPECT_NE(fake.host.clipboard.find(line), std::string::npos) << line;
        for (const char* line : c.hidden) EXPECT_EQ(fake.host.clipboard.find(line), std::string::npos) << line;
    }
    Press("Log", {"Clear"});
    // Text and line offsets have to be emptied together, since offsets left behind would point
    // into text that is gone.
    EXPECT_EQ(log->buffer.size(), 0);
    EXPECT_EQ(log->lineOffsets.Size, 0);
}

// ---- pickers ------------------------------------------------------------------------------

TEST_F(EditorTest, PickersListOneKindAndSetThePointer) {
    QEZ::Resource<QEZ::Level>* level = nullptr;
    QEZ::Resource<Archetype>* archetype = nullptr;
    QEZ::Resource<QEZ::Animation>* animation = nullptr;
    // Draws a window of the test's own in each frame. The lambda refers to the local pointers
    // above, which the pickers set.
    extraDraw = [&] {
        ImGui::Begin("Pickers");
        QEZ::PickResource("Next", level);
        QEZ::PickResource("Bullet", archetype);
        QEZ::PickResource("Anim", animation);
        ImGui::End();
    };
    Frame();
    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();

    // Another kind's file is not offered.
    Press("Pickers", {"Next: "});
    // The entry is missing from a picker of levels, so nothing is chosen and the menu stays open
    // for the next press.
    Press("##Menu_00", {"Crate.arch"});
    EXPECT_EQ(level, nullptr);
    Press("##Menu_00", {"Other.lvl"});
    EXPECT_EQ(level, resources->GetTyped<QEZ::Level>("Other.lvl"));

    Press("Pickers", {"Bullet: "});
    Press("##Menu_00", {"Crate.arch"});
    EXPECT_EQ(archetype, resources->GetTyped<Archetype>("Crate.arch"));
    Press("Pickers", {"Anim: "});
    Press("##Menu_00", {"Walk.anim"});
    EXPECT_EQ(animation, resources->GetTyped<QEZ::Animation>("Walk.anim"));

    // The label shows the choice.
    Press("Pickers", {"Next: Other.lvl"});
    Press("##Menu_00", {"Test.lvl"});
    EXPECT_EQ(level, resources->GetTyped<QEZ::Level>("Test.lvl"));
    // Taken away before the test returns, because the lambda refers to locals that end here and a
    // later frame would still call it.
    extraDraw = nullptr;
}

// ---- everything open ----------------------------------------------------------------------

TEST_F(EditorTest, EveryWindowDrawsWithItsPartsOpen) {
    // Opens everything at once, so that the drawing code of every window and inspector runs at
    // least once. Apart from the final count the test rests on the fixture noticing trouble.
    for (Editor::EditorWindow* w : editor->editorWindows) w->open = true;
    editor->GetWindow<Editor::AppLog>()->AddLog("one\ntwo\n");
    Frame();
    Press("Default", {"Space"});
    // Rows are keyed by object id. In this untouched scene the ids match the places 0 to 3, so the
    // counter can stand in for them.
    for (int i = 0; i < static_cast<int>(CurrentScene()->objects.size()); ++i) Press("Default", {i, "node"});
    Press("Archetype Editor", {"##menubar", "Open"});
    Press("##Menu_00", {"Crate.arch"});
    Press("Archetype Editor", {"Components"});
    Press("Animation Editor", {"EditAnim:###EditAnim"});
    Press("##Menu_00", {"Walk.anim"});
    // The frame nodes exist only once an animation is chosen, so this follows the pick of
    // Walk.anim.
    for (int i = 0; i < 3; ++i) Press("Animation Editor", {i, "frame"});
    // Loops over a copy, so the loop does not depend on the scene's list staying unchanged while
    // frames run.
    for (QEZ::GameObject* object : std::vector<QEZ::GameObject*>(CurrentScene()->objects)) {
        SCOPED_TRACE(object->name);
        editor->EditObject(object);
        Frame();
        // The header can still be open from the object before, and pressing it again would hide
        // the components.
        if (!testing_support::GuiNodeOpen("Object Editor", {"Components"}))
            Press("Object Editor", {"Components"});
        for (const QEZ::IComp* comp : std::vector<QEZ::IComp*>(object->GetComps())) Press("Object Editor", {comp, "comp"});
        Frame();
    }
    // Opening and drawing must not create or destroy anything, so the four objects of the level
    // are still there.
    EXPECT_EQ(CurrentScene()->objects.size(), 4u);
}

}  // namespace
}  // namespace editor_test
