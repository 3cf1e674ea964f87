/*
 * Runs two timed attacks as states: strikes through portals on alternating axes, and two big hands
 * that clap at the player's height. Enter resets the state, and Update then moves a step counter
 * forward against a clock that is set back during the attack, so step and clock have to be changed
 * together. Cloned hands belong to the state until they are passed to the scene; after that its
 * pointers merely refer to them. Both attacks hide the owner and finish by changing to Idle_D.
 */
#include "Components/Enemies/Bosses/Darkness/DarknessHandAttacks.h"

#include <cmath>

#include "Components/Enemies/Bosses/BossSteps.h"
#include "Components/Enemies/Bosses/Darkness/DarknessStates.h"
#include "Components/Enemies/Bosses/Darkness/Darkness_Hands.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"

using namespace boss_steps;
using QEZ::GameObject;
using QEZ::TransformComp;

// --- Attack_Tentacles_V_D ---

Attack_Tentacles_V_D::~Attack_Tentacles_V_D() { DropUnaddedHands(); }

// Deletes just the clones that were not passed to the scene, since the others are no longer this
// state's to free. Enter and the destructor both call it, so a hand left from an attack cut short
// is freed once.
void Attack_Tentacles_V_D::DropUnaddedHands() {
    for (int i = 0; i < 4; ++i) {
        if (!handAdded[i]) delete hands[i];
        hands[i] = nullptr;
        handAdded[i] = false;
    }
}

void Attack_Tentacles_V_D::Enter() {
    DropUnaddedHands();
    stepTimer = 0.0f;
    playerTransform = TransformComp::Of(FindPlayer());
    upUsed = false;
    leftUsed = false;
    SetFirstShapeOffset(owner, kDarknessShapeAway);
    step = 0;
    horizontal = false;
    portalCount = 0;
    currentPortal = nullptr;
    for (GameObject*& portal : portals) portal = nullptr;
    SetVisible(owner, false);
}

void Attack_Tentacles_V_D::OpenPortal(const QZVec2& p) {
    // Portals open at steps 0, 2, 4 and 6, the first and third for vertical strikes, the others
    // for horizontal ones. The first on each axis takes the player's side; at 4 and 6 the flag
    // alone decides and gives the opposite side. With the player at y = 50 in step 0 the up hand
    // is chosen and upUsed turns true, so step 4 picks the down hand.
    const bool pairStart = step == 4 || step == 6;
    GameObject* hand = nullptr;
    if (!horizontal) {
        if ((p.y > 0.0f || pairStart) && !upUsed) {
            hand = QEZ::CloneArchetype(DataNames::kBossUpHandArch);
            upUsed = true;
        } else {
            hand = QEZ::CloneArchetype(DataNames::kBossDownHandArch);
            upUsed = false;
        }
    } else {
        if ((p.x < 0.0f || pairStart) && !leftUsed) {
            hand = QEZ::CloneArchetype(DataNames::kBossLeftHandArch);
            leftUsed = true;
        } else {
            hand = QEZ::CloneArchetype(DataNames::kBossRightHandArch);
            leftUsed = false;
        }
    }
    // Halving maps steps 0, 2, 4 and 6 to slots 0 to 3. The odd step after the increment halves to
    // the same slot, for example 5 / 2 = 2, which is how Strike finds this hand.
    hands[step / 2] = hand;
    handAdded[step / 2] = false;
    ++step;

    GameObject* portal = QEZ::CloneArchetype(DataNames::kPortalArch);
    if (!portal) return;
    if (!horizontal) {
        TransformComp::Place(portal, QZVec2(p.x, upUsed ? 400.0f : -400.0f));
        if (TransformComp* transform = TransformComp::Of(portal)) transform->Local.rotation = QZ_PI / 2.0f;
    } else {
        TransformComp::Place(portal, QZVec2(leftUsed ? -920.0f : 920.0f, p.y));
    }
    if (!QEZ::AddToScene(portal)) return;
    currentPortal = portal;
    if (portalCount < 4) portals[portalCount++] = portal;
}

