/*
 * Runs the resource manager on small fixture lists and checks what gets registered, in what order
 * files load, and what the look-ups answer when something is missing or broken. Each test starts
 * the scene systems afresh and swaps the archetype loader for one that records the call and passes
 * it on. Most tests read the default list first and then a level list, since the level's entries
 * are laid over the defaults. Wrappers are compared by address, which tells a kept wrapper from a
 * new one of the same name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Composition/Archetype.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Support/ErrorRecorder.h"
#include "Support/SceneSystems.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

namespace {

// Relative to the working directory, so the tests must be started from the folder that holds
// "tests".
const std::string kFixtures = "./tests/Resources/fixtures/";

// Stored full paths in load order. Levels do not appear here, because only the ".arch" loader is
// replaced.
std::vector<std::string> gLoaded;
// The loader that was registered before the swap in SetUp; the counting one ends by calling it.
QEZ::Loader gArchetypeLoader = nullptr;
// What an archetype loader finds under "Broken.arch", a later file of the same list, at the time
// each archetype loads.
std::vector<std::string> gSeenBroken;

// Counts the archetype loads, then loads as the manager would.
QEZ::IBase* CountingArchetypeLoader(const FilePath& path) {
    gLoaded.push_back(path.fullPath);
    QEZ::ResourceManager* rm = QEZ::ResourceManager::Instance();
    QEZ::Resource<Archetype>* broken = rm->GetArchetype("Broken.arch");
    // GetArchetype may answer with the fallback, so its result is compared with the plain look-up:
    // the same wrapper means "Broken" itself was found, another one means the default stood in.
    gSeenBroken.push_back(!broken ? "null" : broken == rm->GetResource("Broken.arch") ? "Broken" : "default");
    return gArchetypeLoader(path);
}

// Gives each test a newly started manager with the counting loader in place.
class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::StopSceneSystems();
        testing_support::StartSceneSystems();
        gLoaded.clear();
        rm = QEZ::ResourceManager::Instance();
        // The swap has to follow the start, when the table holds the real loader. Saving the
        // counting loader here by mistake would make it call itself without end.
        gArchetypeLoader = rm->loaders[".arch"].load;
        rm->loaders[".arch"].load = &CountingArchetypeLoader;
    }
    void TearDown() override { testing_support::StopSceneSystems(); }

    void ReadDefaults() { testing_support::LoadDefaultList(kFixtures + "Lists/Defaults.reslist"); }
    void ReadLevelList() { QEZ::LoadObjectFromFile(rm, (kFixtures + "Lists/Alpha.reslist").c_str()); }
    // Passing the name through FilePath gives the backslash form the manager keeps, so results can
    // be compared as plain strings.
    static std::string Stored(const std::string& relative) {
        return FilePath(kFixtures + relative).fullPath;
    }
    // As a written list holds it: with the "/" of the data files.
    static std::string Listed(const std::string& relative) { return NativePath(Stored(relative)); }
    // Gives "(none)" both for a null wrapper and for a wrapper without an object, so a failed
    // look-up shows up as a wrong name and not as a crash.
    static std::string NameOf(QEZ::Resource<Archetype>* archetype) {
        return archetype && archetype->Get() ? archetype->Get()->name : "(none)";
    }

    // Built before SetUp runs, so boxes raised while the systems start are counted too.
    testing_support::ErrorRecorder errors;
    QEZ::ResourceManager* rm = nullptr;
};

TEST_F(Resources, DefaultListDeclaresThenLoadsAndSkipsWhatItCannotUse) {
    ReadDefaults();
    // The file without extension is skipped silently; the missing one costs one box.
    EXPECT_EQ(errors.Count(), 1u);
    EXPECT_TRUE(errors.Saw("ResMan:File ./tests/Resources/fixtures/Objects/Missing.arch does not exist (listed in "
                           "./tests/Resources/fixtures/Lists/Defaults.reslist)"));
    // Alpha.lvl, Default.arch and Shared.arch. The missing file and the one without extension
    // leave no entry behind.
    ASSERT_EQ(rm->resources.size(), 3u);
    // Equal maps mean the same names and the same wrapper addresses, not just equal contents.
    EXPECT_EQ(rm->defaults, rm->resources);
    EXPECT_EQ(gLoaded, (std::vector<std::string>{Stored("Objects/Default.arch"), Stored("Objects/Shared.arch")}));

    QEZ::IResource* level = rm->GetResource("Alpha.lvl");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->Is(&QEZ::IResource::TYPE));
    EXPECT_EQ(level->path.fullPath, Stored("Levels/Alpha.lvl"));
    EXPECT_GT(level->writeTime, 0u);
    const QEZ::Level* alpha = rm->GetTyped<QEZ::Level>("Alpha.lvl")->Get();
    EXPECT_EQ(alpha->name, "Alpha");
    EXPECT_EQ(alpha->scene, "./tests/Resources/fixtures/Alpha.scene");
}

TEST_F(Resources, LevelListRedeclaresDefaultsAndTheLaterDuplicateWins) {
    ReadDefaults();
    QEZ::IResource* defaultShared = rm->GetResource("Shared.arch");
    // Drops the loads of the default list, so that the next check sees the level list alone.
    gLoaded.clear();
    ReadLevelList();

    // A name listed twice is one resource, from the later path, loaded once.
    EXPECT_EQ(gLoaded, (std::vector<std::string>{Stored("Objects/Shared.arch"), Stored("Other/Enemy.arch"),
                                                  Stored("Objects/Broken.arch")}));
    EXPECT_EQ(NameOf(rm->GetArchetype("Enemy.arch")), "OtherEnemy");
    EXPECT_EQ(rm->GetResource("Enemy.arch")->path.fullPath, Stored("Other/Enemy.arch"));

    // The default is declared again: the defaults map keeps the first wrapper.
    QEZ::IResource* levelShared = rm->GetResource("Shared.arch");
    // The level list makes a second wrapper for the name, and the look-up now returns that one.
    // Both stay loaded, since the default is needed again once the level goes.
    EXPECT_NE(levelShared, defaultShared);
    EXPECT_EQ(rm->defaults.at("Shared.arch"), defaultShared);
    EXPECT_TRUE(levelShared->IsLoaded());
    EXPECT_TRUE(defaultShared->IsLoaded());
}

TEST_F(Resources, DefaultWrappersSurviveAReloadAsTheSameObjects) {
    ReadDefaults();
    // A copy of the map, taken before the level list puts its own Shared.arch over the default.
    const QEZ::ResourceManager::ResourceMap before = rm->defaults;
    ReadLevelList();
    // UnloadNonDefault comes first and FreeRetired second, so the comparison below covers the
    // state after both steps. Reading the name of Shared.arch at the end goes through the default
    // wrapper to its object.
    rm->UnloadNonDefault();
    rm->FreeRetired();
    EXPECT_EQ(rm->resources, before);
    EXPECT_EQ(rm->defaults, before);
    EXPECT_EQ(rm->GetResource("Enemy.arch"), nullptr);
    EXPECT_EQ(NameOf(rm->GetArchetype("Shared.arch")), "Shared");
}

// Three look-ups answer the same name differently: GetArchetype falls back to Default.arch,
// GetTyped gives null for a wrong type or a failed load, and GetResource returns whatever wrapper
// is registered.
TEST_F(Resources, TypedLookupsFallBackWherePlainOnesGiveNull) {
    ReadDefaults();
    ReadLevelList();
    errors.boxes.clear();
    QEZ::Resource<Archetype>* fallback = rm->GetArchetype("Default.arch");
    ASSERT_NE(fallback, nullptr);

    const struct {
        const char* name;
        bool registered;
    } cases[] = {
        {nullptr, false},
        {"Nope.arch", false},
        {"Alpha.lvl", true},    // registered, but not an archetype
        {"Broken.arch", true},  // registered, its loader failed
    };
    for (const auto& c : cases) {
        const char* shown = c.name ? c.name : "(null)";
        EXPECT_EQ(rm->GetArchetype(c.name), fallback) << shown;
        EXPECT_EQ(rm->GetTyped<Archetype>(c.name), nullptr) << shown;
        // The plain look-up is left out for the null name; only the typed ones are asked about it.
        if (c.name) EXPECT_EQ(rm->GetResource(c.name) != nullptr, c.registered) << shown;
    }
    EXPECT_FALSE(rm->GetResource("Broken.arch")->IsLoaded());
    EXPECT_EQ(NameOf(rm->GetArchetype("Enemy.arch")), "OtherEnemy");
}

TEST_F(Resources, FilesOfOneListFindEachOtherUntilALoadFails) {
    ReadDefaults();
    // SetUp does not reset this list, and the default list has just added entries from before
    // Broken.arch was declared. Either would fail the loop below.
    gSeenBroken.clear();
    ReadLevelList();
    // Shared and both Enemy archetypes load before Broken: they see its declared wrapper.
    ASSERT_GE(gSeenBroken.size(), 3u);
    // The last entry is Broken's own load and is left out. Writing the bound as i + 1 < size also
    // avoids the wrap-around that size - 1 has on an empty list.
    for (size_t i = 0; i + 1 < gSeenBroken.size(); ++i) EXPECT_EQ(gSeenBroken[i], "Broken") << i;
    // Once its loader failed it is missing, and the look-up falls back.
    EXPECT_EQ(rm->GetArchetype("Broken.arch"), rm->GetArchetype("Default.arch"));
}

TEST_F(Resources, AFailedLoadInAListKeepsItsWrapperAndSaysSo) {
    ReadDefaults();
    // The default list has already raised its box for Missing.arch; without this the count below
    // would be two.
    errors.boxes.clear();
    ReadLevelList();
    EXPECT_EQ(errors.Count(), 1u);
    EXPECT_TRUE(errors.Saw("ResMan:Error Loading ./tests/Resources/fixtures/Objects/Broken.arch"));
}

TEST_F(Resources, LoadReturnsTheRegisteredWrapperOrReportsWhyNot) {
    const std::string enemy = kFixtures + "Objects/Enemy.arch";
    QEZ::Resource<Archetype>* loaded = rm->Load<Archetype>(enemy.c_str());
    ASSERT_NE(loaded, nullptr);
    // The second call finds the name registered and returns the same address, and the loader has
    // still run only once.
    EXPECT_EQ(rm->Load<Archetype>(enemy.c_str()), loaded);  // no reload
    EXPECT_EQ(gLoaded.size(), 1u);
    EXPECT_EQ(rm->defaults.size(), 0u);  // not a default outside the default list
    EXPECT_TRUE(errors.boxes.empty());

    EXPECT_EQ(rm->Load<Archetype>((kFixtures + "Objects/Gone.arch").c_str()), nullptr);
    EXPECT_TRUE(errors.Saw("ResMan:File ./tests/Resources/fixtures/Objects/Gone.arch does not exist"));
    EXPECT_EQ(rm->Load<Archetype>((kFixtures + "Readme").c_str()), nullptr);
    EXPECT_TRUE(errors.Saw("ResMan:Error Loading"));
    EXPECT_EQ(rm->Load<Archetype>(nullptr), nullptr);
    // Only Enemy.arch is registered: the missing file, the one without extension and the null path
    // add nothing.
    EXPECT_EQ(rm->resources.size(), 1u);
}

TEST_F(Resources, WritingListsRightAfterStartUpGivesTheDefaultsAndAnEmptyLevelList) {
    ReadDefaults();
    const std::string defaultsFile = testing_support::TempDir() + "/defaults.reslist";
    const std::string levelFile = testing_support::TempDir() + "/level.reslist";
    // The flag picks which list the manager writes: the defaults while it is set, the files
    // outside them otherwise. It is put back before the second save, which then has nothing to
    // list.
    rm->loadingDefaults = true;
    ASSERT_TRUE(QEZ::SaveObjectToFile(rm, defaultsFile.c_str()));
    rm->loadingDefaults = false;
    ASSERT_TRUE(QEZ::SaveObjectToFile(rm, levelFile.c_str()));

    // Read back: the full paths with "/", in the order they were read.
    QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
    ASSERT_TRUE(root.LoadFile(defaultsFile.c_str()));
    std::vector<std::string> paths;
    root.ReadStringVector("ResourceList", &paths);
    EXPECT_EQ(paths, (std::vector<std::string>{Listed("Levels/Alpha.lvl"), Listed("Objects/Default.arch"),
                                                Listed("Objects/Shared.arch")}));
    const std::string level = testing_support::ReadWholeFile(levelFile);
    EXPECT_NE(level.find("ResourceList"), std::string::npos) << level;
    // The outer element must be there, but no entry in it: right after start-up each resource is a
    // default.
    EXPECT_EQ(level.find("File"), std::string::npos) << level;
}

TEST_F(Resources, AWrittenListKeepsTheOrderItWasReadInWithLaterFilesLast) {
    // Out of name order on purpose: programs must stay behind the stages they link.
    QEZ::LoadObjectFromFile(rm, (kFixtures + "Lists/Unsorted.reslist").c_str());
    // Loaded by itself after the list, so it must be written last, although "Default.arch" would
    // come first by name. The default list is not read here, so all four files belong to the level
    // list.
    rm->Load<Archetype>((kFixtures + "Objects/Default.arch").c_str());
    const std::string written = testing_support::TempDir() + "/unsorted.reslist";
    ASSERT_TRUE(QEZ::SaveObjectToFile(rm, written.c_str()));

    QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
    ASSERT_TRUE(root.LoadFile(written.c_str()));
    std::vector<std::string> paths;
    root.ReadStringVector("ResourceList", &paths);
    EXPECT_EQ(paths, (std::vector<std::string>{Listed("Objects/Shared.arch"), Listed("Levels/Alpha.lvl"),
                                                Listed("Objects/Enemy.arch"), Listed("Objects/Default.arch")}));
}

}  // namespace
