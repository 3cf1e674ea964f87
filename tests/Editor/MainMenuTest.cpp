/*
 * Drives the editor through synthetic key, mouse and menu input and checks what the scene,
 * resources, windows and files look like afterwards. A test usually presses a widget by its path
 * of ids, runs a frame so that the GUI reacts, and then reads the singletons and the editor's
 * public fields. The tests on MainMenuTest go through the main menu bar, while those directly on
 * EditorTest cover hot keys, the wheel and the choice of files. The last test uses no fixture and
 * shows the editor before it is started.
 */
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/WindowManager.h"
#include "Editor/AppLog.h"
#include "Editor/BackEditorWindow.h"
#include "Editor/Editor.h"
#include "Editor/FileDialog.h"
#include "Editor/GOEditor.h"
#include "EditorFixture.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Support/ProbeComp.h"

namespace editor_test {
namespace {

using QEZ::Editor;

QEZ::ResourceManager* Resources() { return QEZ::ResourceManager::Instance(); }

// A null object or one without a TransformComp gives a place far from any the tests expect, so the
// comparison fails with a readable value and the test does not crash on a null pointer.
QZVec2 PositionOf(const QEZ::GameObject* object) {
    const auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    return transform ? transform->Local.translation : QZVec2(-12345.0f, -12345.0f);
}

// Adds menu helpers to the fixture. Dear ImGui draws each menu in a popup window named after its
// depth, so the first level is "##Menu_00" and a submenu opened from it is "##Menu_01".
class MainMenuTest : public EditorTest {
protected:
    void Open(const char* menu) { Press("##MainMenuBar", {"##menubar", menu}); }
    void MainMenu(const char* menu, const char* item) {
        Open(menu);
        Press("##Menu_00", {item});
    }
    // Closes the open menus, as a click elsewhere would.
    void CloseMenus() {
        // ClosePopupToLevel needs an open popup at the given level, hence the size check. The
        // false leaves the focus as it is and does not hand it back to the window under the popup.
        if (GImGui->OpenPopupStack.Size > 0) ImGui::ClosePopupToLevel(0, false);
    }
    // ImGui keeps a window's record after it stops being drawn, so finding it by name is not
    // enough. Active tells whether it was submitted in the latest frame.
    bool WindowDrawn(const char* title) {
        const ImGuiWindow* w = ImGui::FindWindowByName(title);
        return w && w->Active;
    }
};

// Each template must add exactly one object, at the end of the scene, named after its template.
// Being listed in the graphics system shows that the components were initialised as well as
// created.
TEST_F(MainMenuTest, CreateMakesInitialisedObjectsFromTheTemplates) {
    struct Case {
        const char* item;
        const char* name;
    };
    const Case cases[] = {{"Transform", "Transform"}, {"Sprite", "Sprite"}, {"Camera", "Camera"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const size_t before = CurrentScene()->objects.size();
        MainMenu("Create", c.item);
        // An assertion, not an expectation, because the next line reads the last object and would
        // otherwise look at the wrong one.
        ASSERT_EQ(CurrentScene()->objects.size(), before + 1);
        EXPECT_EQ(CurrentScene()->objects.back()->name, c.name);
    }
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    const QEZ::GameObject* sprite = Find("Sprite");
    EXPECT_EQ(graphics->renderables.back(), sprite->GetComp<QEZ::Renderable>()) << "initialised";
    EXPECT_EQ(graphics->cameras.back(), Find("Camera")->GetComp<QEZ::Camera>());
}

// The scene already holds one Crate, so two are expected afterwards. The clone is the later one,
// since new objects go to the end of the list.
TEST_F(MainMenuTest, CreateArchetypeAddsAnInitialisedCloneAtTheOrigin) {
    Open("Create");
    Press("##Menu_00", {"Archetype: "});
    Press("##Menu_01", {"Crate.arch"});
    std::vector<QEZ::GameObject*> crates;
    for (QEZ::GameObject* object : CurrentScene()->objects)
        if (object->name == "Crate") crates.push_back(object);
    ASSERT_EQ(crates.size(), 2u);
    QEZ::GameObject* clone = crates.back();
    // The archetype stands at x = 55 with a depth of 3. The clone has its x and y set to 0 but
    // keeps z = 3, and the last check shows that the archetype's own 55 was not overwritten on the
    // way.
    EXPECT_FLOAT_EQ(PositionOf(clone).x, 0.0f);
    EXPECT_FLOAT_EQ(clone->GetComp<QEZ::TransformComp>()->Local.translationZ.y, 0.0f);
    EXPECT_FLOAT_EQ(clone->GetComp<QEZ::TransformComp>()->Local.translationZ.z, 3.0f) << "depth kept";
    EXPECT_EQ(ProbeComp::Entries("init:"), std::vector<std::string>{"init:crate"});
    EXPECT_FLOAT_EQ(PositionOf(Resources()->GetTyped<Archetype>("Crate.arch")->Get()).x, 55.0f) << "the archetype itself stays";
}

// Starts from a drag and an edited object, both belonging to the old level, because pointers into
// it must not outlive the change.
TEST_F(MainMenuTest, ChangeLevelEntersTheChosenLevelAndClearsTheSelection) {
    editor->dragging = true;
    editor->EditObject(Find("Crate"));
    Frame();
    Open("Level");
    // ImGui takes the id from "###" onwards, so this item is found whatever level name its label
    // shows.
    Press("##Menu_00", {"ChangeLevel: Test.lvl###ChangeLevel"});
    Press("##Menu_01", {"Other.lvl"});
    EXPECT_EQ(CurrentScene()->currentLevel->GetName(), "Other.lvl");
    EXPECT_NE(Find("Lonely"), nullptr);
    EXPECT_FALSE(editor->dragging);
    EXPECT_EQ(editor->GetWindow<Editor::GOEditor>()->target, nullptr);
    EXPECT_EQ(Resources()->GetResource("Crate.arch"), nullptr) << "changed with a resource reload";
}

// The two buttons differ. "Scene" sets the level time back to 0 and keeps the loaded archetype,
// while "Res + Scene" reads the archetype anew and leaves the level time at 5. Both put Crate back
// at x = 200 and unlock the selection.
TEST_F(MainMenuTest, ReloadSceneRestartsFromTheFilesAndResetsTheLevelTime) {
    struct Case {
        const char* button;
        double levelTimeAfter;
        bool newArchetypeWrapper;
    };
    const Case cases[] = {{"Scene", 0.0, false}, {"Res + Scene", 5.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Find("Crate")->GetComp<QEZ::TransformComp>()->Local.translation = {1.0f, 1.0f};
        QEZ::FRC::Instance()->levelTime = 5.0;
        editor->locked = true;
        // The round before can leave its menus open, and pressing "Level" on an open menu would
        // close it, so each round starts from a closed bar.
        CloseMenus();
        // Marks the archetype in memory only. The mark survives unless the resource itself is read
        // from its file again.
        Resources()->GetTyped<Archetype>("Crate.arch")->Get()->name = "stale";
        Open("Level");
        Press("##Menu_00", {"Reload"});
        Press("##Menu_01", {c.button});
        EXPECT_FLOAT_EQ(PositionOf(Find("Crate")).x, 200.0f);
        EXPECT_DOUBLE_EQ(QEZ::FRC::Instance()->levelTime, c.levelTimeAfter);
        EXPECT_FALSE(editor->locked);
        // Compares two truths: after "Scene" the name is still "stale" and no new archetype is
        // expected; after "Res + Scene" the name is fresh and a new one is.
        EXPECT_EQ(Resources()->GetTyped<Archetype>("Crate.arch")->Get()->name == "stale", !c.newArchetypeWrapper);
    }
}

// The changed name would show up in the scene file if anything were written, so the file's text
// before and after is the evidence.
TEST_F(MainMenuTest, AutosaveCanBeTickedAndClearedButNeverSaves) {
    const std::string scene = Read("./data/Levels/Scenes/Test.scene");
    Find("Crate")->name = "Changed";
    // A million is far past any sensible interval, so a save triggered by the timer would come in
    // the very next frames.
    editor->autosaveTimer = 1e6f;
    for (bool expected : {true, false}) {
        CloseMenus();
        Open("Level");
        Press("##Menu_00", {"Autosave"});
        EXPECT_EQ(editor->autosave, expected);
        for (int i = 0; i < 5; ++i) Frame();
    }
    EXPECT_EQ(Read("./data/Levels/Scenes/Test.scene"), scene);
    // Near 1e6 a float moves in steps of 0.0625, so a short frame's time may round away. The check
    // therefore asks only that the timer was not reset, not that it visibly grew.
    EXPECT_GT(editor->autosaveTimer, 1e6f - 1.0f) << "the timer only grows";
}

TEST_F(MainMenuTest, WindowsMenuOpensAndClosesEachWindow) {
    EXPECT_TRUE(WindowDrawn("Default"));
    EXPECT_FALSE(WindowDrawn("Log"));
    Open("Windows");
    Press("##Menu_00", {"Log"});
    // The press flips the flag, and the window is first sure to be drawn in the frame after it.
    Frame();
    EXPECT_TRUE(editor->GetWindow<Editor::AppLog>()->open);
    EXPECT_TRUE(WindowDrawn("Log"));
    CloseMenus();  // the new window took the focus
    Open("Windows");
    // "Default" is open from the start, so the same kind of item closes it here.
    Press("##Menu_00", {"Default"});
    Frame();
    EXPECT_FALSE(WindowDrawn("Default"));
}

// The order matters beyond the menu: GetWindow<GOEditor>() has to yield the window at index 1 even
// though the archetype editor follows at index 2.
TEST_F(MainMenuTest, WindowsAreCreatedInMenuOrderAndOnlyTheFirstIsOpen) {
    std::vector<std::string> titles;
    std::vector<bool> open;
    for (const Editor::EditorWindow* w : editor->editorWindows) {
        titles.push_back(w->title);
        open.push_back(w->open);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Default", "Object Editor", "Archetype Editor", "Animation Editor", "Log"}));
    EXPECT_EQ(open, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(editor->GetWindow<Editor::GOEditor>(), editor->editorWindows[1]) << "not the archetype window";
}

// ---- loading files ------------------------------------------------------------------------

TEST_F(MainMenuTest, LoadDialogLoadsTheChosenFiles) {
    // Both files are copies of a valid archetype, so they load, and only their names tell them
    // apart.
    Write("./data/Objects/Archetypes/Rock.arch", Read("./data/Objects/Archetypes/Default.arch"));
    Write("./data/Objects/Archetypes/Stone.arch", Read("./data/Objects/Archetypes/Default.arch"));
    Open("Load");
    Press("##Menu_00", {"Load"});
    Frame();
    QEZ::FileDialog& dialog = editor->loadDialog;
    ASSERT_TRUE(WindowDrawn("Load"));
    EXPECT_EQ(dialog.folder, "./data");
    // Into the archetypes' folder, out again by "..", and back in.
    for (const char* folder : {"Objects/", "Archetypes/", "../", "Archetypes/"}) Press("Load", {folder});
    EXPECT_EQ(dialog.folder, "./data/Objects/Archetypes");
    // With the filter the dialog opens with, nothing in the folder is hidden.
    EXPECT_EQ(dialog.Shown().size(), dialog.files.size());
    EXPECT_NE(std::find(dialog.files.begin(), dialog.files.end(), "./data/Objects/Archetypes/Rock.arch"), dialog.files.end());
    // From ./data/Objects/Archetypes three steps up lead to the parent of data, so Enter has to
    // refuse and return false.
    EXPECT_FALSE(dialog.Enter("../../..")) << "never above data/";

    // Ctrl+click adds a second file of the folder: the folder and the names come back.
    Press("Load", {"Rock.arch"});
    // Ctrl goes down a frame before the click, so that the GUI already knows the modifier when the
    // second file is pressed. Without it the click would be a plain one.
    KeyDown(kCtrl);
    Frame();
    Press("Load", {"Stone.arch"});
    KeyUp(kCtrl);
    EXPECT_EQ(dialog.Result(), (std::vector<std::string>{"./data/Objects/Archetypes", "Rock.arch", "Stone.arch"}));
    Press("Load", {"Open"});
    Frame();
    EXPECT_FALSE(WindowDrawn("Load"));
    EXPECT_NE(Resources()->GetTyped<Archetype>("Rock.arch"), nullptr);
    ASSERT_NE(Resources()->GetTyped<Archetype>("Stone.arch"), nullptr);
    // The stored path is compared to the letter: backslashes throughout, and two of them in front
    // of the file name.
    EXPECT_EQ(Resources()->GetResource("Stone.arch")->path.fullPath, ".\\data\\Objects\\Archetypes\\\\Stone.arch");
}

TEST_F(MainMenuTest, TheLoadDialogsPngFilterAndCancel) {
    std::filesystem::create_directories("./data/Images");
    // The extension is in capitals, so the filter must ignore case to list this file. It may be
    // empty because the dialog is cancelled and never loads it.
    Write("./data/Images/Leaf.PNG", "");
    Open("Load");
    Press("##Menu_00", {"Load"});
    Frame();
    editor->loadDialog.filterIndex = 1;
    Press("Load", {"Images/"});
    EXPECT_EQ(editor->loadDialog.Shown(), std::vector<std::string>{"./data/Images/Leaf.PNG"});
    const size_t loaded = Resources()->Resources().size();
    Press("Load", {"Cancel"});
    Frame();
    EXPECT_FALSE(WindowDrawn("Load"));
    EXPECT_EQ(Resources()->Resources().size(), loaded);
}

// Covers the shapes a choice can have: one full path, or a folder followed by names. A path is
// usable only from its data folder on, so the one without such a part loads nothing.
TEST_F(EditorTest, ChosenPathsAreCutToTheDataFolder) {
    Write("./data/Objects/Archetypes/Rock.arch", Read("./data/Objects/Archetypes/Default.arch"));
    const struct {
        std::vector<std::string> chosen;
        const char* loaded;  // null: nothing is loaded
    } cases[] = {
        {{folder + "/data/Objects/Archetypes/Rock.arch"}, "Rock.arch"},
        {{"/somewhere/else/Objects/Archetypes/Rock.arch"}, nullptr},
        {{folder + "/data/Objects/Archetypes", "Rock.arch"}, "Rock.arch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.front());
        editor->LoadChosenFiles(c.chosen);
        EXPECT_EQ(Resources()->GetResource("Rock.arch") != nullptr, c.loaded != nullptr);
        // Forgotten again for the next case.
        auto loaded = Resources()->resources.find("Rock.arch");
        // Nothing to forget if the case loaded nothing. Otherwise the resource is deleted while
        // the iterator is still valid and then erased, or the next case would find the old one and
        // pass wrongly.
        if (loaded == Resources()->resources.end()) continue;
        delete loaded->second;
        Resources()->resources.erase(loaded);
    }
}

// ---- play and edit ------------------------------------------------------------------------

TEST_F(EditorTest, F5SavesAndRestartsTheLevelBothWays) {
    EXPECT_FALSE(editor->play) << "started in edit mode";
    // The move to x = 11 is an edit that the save must carry to the file. The later move to 99 is
    // made in play mode and must be lost on the way back.
    EditThroughEditor(Find("Crate"), [&] { Find("Crate")->GetComp<QEZ::TransformComp>()->Local.translation = {11.0f, 0.0f}; });
    Tap(kF5);
    EXPECT_TRUE(editor->play);
    EXPECT_FLOAT_EQ(PositionOf(Find("Crate")).x, 11.0f) << "saved, then restarted from the files";
    // The mode has changed already, but the window's Active flag still tells of the frame before,
    // so one more frame has to run.
    Frame();
    EXPECT_FALSE(ImGui::FindWindowByName("Default")->Active) << "no editor windows in play";

    Find("Crate")->GetComp<QEZ::TransformComp>()->Local.translation = {99.0f, 0.0f};
    Tap(kF5);
    EXPECT_FALSE(editor->play);
    EXPECT_FLOAT_EQ(PositionOf(Find("Crate")).x, 11.0f) << "what happened in play is dropped";
    Frame();
    EXPECT_TRUE(ImGui::FindWindowByName("Default")->Active);
}

TEST_F(EditorTest, TheBackgroundWindowFollowsItsHotKeyInBothModes) {
    QEZ::FRC* frc = QEZ::FRC::Instance();
    // Presses U while B is held, then runs only the window manager, the input and the FRC, in that
    // order, so that the toggle is checked before another full frame.
    auto hotKey = [&] {
        KeyDown('B');
        Frame();
        KeyDown('U');
        QEZ::WindowManager::Instance()->Update();
        QEZ::Input::Instance()->Update();
        frc->Update();
        KeyUp('U');
        KeyUp('B');
    };
    frc->capFrameRate = false;
    hotKey();
    ASSERT_TRUE(frc->backEditorOpen);
    ASSERT_NE(editor->backEditorWindow, nullptr);
    EXPECT_EQ(editor->backEditorWindow->flags, 9);
    Frame();
    const ImGuiWindow* back = ImGui::FindWindowByName("BackEditor");
    EXPECT_TRUE(back->Active);
    EXPECT_GE(back->Size.x, 520.0f) << "a usable size";
    EXPECT_GE(back->Size.y, 420.0f);
    // ImGui keeps this list from back to front, so its last entry is the front window.
    EXPECT_EQ(GImGui->WindowsFocusOrder.back(), back) << "in front of the editor's windows";

    // While it is open a save is refused, in a box that shows until it is dismissed.
    const std::string scene = Read("./data/Levels/Scenes/Test.scene");
    Tap({kCtrl, 'S'});
    EXPECT_EQ(Read("./data/Levels/Scenes/Test.scene"), scene);
    const ImGuiWindow* box = ImGui::FindWindowByName("Not saved");
    ASSERT_TRUE(box && box->Active) << "no box for the refused save";
    ASSERT_EQ(editor->problems.size(), 1u);
    EXPECT_NE(editor->problems.front().find("close the background editor"), std::string::npos);
    Press("Not saved", {"Ok"});
    Frame();
    EXPECT_FALSE(ImGui::FindWindowByName("Not saved")->Active);
    // Set directly and not by F5, which would save and restart the level as well.
    editor->play = true;
    Frame();
    EXPECT_TRUE(ImGui::FindWindowByName("BackEditor")->Active) << "in play too";

    hotKey();
    EXPECT_FALSE(frc->backEditorOpen);
    EXPECT_EQ(editor->backEditorWindow, nullptr);
    Frame();
    // ImGui still has the record of the closed window, so the lookup finds it and only Active
    // turns false.
    EXPECT_FALSE(ImGui::FindWindowByName("BackEditor")->Active);
}

TEST_F(EditorTest, CtrlFTogglesFullScreenInEditModeToo) {
    const bool before = window->fullscreen;
    Tap({kCtrl, 'F'});
    EXPECT_NE(window->fullscreen, before);
    Tap({kCtrl, 'F'});
    EXPECT_EQ(window->fullscreen, before);
}

// One notch changes the scale by a tenth of itself: 1 becomes 1.1, and a notch back gives 1.1 *
// 0.9 = 0.99, not 1. Ten notches back would multiply by 1 - 10 * 0.1 = 0, and that step is
// dropped.
TEST_F(EditorTest, TheWheelZoomsOutsideTheWindowsOnly) {
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    fake.host.Wheel(window->handle, 1);
    Frame();
    EXPECT_FLOAT_EQ(graphics->worldScale, 1.1f);
    fake.host.Wheel(window->handle, -1);
    Frame();
    EXPECT_FLOAT_EQ(graphics->worldScale, 1.1f * 0.9f);

    // Over the object list the wheel scrolls the window instead.
    MouseTo(-700.0f, 300.0f);
    // The pointer gets a frame to arrive, so that the GUI knows which window is under it before
    // the wheel turns.
    Frame();
    fake.host.Wheel(window->handle, 1);
    Frame();
    EXPECT_FLOAT_EQ(graphics->worldScale, 1.1f * 0.9f);

    // A step that would leave no positive scale is skipped.
    MouseTo(500.0f, -400.0f);
    Frame();
    fake.host.Wheel(window->handle, -10);
    Frame();
    EXPECT_FLOAT_EQ(graphics->worldScale, 1.1f * 0.9f);
}

TEST(EditorInTheGame, PlaysFromTheFirstReadingAndHasNoWindows) {
    // An earlier test may have left an editor behind, so it is released first and Instance()
    // builds a new one that nothing has started.
    QEZ::Editor::ReleaseInstance();
    QEZ::Editor* editor = QEZ::Editor::Instance();
    EXPECT_TRUE(editor->play);
    EXPECT_TRUE(editor->editorWindows.empty());
    // Both calls have to cope with an empty window list and no GUI context.
    editor->ClearSelection();
    editor->Update();  // not started: no GUI frame
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
    QEZ::Editor::ReleaseInstance();
    QEZ::FRC::ReleaseInstance();
}

}  // namespace
}  // namespace editor_test
