// The data checker over small broken data sets: each case lays its files over one clean base
// (tests/fixtures/datacheck/base) and must report exactly its own problems.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Core/QEZEngine.h"
#include "DataChecker.h"
#include "DataSet.h"
#include "Support/ErrorRecorder.h"
#include "Support/TempFiles.h"

namespace fs = std::filesystem;

namespace {

using datacheck::Problem;

// Problems name files by their ./data path, not by the folder the set was assembled in, so these
// expectations hold wherever the temporary directory is.
const char* const kHalvernList = "./data/Levels/Resources/ScreenHalvern.reslist";
const char* const kHalvernScene = "./data/Levels/Scenes/ScreenHalvern.scene";
const char* const kDefaultList = "./data/Levels/Resources/DefaultResources.reslist";

// The name is used three times: for the assembled set, for the fixture folder laid over the base
// and for the test's own name. It must therefore be unique and keep to letters, digits and
// underscores, which GoogleTest accepts in test names.
struct Case {
    const char* name;
    std::vector<Problem> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class DataCheckerCases : public ::testing::TestWithParam<Case> {
protected:
    // Runs once before the suite's first case instead of once per case. The plain tests further
    // down are in another suite, so each registers the types itself.
    static void SetUpTestSuite() { QEZ::QEZEngine::RegisterTypesWithoutSystems(); }
};

TEST_P(DataCheckerCases, ReportsExactlyTheCasesProblems) {
    const Case& c = GetParam();
    testing_support::ErrorRecorder boxes;  // nothing may reach a real message box
    datacheck::DataChecker checker(datacheck_test::AssembleDataSet(c.name, {c.name}));
    // Both lists have to be emptied before Run, or problems about names and files used by the code
    // would join the case's own and break the exact comparison.
    checker.codeNames.clear();  // the code's names have fixtures of their own
    checker.codeFiles.clear();
    // Whole vectors are compared, so an additional problem, a missing one or a different order
    // fails the case just as a wrong message does.
    EXPECT_EQ(checker.Run(), c.expected);
    EXPECT_EQ(boxes.Count(), 0u) << "the checker let an error box through";
}

const Case kCases[] = {
    {"base", {}},
    {"missing_file", {{kHalvernList, "names a missing file: ./data/Sounds/Theme.wav"}}},
    // The file is there under another case, so the game finds nothing and falls back.
    {"wrong_case",
     {{kHalvernList,
       "names a missing file: ./data/Images/splash.png (there is ./data/Images/Splash.png: names are case-sensitive)"},
      {"./data/Animations/Glow.anim",
       "uses \"Splash.png\" (in Texture), which no reachable resource list registers"},
      {kHalvernScene, "uses \"Splash.png\" (in TextureName), which no reachable resource list registers"}}},
    {"unregistered_name",
     {{kHalvernScene, "uses \"Logo.png\" (in TextureName), which no reachable resource list registers"}}},
    {"dependency_order",
     {{kHalvernScene, "object \"Sprite\": QEZ::AnimComp comes before the QEZ::Renderable it depends on"}}},
    {"unknown_type", {{kHalvernScene, "object \"Glint\": unknown component type \"QEZ::Sparkle\""}}},
    {"next_level_not_default",
     {{kHalvernScene, "\"Credits.lvl\" is not a default resource, yet it is named as a next level"}}},
    {"splash_chain_not_default",
     {{kHalvernScene, "\"ScreenTeam.lvl\" is not a default resource, yet the splash chain changes to it"}}},
    {"program_before_stage", {{kDefaultList, "TextureMap.shader is listed before its stage TextureMap.frag"}}},
    {"background_tile",
     {{kHalvernScene, "uses \"Hills.png\" (in Background.info Level_1), which no reachable resource list registers"}}},
    {"malformed_scene", {{kHalvernScene, "not well-formed XML"}}},
    {"path_leaving_data", {{kHalvernList, "names a path outside data/: ./data/../../.."}}},
    // Media are read as the game reads them.
    {"zero_byte_wav", {{"./data/Sounds/Empty.wav", "sound cannot be read by the mixer"}}},
    {"random_mp3", {{"./data/Sounds/Noise.mp3", "sound cannot be read by the mixer"}}},
    {"text_png", {{"./data/Images/Note.png", "is a text file, not a PNG image"}}},
    {"corrupt_font", {{"./data/Fonts/Broken.ttf", "Could not read the font file ./data/Fonts/Broken.ttf"}}},
    {"wide_png",
     {{"./data/Images/Wide.png", "is 20000 x 1 pixels; a texture can be at most 16384 pixels wide and tall"}}},
    // Numbers are checked by the game's own readers.
    {"nan_background",
     {{"./data/Images/Background/Background.info",
       "line 7: \"BackGround/Level_1/Layer_0/speed_scalar\" is nan; it must be a finite number above 0"}}},
    {"nan_settings",
     {{"./data/Objects/Enemy_Spawner.info",
       "line 4: \"Waves/Wave_0/Time\" is inf; it must be a finite number of at least 0"},
      {"./data/Objects/Weapons.info", "line 4: \"BasicCD\" is nan; it must be a finite number of at least 0"}}},
    {"anim_bad_times",
     {{"./data/Animations/Glow.anim",
       "line 6: \"Animation/Frame/Time\" is -1; it must be a finite number of at least 0"},
      {"./data/Animations/Glow.anim",
       "line 10: \"Animation/Frame/Time\" is nan; it must be a finite number of at least 0"},
      {"./data/Animations/Glow.anim",
       "line 14: \"Animation/Frame/Time\" is inf; it must be a finite number of at least 0"}}},
    // An aligned layer (Layer_1) needs no speed.
    {"background_missing_keys",
     {{"./data/Images/Background/Background.info", "Level_1/Layer_0 has no \"Z\""},
      {"./data/Images/Background/Background.info", "Level_1/Layer_0 has no \"speed_scalar\""},
      {"./data/Images/Background/Background.info", "Level_1/Layer_0 BG 0 has no \"image\""},
      {"./data/Images/Background/Background.info", "Level_1/Layer_1 has no \"BG\""}}},
    // A listed archetype is read like a scene object: names it uses and components it holds.
    {"bad_archetype",
     {{"./data/Objects/Archetypes/Bat.arch",
       "uses \"Bat.png\" (in TextureName), which no reachable resource list registers"},
      {"./data/Objects/Archetypes/Bat.arch", "object \"Bat\": unknown component type \"QEZ::Flutter\""}}},
    {"self_spawning_nest",
     {{"./data/Objects/Archetypes/Nest.arch",
       "its spawns lead back to itself (Nest.arch -> Nest.arch); the game spawns nothing from it"}}},
    {"nan_level_time",
     {{kHalvernScene, "object \"LevelSettings\": LevelSettings: line 23: \"Object/Components/LevelSettings/LevelTime\" is "
                      "nan; it must be a finite number of at least 0"}}},
};

// The lambda names each test after its case instead of its index, so a single one can be picked
// with a filter ending in, for example, /wrong_case, and keeps its name when the table is
// reordered.
INSTANTIATE_TEST_SUITE_P(Fixtures, DataCheckerCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Unlike the fixture cases, this leaves codeNames and codeFiles as the checker sets them, so the
// names and files the code uses are checked against the real data too.
TEST(DataCheckerGameData, OurDataIsClean) {
    QEZ::QEZEngine::RegisterTypesWithoutSystems();
    testing_support::ErrorRecorder boxes;
    // The root is the working directory, so the test has to be started from the folder that holds
    // data/.
    datacheck::DataChecker checker(".");
    EXPECT_EQ(checker.Run(), std::vector<Problem>{});
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(DataCheckerGameData, ASettingsOrTemplateFileTheCodeReadsIsReportedWhenRemoved) {
    QEZ::QEZEngine::RegisterTypesWithoutSystems();
    // No overlay is given, so this is the base set alone.
    const fs::path root = datacheck_test::AssembleDataSet("removed_settings");
    fs::remove(root / "data/Objects/Sprite.xml");
    datacheck::DataChecker checker(root.string());
    checker.codeNames.clear();
    // Three files are asked for but two problems are expected. The sprite template is the file
    // removed above, the special ability file is absent from the base set to begin with, and the
    // default list is present and so stays unreported, which shows that only absent files are
    // named. The problems come in the order of this list.
    checker.codeFiles = {DataNames::kSpriteTemplateFile, DataNames::kSpecialAbilityFile, DataNames::kDefaultResourcesFile};
    EXPECT_EQ(checker.Run(),
              (std::vector<Problem>{
                  {DataNames::kSpriteTemplateFile, "is missing, and the game reads this file by name"},
                  {DataNames::kSpecialAbilityFile,
                   "is missing, and the game reads this file by name"}}));
}

TEST(DataCheckerGameData, WithoutADataFolderTheMissingDefaultListComesFirst) {
    QEZ::QEZEngine::RegisterTypesWithoutSystems();
    const fs::path empty = fs::path(testing_support::TempDir()) / "no_data";
    // The folder is made but left empty, so the root exists and only its content is lacking.
    fs::create_directories(empty);
    datacheck::DataChecker checker(empty.string());
    const std::vector<Problem> problems = checker.Run();
    // Stops the test here when nothing was reported, because calling front() on an empty vector is
    // undefined.
    ASSERT_FALSE(problems.empty());
    // Only the first problem is pinned down; what follows it may change without failing this test.
    EXPECT_EQ(problems.front(), (Problem{kDefaultList, "resource list is missing"}));
}

}  // namespace
