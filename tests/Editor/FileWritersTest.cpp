/*
 * Checks what the editor writes to disk and that the engine can read it back: levels with their
 * scene and resource list, archetypes, animations and the GUI's window settings. Most tests press
 * GUI items by label, run frames, then compare the file's text or load the file into a fresh
 * object. In the level tests, edits that a save must write go through EditThroughEditor, while
 * changes made straight on an object play the running game. The small fixtures wrap the presses
 * that lead to one menu or editor window, and the paths are relative to the test's private folder.
 */
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "Components/Others/Animation.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Editor/AnimationEditor.h"
#include "Editor/ArchEditor.h"
#include "Editor/Editor.h"
#include "Editor/GOEditor.h"
#include "EditorFixture.h"
#include "Graphics/QEZCamera.h"
#include "Resources/FilePath.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Support/ProbeComp.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

namespace editor_test {
namespace {

using QEZ::Editor;
using testing_support::FileExists;

QEZ::ResourceManager* Resources() { return QEZ::ResourceManager::Instance(); }

// Accepts a null object and one without a transform. The far-off result then fails the caller's
// comparison instead of crashing, and unlike (0, 0) it can't be mistaken for a real place in these
// levels.
QZVec2 PositionIn(const QEZ::GameObject* object) {
    const auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    return transform ? transform->Local.translation : QZVec2(-12345.0f, -12345.0f);
}

// Sets both stored forms of the position, since the scene file has a line for each and they should
// agree. The object must have a transform; z goes back to 0.
void Place(QEZ::GameObject* object, float x, float y) {
    auto* transform = object->GetComp<QEZ::TransformComp>();
    transform->Local.translation = {x, y};
    transform->Local.translationZ = {x, y, 0.0f};
}

// Opens a menu of the main menu bar and presses an item of it.
class LevelFileTest : public EditorTest {
protected:
    // The first press opens the menu and runs a frame, so that the popup exists for the second.
    // Dear ImGui names menu popups by depth, which makes "##Menu_00" the first-level one whichever
    // menu was opened.
    void MainMenu(const char* menu, const char* item) {
        Press("##MainMenuBar", {"##menubar", menu});
        Press("##Menu_00", {item});
    }
};

TEST_F(LevelFileTest, NewLevelWritesItsFilesAndBecomesTheCurrentLevel) {
    // Fills the dialog's static name buffer directly instead of typing into it; snprintf cuts a
    // longer name to fit and keeps the terminator.
    std::snprintf(Editor::levelName, sizeof(Editor::levelName), "%s", "Fresh");
    MainMenu("Level", "New");
    Press("Level_Name", {"Ok"});
    Frame();

    EXPECT_EQ(Read("./data/Levels/Fresh.lvl"),
              "<root>\n"
              "   <Name value = \"Fresh\"/>\n"
              "   <Resources value = \"./data/Levels/Resources/Fresh.reslist\"/>\n"
              "   <Scene value = \"./data/Levels/Scenes/Fresh.scene\"/>\n"
              "</root>");
    EXPECT_EQ(Read("./data/Levels/Resources/Fresh.reslist"), "<root>\n</root>");
    EXPECT_EQ(Read("./data/Levels/Scenes/Fresh.scene"), "<root>\n</root>");

    // Read back by the level loader and entered with a reload; the new level stays current.
    QEZ::Scene* scene = CurrentScene();
    // Fatal checks guard the pointers used below; a plain EXPECT would let the test go on and
    // dereference null.
    ASSERT_NE(scene->currentLevel, nullptr);
    EXPECT_EQ(scene->currentLevel->GetName(), "Fresh.lvl");
    const QEZ::Level* level = scene->currentLevel->Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->scene, "./data/Levels/Scenes/Fresh.scene");
    EXPECT_TRUE(scene->objects.empty());
    EXPECT_EQ(Find("Crate"), nullptr);

