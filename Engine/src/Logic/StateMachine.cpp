/*
 * Runs a machine of named states that is stepped from outside. ChangeState only records a request
 * in next; Update carries it out by exiting the old state and entering the new one, so a switch
 * waits for a step.
 */
#include "Logic/StateMachine.h"

#include "Core/FRC.h"

void State::InternalEnter() {
    timer = 0.0f;
    Enter();
}

void State::InternalExit() { Exit(); }

void State::InternalUpdate() {
    timer += static_cast<float>(QEZ::FRC::Instance()->dt);
    Update();
}

StateMachine::~StateMachine() {
    if (!states.empty()) DeleteStates();
}

void StateMachine::AddState(State* state) {
    if (!state || GetState(state->name)) return;
    state->machine = this;
    // The owner is copied now, so the machine's owner must be set before states are added.
    state->owner = owner;
    states.push_back(state);
}

State* StateMachine::GetState(const std::string& stateName) const {
    for (State* state : states)
        if (state->name == stateName) return state;
    return nullptr;
}

void StateMachine::SetInitialState(const std::string& stateName) {
    State* state = GetState(stateName);
    if (!state) return;
    initial = current = next = state;
    state->InternalEnter();
}

void StateMachine::ChangeState(const std::string& stateName) {
    if (State* state = GetState(stateName)) next = state;
}

void StateMachine::Update() {
    if (!current) return;
    // A request made during this update is carried out below in the same step; one made beforehand
    // skips the old state's update altogether.
    if (current == next) current->InternalUpdate();
    if (current != next && next) {
        current->InternalExit();
        // Exit may itself request another state (the latest request is the one entered) or
        // empty the machine.
        if (!next) return;
        next->InternalEnter();
        current = next;
    }
}

void StateMachine::DeleteStates() {
    for (State* state : states) delete state;
    states.clear();
    current = next = initial = nullptr;
}