void Attack_Tentacles_V_D::Strike() {
    const int index = step / 2;
    GameObject* hand = hands[index];
    const QZVec2 portal = TransformComp::PositionOf(currentPortal);
    if (hand && !handAdded[index]) {
        if (!horizontal)
            TransformComp::Place(hand, QZVec2(portal.x, upUsed ? -60.0f : -30.0f));
        else
            TransformComp::Place(hand, QZVec2(leftUsed ? -250.0f : 350.0f, portal.y));
        // Ownership ends here whatever AddToScene returns: a refused hand is forgotten, and
        // DropUnaddedHands will not delete it.
        handAdded[index] = true;
        if (!QEZ::AddToScene(hand)) hands[index] = nullptr;
    }
    if (step < 8) {
        // Reaching an even step lets the next portal open, on the other axis. The fourth strike
        // gives 8, which opens nothing more.
        ++step;
        stepTimer = 0.0f;
        horizontal = !horizontal;
    }
}

void Attack_Tentacles_V_D::End() {
    for (int i = 0; i < 4; ++i) {
        Darkness_Hands::SendOff(hands[i], DataNames::kBossHandLeaveAnim);
        Destroy(portals[i]);
    }
    Play(owner, DataNames::kBossDEnteringAnim);
    SetPaused(owner, false);
    machine->ChangeState("Idle_D");
}

void Attack_Tentacles_V_D::Update() {
    stepTimer += FrameTime();
    const QZVec2 p = PositionOf(playerTransform);
    const bool odd = step % 2 == 1;
    // A strike takes about 2.25 seconds: the portal opens after 0.75, follows the player until
    // 1.5, then holds still until the hand comes out.
    if (stepTimer > 0.75f && !odd && step != 8) OpenPortal(p);

    // step is read again here because OpenPortal may have just raised it, so a new portal can
    // follow the player from its first frame.
    if (stepTimer < 1.5f && step % 2 == 1) {
        if (!QEZ::Alive(currentPortal)) return;
        if (!horizontal)
            TransformComp::Place(currentPortal, QZVec2(p.x, upUsed ? 400.0f : -450.0f));
        else
            TransformComp::Place(currentPortal, QZVec2(leftUsed ? -940.0f : 940.0f, p.y));
    } else if (stepTimer > 2.25f && step % 2 == 1) {
        Strike();
    }
    // Comes 3.5 seconds after the last strike, as the earlier ones set the clock back to zero
    // before it gets this far.
    if (stepTimer > 3.5f) End();
}

// --- Attack_Hand_Smash_D ---

Attack_Hand_Smash_D::~Attack_Hand_Smash_D() { DropUnaddedHands(); }

void Attack_Hand_Smash_D::DropUnaddedHands() {
    // One flag covers both hands because Update passes them to the scene in the same step.
    if (!handsAdded) {
        delete leftHand;
        delete rightHand;
    }
    leftHand = rightHand = nullptr;
    handsAdded = false;
}

void Attack_Hand_Smash_D::Enter() {
    DropUnaddedHands();
    phaseTimer = 0.0f;
    leftHand = QEZ::CloneArchetype(DataNames::kLeftHandArch);
    rightHand = QEZ::CloneArchetype(DataNames::kRightHandArch);
    QEZ::Scene* scene = QEZ::Scene::Current();
    GameObject* player = scene ? scene->FindObject(DataNames::kPlayerObject) : nullptr;
    playerTransform = TransformComp::Of(player);
    TransformComp::Place(leftHand, QZVec2(-800.0f, 0.0f));
    TransformComp::Place(rightHand, QZVec2(800.0f, 0.0f));
    SetVisible(owner, false);
    SetFirstShapeOffset(owner, kDarknessShapeAway);
    step = 0;
    clapsDone = 0;
}

