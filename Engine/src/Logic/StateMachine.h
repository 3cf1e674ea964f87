#pragma once
#include <string>
#include <vector>

namespace QEZ {
class GameObject;
}

class StateMachine;

// A named state of a machine. Concrete states override Enter, Exit and Update and reach their
// owner's components through owner.
struct State {
    explicit State(const std::string& stateName) : name(stateName) {}
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Update() {}
    virtual void InternalEnter();
    virtual void InternalExit();
    // Advances the timer by the frame time, then Update.
    virtual void InternalUpdate();

    StateMachine* machine = nullptr;
    QEZ::GameObject* owner = nullptr;
    std::string name;
    float timer = 0.0f;
};

// Holds and owns named states; switches right after the current state's update.
class StateMachine {
public:
    StateMachine() = default;
    ~StateMachine();
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Takes ownership unless a state of the same name is held; a refused state stays the caller's.
    void AddState(State* state);
    State* GetState(const std::string& stateName) const;
    // Makes the state current and enters it at once; an unknown name is ignored.
    void SetInitialState(const std::string& stateName);
    // Takes effect at the next step; an unknown name is ignored.
    void ChangeState(const std::string& stateName);
    // One step, run by the owner from its own update.
    void Update();
    void DeleteStates();

    std::vector<State*> states;
    QEZ::GameObject* owner = nullptr;
    State* current = nullptr;
    State* next = nullptr;
    State* initial = nullptr;
};
