// The enemy spawner: wave files, release of waves by level time, the pause and the stage files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Components/Enemies/Enemy.h"
#include "Components/Others/EnemySpawner.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Resources/ResourceManager.h"
#include "Scene/LevelSettings.h"
#include "Scene/QEZScene.h"
#include "Support/GameplayStage.h"
#include "Support/ImGuiDriver.h"
#include "Support/ImGuiFrame.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::GameObject;
using testing_support::GameplayStage;
using testing_support::WriteTempFile;

namespace {

// Clone goes through the copy constructor, so a spawned enemy gets from its archetype what that
// constructor carries over. The drop test relies on powerUpType being among it.
class TestEnemy : public Enemy {
public:
    QEZ::IComp* Clone() const override { return new TestEnemy(*this); }
};

// Wraps ready-made wave elements in Waves. The tail lands beside Waves, directly under root, which
// is where the tests put the Paused element.
std::string WaveFile(const std::string& waves, const std::string& tail = "") {
    return "<root>\n<Waves>\n" + waves + "</Waves>\n" + tail + "</root>\n";
}

// Builds one wave element. The index is the caller's, so a gap in the numbering can be made on
// purpose, while the entries are numbered from 0 by their place in the list. Numbers go through
// std::to_string with six decimals (1.5 becomes 1.500000), and names are written unescaped, so
// they must hold no XML special characters.
std::string Wave(int index, float time, const std::vector<std::pair<std::string, QZVec2>>& entries) {
    std::string text = "<Wave_" + std::to_string(index) + ">\n<Time value=\"" + std::to_string(time) + "\"/>\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string tag = "Enemy_" + std::to_string(i);
        text += "<" + tag + "><Archetype value=\"" + entries[i].first + "\"/><Position x=\"" +
                std::to_string(entries[i].second.x) + "\" y=\"" + std::to_string(entries[i].second.y) + "\"/></" +
                tag + ">\n";
    }
    return text + "</Wave_" + std::to_string(index) + ">\n";
}

class SpawnerTest : public testing::Test {
protected:
    // The archetypes have to exist before any wave text is read, because reading turns each name
    // into an archetype and an unknown name into Default.arch. Level time and freeze live in a
    // singleton that outlasts the fixture, so each test sets them to a known start.
    SpawnerTest() {
        stage.AddArchetype("Enemy_A.arch", [](GameObject& o) {
            auto* enemy = new TestEnemy();
            // A drop that is not zero, so that the third stage test can tell a cleared drop (0)
            // from one that was left alone (4).
            enemy->powerUpType = static_cast<int>(PowerUpType::Score);
            o.AttachComp(enemy);
        });
        // No builder here: B gets no TestEnemy, and the tests use it just as a second name to
        // count.
        stage.AddArchetype("Enemy_B.arch");
        QEZ::FRC::Instance()->levelTime = 0.0;
        QEZ::FRC::Instance()->freeze = false;
    }
    // Tests leave the level time wherever their last frame put it, 100 for example, so it is reset
    // for whatever runs next in the process.
    ~SpawnerTest() override {
        QEZ::FRC::Instance()->levelTime = 0.0;
        QEZ::FRC::Instance()->freeze = false;
    }

    // Call this before Spawner() or Initialize(): the settings are looked up by object name at
    // that moment, and an object added later would not be seen by that lookup.
    void Settings(int levelNumber) {
        GameObject* object = stage.Create("LevelSettings");
        auto* settings = new LevelSettings();
        settings->LevelNumber = levelNumber;
        object->AttachComp(settings);
    }