    // Its first save fills its scene file with the level's objects, not with what components
    // spawn, and lists it among the default resources.
    QEZ::GameObject* rock = CurrentScene()->CreateObject();
    rock->name = "Rock";
    // This flag is what separates the two objects: "Spark" is created the same way without it and
    // must stay out of the scene file.
    rock->levelObject = true;
    CurrentScene()->CreateObject()->name = "Spark";
    Tap({kCtrl, 'S'});
    EXPECT_NE(Read("./data/Levels/Scenes/Fresh.scene").find("Rock"), std::string::npos);
    EXPECT_EQ(Read("./data/Levels/Scenes/Fresh.scene").find("Spark"), std::string::npos);
    EXPECT_NE(Read("./data/Levels/Resources/DefaultResources.reslist").find("Fresh.lvl"), std::string::npos);
}

// Splits without the newlines, so a final newline adds no extra entry. Tests that care about the
// end of a file compare the whole text instead.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(LevelFileTest, ASaveWritesWhatTheFilesHeldPlusTheEditsAlone) {
    const std::string scene = "./data/Levels/Scenes/Test.scene";
    const std::vector<std::string> files{scene, "./data/Levels/Resources/Test.reslist",
                                         "./data/Levels/Resources/DefaultResources.reslist"};
    std::vector<std::string> before;
    // Read before anything is saved, so these texts are the reference for the comparisons below,
    // the first of which covers whole files rather than lines.
    for (const std::string& file : files) before.push_back(Read(file));

    // What the running level did to its objects is not an edit: a camera's viewport, a crate a
    // component moved. The files stay as they were, fields the writers would add included.
    Find("MainCamera")->GetComp<QEZ::Camera>()->VPRect = QZVec2(1.0f, 2.0f);
    // Placed directly, without EditThroughEditor, so the editor has no record of it and the save
    // must not write (5, 6).
    Place(Find("Crate"), 5.0f, 6.0f);
    Tap({kCtrl, 'S'});
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(Read(files[i]), before[i]) << files[i];

    // An edit changes the lines it touches and no other.
    EditThroughEditor(Find("Ball"), [&] { Place(Find("Ball"), -50.0f, 25.0f); });
    Tap({kCtrl, 'S'});
    const std::vector<std::string> was = LinesOf(before[0]), now = LinesOf(Read(scene));
    // Equal counts prove that no line was added or dropped, and let the loop below index both
    // lists with one bound.
    ASSERT_EQ(now.size(), was.size());
    std::vector<std::string> changed;
    for (size_t i = 0; i < was.size(); ++i)
        if (now[i] != was[i]) changed.push_back(now[i]);
    // Moving the ball from (-200, 0) to (-50, 25) touches two lines, because Place sets both forms
    // of the position. The expected strings include the indentation, which has to survive the save
    // as well.
    EXPECT_EQ(changed, (std::vector<std::string>{R"(                    <Translate x="-50.000000" y="25.000000"/>)",
                                                  R"(                    <TranslateZ x="-50.000000" y="25.000000" z="0.000000"/>)"}));

    // A field the file leaves out is written once an edit gives it a value, and alone.
    EditThroughEditor(Find("MainCamera"), [&] { Find("MainCamera")->GetComp<QEZ::Camera>()->FOVy = 0.5f; });
    Tap({kCtrl, 'S'});
    const std::string edited = Read(scene);
    EXPECT_NE(edited.find("<FOVy value=\""), std::string::npos) << edited;
    EXPECT_EQ(edited.find("VPColor"), std::string::npos) << "a field nobody edited was added";
    // The ball's edit replaced two lines and added none, so the camera's new FOVy line accounts
    // for the single extra one compared with the file at the start.
    EXPECT_EQ(LinesOf(edited).size(), was.size() + 1);
}

TEST_F(LevelFileTest, NewLevelWithTheNameOfALoadedLevelWritesNothing) {
    // Both files exist beforehand. A new level writes an empty root into its list and scene, so
    // going ahead under this name would wipe the content of "Other".
    const std::string list = Read("./data/Levels/Resources/Other.reslist");
    const std::string scene = Read("./data/Levels/Scenes/Other.scene");
    std::snprintf(Editor::levelName, sizeof(Editor::levelName), "%s", "Other");
    MainMenu("Level", "New");
    Press("Level_Name", {"Ok"});
    Frame();
    EXPECT_EQ(Read("./data/Levels/Resources/Other.reslist"), list);
    EXPECT_EQ(Read("./data/Levels/Scenes/Other.scene"), scene);
    EXPECT_EQ(CurrentScene()->currentLevel->GetName(), "Test.lvl");
}

