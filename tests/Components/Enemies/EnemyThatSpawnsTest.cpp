// The spawning object: its intervals, the count, removing itself, the hue option and its data.
#include <gtest/gtest.h>

#include <vector>

#include "Components/Enemies/Enemy_That_Spawns.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Support/GameplayStage.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

class EnemyThatSpawnsTest : public testing::Test {
protected:
    EnemyThatSpawnsTest() {
        QEZ::Factory::Instance()->Register<Enemy_That_Spawns>();
        stage.AddArchetype("Bat.arch", [](GameObject& o) { o.AttachComp(new QEZ::Renderable()); });
    }

    Enemy_That_Spawns* MakeSpawner(int count, float between, bool hue = false) {
        GameObject* object = stage.Create("Spawner", {120.0f, -40.0f});
        auto* spawner = new Enemy_That_Spawns();
        spawner->NumberOfEnemies = count;
        spawner->TimeBetween = between;
        spawner->HUE = hue;
        spawner->Archetype = QEZ::ResourceManager::Instance()->GetArchetype("Bat.arch");
        object->AttachComp(spawner);
        object->Initialize();
        return spawner;
    }

    GameplayStage stage;
};

TEST_F(EnemyThatSpawnsTest, ReleasesItsEnemiesApartThenRemovesItself) {
    struct Case {
        int count;
        float between;
        int expectedSpawned;
        bool removes;
    };
    const Case cases[] = {{3, 0.5f, 3, true}, {1, 0.0f, 1, true}, {0, 0.5f, 0, true}, {-2, 0.1f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " every " << c.between);
        stage.Scene().Clear();
        Enemy_That_Spawns* spawner = MakeSpawner(c.count, c.between);
        GameObject* own = spawner->owner;
        std::vector<int> spawnFrames;
        size_t seen = 0;
        int removedAt = -1;
        for (int frame = 1; frame <= 200 && removedAt < 0; ++frame) {
            stage.Frame();
            const size_t now = stage.ClonesOf("Bat.arch").size();
            if (now > seen) spawnFrames.push_back(frame);
            seen = now;
            if (!QEZ::Scene::HasObject(own)) removedAt = frame;
        }
        ASSERT_EQ(static_cast<int>(spawnFrames.size()), c.expectedSpawned);
        for (size_t i = 1; i < spawnFrames.size(); ++i) EXPECT_NEAR(spawnFrames[i] - spawnFrames[i - 1], 31, 1);
        if (!spawnFrames.empty()) {
            EXPECT_NEAR(spawnFrames[0], c.between * 60.0f + 1.0f, 1.5f);
        }
        EXPECT_EQ(removedAt >= 0, c.removes);
        if (c.removes) {
            EXPECT_EQ(removedAt, spawnFrames.empty() ? 1 : spawnFrames.back() + 1) << "the frame after the last";
        }
        for (GameObject* bat : stage.ClonesOf("Bat.arch"))
            EXPECT_EQ(GameplayStage::Position(bat), QZVec2(120.0f, -40.0f));
    }
}

TEST_F(EnemyThatSpawnsTest, HueOptionGivesEachEnemyARandomHue) {
    for (bool hue : {false, true}) {
        SCOPED_TRACE(hue);
        stage.Scene().Clear();
        MakeSpawner(4, 0.0f, hue);
        stage.Frames(4);
        std::vector<float> hues;
        for (GameObject* bat : stage.ClonesOf("Bat.arch")) hues.push_back(bat->GetComp<QEZ::Renderable>()->hslOffset[0]);
        ASSERT_EQ(hues.size(), 4u);
        for (float h : hues) {
            EXPECT_GE(h, 0.0f);
            EXPECT_LE(h, 1.0f);
            if (!hue) {
                EXPECT_EQ(h, 0.0f);
            }
        }
        if (hue) {
            EXPECT_FALSE(hues[0] == hues[1] && hues[1] == hues[2] && hues[2] == hues[3]);
        }
    }
}

TEST_F(EnemyThatSpawnsTest, DataRoundTripAndAMissingArchetype) {
    const std::string path = testing_support::TempDir() + "/spawner.xml";
    {
        Enemy_That_Spawns written;
        written.NumberOfEnemies = 6;
        written.TimeBetween = 0.75f;
        written.HUE = true;
        written.Archetype = QEZ::ResourceManager::Instance()->GetArchetype("Bat.arch");
        ASSERT_TRUE(QEZ::SaveObjectToFile(&written, path.c_str()));
    }
    Enemy_That_Spawns read;
    QEZ::LoadObjectFromFile(&read, path.c_str());
    EXPECT_EQ(read.NumberOfEnemies, 6);
    EXPECT_FLOAT_EQ(read.TimeBetween, 0.75f);
    EXPECT_TRUE(read.HUE);
    ASSERT_NE(read.Archetype, nullptr);
    EXPECT_EQ(read.Archetype->GetName(), "Bat.arch");

    Enemy_That_Spawns unset;
    ASSERT_TRUE(QEZ::SaveObjectToFile(&unset, path.c_str()));
    Enemy_That_Spawns fallback;
    QEZ::LoadObjectFromFile(&fallback, path.c_str());
    ASSERT_NE(fallback.Archetype, nullptr);
    EXPECT_EQ(fallback.Archetype->GetName(), "Default.arch") << "\"VOID\" falls back to the default";
}

}  // namespace
