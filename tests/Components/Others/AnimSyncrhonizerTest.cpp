// The step runner that components embed to play scripted animation sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Components/Others/AnimComp.h"
#include "Components/Others/AnimSyncrhonizer.h"
#include "Components/Others/Animation.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Graphics/QEZRenderable.h"
#include "Support/ErrorRecorder.h"
#include "Support/RegisteredAssets.h"

using testing_support::ErrorRecorder;
using testing_support::RegisterAsset;

namespace {

// Stands in for the enemies that embed a runner: records what the steps call.
struct Scripted {
    std::vector<std::string> log;
    bool gate = false;
    void Act0() { log.push_back("act0"); }
    void Act1() { log.push_back("act1"); }
    void Act2() { log.push_back("act2"); }
    // Logs before it answers, so the log shows every evaluation of the condition and its place
    // among the actions.
    bool Gate() {
        log.push_back("gate");
        return gate;
    }
};

// A step is an animation, a condition and an action, the last two being member functions of the
// embedding type; any of the three may be null. The fixture wires one runner to a real animation
// component and to the logging user.
class AnimSyncrhonizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QEZ::FRC::Instance()->dt = 0.125;
        // Must come before the animation component, which is refused on an object without a
        // renderable.
        object.AttachComp(new QEZ::Renderable());
        anim = new QEZ::AnimComp();
        ASSERT_TRUE(object.AttachComp(anim));
        for (const char* name : {"one.anim", "two.anim", "three.anim"}) {
            auto* a = new QEZ::Animation();
            a->frames = {{1.0f, nullptr}};
            anims.push_back(RegisterAsset(name, a));
        }
        // The runner gets both pointers from outside: without the component SetStep does nothing,
        // and without the owner Update only reports an error.
        runner.anim = anim;
        runner.owner = &user;
    }

    // Declared first and therefore destroyed last, so the registered animations outlive the object
    // and the runner that point to them.
    testing_support::RegisteredAssets assets;
    QEZ::GameObject object;
    QEZ::AnimComp* anim = nullptr;
    std::vector<QEZ::Resource<QEZ::Animation>*> anims;
    Scripted user;
    AnimSyncrhonizer<Scripted> runner;
};

TEST_F(AnimSyncrhonizerTest, StepsWithoutConditionsLastOneUpdateEach) {
    runner.AddStep(anims[0], nullptr, &Scripted::Act0);
    EXPECT_EQ(anim->animation, anims[0]);  // the first step starts at once
    runner.AddStep(anims[1], nullptr, &Scripted::Act1);
    runner.AddStep(anims[2], nullptr, &Scripted::Act2);
    // Only the first AddStep starts anything; later ones queue up behind it.
    EXPECT_EQ(anim->animation, anims[0]);

    runner.Update();
    EXPECT_EQ(user.log, (std::vector<std::string>{"act0"}));
    EXPECT_EQ(runner.currentStep, 1);
    EXPECT_EQ(anim->animation, anims[1]);
    EXPECT_FALSE(runner.finished);
    runner.Update();
    EXPECT_EQ(anim->animation, anims[2]);
    runner.Update();
    EXPECT_TRUE(runner.finished);
    // With three steps the index stops at 2, the last valid one, instead of running past the end.
    EXPECT_EQ(runner.currentStep, 2);
    // Finished does not stop the runner: the last step's action keeps running.
    runner.Update();
    EXPECT_EQ(user.log, (std::vector<std::string>{"act0", "act1", "act2", "act2"}));
}

TEST_F(AnimSyncrhonizerTest, ConditionHoldsTheStepAndItsActionUntilTrue) {
    runner.AddStep(anims[0], &Scripted::Gate, &Scripted::Act0);
    runner.AddStep(anims[1], nullptr, &Scripted::Act1);
    runner.Update();
    runner.Update();
    // Two updates of 0.125 s. The time counts from the start of the step and returns to zero when
    // the next one begins.
    EXPECT_FLOAT_EQ(runner.stepTime, 0.25f);
    EXPECT_EQ(runner.currentStep, 0);
    user.gate = true;
    runner.Update();  // passes on without running the action
    // The condition is asked first in each update. While it is false the action runs; the update
    // in which it turns true skips the action and moves on.
    EXPECT_EQ(user.log, (std::vector<std::string>{"gate", "act0", "gate", "act0", "gate"}));
    EXPECT_EQ(runner.currentStep, 1);
    EXPECT_FLOAT_EQ(runner.stepTime, 0.0f);
    EXPECT_EQ(anim->animation, anims[1]);
}

