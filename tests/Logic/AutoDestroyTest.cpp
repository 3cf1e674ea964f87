/*
 * Drives AutoDestroy by hand, one Update call per simulated frame, against a scene, a Logic list
 * and a frame clock that the fixture sets up and takes down around each test. The clock's step is
 * fixed at 1/60 s, so the number of updates decides when an object turns inactive and enters the
 * scene's destroyList. FlushDestroyList then takes it out of the scene.
 */
#include <gtest/gtest.h>

#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Logic/AutoDestroy.h"
#include "Logic/Logic.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"

using QEZ::GameObject;

namespace {

// A current scene of its own, emptied at the end.
class AutoDestroyTest : public testing::Test {
protected:
    AutoDestroyTest() : scene("Main"), previous(QEZ::SceneManager::currentScene) {
        QEZ::SceneManager::currentScene = &scene;
        QEZ::Factory::Instance()->Register<GameObject>();
        QEZ::Factory::Instance()->Register<AutoDestroy>();
        QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    }
    ~AutoDestroyTest() override {
        // The scene goes first: components leave the logic list as they shut down, so Logic is
        // released only afterwards.
        scene.Clear();
        QEZ::SceneManager::currentScene = previous;
        QEZ::Logic::ReleaseInstance();
        QEZ::FRC::ReleaseInstance();
    }

    // An object with an added AutoDestroy, in the scene and initialised.
    AutoDestroy* Spawn(float lifetime) {
        GameObject* object = scene.CreateObject();
        object->AddComp<AutoDestroy>();
        AutoDestroy* timer = object->GetComp<AutoDestroy>();
        if (timer) timer->lifetime = lifetime;
        object->Initialize();
        return timer;
    }

    // Declared before the scene, so it is built earlier and destroyed later.
    testing_support::ErrorRecorder recorder;
    QEZ::Scene scene;
    QEZ::Scene* previous;
};

TEST_F(AutoDestroyTest, TheDefaultLifetimeEndsAtTheFirstUpdate) {
    GameObject* object = scene.CreateObject();
    object->AddComp<AutoDestroy>();
    AutoDestroy* timer = object->GetComp<AutoDestroy>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->lifetime, 0.01f);
    object->Initialize();
    EXPECT_TRUE(QEZ::Logic::Instance()->HasLogicComp(timer));

    // One step is about 0.0167 s, already more than 0.01 s.
    timer->Update();
    EXPECT_FALSE(object->Active);
    EXPECT_EQ(scene.destroyList.size(), 1u);
}

TEST_F(AutoDestroyTest, FiresOnceWhenTheTimerPassesTheLifetime) {
    AutoDestroy* timer = Spawn(0.04f);
    GameObject* object = timer->owner;
    timer->Update();
    timer->Update();
    EXPECT_TRUE(object->Active) << "1/30 s is not past 0.04 s";
    // Three steps make 0.05 s, past 0.04 s.
    timer->Update();
    EXPECT_FALSE(object->Active);
    timer->Update();
    timer->Update();
    ASSERT_EQ(scene.destroyList.size(), 1u) << "the repeated requests keep one entry";

    scene.FlushDestroyList();
    EXPECT_TRUE(scene.objects.empty());
    EXPECT_FALSE(QEZ::Logic::Instance()->HasLogicComp(timer)) << "left the logic list on shutdown";
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(AutoDestroyTest, ACloneKeepsTheTimeAlreadyRun) {
    AutoDestroy* timer = Spawn(5.0f);
    for (int i = 0; i < 120; ++i) timer->Update();
    EXPECT_NEAR(timer->timer, 2.0f, 1e-3f);

    GameObject* copy = timer->owner->Clone();
    ASSERT_NE(copy, nullptr);
    scene.objects.push_back(copy);
    AutoDestroy* copied = copy->GetComp<AutoDestroy>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->timer, timer->timer);
    EXPECT_EQ(copied->lifetime, 5.0f);
    copy->Initialize();
    copied->lifetime = 2.01f;  // changed before it runs out
    // The 2.0 s carried over plus one step is about 2.017 s, past 2.01 s; a timer restarted at
    // zero would stand at 0.017 s and leave the copy active.
    copied->Update();
    EXPECT_FALSE(copy->Active);
    EXPECT_TRUE(timer->owner->Active);
}

}  // namespace
