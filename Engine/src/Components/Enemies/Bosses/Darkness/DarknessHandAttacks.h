#pragma once
#include "Logic/StateMachine.h"
#include "QZMath.h"

namespace QEZ {
class GameObject;
class TransformComp;
}  // namespace QEZ

// The darkness's attacks with hands: the tentacles through portals and the clapping big hands.
// Each passes its registered name to State.

// Four hands strike through portals placed at the player.
struct Attack_Tentacles_V_D : State {
    Attack_Tentacles_V_D() : State("Attack_Tentacles_V_D") {}
    ~Attack_Tentacles_V_D() override;
    void Enter() override;
    void Update() override;
    QEZ::GameObject* hands[4] = {};
    int step = 0;
    QEZ::TransformComp* playerTransform = nullptr;
    float stepTimer = 0.0f;
    bool upUsed = false;
    bool leftUsed = false;
    bool horizontal = false;
    QEZ::GameObject* portals[4] = {};
    int portalCount = 0;
    QEZ::GameObject* currentPortal = nullptr;

private:
    void OpenPortal(const QZVec2& p);
    void Strike();
    void End();
    void DropUnaddedHands();
    bool handAdded[4] = {};
};

// Two big hands follow the player's height and clap together twice.
struct Attack_Hand_Smash_D : State {
    Attack_Hand_Smash_D() : State("Attack_Hand_Smash_D") {}
    ~Attack_Hand_Smash_D() override;
    void Enter() override;
    void Update() override;
    QEZ::GameObject* leftHand = nullptr;
    QEZ::GameObject* rightHand = nullptr;
    QEZ::TransformComp* playerTransform = nullptr;
    int clapsDone = 0;
    float phaseTimer = 0.0f;
    int step = 0;

private:
    void SetVelocities(const QZVec2& left, const QZVec2& right);
    void SetTextures(const char* name);
    void PauseHands(bool paused);
    void DropUnaddedHands();
    bool handsAdded = false;
};