TEST_F(AnimSyncrhonizerTest, TrueConditionOnTheLastStepFinishes) {
    user.gate = true;
    runner.AddStep(anims[0], &Scripted::Gate, nullptr);
    runner.Update();
    EXPECT_TRUE(runner.finished);
    // There is no next step, so finishing leaves the index where it was.
    EXPECT_EQ(runner.currentStep, 0);
}

TEST_F(AnimSyncrhonizerTest, StepWithoutAnimationPausesOnFrameZero) {
    runner.AddStep(anims[0], nullptr, nullptr);
    runner.AddStep(nullptr, &Scripted::Gate, nullptr);
    // Values other than zero, so that the reset done on entering the second step can be seen.
    anim->frameIndex = 3;
    anim->timer = 0.7f;
    // Step 0 has no condition, so this one update already enters the step without an animation.
    runner.Update();
    EXPECT_TRUE(anim->paused);
    EXPECT_EQ(anim->frameIndex, 0);
    EXPECT_FLOAT_EQ(anim->timer, 0.0f);
    EXPECT_EQ(anim->animation, anims[0]);  // stays set
    // Back to a step with animation: unpaused, and the playing animation is not restarted.
    anim->timer = 0.5f;
    runner.SetStep(0);
    EXPECT_FALSE(anim->paused);
    EXPECT_FLOAT_EQ(anim->timer, 0.5f);
}

TEST_F(AnimSyncrhonizerTest, SetStepOutOfRangeOrWithoutComponentDoesNothing) {
    runner.AddStep(anims[0], nullptr, nullptr);
    runner.AddStep(anims[1], nullptr, nullptr);
    runner.stepTime = 0.5f;
    // With two steps the valid indices are 0 and 1: one value lies just below, one just above and
    // one far outside.
    for (int index : {-1, 2, 100}) {
        runner.SetStep(index);
        EXPECT_EQ(runner.currentStep, 0);
        EXPECT_FLOAT_EQ(runner.stepTime, 0.5f);
        EXPECT_EQ(anim->animation, anims[0]);
    }
    runner.anim = nullptr;
    // Index 1 is valid here, so it is the missing component alone that stops the change.
    runner.SetStep(1);
    EXPECT_EQ(runner.currentStep, 0);
}

TEST_F(AnimSyncrhonizerTest, WithoutOwnerAssertsAndRunsNothing) {
    runner.AddStep(anims[0], nullptr, &Scripted::Act0);
    runner.owner = nullptr;
    ErrorRecorder rec;
    runner.Update();
    EXPECT_TRUE(rec.Saw("Forgot to initialize AnimSyncrhonizer"));
    EXPECT_TRUE(user.log.empty());
    // The check comes before the clock is advanced, so a runner without an owner does not gather
    // time either.
    EXPECT_FLOAT_EQ(runner.stepTime, 0.0f);
}

TEST_F(AnimSyncrhonizerTest, ActionMayClearTheScript) {
    struct Clearer {
        AnimSyncrhonizer<Clearer>* runner;
        // Empties the step list while Update is still working on one of its steps. Update
        // therefore may not rely on the step, or on the list having entries, once the action has
        // returned.
        void Clear() { runner->steps.clear(); }
    } clearer;
    AnimSyncrhonizer<Clearer> own;
    clearer.runner = &own;
    own.anim = anim;
    own.owner = &clearer;
    own.AddStep(anims[0], nullptr, &Clearer::Clear);
    own.AddStep(anims[1], nullptr, nullptr);
    own.Update();
    // The second step went with the rest, so the runner must not move on to it.
    EXPECT_TRUE(own.steps.empty());
    own.Update();  // nothing left to run
}

}  // namespace
