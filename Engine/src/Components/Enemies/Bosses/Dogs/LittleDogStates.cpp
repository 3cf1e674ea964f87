/*
 * Runs the little dog in laps: prepare, charge left, edge back, jump to the right, recover, idle.
 * Pairs of fireballs rain from the preparation to the end of the jump, each state counting with
 * its own rainTimer. Entering idle orders an attack from the big dog if that one stands, and idle
 * starts the next lap by itself only when the big dog is down. Walking moves a fixed distance per
 * update, while the rain follows frame time.
 */
#include "Components/Enemies/Bosses/Dogs/LittleDogStates.h"

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Bosses/BossSteps.h"
#include "Components/Enemies/Bosses/Dogs/BigDogStates.h"
#include "Components/Others/CurvePath.h"
#include "Composition/TransformComp.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"

using namespace boss_steps;
using QEZ::TransformComp;

namespace {

void RainPair() {
    QEZ::GameObject* first = Spawn(DataNames::kFireBallRainArch, QZVec2());
    QEZ::GameObject* second = Spawn(DataNames::kFireBallRainArch, QZVec2());
    // One fireball starts in each half, x -600 to 0 and 0 to 600, so a pair is always spread over
    // both sides.
    TransformComp::Place(first, QZVec2(RandFloat(-600.0f, 0.0f), 600.0f));
    TransformComp::Place(second, QZVec2(RandFloat(0.0f, 600.0f), 600.0f));
}

// Adds dt to the timer and rains a pair each time it passes the period.
void Rain(float& rainTimer, float period) {
    rainTimer += FrameTime();
    if (rainTimer <= period) return;
    rainTimer = 0.0f;
    RainPair();
}

void Move(QEZ::GameObject* object, QZVec2 by) { TransformComp::Place(object, TransformComp::PositionOf(object) + by); }

}  // namespace

void Idle_LD::Enter() {
    Play(owner, DataNames::kSmallDogIdleAnim);
    BossBehaviour* bigDog = FindBoss(DataNames::kBigDogObject);
    if (Standing(bigDog)) OrderBigDogAttack(&bigDog->machine);
}

void Idle_LD::Update() {
    if (AnimEnded(owner) && Down(FindBoss(DataNames::kBigDogObject))) machine->ChangeState("Preparation_LD");
}

void Preparation_LD::Enter() {
    Play(owner, DataNames::kSmalldogPrerunAnim);
    rainTimer = 0.0f;
}

void Preparation_LD::Update() {
    if (AnimEnded(owner)) machine->ChangeState("Charge_LD");
    Rain(rainTimer, 0.8f);
}

void Charge_LD::Enter() {
    Play(owner, DataNames::kSmallDogRunAnim);
    rainTimer = 0.0f;
    BossBehaviour* boss = Boss(owner);
    // The charge comes round every lap, so the bar is made only when the scene does not hold one
    // yet.
    if (boss && !QEZ::Scene::HasObject(boss->healthBar)) boss->CreateHealthBar(QZVec2(200.0f, 440.0f));
}

void Charge_LD::Update() {
    Move(owner, QZVec2(-speed, 0.0f));
    Rain(rainTimer, 0.8f);
    // At 10 units per update, a run from x 600 takes 181 updates to get below -1200.
    if (TransformComp::PositionOf(owner).x < -1200.0f) machine->ChangeState("PrepareJump_LD");
}

void PrepareJump_LD::Enter() {
    rainTimer = 0.0f;
    Play(owner, DataNames::kSmallDogJumpAnim);
}

void PrepareJump_LD::Update() {
    Rain(rainTimer, 1.0f);
    Move(owner, QZVec2(5.0f, 0.0f));
    if (timer > 1.0f) machine->ChangeState("JumpBack_LD");
}

void JumpBack_LD::Enter() {
    rainTimer = 0.0f;
    lastPoint = TransformComp::PositionOf(owner);
    // The third number is the key time on the curve: 0 here and jumpTime at the end, matched
    // against timer in Update.
    jumpStart = QZVec3(lastPoint.x, -350.0f, 0.0f);
    jumpEnd = QZVec3(600.0f, -350.0f, jumpTime);
}

void JumpBack_LD::Update() {
    Rain(rainTimer, 0.8f);
    if (timer >= jumpTime) {
        machine->ChangeState("RecoverJump_LD");
        return;
    }
    QZVec2 p;
    // The middle point, x 400 and y 800, pulls the path up into an arc.
    if (!ComputeBezierPoint(jumpStart, QZVec3(jumpEnd.x - 200.0f, 800.0f, 0.0f), jumpEnd, timer, p)) return;
    // Moving by the difference between curve points keeps any shift the dog gets from elsewhere
    // during the jump.
    Move(owner, p - lastPoint);
    lastPoint = p;
}

void RecoverJump_LD::Update() {
    Move(owner, QZVec2(1.0f, 0.0f));
    if (AnimEnded(owner)) machine->ChangeState("Idle_LD");
}

void Dead_LD::Enter() {
    Play(owner, DataNames::kLittleDogFalseDeadAnim);
    if (BossBehaviour* boss = Boss(owner)) boss->down = true;
    startHeight = TransformComp::PositionOf(owner).y;
    MoveShapesAway(owner);
}

void Dead_LD::Update() {
    if (timer < 1.0f) {
        const QZVec2 p = TransformComp::PositionOf(owner);
        // Falls evenly to y -350 within one second: from 250, a timer of 0.5 gives 250 - 600 * 0.5
        // = -50.
        TransformComp::Place(owner, QZVec2(p.x + 2.0f, startHeight - (startHeight + 350.0f) * timer));
    }
    // Holds the last picture of the death animation.
    if (AnimEnded(owner)) HoldPicture(owner, DataNames::kBSmalldogDead7Texture);
}