    // A spawner at p that joined the logic pass and read its waves from the text.
    EnemySpawner* Spawner(const std::string& text, QZVec2 p = {100.0f, 50.0f}) {
        GameObject* object = stage.Create("Spawner", p);
        auto* spawner = stage.Attach(object, new EnemySpawner());
        spawner->Initialize();  // the level's own file, or the box when the number has none
        // Boxes raised by the line above are dropped, so a test that counts boxes afterwards sees
        // just those caused by its own text.
        stage.recorder.boxes.clear();
        // The settings are looked up again in the current scene. Without a LevelSettings object
        // the pointer stays null, which is how most tests here run.
        spawner->levelSettings = nullptr;
        if (QEZ::Scene* scene = QEZ::Scene::Current())
            if (GameObject* settings = scene->FindObject("LevelSettings"))
                spawner->levelSettings = settings->GetComp<LevelSettings>();
        spawner->Paused = false;  // the stage's own file may have set it
        // Loading comes last, after Paused is cleared, so that a Paused element in the text still
        // takes effect. The temporary path string lives until the end of this statement, long
        // enough for the call.
        spawner->LoadWavesFrom(WriteTempFile("waves.info", text).c_str());
        return spawner;
    }

    // One frame at the given level time.
    void FrameAt(double t) {
        // The time is set outright instead of being built up from frames, so a test can jump ahead
        // or repeat the same time to show that something waits for a frame and not for the clock.
        QEZ::FRC::Instance()->levelTime = t;
        stage.Frame();
    }

    // Counts the objects in the stage that were cloned from the named archetype, previews
    // included.
    size_t Count(const char* arch) const { return stage.ClonesOf(arch).size(); }

    GameplayStage stage;
};

TEST_F(SpawnerTest, ReadsWavesInFileOrderUpToTheFirstMissingIndex) {
    // Index 2 is left out, so reading stops after Wave_1 and the wave at time 9 is never seen: two
    // waves instead of three.
    const std::string text = WaveFile(Wave(0, 1.5f, {{"Enemy_A.arch", {10, 20}}, {"Enemy_B.arch", {-5, 0}}}) +
                                      Wave(1, 0.5f, {}) + Wave(3, 9.0f, {{"Enemy_A.arch", {0, 0}}}));
    EnemySpawner* spawner = Spawner(text);
    ASSERT_EQ(spawner->waves.size(), 2u);
    EXPECT_EQ(spawner->waveCount, 2);
    EXPECT_FLOAT_EQ(spawner->waves[0].time, 1.5f);
    EXPECT_FLOAT_EQ(spawner->waves[1].time, 0.5f);  // not sorted
    ASSERT_EQ(spawner->waves[0].entries.size(), 2u);
    EXPECT_EQ(spawner->waves[0].entries[0].archetype->GetName(), "Enemy_A.arch");
    EXPECT_FLOAT_EQ(spawner->waves[0].entries[0].position.x, 10.0f);
    EXPECT_FLOAT_EQ(spawner->waves[0].entries[1].position.x, -5.0f);
    // A wave without enemies is still a wave: it keeps its place and its time.
    EXPECT_TRUE(spawner->waves[1].entries.empty());
    // The next time is that of the first wave in file order, 1.5, although the second wave has the
    // smaller time 0.5.
    EXPECT_DOUBLE_EQ(spawner->nextWaveTime, 1.5);
    EXPECT_FALSE(spawner->Paused);
    EXPECT_EQ(stage.recorder.Count(), 0);
}

TEST_F(SpawnerTest, UnknownAndVoidArchetypesReadAsTheDefault) {
    // One name that was never registered and the marker "VOID", which the writer uses for an entry
    // without an archetype. Both come back as a real archetype, not as null.
    EnemySpawner* spawner = Spawner(WaveFile(Wave(0, 0.0f, {{"Nobody.arch", {}}, {"VOID", {}}})));
    ASSERT_EQ(spawner->waves.at(0).entries.size(), 2u);
    for (const auto& entry : spawner->waves[0].entries) {
        ASSERT_NE(entry.archetype, nullptr);
        EXPECT_EQ(entry.archetype->GetName(), "Default.arch");
    }
}