void Attack_Hand_Smash_D::SetVelocities(const QZVec2& left, const QZVec2& right) {
    if (QEZ::Alive(leftHand)) SetVelocity(leftHand, left);
    if (QEZ::Alive(rightHand)) SetVelocity(rightHand, right);
}

void Attack_Hand_Smash_D::SetTextures(const char* name) {
    if (QEZ::Alive(leftHand)) SetTexture(leftHand, name);
    if (QEZ::Alive(rightHand)) SetTexture(rightHand, name);
}

void Attack_Hand_Smash_D::PauseHands(bool paused) {
    if (QEZ::Alive(leftHand)) SetPaused(leftHand, paused);
    if (QEZ::Alive(rightHand)) SetPaused(rightHand, paused);
}

void Attack_Hand_Smash_D::Update() {
    phaseTimer += FrameTime();
    const float a = phaseTimer;
    // The second clap leaves both the clock and step at 1, so the hands are sent off on the next
    // frame and Idle_D follows a second later. The return keeps a third clap from starting.
    if (clapsDone == 2) {
        if (a > 1.0f && step == 1) {
            SetVelocities(QZVec2(), QZVec2());
            Darkness_Hands::SendOff(leftHand, DataNames::kBossBigHandLeaveAnim);
            Darkness_Hands::SendOff(rightHand, DataNames::kBossBigHandLeaveAnim);
            step = 2;
        }
        if (a > 2.0f && step == 2) {
            machine->ChangeState("Idle_D");
            Play(owner, DataNames::kBossDEnteringAnim);
            SetPaused(owner, false);
        }
        return;
    }
    if (a > 1.0f && step == 0) {
        handsAdded = true;
        if (!QEZ::AddToScene(leftHand)) leftHand = nullptr;
        if (!QEZ::AddToScene(rightHand)) rightHand = nullptr;
        step = 1;
        return;
    }
    // Before the hands are out there is nothing to move.
    if (step == 0) return;
    if (a < 3.0f) {
        float c = 0.0f;
        // Both hands get the speed worked out from the left one, which keeps them level. A hand at
        // y = 0 and a player at y = 200 give a gap of -200 and so a speed of 300 upward. Within 10
        // units the speed is zero, so the hands don't jitter around the target.
        const float gap = TransformComp::PositionOf(leftHand).y - PositionOf(playerTransform).y;
        if (std::fabs(gap) > 10.0f) c = gap > 0.0f ? -300.0f : 300.0f;
        SetVelocities(QZVec2(0.0f, c), QZVec2(0.0f, c));
    } else if (a < 4.0f) {
        SetVelocities(QZVec2(), QZVec2());
    } else if (step == 1) {
        // Half a second at 1400 carries the hands about 700 units, from x = -800 and 800 to near
        // -100 and 100. The way back uses the same speed and time, so the next clap starts from
        // about the same place.
        SetVelocities(QZVec2(1400.0f, 0.0f), QZVec2(-1400.0f, 0.0f));
        SetTextures(DataNames::kBossBigHandAtaqueTexture);
        PauseHands(true);
        step = 2;
    } else if (a > 4.5f && step == 2) {
        SetVelocities(QZVec2(), QZVec2());
        SetTextures(DataNames::kBossBigHandChoqueTexture);
        step = 3;
    } else if (a > 5.0f && step == 3) {
        SetVelocities(QZVec2(-1400.0f, 0.0f), QZVec2(1400.0f, 0.0f));
        SetTextures(DataNames::kBossBigHandAtaqueTexture);
        step = 4;
    } else if (a > 5.5f) {
        // Going back to 1 instead of 0 skips the wait before the hands appear; the next clap
        // begins with two seconds of following.
        phaseTimer = 1.0f;
        SetVelocities(QZVec2(), QZVec2());
        ++clapsDone;
        step = 1;
        PauseHands(false);
    }
}
