#pragma once
#include "Logic/StateMachine.h"
#include "QZMath.h"

namespace QEZ {
class GameObject;
}  // namespace QEZ

// The end of a won fight, shared by the bosses and registered as "WinCinematic": a focus closes
// in on the player, who glides to the world origin, grows, plays its victory and then the next
// level is loaded.
struct WinCinematic_BG : State {
    WinCinematic_BG() : State("WinCinematic") {}
    void Enter() override;
    void Update() override;

    QEZ::GameObject* focus = nullptr;  // owned by the scene
    QZVec2 startPosition;
    QZVec2 startScale;
    bool victoryStarted = false;
};