TEST_F(SpawnerTest, MissingOrBrokenFileGivesTheBoxAndNoWaves) {
    struct Case {
        const char* name;
        const char* text;
    };
    // The two cases differ in the box: text that parses but has no Waves element is accepted
    // silently, while text that does not parse is reported. Both leave no waves.
    const Case cases[] = {{"no Waves element", "<root><Paused value=\"false\"/></root>"},
                          {"malformed", "<root><Waves><Wave_0>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good wave is loaded first, so the empty list afterwards shows that a failed load also
        // drops the waves held before.
        EnemySpawner* spawner = Spawner(WaveFile(Wave(0, 0.0f, {{"Enemy_B.arch", {}}})));
        spawner->LoadWavesFrom(WriteTempFile("case.info", c.text).c_str());
        EXPECT_TRUE(spawner->waves.empty());
        const bool malformed = std::string(c.name) == "malformed";
        EXPECT_EQ(stage.recorder.Saw("Couldn't find spawner file"), malformed);
        stage.recorder.boxes.clear();
        // The earlier wave was due at time 0. At time 10 it would have come out if anything of it
        // had survived the second load.
        FrameAt(10.0);
        EXPECT_EQ(Count("Enemy_B.arch"), 0u);
    }
    // The helper empties the recorder, so the box checked below can only come from the missing
    // path.
    EnemySpawner* spawner = Spawner(WaveFile(""));
    spawner->LoadWavesFrom("./no/such/spawner.info");
    EXPECT_TRUE(stage.recorder.Saw("Couldn't find spawner file"));
}

TEST_F(SpawnerTest, BadNumbersInTheShippedWavesAreReportedAndEveryWaveStays) {
    const std::string shipped = testing_support::ReadWholeFile("./data/Objects/Enemy_Spawner.info");
    std::string spoiled = shipped;
    // The first match of each text is replaced. The checks below expect the time to belong to
    // Wave_1 and the position to Enemy_0 of Wave_0, so changing those values in the data file
    // means changing these strings as well.
    for (const char* from : {"<Time value=\"6.000000\"/>", "<Position x=\"1100.000000\" y=\"250.000000\"/>"}) {
        const size_t at = spoiled.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        // The character after the angle bracket tells the two apart: T for Time, P for Position.
        spoiled.replace(at, std::strlen(from), from[1] == 'T' ? "<Time value=\"nan\"/>" : "<Position x=\"1100\" y=\"-inf\"/>");
    }
    EnemySpawner* clean = Spawner(shipped);
    EnemySpawner* bad = Spawner(spoiled);
    // One box for each bad number. The helper cleared the recorder just before the spoiled text
    // was loaded, so boxes from the first spawner do not count here.
    EXPECT_EQ(stage.recorder.Count(), 2);
    EXPECT_TRUE(stage.recorder.Saw("\"Waves/Wave_1/Time\" is nan"));
    EXPECT_TRUE(stage.recorder.Saw("\"Waves/Wave_0/Enemy_0/Position/y\" is -inf"));
    ASSERT_EQ(bad->waves.size(), clean->waves.size());
    EXPECT_EQ(bad->waves[1].time, 0.0f);  // the default: the wave comes at once, and the later ones follow
    // One bad coordinate resets the whole position: x was a good 1100 but reads as 0 because y was
    // -inf.
    EXPECT_EQ(bad->waves[0].entries[0].position.x, 0.0f);
    // Starts at 2 because the time of wave 1 was the one spoiled. The later waves must keep their
    // own times.
    for (size_t i = 2; i < clean->waves.size(); ++i) EXPECT_EQ(bad->waves[i].time, clean->waves[i].time);
}

TEST_F(SpawnerTest, WavesComeOutOneAFrameAsLevelTimePassesTheirTimes) {
    // Waves 0 and 1 are both due at time 0, yet each frame releases at most one, so B has to wait
    // for the second frame.
    Spawner(WaveFile(Wave(0, 0.0f, {{"Enemy_A.arch", {}}}) + Wave(1, 0.0f, {{"Enemy_B.arch", {}}}) +
                     Wave(2, 5.0f, {{"Enemy_A.arch", {}}, {"Enemy_A.arch", {}}})));
    FrameAt(0.0);
    EXPECT_EQ(Count("Enemy_A.arch"), 1u);
    EXPECT_EQ(Count("Enemy_B.arch"), 0u);
    FrameAt(1.0 / 60.0);
    EXPECT_EQ(Count("Enemy_B.arch"), 1u);
    FrameAt(4.99);
    EXPECT_EQ(Count("Enemy_A.arch"), 1u);
    // A wave is due at exactly its own time, not just after it, and all its entries come out in
    // the same frame: 1 + 2 = 3.
    FrameAt(5.0);
    EXPECT_EQ(Count("Enemy_A.arch"), 3u);
    // After the last wave nothing repeats, however far the time runs on.
    FrameAt(100.0);
    EXPECT_EQ(Count("Enemy_A.arch"), 3u);
}

TEST_F(SpawnerTest, LateWavesAndEarlierTimesWaitForTheWaveBefore) {
    EnemySpawner* spawner = Spawner(WaveFile(Wave(0, 3.0f, {{"Enemy_A.arch", {}}}) +
                                             Wave(1, 1.0f, {{"Enemy_B.arch", {}}})));
    // At time 2 the second wave, with time 1, is already overdue, but it may not overtake the
    // first, which waits for 3.
    FrameAt(2.0);
    EXPECT_EQ(Count("Enemy_A.arch") + Count("Enemy_B.arch"), 0u);
    FrameAt(3.0);
    EXPECT_EQ(Count("Enemy_A.arch"), 1u);
    EXPECT_EQ(Count("Enemy_B.arch"), 0u);
    // The same time again: the overdue wave needed only another frame.
    FrameAt(3.0);
    EXPECT_EQ(Count("Enemy_B.arch"), 1u);
    // -1 stands for no wave left to wait for.
    EXPECT_DOUBLE_EQ(spawner->nextWaveTime, -1.0);
    EXPECT_EQ(spawner->wavesSpawned, 2);
}

TEST_F(SpawnerTest, EnemiesArePlacedRelativeToTheSpawnerAndInitialised) {
    // Entry positions are offsets from the spawner: 100 + 10 = 110 and 50 - 20 = 30.
    Spawner(WaveFile(Wave(0, 0.0f, {{"Enemy_A.arch", {10.0f, -20.0f}}})), {100.0f, 50.0f});
    FrameAt(0.0);
    std::vector<GameObject*> spawned = stage.ClonesOf("Enemy_A.arch");
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_FLOAT_EQ(GameplayStage::Position(spawned[0]).x, 110.0f);
    EXPECT_FLOAT_EQ(GameplayStage::Position(spawned[0]).y, 30.0f);
    // Initialised: the enemy base subscribed its contact handler and joined the logic pass.
    EXPECT_GT(spawned[0]->BindingCount(typeid(QEZ::OnCollisionStarted).name()), 0u);
}

TEST_F(SpawnerTest, ThirdStageWaveEnemiesDropNoStars) {
    struct Case {
        int levelNumber;
        int expectedDrop;
    };
    // The archetype's drop, 4, comes through on levels 1 and 2 and is set to 0 on level 3.
    for (const Case c : {Case{1, 4}, Case{2, 4}, Case{3, 0}}) {
        SCOPED_TRACE(c.levelNumber);
        // Without this the settings, spawner and enemies of the previous case would stay: the
        // lookup by name could find the old level number, and more than one clone would be
        // counted.
        QEZ::Scene::Current()->Clear();
        Settings(c.levelNumber);
        Spawner(WaveFile(Wave(0, 0.0f, {{"Enemy_A.arch", {}}})));
        FrameAt(0.0);
        std::vector<GameObject*> spawned = stage.ClonesOf("Enemy_A.arch");
        ASSERT_EQ(spawned.size(), 1u);
        // GetDerivedComp is asked for the base class, since the attached component is a TestEnemy.
        EXPECT_EQ(spawned[0]->GetDerivedComp<Enemy>()->powerUpType, c.expectedDrop);
    }
}

TEST_F(SpawnerTest, PausedFreezesLevelTimeAndSpawning) {
    EnemySpawner* spawner =
        Spawner(WaveFile(Wave(0, 0.0f, {{"Enemy_A.arch", {}}}), "<Paused value=\"true\"/>\n"));
    ASSERT_TRUE(spawner->Paused);
    // The wave is overdue at time 1, so only the pause can be holding it back.
    FrameAt(1.0);
    EXPECT_TRUE(QEZ::FRC::Instance()->freeze);
    EXPECT_EQ(Count("Enemy_A.arch"), 0u);
    spawner->Paused = false;
    // The freeze flag follows Paused during the frame, and the wave that was held back is released
    // in that same frame. It was delayed, not lost.
    FrameAt(1.0);
    EXPECT_FALSE(QEZ::FRC::Instance()->freeze);
    EXPECT_EQ(Count("Enemy_A.arch"), 1u);
}

TEST_F(SpawnerTest, LevelNumberWithoutAFileShowsTheBoxOnceAndSpawnsNothing) {
    Settings(4);
    // Built by hand, because the Spawner helper would clear the very box this test looks for.
    GameObject* object = stage.Create("Spawner");
    auto* spawner = stage.Attach(object, new EnemySpawner());
    spawner->Initialize();
    EXPECT_EQ(stage.recorder.Count(), 1);
    EXPECT_TRUE(stage.recorder.Saw("Couldn't find spawner file"));
    EXPECT_TRUE(spawner->waves.empty());
    // A later frame neither tries the file again nor reports again, so the count stays at 1.
    FrameAt(50.0);
    EXPECT_EQ(stage.recorder.Count(), 1);
}

TEST_F(SpawnerTest, NoLevelSettingsMeansNoFile) {
    // With no settings object there is no level number to pick a file by, and the spawner reports
    // it with the same box as a missing file.
    GameObject* object = stage.Create("Spawner");
    auto* spawner = stage.Attach(object, new EnemySpawner());
    spawner->Initialize();
    EXPECT_EQ(spawner->levelSettings, nullptr);
    EXPECT_TRUE(stage.recorder.Saw("Couldn't find spawner file"));
}

TEST_F(SpawnerTest, WrittenWavesReadBackTheSame) {
    EnemySpawner* spawner = Spawner(WaveFile(Wave(0, 2.0f, {{"Enemy_A.arch", {1, 2}}}) + Wave(1, 4.0f, {}),
                                             "<Paused value=\"true\"/>\n"));
    spawner->waves[1].entries.push_back({});  // an editor entry without archetype writes "VOID"
    QEZ::XMLSerializer out(QEZ::ISerializer::eWrite);
    spawner->StreamWriteWaves(&out);
    const std::string path = testing_support::TempDir() + "/written.info";
    ASSERT_TRUE(out.WriteToFile(path.c_str()));
    EXPECT_NE(testing_support::ReadWholeFile(path).find("\"VOID\""), std::string::npos);

    // The helper leaves Paused false on the new spawner, so the true checked at the end must have
    // come from the written file.
    EnemySpawner* copy = Spawner(WaveFile(""));
    copy->LoadWavesFrom(path.c_str());
    ASSERT_EQ(copy->waves.size(), 2u);
    EXPECT_FLOAT_EQ(copy->waves[1].time, 4.0f);
    EXPECT_EQ(copy->waves[0].entries.at(0).archetype->GetName(), "Enemy_A.arch");
    EXPECT_FLOAT_EQ(copy->waves[0].entries[0].position.y, 2.0f);
    // The one difference after a round trip: a null archetype is written as "VOID" and reads back
    // as the default archetype.
    EXPECT_EQ(copy->waves[1].entries.at(0).archetype->GetName(), "Default.arch");
    EXPECT_TRUE(copy->Paused);
}

TEST_F(SpawnerTest, EntryWithoutArchetypeIsSkipped) {
    EnemySpawner* spawner = Spawner(WaveFile(Wave(0, 0.0f, {{"Enemy_B.arch", {}}})));
    // The empty entry goes in front, to show that it is passed over and does not stop the entry
    // behind it.
    spawner->waves[0].entries.insert(spawner->waves[0].entries.begin(), EnemySpawner::WaveEntry{});
    // Taken once the spawner exists, so the difference is only what the frame adds: one object for
    // two entries.
    const size_t before = stage.Scene().objects.size();
    FrameAt(0.0);
    EXPECT_EQ(stage.Scene().objects.size(), before + 1);
    EXPECT_EQ(Count("Enemy_B.arch"), 1u);
}

TEST_F(SpawnerTest, SaveWithoutWavesWritesNothing) {
    Settings(1);
    EnemySpawner* spawner = Spawner(WaveFile(""));
    // Must hold before the save, which is pointed at the real data files. It is the empty wave
    // list that keeps SaveWaves from writing.
    ASSERT_TRUE(spawner->waves.empty());
    const std::string before = testing_support::ReadWholeFile("./data/Objects/Enemy_Spawner.info");
    spawner->SaveWaves();
    EXPECT_EQ(testing_support::ReadWholeFile("./data/Objects/Enemy_Spawner.info"), before);
}

// The wave editor: adding, inserting and removing waves and entries, and the preview.
class SpawnerEditorTest : public SpawnerTest {
protected:
    // Uses the spawner pointer, so a test has to set it before the first Draw or Click.
    void Draw() {
        ImGui::SetWindowSize(ImVec2(1200.0f, 700.0f));  // every line in view, so that it can be pressed
        spawner->Edit(spawner->owner);
    }
    // ImGui items exist only in frames that draw them, so a test draws once before its first
    // click. The two frames after the press let it take effect and let newly opened parts appear,
    // so that the next click can find them. The path holds labels and list indices, from the
    // outermost part inwards.
    void Click(std::initializer_list<testing_support::GuiIdPart> path) {
        testing_support::PressGuiItem("Inspector", path);
        gui.Next();
        Draw();
        gui.Next();
        Draw();
    }
    testing_support::ImGuiFrame gui;
    // Set by each test. The component belongs to its scene object and is not deleted here.
    EnemySpawner* spawner = nullptr;
};

TEST_F(SpawnerEditorTest, EditsWavesAndPreviewsThem) {
    spawner = Spawner(WaveFile(Wave(0, 1.0f, {{"Enemy_A.arch", {5, 5}}, {"Enemy_B.arch", {}}}) +
                               Wave(1, 2.0f, {{"Enemy_B.arch", {}}})));
    Draw();
    // Opens the list; the buttons inside it cannot be pressed until it has been drawn open.
    Click({"Waves"});
    Click({"Waves", "Add Wave"});
    ASSERT_EQ(spawner->waves.size(), 3u);
    // A new wave goes to the end with time 0, even though the waves before it are later; the
    // editor does not sort.
    EXPECT_FLOAT_EQ(spawner->waves[2].time, 0.0f);

    Click({"Waves", 0, "wave"});
    Click({"Waves", 0, "wave", "Draw Wave"});
    EXPECT_EQ(spawner->previewObjects.size(), 2u);
    EXPECT_EQ(Count("Enemy_A.arch"), 1u);
    // Previews are placed like spawned enemies, relative to the spawner: 100 + 5 = 105.
    EXPECT_FLOAT_EQ(GameplayStage::Position(stage.ClonesOf("Enemy_A.arch").at(0)).x, 105.0f);
    Click({"Waves", 0, "wave", "Draw Wave"});  // a second preview replaces the first
    // A frame runs before counting, so that preview objects already given up have left the scene.
    stage.Frame();
    EXPECT_EQ(Count("Enemy_A.arch"), 1u);
    Click({"Waves", 0, "wave", "Stop Drawing"});
    stage.Frame();
    EXPECT_TRUE(spawner->previewObjects.empty());
    EXPECT_EQ(Count("Enemy_A.arch") + Count("Enemy_B.arch"), 0u);

    // The new empty wave takes index 0 and pushes the old first wave, with time 1, to index 1.
    // Removing index 0 below brings back the former order.
    Click({"Waves", 0, "wave", "Insert Wave HERE"});
    ASSERT_EQ(spawner->waves.size(), 4u);
    EXPECT_TRUE(spawner->waves[0].entries.empty());
    EXPECT_FLOAT_EQ(spawner->waves[1].time, 1.0f);

    Click({"Waves", 0, "wave", "Remove Wave"});
    ASSERT_EQ(spawner->waves.size(), 3u);
    EXPECT_FLOAT_EQ(spawner->waves[0].time, 1.0f);

    Click({"Waves", 0, "wave", "Enemies"});
    Click({"Waves", 0, "wave", "Enemies", "Add Enemy"});
    ASSERT_EQ(spawner->waves[0].entries.size(), 3u);
    // An added enemy has no archetype until one is chosen. Such an entry is skipped when the wave
    // is released.
    EXPECT_EQ(spawner->waves[0].entries[2].archetype, nullptr);
    // Entry 0 was A, so B moves up into its place and the added entry follows.
    Click({"Waves", 0, "wave", "Enemies", 0, "Remove Enemy"});
    ASSERT_EQ(spawner->waves[0].entries.size(), 2u);
    EXPECT_EQ(spawner->waves[0].entries[0].archetype->GetName(), "Enemy_B.arch");
}

TEST_F(SpawnerEditorTest, ChooserPutsALoadedArchetypeOnAnEntry) {
    spawner = Spawner(WaveFile(Wave(0, 1.0f, {})));
    spawner->waves[0].entries.push_back({});
    Draw();
    Click({"Waves"});
    Click({"Waves", 0, "wave"});
    Click({"Waves", 0, "wave", "Enemies"});
    // In ImGui the id after ### does not depend on the visible text before it, so the item is
    // found whatever its label shows.
    Click({"Waves", 0, "wave", "Enemies", 0, "###Enemy"});
    // An open menu is a window of its own in ImGui, so the press is sent there directly: Click
    // always starts from the Inspector.
    testing_support::PressGuiItem("##Menu_00", {"Enemy_A.arch"});
    gui.Next();
    Draw();
    ASSERT_NE(spawner->waves[0].entries[0].archetype, nullptr);
    EXPECT_EQ(spawner->waves[0].entries[0].archetype->GetName(), "Enemy_A.arch");
}

TEST_F(SpawnerEditorTest, CaptureTakesTheSceneEnemiesIntoTheWave) {
    spawner = Spawner(WaveFile(Wave(0, 1.0f, {{"Enemy_B.arch", {}}})), {100.0f, 50.0f});
    // Stands at (130, 70) with the spawner at (100, 50), so the captured offset is (30, 20).
    GameObject* placed = stage.Create("Enemy_1", {130.0f, 70.0f});
    placed->ArchetypeName = "Enemy_A.arch";
    Draw();
    Click({"Waves"});
    Click({"Waves", 0, "wave"});
    Click({"Waves", 0, "wave", "Save ALL enemies in scene"});
    // The capture replaces the entries of the wave. Had it added to them, the B entry would still
    // be there and the size would be 2.
    ASSERT_EQ(spawner->waves[0].entries.size(), 1u);
    EXPECT_EQ(spawner->waves[0].entries[0].archetype->GetName(), "Enemy_A.arch");
    EXPECT_FLOAT_EQ(spawner->waves[0].entries[0].position.x, 30.0f);
    EXPECT_FLOAT_EQ(spawner->waves[0].entries[0].position.y, 20.0f);
    stage.Frame();
    // The captured object leaves the scene, so the pointer may no longer be valid and is only
    // passed on to be looked up.
    EXPECT_FALSE(QEZ::Scene::HasObject(placed));
}

// Every stage file reads without a box and names only archetypes the game has. Wave enemies come
// in from beyond the right edge, ahead of the player: none from behind it or inside the screen
// (the spider, which lands in the middle, aside).
TEST(SpawnerFiles, StageFilesNameExistingArchetypesEnteringFromTheRight) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const char* path = EnemySpawner::ReadPath(level);
        ASSERT_NE(path, nullptr);
        QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
        ASSERT_TRUE(root.LoadFile(path));
        QEZ::ISerializer* list = root.FirstChild("Waves");
        ASSERT_NE(list, nullptr);
        // Below zero, so that a first wave at time 0 passes the order check.
        float lastTime = -1.0f;
        for (int n = 0;; ++n) {
            QEZ::ISerializer* wave = list->FirstChild(("Wave_" + std::to_string(n)).c_str());
            if (!wave) break;
            float time = -1.0f;
            wave->ReadFloat("Time", &time);
            // Waves are released in file order and never sorted, so a smaller time would not bring
            // a wave forward; it would just come one frame after the wave before.
            EXPECT_GE(time, lastTime) << "wave " << n;
            lastTime = time;
            for (int m = 0;; ++m) {
                QEZ::ISerializer* entry = wave->FirstChild(("Enemy_" + std::to_string(m)).c_str());
                if (!entry) break;
                std::string name;
                entry->ReadString("Archetype", &name);
                EXPECT_TRUE(std::filesystem::exists("./data/Objects/Archetypes/" + name)) << name;
                QZVec2 at;
                entry->ReadVec2("Position", &at);
                // This is the offset as written in the file, without the spawner's own position
                // added.
                if (name != "BossSpider.arch") EXPECT_GT(at.x, 960.0f) << name << " in wave " << n;
            }
        }
    }
    EXPECT_EQ(EnemySpawner::ReadPath(4), nullptr);
    EXPECT_EQ(EnemySpawner::WritePath(0), nullptr);
}

