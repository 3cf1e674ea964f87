// The code's names against small data sets: the clean base with one unlisted animation laid
// over it, checked with a table of look-ups written for each case.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CodeNameCheck.h"
#include "DataSet.h"
#include "Components/GameRegistry.h"
#include "Composition/QEZComponent.h"
#include "Core/QEZEngine.h"
#include "Core/QEZFactory.h"
#include "Support/ErrorRecorder.h"
#include "Support/TempFiles.h"

namespace fs = std::filesystem;

namespace {

using datacheck::Problem;

const char* const kLevel = "./data/Levels/ScreenHalvern.lvl";
const char* const kDefaultList = "./data/Levels/Resources/DefaultResources.reslist";

struct Case {
    const char* name;
    std::vector<DataNames::Use> uses;
    std::vector<Problem> expected;
};

TEST(CodeNameCheck, ReportsExactlyTheCasesProblems) {
    QEZ::QEZEngine::RegisterTypesWithoutSystems();
    const std::string root = datacheck_test::AssembleDataSet("code_names", {"code_names"});
    const Case cases[] = {
        {"listed names in use", {{"QEZ::AnimComp", "Glow.anim"}, {"QEZ::Graphics", "TextureMap.shader"}}, {}},
        {"missing archetype",
         {{"QEZ::AnimComp", "Bolt.arch"}},
         {{kLevel, "uses \"Bolt.arch\" (looked up by QEZ::AnimComp), which is no file in data/"}}},
        {"unlisted animation",
         {{"QEZ::AnimComp", "Spark.anim"}},
         {{kLevel, "uses \"Spark.anim\" (looked up by QEZ::AnimComp), which neither its list nor the default "
                   "list registers"}}},
        // An engine system's names count for every level and the default list.
        {"system name",
         {{"QEZ::Graphics", "Spark.anim"}},
         {{kDefaultList, "uses \"Spark.anim\" (looked up by QEZ::Graphics), which neither its list nor the "
                         "default list registers"},
          {kLevel, "uses \"Spark.anim\" (looked up by QEZ::Graphics), which neither its list nor the default "
                   "list registers"}}},
        {"missing scene object",
         {{"LevelSettings", "Player"}, {"LevelSettings", "Sprite"}},
         {{kLevel, "uses the object \"Player\" (looked up by LevelSettings), which no scene or archetype makes"}}},
        // No level holds the user, or its field holds another value: the name is not used.
        {"unused", {{"BulletLogic", "Bolt.arch"}, {"LevelSettings", "Spark.anim", "LevelNumber", "3"}}, {}},
        {"field value",
         {{"LevelSettings", "Spark.anim", "LevelNumber", "7"}},
         {{kLevel, "uses \"Spark.anim\" (looked up by LevelSettings), which neither its list nor the default "
                   "list registers"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ErrorRecorder boxes;
        EXPECT_EQ(datacheck::CodeNameCheck(root, c.uses).Run(), c.expected);
        EXPECT_EQ(boxes.Count(), 0u);
    }
}

}  // namespace

namespace {

// A misspelt user would silently switch its names' checks off.
// "Sprite" is in the first level's scene only; the second level's settings look it up as well.
TEST(CodeNameCheck, AnObjectLookedUpInALevelMustBeInThatLevel) {
    QEZ::QEZEngine::RegisterTypesWithoutSystems();
    const fs::path root = fs::path(testing_support::TempDir()) / "object_per_level";
    fs::remove_all(root);
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy("tests/fixtures/datacheck/base", root, options);
    fs::copy("tests/fixtures/datacheck/object_per_level", root, options);
    const std::vector<DataNames::Use> uses = {{"LevelSettings", "Sprite"}, {"QEZ::Graphics", "Camera"}};
    EXPECT_EQ(datacheck::CodeNameCheck(root.string(), uses).Run(),
              (std::vector<Problem>{{"./data/Levels/Other.lvl",
                                     "uses the object \"Sprite\" (looked up by LevelSettings), which neither its scene "
                                     "nor an archetype of its lists makes"}}));
}

TEST(CodeNameCheck, EveryUserIsASystemOrAComponentTypeOrTheirBase) {
    QEZ::QEZEngine::RegisterTypesWithoutSystems();
    std::set<std::string> known;
    for (const auto& [key, creator] : QEZ::Factory::Instance()->Creators()) {
        if (!creator->IsDerived(&QEZ::IComp::TYPE)) continue;
        for (const QEZ::TypeInfo* t = creator->GetType(); t; t = t->Parent()) known.insert(t->Name());
    }
    for (const DataNames::Use& use : GameRegistry::AllUses()) {
        SCOPED_TRACE(std::string(use.user) + " looking up " + use.name);
        EXPECT_TRUE(DataNames::IsSystem(use.user) || known.count(use.user));
        EXPECT_NE(std::string(use.name), "");
        EXPECT_EQ(use.key == nullptr, use.value == nullptr);
    }
}

}  // namespace