TEST_F(LevelFileTest, CancelLeavesTheNewLevelUnwritten) {
    std::snprintf(Editor::levelName, sizeof(Editor::levelName), "%s", "Never");
    // The name is already in the buffer when the dialog opens, so it is the choice of Cancel, not
    // a lack of a name, that keeps the file from being written.
    MainMenu("Level", "New");
    Press("Level_Name", {"Cancel"});
    Frame();
    EXPECT_FALSE(FileExists("./data/Levels/Never.lvl"));
}

TEST_F(LevelFileTest, SaveWritesTheSceneAndResourceListThatTheLevelReadsBack) {
    EditThroughEditor(Find("Crate"), [&] { Place(Find("Crate"), 321.0f, -45.0f); });
    MainMenu("Level", "Save");
    const std::string list = Read("./data/Levels/Resources/Test.reslist");
    EXPECT_NE(list.find("Crate.arch"), std::string::npos);
    EXPECT_NE(list.find("Walk.anim"), std::string::npos);

    // Moved again, then restarted from the files: the saved place comes back.
    EditThroughEditor(Find("Crate"), [&] { Place(Find("Crate"), 0.0f, 0.0f); });
    editor->ReloadResourcesAndScene();
    Frame();
    // Looked up again after the reload, which sets the scene up anew from its files; don't carry
    // object pointers across it.
    const QZVec2 at = PositionIn(Find("Crate"));
    EXPECT_FLOAT_EQ(at.x, 321.0f);
    EXPECT_FLOAT_EQ(at.y, -45.0f);
    EXPECT_NE(Resources()->GetTyped<Archetype>("Crate.arch"), nullptr) << "the saved list is read again";
}

TEST_F(EditorTest, CtrlSSavesTheLevel) {
    EditThroughEditor(Find("Ball"), [&] { Place(Find("Ball"), 7.0f, 8.0f); });
    // Ctrl goes down a frame before S here, as a person would press it, while the chord form of
    // Tap sends both in the same frame. The shortcut must work either way.
    KeyDown(kCtrl);
    Frame();
    Tap('S');
    KeyUp(kCtrl);
    // A separate scene loaded straight from the file, so the check can't be satisfied by the ball
    // still in memory in the current scene.
    QEZ::Scene saved("Saved");
    QEZ::LoadObjectFromFile(&saved, "./data/Levels/Scenes/Test.scene");
    const QZVec2 at = PositionIn(saved.FindObject("Ball"));
    EXPECT_FLOAT_EQ(at.x, 7.0f);
    EXPECT_FLOAT_EQ(at.y, 8.0f);
    // Empties the extra scene while the fixture's scene systems are still running, ahead of
    // TearDown stopping them.
    saved.Clear();
}

// ---- archetypes ---------------------------------------------------------------------------

class ArchetypeTest : public EditorTest {
protected:
    Editor::ArchEditor* Window() { return editor->GetWindow<Editor::ArchEditor>(); }
    // Opens the editor window, then goes through its Create menu and the name dialog. The frames
    // in between matter: a window or popup must have been drawn once before an item in it can be
    // pressed. The name is set before the dialog is confirmed.
    void CreateArchetype(const char* name) {
        Window()->open = true;
        Frame();
        std::snprintf(Editor::ArchEditor::archetypeName, sizeof(Editor::ArchEditor::archetypeName), "%s", name);
        Press("Archetype Editor", {"##menubar", "Create"});
        Press("##Menu_00", {"EmptyArchetype"});
        Frame();
        Press("Arch_Name", {"Ok"});
    }
};

