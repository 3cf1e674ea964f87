// The editor on the shipped data, as "gloomveil --editor" runs it: every level is opened, an
// object is picked and dragged with the mouse and the level saved with Ctrl+S into a copy of
// ./data; every loaded archetype and animation is saved too. Then the game starts afresh on the
// copy (a child process: the engine's systems are process-wide) and must read back the same
// levels as from the shipped data, with the dragged objects moved, all text drawn, no error box
// and no GL error. The written archetypes and animations keep every field of the shipped files.
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Components/Others/Animation.h"
#include "Components/Others/TextComp.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZEngine.h"
#include "Core/WindowManager.h"
#include "Editor/AnimationEditor.h"
#include "Editor/ArchEditor.h"
#include "Editor/Editor.h"
#include "Editor/EditorWindow.h"
#include "EndToEnd/EditorSession.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZShader.h"
#include "Physics/PhySys.h"
#include "Resources/ResourceManager.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"
#include "Utilities/XMLSerializer.h"

namespace {

namespace fs = std::filesystem;

// RunGame sets this to the path where the child writes its snapshot. The child case skips itself
// when it is unset, so a plain run of the whole binary does not start it on its own.
constexpr const char* kSnapshotVariable = "GLOOM_GAME_SNAPSHOT";
// How far each object is dragged, along x only. The test expects the object's translation to grow
// by exactly this much, so a drag from x = 100 has to end at 140 with y unchanged.
constexpr float kDrag = 40.0f;

// Looks in the current folder, so it lists the copy's levels while the test stands in the copy.
// Sorted because directory iteration has no defined order. The names carry no folder.
std::vector<std::string> ShippedLevels() {
    std::vector<std::string> levels;
    for (const auto& entry : fs::directory_iterator("data/Levels"))
        if (entry.path().extension() == ".lvl") levels.push_back(entry.path().filename().string());
    std::sort(levels.begin(), levels.end());
    return levels;
}

// The paths stay relative and begin with "data/", so the same entry can be appended to both the
// shipped folder and the copy.
std::vector<fs::path> ShippedFiles(const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator("data"))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Serialises the object through its own StreamWrite, so comparing two of these strings compares
// everything the object writes.
std::string ObjectText(QEZ::GameObject* object) {
    QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
    object->StreamWrite(&root);
    tinyxml2::XMLPrinter printer;
    root.GetElement()->Accept(&printer);
    return printer.CStr();
}

// One object of a loaded level: its place in the scene's list, name, position and data.
struct Seen {
    std::string name;
    float x = 0.0f, y = 0.0f;
    // The XML from ObjectText. It spans several lines, which is why the snapshot stores its length
    // before it.
    std::string text;
};
using Levels = std::map<std::string, std::vector<Seen>>;

// The levels as the game loads them, written by the child run; one object a record.
Levels ReadSnapshot(const std::string& path) {
    Levels levels;
    std::ifstream in(path);
    std::string level, line;
    // A level is its name, its object count, then per object: name, "x y", text length, text.
    // GameSideOfTheRoundTrip writes this layout, so the two must change together. A file that
    // cannot be opened gives an empty map, and a level with count 0 gets no entry.
    while (std::getline(in, level) && std::getline(in, line)) {
        const size_t count = std::stoul(line);
        for (size_t i = 0; i < count; ++i) {
            Seen seen;
            std::getline(in, seen.name);
            std::getline(in, line);
            std::istringstream(line) >> seen.x >> seen.y;
            std::getline(in, line);
            // The text is read by its byte count because it contains line breaks, so getline could
            // not tell where it ends.
            seen.text.resize(std::stoul(line));
            in.read(&seen.text[0], static_cast<std::streamsize>(seen.text.size()));
            // Takes the line break written after the text. Without this the next record's name
            // would be read as an empty line.
            std::getline(in, line);
            levels[level].push_back(seen);
        }
    }
    return levels;
}

// The game started in `folder`, as a child run of the case below; its snapshot and its output.
std::string RunGame(const std::string& folder, const std::string& snapshot) {
    char self[4096] = {};
    // readlink adds no terminating zero, so the path is later built from the returned length. The
    // link gives an absolute path, which still works after the cd in the command.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return "no test binary";
    // The cd happens in the child's shell and leaves this process's folder alone. timeout ends a
    // hanging game after 200 seconds and kills it 5 seconds later if it is still there. Joining
    // stderr to stdout lets the caller search one string for both test results and GL messages.
    const std::string command = "cd '" + folder + "' && " + kSnapshotVariable + "='" + snapshot + "' timeout -k 5 200 '" +
                                std::string(self, static_cast<size_t>(length)) +
                                "' --gtest_filter=EditorOnShippedData.GameSideOfTheRoundTrip 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "could not start the game";
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // Waits for the child to end, so the snapshot is complete when the caller reads it.
    const int status = pclose(pipe);
    if (status != 0) output += "\nexit status " + std::to_string(status);
    return output;
}

int ChildCount(const tinyxml2::XMLElement* element) {
    int count = 0;
    for (const tinyxml2::XMLElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement()) ++count;
    return count;
}

bool SameNumber(const char* a, const char* b) {
    char* endA = nullptr;
    char* endB = nullptr;
    const double x = std::strtod(a, &endA), y = std::strtod(b, &endB);
    if (endA == a || *endA || endB == b || *endB) return false;
    return std::fabs(x - y) <= 1e-3 * std::max(1.0, std::fabs(x));
}

// Every element and attribute of the shipped file is in the written one, at the same place among
// the elements of its name, with the same value (numbers to a thousandth).
void CollectLost(const tinyxml2::XMLElement* shipped, const tinyxml2::XMLElement* written, const std::string& where,
                 std::vector<std::string>& lost) {
    // The check runs from shipped to written only: an attribute or element that the editor adds is
    // not reported.
    for (const tinyxml2::XMLAttribute* a = shipped->FirstAttribute(); a; a = a->Next()) {
        const char* value = written->Attribute(a->Name());
        if (!value || (std::string(value) != a->Value() && !SameNumber(value, a->Value())))
            lost.push_back(where + "@" + a->Name() + "=\"" + a->Value() + "\" became \"" + (value ? value : "(none)") + "\"");
    }
    std::map<std::string, int> seen;
    for (const tinyxml2::XMLElement* child = shipped->FirstChildElement(); child; child = child->NextSiblingElement()) {
        // Counts per name, so in the sequence A, B, A the second A has index 1 and is compared
        // with the second A of the written file, wherever the B stands.
        const int index = seen[child->Name()]++;
        const tinyxml2::XMLElement* match = written->FirstChildElement(child->Name());
        for (int i = 0; i < index && match; ++i) match = match->NextSiblingElement(child->Name());
        // List members are read by position whatever their name ("Point" written as "Vec3").
        if (!written->FirstChildElement(child->Name()) && ChildCount(shipped) == ChildCount(written)) {
            // Walks both lists in step: the third "Point" is compared with the third written
            // child. The equal child counts tested above keep match from running off the end.
            match = written->FirstChildElement();
            for (const tinyxml2::XMLElement* e = shipped->FirstChildElement(); e != child; e = e->NextSiblingElement())
                match = match->NextSiblingElement();
        }
        // The first element of a name carries no index, the second is shown as "Point[1]".
        const std::string path = where + "/" + child->Name() + (index ? "[" + std::to_string(index) + "]" : "");
        if (!match)
            lost.push_back(path + " is gone");
        else
            CollectLost(child, match, path, lost);
    }
}

std::vector<std::string> LostFields(const fs::path& shipped, const fs::path& written) {
    tinyxml2::XMLDocument a, b;
    // A file that does not load is returned as an entry of the list, so the caller's check for an
    // empty list fails on it as on a lost field.
    if (a.LoadFile(shipped.c_str()) != tinyxml2::XML_SUCCESS) return {shipped.string() + " does not read"};
    if (b.LoadFile(written.c_str()) != tinyxml2::XML_SUCCESS) return {written.string() + " does not read"};
    std::vector<std::string> lost;
    CollectLost(a.RootElement(), b.RootElement(), shipped.string(), lost);
    return lost;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

std::string Lines(const std::vector<testing_support::ErrorRecorder::Box>& boxes) {
    std::vector<std::string> lines;
    for (const auto& box : boxes) lines.push_back(box.Message());
    return Lines(lines);
}

TEST(EditorOnShippedData, EveryLevelEditedAndSavedReadsBackWithItsMovedObject) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (the test command starts Xvfb)";
    const fs::path shipped = fs::current_path();
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path copy = fs::temp_directory_path() / ("gloom-editor-" + std::to_string(getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(shipped / "data", copy / "data", fs::copy_options::recursive);

    // The reference is taken from the untouched shipped data, before any editing. Only its
    // snapshot goes into the copy's folder.
    const std::string before = RunGame(shipped.string(), (copy / "before.txt").string());
    // A child that failed or skipped reports 0 passed tests, so this line is found only when the
    // case really ran to a good end.
    ASSERT_NE(before.find("[  PASSED  ] 1 test"), std::string::npos) << "the game on the shipped data:\n" << before;

    struct Move {
        // The place in the scene's object list. It identifies the object in the snapshots even
        // when several share a name.
        size_t index;
        QZVec2 to;
    };
    std::map<std::string, Move> moved;
    // Names of the resources saved while the levels were open, so the later loop handles only the
    // rest.
    std::set<std::string> saved;
    // Must come before the session starts: the data is reached by relative paths, so this is what
    // turns the editor's saves to the copy.
    fs::current_path(copy);
    {
        // Declared before the session, so it is there while the editor starts and is destroyed
        // after it.
        testing_support::ErrorRecorder errors;
        e2e::EditorSession session(true);
        QEZ::Editor* editor = QEZ::Editor::Instance();
        ASSERT_FALSE(editor->play);
        // The object list would cover the left of the screen.
        editor->editorWindows.front()->open = false;
        QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
        for (const std::string& level : ShippedLevels()) {
            SCOPED_TRACE(level);
            ASSERT_TRUE(session.OpenLevel(level)) << "the editor did not open " << level;
            QZVec2 screen;
            QEZ::GameObject* object = e2e::EditorSession::Pickable(screen);
            ASSERT_NE(object, nullptr) << "nothing to pick in " << level;
            const QZVec2 start = object->GetComp<QEZ::TransformComp>()->Local.translation;
            session.Drag(screen, QZVec2(screen.x + kDrag, screen.y));
            // Shows that the press hit the chosen object and not another one lying over it.
            EXPECT_EQ(editor->selected, object) << object->name;
            const QZVec2 end = object->GetComp<QEZ::TransformComp>()->Local.translation;
            EXPECT_NEAR(end.x, start.x + kDrag, 1e-3f) << object->name;
            EXPECT_NEAR(end.y, start.y, 1e-3f) << object->name;
            const auto& objects = QEZ::SceneManager::currentScene->objects;
            moved[level] = {static_cast<size_t>(std::find(objects.begin(), objects.end(), object) - objects.begin()), end};
            // 17 is the key code of Ctrl. The end position was noted first, so the later
            // comparison is against what the editor held when it saved.
            session.Chord(17, 'S');

            // Done for each level, so it covers whatever is loaded while that level is open.
            QEZ::Editor::ArchEditor::SaveAllArchetypes();
            for (const auto& entry : resources->Resources())
                if (QEZ::Resource<QEZ::Animation>* anim = resources->GetTyped<QEZ::Animation>(entry.first.c_str()))
                    if (QEZ::Editor::AnimationEditor::Save(anim)) saved.insert(entry.first);
            for (const auto& entry : resources->Resources())
                if (resources->GetTyped<Archetype>(entry.first.c_str())) saved.insert(entry.first);
        }
        // What no level lists is loaded and saved on its own.
        for (const std::string extension : {".arch", ".anim"})
            for (const fs::path& file : ShippedFiles(extension)) {
                if (saved.count(file.filename().string())) continue;
                const std::string path = "./" + file.string();
                resources->LoadResource(path.c_str());
                // Loading takes the path, but the lookup goes by file name alone.
                const std::string name = file.filename().string();
                if (auto* arch = resources->GetTyped<Archetype>(name.c_str())) QEZ::Editor::ArchEditor::SaveArchetype(arch);
                if (auto* anim = resources->GetTyped<QEZ::Animation>(name.c_str())) QEZ::Editor::AnimationEditor::Save(anim);
            }
        EXPECT_TRUE(errors.boxes.empty()) << "the editor reported:" << Lines(errors.boxes);
    }
    // Back in the shipped folder, ShippedFiles lists the shipped set again, so a file missing from
    // the copy shows up as one that does not read.
    fs::current_path(shipped);

    for (const std::string extension : {".arch", ".anim"})
        for (const fs::path& file : ShippedFiles(extension)) {
            const std::vector<std::string> lost = LostFields(shipped / file, copy / file);
            EXPECT_TRUE(lost.empty()) << file << " lost on writing:" << Lines(lost);
        }

    const std::string after = RunGame(copy.string(), (copy / "after.txt").string());
    ASSERT_NE(after.find("[  PASSED  ] 1 test"), std::string::npos) << "the game on the saved copy:\n" << after;
    EXPECT_EQ(after.find("GL_"), std::string::npos) << "GL errors on the saved copy:\n" << after;

    const Levels original = ReadSnapshot((copy / "before.txt").string());
    const Levels reread = ReadSnapshot((copy / "after.txt").string());
    // Without this an empty snapshot would pass, as the loop below would have nothing to compare.
    ASSERT_EQ(original.size(), ShippedLevels().size());
    for (const auto& level : original) {
        SCOPED_TRACE(level.first);
        const auto found = reread.find(level.first);
        ASSERT_NE(found, reread.end());
        const std::vector<Seen>& now = found->second;
        // Objects are compared by position, so the counts must agree before now is indexed.
        ASSERT_EQ(now.size(), level.second.size());
        const Move& move = moved[level.first];
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].name, level.second[i].name);
            // The dragged object's text differs by its new position, so only its name and place
            // are checked. The tolerance is wider than in the editor because the snapshot prints
            // six significant digits: 1234.567 arrives as 1234.57.
            if (i == move.index) {
                EXPECT_NEAR(now[i].x, move.to.x, 1e-2f) << now[i].name << " was not saved where it was dragged";
                EXPECT_NEAR(now[i].y, move.to.y, 1e-2f) << now[i].name;
            } else {
                // Any other object must match to the character, so a save that disturbs a
                // neighbour is caught.
                EXPECT_EQ(now[i].text, level.second[i].text) << now[i].name << " reads back differently";
            }
        }
    }
    // An ASSERT that fails earlier returns before this, and the copy then stays on disk.
    fs::remove_all(copy);
}

