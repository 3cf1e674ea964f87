/*
 * Pins down how a scene queues, flushes and clears its objects, initialises them when a level
 * starts and finds them by name, and how the manager switches scenes. A probe component on each
 * object writes entries such as "shutdown:a" to one static log, and the tests read that log back
 * to check order as well as effect. Destruction takes two steps: DestroyObject puts the object on
 * destroyList, and the next Scene::Update shuts it down and removes it from objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"
#include "Support/ProbeComp.h"
#include "Support/SceneSystems.h"

namespace {

using Log = std::vector<std::string>;

// The scene "Main" with objects made in code; each object carries one probe tagged by its name.
class SceneObjects : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::StopSceneSystems();
        testing_support::StartSceneSystems();
        // Emptied after the restart, so that entries written while the old systems stop cannot
        // show up in a test's expectations.
        ProbeComp::Log().clear();
        scene = QEZ::SceneManager::currentScene;
    }
    void TearDown() override { testing_support::StopSceneSystems(); }

    // The object is left uninitialised: no "init:" entry appears until the test calls Initialize
    // or StartLevel. The tag has to be set before either, because the log entries carry it.
    QEZ::GameObject* Make(const std::string& name) {
        QEZ::GameObject* object = scene->CreateObject();
        object->name = name;
        object->AddComp<ProbeComp>();
        Probe(object)->tag = name;
        return object;
    }
    static ProbeComp* Probe(QEZ::GameObject* object) { return object->GetComp<ProbeComp>(); }

    testing_support::ErrorRecorder errors;
    QEZ::Scene* scene = nullptr;
};

// The requests a, b, a leave the queue as b, a: a repeated request moves the entry to the end
// instead of adding another, so each object is shut down once.
TEST_F(SceneObjects, DestroyingTwiceKeepsOneEntryAtTheSecondPosition) {
    QEZ::GameObject* a = Make("a");
    QEZ::GameObject* b = Make("b");
    Make("c");
    scene->DestroyObject(a);
    scene->DestroyObject(b);
    scene->DestroyObject(a);
    EXPECT_EQ(scene->destroyList, (std::vector<QEZ::GameObject*>{b, a}));
    scene->Update();
    EXPECT_EQ(ProbeComp::Entries("shutdown:"), (Log{"shutdown:b", "shutdown:a"}));
    EXPECT_EQ(scene->objects.size(), 1u);
}

TEST_F(SceneObjects, AQueuedObjectIsDisabledButFoundUntilTheNextUpdate) {
    QEZ::GameObject* a = Make("a");
    a->Initialize();
    scene->DestroyObject(a);
    EXPECT_FALSE(a->Active);
    EXPECT_FALSE(Probe(a)->Enabled);
    EXPECT_EQ(scene->FindObject("a"), a);
    EXPECT_TRUE(QEZ::Scene::HasObject(a));
    EXPECT_TRUE(ProbeComp::Entries("shutdown:").empty());

    scene->Update();
    EXPECT_EQ(scene->FindObject("a"), nullptr);
    // The object has been deleted by now, so HasObject may compare the address but must not read
    // through it.
    EXPECT_FALSE(QEZ::Scene::HasObject(a));
    EXPECT_EQ(ProbeComp::Entries("shutdown:"), (Log{"shutdown:a"}));
}

TEST_F(SceneObjects, AShutdownThatDestroysOthersIsHandledByTheSameFlush) {
    QEZ::GameObject* a = Make("a");
    QEZ::GameObject* b = Make("b");
    QEZ::GameObject* c = Make("c");
    // a takes c with it; b destroys a, which this flush has already deleted.
    Probe(a)->onShutdown = [this, c](ProbeComp&) { scene->DestroyObject(c); };
    Probe(b)->onShutdown = [this, a](ProbeComp&) { scene->DestroyObject(a); };
    scene->DestroyObject(a);
    scene->DestroyObject(b);
    // The queue starts as a, b and grows to take c while a shuts down, so the flush has to cope
    // with a list that changes under it. The late request for a must have no effect, or a would be
    // shut down twice.
    scene->Update();
    EXPECT_EQ(ProbeComp::Entries("shutdown:"), (Log{"shutdown:a", "shutdown:b", "shutdown:c"}));
    EXPECT_TRUE(scene->objects.empty());
    EXPECT_TRUE(scene->destroyList.empty());
}

TEST_F(SceneObjects, ClearShutsDownEveryObjectInListOrder) {
    Make("a");
    Make("b");
    scene->Clear();
    EXPECT_EQ(ProbeComp::Entries("shutdown:"), (Log{"shutdown:a", "shutdown:b"}));
    EXPECT_TRUE(scene->objects.empty());
}

TEST_F(SceneObjects, ObjectsAppendedWhileStartingTheLevelAreInitialisedOnce) {
    QEZ::GameObject* spawner = Make("spawner");
    Make("other");
    // Make appends to the list StartLevel is walking. The new object comes last and is reached by
    // the same walk, so it must not be initialised on creation too.
    Probe(spawner)->onInitialize = [this](ProbeComp&) { Make("spawned"); };
    scene->StartLevel();
    EXPECT_EQ(ProbeComp::Entries("init:"), (Log{"init:spawner", "init:other", "init:spawned"}));
}

TEST_F(SceneObjects, FindersMatchNamesExactly) {
    QEZ::GameObject* enemy = Make("FlyingEnemy 2");
    Make("enemy");
    QEZ::GameObject* first = Make("Twin");
    Make("Twin");
    EXPECT_EQ(scene->FindObject("Twin"), first);
    EXPECT_EQ(scene->FindObject("twin"), nullptr);
    EXPECT_EQ(scene->FindObject(nullptr), nullptr);
    // The lower-case "enemy" is left out while "FlyingEnemy 2" counts, so case matters but the
    // name may hold more than the word.
    EXPECT_EQ(QEZ::Scene::FindEnemies(), (std::vector<QEZ::GameObject*>{enemy}));
    EXPECT_FALSE(QEZ::Scene::HasObject(nullptr));
}

TEST_F(SceneObjects, ScenesAreFoundByNameAndPendingOneBecomesCurrent) {
    QEZ::SceneManager* manager = QEZ::SceneManager::Instance();
    manager->AddScene("Pause");
    manager->AddScene("Pause");
    // "Main" and one "Pause": adding a name that is already there creates no second scene.
    EXPECT_EQ(manager->scenes.size(), 2u);
    QEZ::Scene* pause = manager->GetScene("Pause");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(manager->GetScene("pause"), nullptr);
    manager->pendingScene = pause;
    manager->Update();
    EXPECT_EQ(QEZ::SceneManager::currentScene, pause);
    EXPECT_EQ(manager->pendingScene, nullptr);
    EXPECT_TRUE(errors.boxes.empty());

    // With scenes in the list, an unknown name just gave null and no error box. An empty list
    // gives null too, but is reported.
    manager->scenes.clear();
    EXPECT_EQ(manager->GetScene("Main"), nullptr);
    EXPECT_TRUE(errors.Saw("No scenes available"));
}

}  // namespace