TEST_F(ArchetypeTest, EmptyArchetypeCopiesTheDefaultAndLoadsIt) {
    const std::string defaults = Read("./data/Objects/Archetypes/Default.arch");
    CreateArchetype("Rock");
    // The copy is exact, so whatever name the default archetype carries inside its file is carried
    // by the new one too; the new name shows in the file name and the resource name.
    EXPECT_EQ(Read("./data/Objects/Archetypes/Rock.arch"), defaults);
    QEZ::Resource<Archetype>* rock = Resources()->GetTyped<Archetype>("Rock.arch");
    ASSERT_NE(rock, nullptr);
    EXPECT_NE(rock->Get()->GetComp<QEZ::TransformComp>(), nullptr);
}

// Source and target are the same file here. Opening the target for writing before the source has
// been read would truncate it and leave nothing to copy.
TEST_F(ArchetypeTest, TheDefaultArchetypeMadeAgainKeepsItsContent) {
    const std::string defaults = Read("./data/Objects/Archetypes/Default.arch");
    CreateArchetype("Default");
    EXPECT_EQ(Read("./data/Objects/Archetypes/Default.arch"), defaults);
}

TEST_F(ArchetypeTest, WithoutADefaultArchetypeTheNewFileIsEmpty) {
    // The current folder is the test's own copy, so this leaves the shared fixture data alone.
    std::remove("./data/Objects/Archetypes/Default.arch");
    allowErrors = true;  // the empty file does not load as an archetype
    CreateArchetype("Hollow");
    EXPECT_TRUE(FileExists("./data/Objects/Archetypes/Hollow.arch"));
    EXPECT_EQ(Read("./data/Objects/Archetypes/Hollow.arch"), "");
    EXPECT_EQ(Resources()->GetTyped<Archetype>("Hollow.arch"), nullptr);
}

TEST_F(EditorTest, ToArchetypeCreatesAMissingArchetypeAndWritesTheObjectIntoIt) {
    QEZ::GameObject* ball = Find("Ball");
    // Selects the ball for the object editor; the frame after it draws that window, so its button
    // can be pressed.
    editor->EditObject(ball);
    Frame();
    Press("Object Editor", {"To_Archetype"});
    EXPECT_EQ(ball->ArchetypeName, "Ball.arch");

    // Loaded from the path rather than fetched from the resource manager, so the file itself is
    // tested and not the object held in memory.
    Archetype readBack;
    ASSERT_TRUE(readBack.Load("./data/Objects/Archetypes/Ball.arch"));
    EXPECT_EQ(readBack.name, "Ball");
    EXPECT_FLOAT_EQ(PositionIn(&readBack).x, -200.0f);
    EXPECT_NE(Resources()->GetResource("Ball.arch"), nullptr);
}

TEST_F(EditorTest, ToArchetypeOverwritesAnExistingArchetype) {
    QEZ::GameObject* crate = Find("Crate");  // Crate.arch holds a probe and another place
    editor->EditObject(crate);
    Frame();
    Press("Object Editor", {"To_Archetype"});
    Archetype readBack;
    ASSERT_TRUE(readBack.Load("./data/Objects/Archetypes/Crate.arch"));
    EXPECT_FLOAT_EQ(PositionIn(&readBack).x, 200.0f);
    // The probe from the old file is gone, so the object replaces the archetype and is not merged
    // into it.
    EXPECT_EQ(readBack.GetComp<ProbeComp>(), nullptr);
}

TEST_F(ArchetypeTest, SaveArchetypeAndSaveAllWriteTheEditedObjects) {
    Window()->open = true;
    Frame();
    Press("Archetype Editor", {"##menubar", "Open"});
    Press("##Menu_00", {"Crate.arch"});
    ASSERT_NE(Window()->archetype, nullptr);
    EXPECT_EQ(Window()->archetype->GetName(), "Crate.arch");

    // This is the resource's own object, not a copy, so renaming it here is what the save buttons
    // pick up.
    Archetype* crate = Window()->archetype->Get();
    crate->name = "Big crate";
    Press("Archetype Editor", {"SaveArchetype"});
    Archetype readBack;
    ASSERT_TRUE(readBack.Load("./data/Objects/Archetypes/Crate.arch"));
    EXPECT_EQ(readBack.name, "Big crate");

    crate->name = "Crate again";
    // The default archetype isn't the one open in the window, so its new name reaches the disk
    // through SaveAllArchetypes and not through a save of the open one. It must be loaded already,
    // as the result is used unchecked.
    Resources()->GetTyped<Archetype>("Default.arch")->Get()->name = "Default again";
    Press("Archetype Editor", {"SaveAllArchetypes"});
    EXPECT_NE(Read("./data/Objects/Archetypes/Crate.arch").find("Crate again"), std::string::npos);
    EXPECT_NE(Read("./data/Objects/Archetypes/Default.arch").find("Default again"), std::string::npos);
}