// The game's side of the case above, run only as its child: starts the game in the current
// folder, loads every level as a level change does and records its objects before anything
// updates them; then draws a frame, in which every text must draw.
TEST(EditorOnShippedData, GameSideOfTheRoundTrip) {
    const char* snapshot = std::getenv(kSnapshotVariable);
    if (!snapshot) GTEST_SKIP() << "run by EveryLevelEditedAndSavedReadsBackWithItsMovedObject";
    testing_support::ErrorRecorder errors;
    e2e::EditorSession session(false);
    std::ofstream out(snapshot);
    // The parent chose the current folder, so the same code records the shipped levels in one run
    // and the edited ones in the other.
    for (const std::string& level : ShippedLevels()) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(session.LoadLevel(level)) << "the game did not load " << level;
        const auto& objects = QEZ::SceneManager::currentScene->objects;
        out << level << "\n" << objects.size() << "\n";
        for (QEZ::GameObject* object : objects) {
            const auto* transform = object->GetComp<QEZ::TransformComp>();
            // An object without a transform is recorded at 0, 0, so that each record keeps the
            // same number of lines.
            const QZVec2 at = transform ? transform->Local.translation : QZVec2(0.0f, 0.0f);
            const std::string text = ObjectText(object);
            out << object->name << "\n" << at.x << " " << at.y << "\n" << text.size() << "\n" << text << "\n";
        }
        // Comes after the recording, since a step may move objects and the two snapshots would
        // then differ for reasons other than the save.
        session.Step();
        for (QEZ::GameObject* object : objects)
            if (const auto* text = object->GetComp<QEZ::TextComp>()) {
                EXPECT_NE(text->GetFont(), nullptr) << object->name << " draws no text";
            }
    }
    for (const char* program : {"Text.shader", "TextureMap.shader", "Line.shader"}) {
        auto* resource = QEZ::ResourceManager::Instance()->GetTyped<QEZ::ShaderProgram>(program);
        // Both the resource and the program it holds are checked before linked is read, so a
        // missing shader fails by name and does not crash the child.
        ASSERT_NE(resource, nullptr) << program;
        ASSERT_NE(resource->Get(), nullptr) << program;
        EXPECT_TRUE(resource->Get()->linked) << program << " did not link";
    }
    EXPECT_TRUE(errors.boxes.empty()) << "the game reported:" << Lines(errors.boxes);
}

}  // namespace