// Level 1 has a spawner, and every archetype its waves name is in a list the level loads, so that
// no wave comes out as the default object.
TEST(SpawnerFiles, LevelOneSpawnsWhatItLoads) {
    const std::string scene = testing_support::ReadWholeFile("./data/Levels/Scenes/Level_1.scene");
    EXPECT_NE(scene.find("<Name value=\"Spawner\"/>"), std::string::npos);
    EXPECT_NE(scene.find("<EnemySpawner"), std::string::npos);
    // The two lists are joined because an archetype may be loaded by either of them.
    const std::string lists = testing_support::ReadWholeFile("./data/Levels/Resources/Level_1.reslist") +
                              testing_support::ReadWholeFile("./data/Levels/Resources/DefaultResources.reslist");
    QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
    ASSERT_TRUE(root.LoadFile(EnemySpawner::ReadPath(1)));
    QEZ::ISerializer* list = root.FirstChild("Waves");
    ASSERT_NE(list, nullptr);
    int named = 0;
    // Each loop ends at the first missing index, the same rule by which the spawner reads its
    // waves.
    for (int n = 0; QEZ::ISerializer* wave = list->FirstChild(("Wave_" + std::to_string(n)).c_str()); ++n)
        for (int m = 0; QEZ::ISerializer* entry = wave->FirstChild(("Enemy_" + std::to_string(m)).c_str()); ++m) {
            std::string name;
            entry->ReadString("Archetype", &name);
            // The slash in front and the quote behind make the whole file name match, so
            // Spider.arch would not be found inside BossSpider.arch.
            EXPECT_NE(lists.find("/Archetypes/" + name + "\""), std::string::npos) << name;
            ++named;
        }
    // Without this the test would pass on a file with no entries, as the loops would check
    // nothing.
    EXPECT_GT(named, 0);
}

}  // namespace