// ---- animations ---------------------------------------------------------------------------

TEST(AnimationPath, CutToTheDataFolderWithTheAnimationExtension) {
    // The path is kept from its data folder on, put behind "./", and its last extension becomes
    // ".anim": ".../game/data/Animations/Run.png" gives "./data/Animations/Run.anim". In
    // "Run.old.anim" the ".old" belongs to the name and stays. A path with no data folder gives an
    // empty string.
    const struct {
        const char* chosen;
        const char* file;
    } cases[] = {
        {"/home/someone/game/data/Animations/Run.png", "./data/Animations/Run.anim"},
        {"./data/Animations/Run", "./data/Animations/Run.anim"},  // only the leading dot
        {"./data/Animations/Run.old.anim", "./data/Animations/Run.old.anim"},
        {"data/Jump.anim", "./data/Jump.anim"},
        {"/home/someone/elsewhere/Run.png", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Editor::AnimationEditor::AnimationPath(c.chosen), c.file) << c.chosen;
}

// The window() method hides the base fixture's window member, so inside these tests the name means
// the animation editor. Reach the main window as EditorTest::window; the inherited helpers still
// use that one.
class AnimationTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        window()->open = true;
        Frame();
    }
    Editor::AnimationEditor* window() { return editor->GetWindow<Editor::AnimationEditor>(); }
    QEZ::Animation* Edited() { return window()->animation ? window()->animation->Get() : nullptr; }
    void Edit(const char* name) {
        // In Dear ImGui, what follows "###" alone makes the item's id, so the press finds the
        // button even when the visible text before it changes.
        Press("Animation Editor", {"EditAnim:###EditAnim"});
        Press("##Menu_00", {name});
    }
    // Needs an animation being edited, since Edited() is used unchecked. The list is a copy, so
    // one taken earlier keeps its values while later presses change the frames.
    std::vector<float> Times() {
        std::vector<float> times;
        for (const QEZ::AnimFrame& frame : Edited()->frames) times.push_back(frame.time);
        return times;
    }
};

TEST_F(AnimationTest, NewAnimationWritesAOneFrameFileAndEditsIt) {
    Press("Animation Editor", {"NEW :D"});
    // The ".png" is replaced and the folder cut off for the Name element:
    // "data/Animations/Run.png" is written to Run.anim under the name "Run".
    std::snprintf(window()->saveDialog.fileName, sizeof(window()->saveDialog.fileName), "%s", "data/Animations/Run.png");
    Press("New animation", {"Save"});
    EXPECT_EQ(Read("./data/Animations/Run.anim"),
              "<root>\n"
              "   <Name value = \"Run\"/>\n"
              "   <Animation>\n"
              "       <Frame>\n"
              "           <Texture value = \"default.png\"/>\n"
              "           <Time value = \"0.250000\"/>\n"
              "       </Frame>\n"
              "   </Animation>\n"
              "</root>");
    ASSERT_NE(Edited(), nullptr);
    EXPECT_EQ(window()->animation->GetName(), "Run.anim");
    EXPECT_EQ(Times(), std::vector<float>{0.25f});

    // A name typed in the data files' form.
    Press("Animation Editor", {"NEW :D"});
    // Backslashes and no extension: data\Animations\Hop must come out as
    // ./data/Animations/Hop.anim, with "Hop" alone as the name inside.
    std::snprintf(window()->saveDialog.fileName, sizeof(window()->saveDialog.fileName), "%s", "data\\Animations\\Hop");
    Press("New animation", {"Save"});
    EXPECT_NE(Read("./data/Animations/Hop.anim").find("<Name value = \"Hop\"/>"), std::string::npos);
    ASSERT_NE(window()->animation, nullptr);
    EXPECT_EQ(window()->animation->GetName(), "Hop.anim");
}

