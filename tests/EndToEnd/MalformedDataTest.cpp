// Malformed data through the real game and the data checker. Each case damages one file of a
// scratch copy of the shipped data, enters the level that reads it, and must raise one box that
// names the file while the game goes on (on the title menu when the level cannot be read, or ends
// with status 1 when the title itself cannot be); the checker must name the same file. The file is
// put back before the next case.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZEngine.h"
#include "DataChecker.h"
#include "EndToEnd/GameSession.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTitle = "Start_Scene.lvl";
constexpr const char* kNest = "Enemy_FleaNest.arch";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void Remove(const fs::path& file) { fs::remove(file); }

// The same scene as UTF-16 with its byte-order mark, as a text editor may save it.
void Utf16(const fs::path& file) {
    const std::string text = ReadAll(file);
    std::string wide = "\xFF\xFE";
    for (char c : text) wide += std::string{c, '\0'};
    WriteAll(file, wide);
}

void NestedTooDeep(const fs::path& file) {
    std::string text = "<root>";
    for (int i = 0; i < 100000; ++i) text += "<Object>";
    for (int i = 0; i < 100000; ++i) text += "</Object>";
    WriteAll(file, text + "</root>");
}

// A nest whose spawned archetype is the nest.
void SpawnsItself(const fs::path& file) {
    std::string text = ReadAll(file);
    const std::string spawned = "<Archetype value=\"Enemy_Flea.arch\"/>";
    text.replace(text.find(spawned), spawned.size(), "<Archetype value=\"Enemy_FleaNest.arch\"/>");
    WriteAll(file, text);
}

int NestsInScene() {
    int nests = 0;
    for (const QEZ::GameObject* object : QEZ::SceneManager::currentScene->objects)
        nests += object->ArchetypeName == kNest && object->Active;
    return nests;
}

struct Case {
    const char* name;
    const char* file;  // under the copy's root
    void (*damage)(const fs::path& file);
    const char* level;     // entered to read the file (with a reload)
    bool placeNest;        // a nest is placed in the level once it is entered
    const char* box;       // part of the one box
    const char* landsOn;   // the level current afterwards
    const char* checked;   // the file the checker names
    const char* finding;   // part of what the checker says about it
    bool goesOn = true;    // else the game ends with status 1
};

const Case kCases[] = {
    {"missing scene", "data/Levels/Scenes/Level_1.scene", Remove, "Level_1.lvl", false,
     "./data/Levels/Scenes/Level_1.scene: the scene of level \"Level_1.lvl\" is missing; back to the title menu",
     kTitle, "./data/Levels/Level_1.lvl", "missing scene file: ./data/Levels/Scenes/Level_1.scene"},
    {"UTF-16 scene", "data/Levels/Scenes/Level_2.scene", Utf16, "Level_2.lvl", false,
     "./data/Levels/Scenes/Level_2.scene: the scene of level \"Level_2.lvl\" cannot be read", kTitle,
     "./data/Levels/Scenes/Level_2.scene", "not well-formed XML"},
    {"scene nested 100,000 deep", "data/Levels/Scenes/Level_3.scene", NestedTooDeep, "Level_3.lvl", false,
     "./data/Levels/Scenes/Level_3.scene: the scene of level \"Level_3.lvl\" cannot be read", kTitle,
     "./data/Levels/Scenes/Level_3.scene", "not well-formed XML"},
    {"self-spawning nest", "data/Objects/Archetypes/Enemy_FleaNest.arch", SpawnsItself, "Level_1.lvl", true,
     "./data/Objects/Archetypes/Enemy_FleaNest.arch: its spawns lead back to itself (Enemy_FleaNest.arch -> "
     "Enemy_FleaNest.arch); it spawns nothing",
     "Level_1.lvl", "./data/Objects/Archetypes/Enemy_FleaNest.arch",
     "its spawns lead back to itself (Enemy_FleaNest.arch -> Enemy_FleaNest.arch)"},
    // Last: with no title to go back to, the game ends.
    {"UTF-16 title", "data/Levels/Scenes/Start_Scene.scene", Utf16, kTitle, false,
     "./data/Levels/Scenes/Start_Scene.scene: the scene of level \"Start_Scene.lvl\" cannot be read",
     kTitle, "./data/Levels/Scenes/Start_Scene.scene", "not well-formed XML", false},
};

std::string Findings(const std::vector<datacheck::Problem>& problems) {
    std::string text;
    for (const auto& problem : problems) text += "\n  " + problem.file + ": " + problem.message;
    return text;
}

}  // namespace

TEST(MalformedData, EachCaseIsNamedInOneBoxAndByTheCheckerAndTheGameGoesOn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (the test command starts Xvfb)";
    const fs::path shipped = fs::current_path();
    const fs::path copy = fs::temp_directory_path() / ("gloom-malformed-" + std::to_string(getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(shipped / "data", copy / "data", fs::copy_options::recursive);
    fs::current_path(copy);
    {
        e2e::GameSession session;
        session.Boot();
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            const fs::path file = copy / c.file;
            const std::string original = ReadAll(file);
            c.damage(file);

            testing_support::ErrorRecorder boxes;
            ASSERT_TRUE(QEZ::SceneManager::currentScene->ChangeLevel(c.level, true));
            session.Steps(2);
            if (c.placeNest) {
                QEZ::Resource<Archetype>* nest = QEZ::ResourceManager::Instance()->GetArchetype(kNest);
                ASSERT_TRUE(nest && nest->Get());
                QEZ::Scene::AddObject(nest->Get()->Clone());
                // Six spawns 0.45 s apart, then the nest removes itself.
                session.Steps(200);
                EXPECT_EQ(NestsInScene(), 0) << "the nest multiplied";
            }
            session.Steps(30);
            ASSERT_EQ(boxes.Count(), 1u) << e2e::GameSession::Boxes(boxes);
            EXPECT_NE(boxes.boxes[0].Message().find(c.box), std::string::npos) << boxes.boxes[0].Message();
            EXPECT_EQ(e2e::GameSession::CurrentLevel(), c.landsOn) << session.Trail();
            EXPECT_EQ(QEZ::QEZEngine::KeepRunning(), c.goesOn);
            EXPECT_EQ(QEZ::QEZEngine::Instance()->exitStatus, c.goesOn ? 0 : 1);

            const std::vector<datacheck::Problem> problems = datacheck::DataChecker(copy.string()).Run();
            bool named = false;
            for (const auto& problem : problems)
                named |= problem.file == c.checked && problem.message.find(c.finding) != std::string::npos;
            EXPECT_TRUE(named) << "the checker said:" << Findings(problems);

            WriteAll(file, original);
        }
    }
    fs::current_path(shipped);
    fs::remove_all(copy);
}
