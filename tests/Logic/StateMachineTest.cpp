/*
 * Checks the order in which StateMachine calls its states' Enter, Update and Exit and how change
 * requests are settled. Recording states write each call into one log, and their hooks request
 * changes from inside those calls. ChangeState() only notes a request, which the next or the
 * running machine.Update() carries out, while SetInitialState() enters its state at once. Each
 * step adds the fixed dt of 0.25 to the current state's timer before updating it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/FRC.h"
#include "Logic/StateMachine.h"

namespace {

using Log = std::vector<std::string>;

// Logs "enter:X", "exit:X" and "update:X@timer"; each hook may act on the machine.
struct Recording : State {
    Recording(const std::string& stateName, Log* log_) : State(stateName), log(log_) {}
    void Enter() override {
        log->push_back("enter:" + name);
        if (onEnter) onEnter();
    }
    void Exit() override {
        log->push_back("exit:" + name);
        if (onExit) onExit();
    }
    void Update() override {
        log->push_back("update:" + name + "@" + std::to_string(timer));
        if (onUpdate) onUpdate();
    }
    // Not owned; the log must outlive the state.
    Log* log;
    std::function<void()> onEnter, onExit, onUpdate;
};

class Machine : public ::testing::Test {
protected:
    // Sums of 0.25 are exact in binary, so timers can be compared as text and with EXPECT_EQ.
    void SetUp() override { QEZ::FRC::Instance()->dt = 0.25; }
    Recording* Add(const std::string& stateName) {
        // The machine takes over the state added here; the fixture never deletes it.
        auto* state = new Recording(stateName, &log);
        machine.AddState(state);
        return state;
    }
    // Uses the same std::to_string as Recording::Update, so 0.25 becomes "0.250000" on both sides.
    static std::string At(const std::string& what, float timer) { return what + "@" + std::to_string(timer); }

    // Declared before machine and so destroyed after it, which keeps the states' log pointers
    // valid for as long as the machine exists.
    Log log;
    StateMachine machine;
};

TEST_F(Machine, InitialStateIsEnteredAtOnce) {
    Recording* idle = Add("Idle");
    machine.SetInitialState("Idle");
    EXPECT_EQ(log, (Log{"enter:Idle"}));
    EXPECT_EQ(machine.current, idle);
    EXPECT_EQ(machine.next, idle);
    EXPECT_EQ(machine.initial, idle);
    machine.Update();
    machine.Update();
    EXPECT_EQ(log, (Log{"enter:Idle", At("update:Idle", 0.25f), At("update:Idle", 0.5f)}));
}

TEST_F(Machine, ChangeInsideUpdateExitsAndEntersInTheSameStep) {
    Recording* idle = Add("Idle");
    Recording* run = Add("Run");
    machine.SetInitialState("Idle");
    idle->onUpdate = [this] { machine.ChangeState("Run"); };
    log.clear();

    machine.Update();
    EXPECT_EQ(log, (Log{At("update:Idle", 0.25f), "exit:Idle", "enter:Run"}));
    EXPECT_EQ(machine.current, run);
    // Run was entered but not updated in this step, so its time starts with the next one, which
    // logs 0.25.
    EXPECT_EQ(run->timer, 0.0f);

    log.clear();
    machine.Update();
    EXPECT_EQ(log, (Log{At("update:Run", 0.25f)}));
}

// A request pending at the start of a step is settled first, so Idle gets no last update, unlike a
// request made inside its own update.
TEST_F(Machine, ChangeFromOutsideSwitchesWithoutTheCurrentUpdate) {
    Add("Idle");
    Add("Run");
    machine.SetInitialState("Idle");
    log.clear();
    machine.ChangeState("Run");
    EXPECT_TRUE(log.empty());  // nothing happens until the step
    machine.Update();
    EXPECT_EQ(log, (Log{"exit:Idle", "enter:Run"}));
}

// A failed lookup leaves the machine as it was: no current state after the bad initial name, and
// no pending change after the bad requests.
TEST_F(Machine, UnknownNamesAreIgnored) {
    Recording* idle = Add("Idle");
    machine.SetInitialState("Nowhere");
    EXPECT_EQ(machine.current, nullptr);
    EXPECT_TRUE(log.empty());
    machine.SetInitialState("Idle");
    machine.ChangeState("idle");  // names are case-sensitive
    machine.ChangeState("Nowhere");
    log.clear();
    machine.Update();
    EXPECT_EQ(log, (Log{At("update:Idle", 0.25f)}));
    EXPECT_EQ(machine.current, idle);
    EXPECT_EQ(machine.GetState("Nowhere"), nullptr);
}

// The target must be read after Exit() returns. Idle asks for Run in its update and for Hurt in
// its exit, so Run is dropped without ever being entered.
TEST_F(Machine, ARequestMadeInExitWins) {
    Recording* idle = Add("Idle");
    Add("Run");
    Recording* hurt = Add("Hurt");
    machine.SetInitialState("Idle");
    idle->onUpdate = [this] { machine.ChangeState("Run"); };
    idle->onExit = [this] { machine.ChangeState("Hurt"); };
    log.clear();
    machine.Update();
    EXPECT_EQ(log, (Log{At("update:Idle", 0.25f), "exit:Idle", "enter:Hurt"}));
    EXPECT_EQ(machine.current, hurt);
}

// There is no exit and re-entry, so the timer runs on from 0.25 to 0.5 instead of starting over.
TEST_F(Machine, RequestingTheCurrentStateChangesNothing) {
    Recording* idle = Add("Idle");
    machine.SetInitialState("Idle");
    idle->onUpdate = [this] { machine.ChangeState("Idle"); };
    log.clear();
    machine.Update();
    machine.Update();
    EXPECT_EQ(log, (Log{At("update:Idle", 0.25f), At("update:Idle", 0.5f)}));
}

// A request alone does not start the machine; it needs an initial state first. After
// DeleteStates() an update must again find nothing to step.
TEST_F(Machine, AStepWithoutACurrentStateDoesNothing) {
    Add("Idle");
    machine.ChangeState("Idle");  // requested before any initial state
    machine.Update();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.current, nullptr);

    machine.SetInitialState("Idle");
    machine.DeleteStates();
    machine.Update();
    EXPECT_TRUE(machine.states.empty());
    EXPECT_EQ(machine.next, nullptr);
}

TEST_F(Machine, ADuplicateNameIsRefusedAndStaysTheCallers) {
    Recording* first = Add("Idle");
    // Lives on the stack, so the machine must not take ownership of it. Its machine pointer
    // staying null shows that the refused state was left untouched.
    Recording second("Idle", &log);
    machine.AddState(&second);
    machine.AddState(nullptr);
    ASSERT_EQ(machine.states.size(), 1u);
    EXPECT_EQ(machine.GetState("Idle"), first);
    EXPECT_EQ(second.machine, nullptr);
}

}  // namespace