// A path typed with "/" into the dialog's field, from the folder it shows, is written there.
TEST_F(AnimationTest, APathTypedIntoTheSaveDialogIsWrittenThereUnderData) {
    // The dialog refuses a path whose folder doesn't exist, so the Player folder used by two of
    // the cases is made first.
    std::filesystem::create_directories("./data/Animations/Player");
    struct Case {
        const char* folder;  // entered in the dialog first, from data/
        const char* typed;
        const char* written;
    };
    // Typed paths count from the folder the dialog shows. After entering Animations/,
    // "Player/Jump.png" lands in Animations/Player, and "../Animations/Swim" steps up to data/ and
    // down again.
    const Case cases[] = {
        {"", "Animations/Player/Run", "./data/Animations/Player/Run.anim"},
        {"Animations/", "Player/Jump.png", "./data/Animations/Player/Jump.anim"},
        {"Animations/", "../Animations/Swim", "./data/Animations/Swim.anim"},
        {"", "Dive", "./data/Dive.anim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Press("Animation Editor", {"NEW :D"});
        // Puts the dialog back at data/, whichever folder the last case entered, and refreshes the
        // list so that the folder entry pressed next is there.
        window()->saveDialog.folder = "./data";
        window()->saveDialog.ListFiles();
        if (*c.folder) Press("New animation", {c.folder});
        // Focusing selects the old text, Delete clears it, and the path then goes in as character
        // messages, unlike in the tests that fill the buffer directly.
        testing_support::FocusGuiTextField("New animation", {"File name"});
        Frame();
        Tap(kDelete);
        Type(c.typed);
        Press("New animation", {"Save"});
        EXPECT_TRUE(FileExists(c.written));
        ASSERT_NE(window()->animation, nullptr);
        EXPECT_EQ(window()->animation->path.fullPath, FilePath(c.written).fullPath);
    }
}

TEST_F(AnimationTest, TheSaveDialogRefusesAPathOutsideDataOrWithoutItsFolder) {
    // Absolute and inside the test's own folder, yet not under data, so being near the game's
    // files isn't enough to be accepted.
    const std::string outside = std::filesystem::absolute("outside").string();
    for (const std::string typed : {std::string("data/NoSuchFolder/Run.anim"), std::string("../Run.anim"),
                                    std::string("Animations/../../Run"), outside + "/Run", std::string("/tmp/Run")}) {
        SCOPED_TRACE(typed);
        Press("Animation Editor", {"NEW :D"});
        std::snprintf(window()->saveDialog.fileName, sizeof(window()->saveDialog.fileName), "%s", typed.c_str());
        Press("New animation", {"Save"});
        EXPECT_FALSE(window()->saveDialog.refusal.empty()) << "no reason shown";
        // A refusal leaves the dialog open with its reason, so it has to be cancelled before the
        // next path is tried.
        Press("New animation", {"Cancel"});
        EXPECT_EQ(window()->animation, nullptr);
    }
    // Counted from data/, "../Run.anim" and "Animations/../../Run" would both land at ./Run.anim,
    // and "/tmp/Run" at /tmp/Run.anim.
    EXPECT_FALSE(FileExists("./Run.anim"));
    EXPECT_FALSE(FileExists("/tmp/Run.anim"));
}

TEST_F(AnimationTest, FramesAreAddedShiftedRetimedRemovedAndSaved) {
    Edit("Walk.anim");
    ASSERT_NE(Edited(), nullptr);
    EXPECT_EQ(Times(), (std::vector<float>{0.25f, 0.5f, 0.75f}));

    Press("Animation Editor", {"IncreaseAllTimes"});
    const std::vector<float> shifted = Times();
    ASSERT_EQ(shifted.size(), 3u);
    // The shift grows along the animation: 0.025 for the first frame, 0.05 for the second and
    // 0.075 for the third, so the gaps between frames stay equal, now 0.275.
    EXPECT_FLOAT_EQ(shifted[0], 0.275f);
    EXPECT_FLOAT_EQ(shifted[1], 0.55f);
    EXPECT_FLOAT_EQ(shifted[2], 0.825f);
    Press("Animation Editor", {"DecreaseAllTimes"});
    EXPECT_FLOAT_EQ(Times()[2], 0.75f);

    // Frame 1's "Time" up one step: frame 1 and later move, frame 0 stays.
    Press("Animation Editor", {1, "frame"});
    Press("Animation Editor", {1, "frame", "Time", "+"});
    EXPECT_FLOAT_EQ(Times()[0], 0.25f);
    EXPECT_FLOAT_EQ(Times()[1], 0.525f);
    EXPECT_FLOAT_EQ(Times()[2], 0.775f);

    Press("Animation Editor", {"Add Frame"});
    ASSERT_EQ(Times().size(), 4u);
    // A new frame comes one step of 0.025 after the last one: 0.775 + 0.025 = 0.8.
    EXPECT_FLOAT_EQ(Times()[3], 0.8f);
    EXPECT_EQ(Edited()->frameCount, 4);
    // Removes the first frame. The others keep their times, leaving 0.525, 0.775 and 0.8, and the
    // duration stays at the last frame's 0.8.
    Press("Animation Editor", {0, "-"});
    EXPECT_EQ(Edited()->frameCount, 3);
    EXPECT_FLOAT_EQ(Edited()->duration, 0.8f);

    Press("Animation Editor", {"Save"});
    QEZ::Animation readBack;
    QEZ::LoadObjectFromFile(&readBack, "./data/Animations/Walk.anim");
    ASSERT_EQ(readBack.frames.size(), 3u);
    EXPECT_FLOAT_EQ(readBack.frames[0].time, 0.525f);
    EXPECT_FLOAT_EQ(readBack.frames[2].time, 0.8f);
    EXPECT_EQ(readBack.name, "Walk");
}

TEST_F(AnimationTest, AddFrameOnAnEmptyAnimationUsesTheStep) {
    // The loop below presses "-" on index 0 until nothing is left, as the next frame moves into
    // that place after each removal.
    Edit("Walk.anim");
    while (!Edited()->frames.empty()) Press("Animation Editor", {0, "-"});
    // With no last frame to build on, the new time is the step itself, so a value other than the
    // usual one shows where it comes from. The step is static and outlives the test, hence the
    // reset at the end.
    Editor::AnimationEditor::dt = 0.1f;
    Press("Animation Editor", {"Add Frame"});
    EXPECT_EQ(Times(), std::vector<float>{0.1f});
    Editor::AnimationEditor::dt = 0.025f;
}

// ---- the GUI's own settings ---------------------------------------------------------------

TEST_F(EditorTest, WindowPlacesAreWrittenAtShutdownAndReadAtTheNextStart) {
    Frame();
    ImGui::SetWindowPos("Default", ImVec2(123.0f, 77.0f));
    ImGui::SetWindowSize("Default", ImVec2(321.0f, 222.0f));
    Frame();
    // Shutting the editor down is what writes imgui.ini, into the current folder and so into the
    // test's own.
    QEZ::Editor::ReleaseInstance();
    const std::string ini = Read("imgui.ini");
    EXPECT_NE(ini.find("[Window][Default]\nPos=123,77\nSize=321,222"), std::string::npos) << ini;

    // The old pointer died with the release; the member must be set again because Frame goes
    // through it. The frame below then draws the "Default" window, which takes its stored place as
    // it is created.
    editor = QEZ::Editor::Instance();
    ASSERT_TRUE(editor->Initialize());
    ASSERT_TRUE(editor->PostInitialize());
    Frame();
    const ImGuiWindow* restored = ImGui::FindWindowByName("Default");
    ASSERT_NE(restored, nullptr);
    EXPECT_FLOAT_EQ(restored->Pos.x, 123.0f);
    EXPECT_FLOAT_EQ(restored->Size.y, 222.0f);
}

}  // namespace
}  // namespace editor_test
