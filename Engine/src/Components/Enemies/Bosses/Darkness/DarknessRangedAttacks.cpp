/*
 * Runs three attacks as states: a beam that sweeps twice, shots fired between teleports, and a
 * circle of figures that shoot in pairs. The teleport attack advances solely when the owner's
 * animation ends, while the other two combine such ends with clocks of their own. The beam and the
 * copies can be gone before an attack is over, so they are checked with Alive before being moved.
 * Each attack finishes by putting the owner at (800, 0) and changing to Idle_D.
 */
#include "Components/Enemies/Bosses/Darkness/DarknessRangedAttacks.h"

#include <cmath>

#include "Components/Enemies/Bosses/BossSteps.h"
#include "Components/Enemies/Bosses/Darkness/Darkness_Hands.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/ColliderComp.h"
#include "Resources/DataNames.h"
#include "Scene/Spawning.h"

using namespace boss_steps;
using QEZ::GameObject;
using QEZ::TransformComp;

// --- Attack_LaserMove_D ---

Attack_LaserMove_D::~Attack_LaserMove_D() { DropUnaddedLaser(); }

// Once laserAdded is set the pointer is just forgotten, so NewLaser can be called while the
// previous beam is still leaving.
void Attack_LaserMove_D::DropUnaddedLaser() {
    if (!laserAdded) delete laser;
    laser = nullptr;
}

void Attack_LaserMove_D::NewLaser() {
    DropUnaddedLaser();
    laser = QEZ::CloneArchetype(DataNames::kRedLaserArch);
    laserAdded = false;
}

void Attack_LaserMove_D::Enter() {
    SetPaused(owner, false);
    NewLaser();
    // The negative clock holds the beam back while the entering animation plays; the end of that
    // animation moves it straight to 0.5.
    phaseTimer = -5.0f;
    sweepTimer = 0.0f;
    side = 1.0f;
    Play(owner, DataNames::kBossDEnteringAnim);
    TransformComp::Place(owner, QZVec2(800.0f, side * 350.0f));
    entered = true;
    idleSet = false;
    leaving = false;
}

void Attack_LaserMove_D::Update() {
    const float dt = FrameTime();
    const bool ended = AnimEnded(owner);
    // In the first pass entered is already true, so the first end leads to idling. In the second
    // pass it takes two ends: one finishes leaving and starts entering at the bottom, the next
    // starts idling.
    if (ended && !entered) {
        Play(owner, DataNames::kBossDEnteringAnim);
        TransformComp::Place(owner, QZVec2(800.0f, side * 350.0f));
        entered = true;
    } else if (ended && !idleSet && entered) {
        Play(owner, DataNames::kBossDIdleAnim);
        idleSet = true;
        phaseTimer = 0.5f;
    }

    phaseTimer += dt;
    if (phaseTimer > 0.7f && !laserAdded) {
        TransformComp::Place(laser, TransformComp::PositionOf(owner) + QZVec2(-1000.0f, 25.0f));
        // Set even when the scene refuses the beam, because sweepTimer waits for this flag; the
        // owner then sweeps without one.
        laserAdded = true;
        if (!QEZ::AddToScene(laser)) laser = nullptr;
    }
    // Fills sweepTimer to about 0.75 while the beam stands still. The sweep then adds one second:
    // at 0.75 the height is 350, at 1.25 it is 350 - 175 = 175, and at 1.75 it is 0, mirrored when
    // side is -1.
    if (laserAdded && sweepTimer < 0.75f) sweepTimer += dt;
    if (phaseTimer > 1.5f && sweepTimer < 1.75f) {
        sweepTimer += dt;
        TransformComp::Place(owner, QZVec2(800.0f, (350.0f - (sweepTimer - 0.75f) * 350.0f) * side));
        if (QEZ::Alive(laser)) {
            const QZVec2 beam(TransformComp::PositionOf(laser).x, TransformComp::PositionOf(owner).y + 25.0f);
            TransformComp::Place(laser, beam);
        }
    }
    if (phaseTimer > 2.5f && !leaving) {
        sweepTimer += dt;
        TransformComp::Place(owner, QZVec2(800.0f, 0.0f));
        Darkness_Hands::SendOff(laser, DataNames::kBossLaserLeaveAnim);
        leaving = true;
    } else if (leaving && phaseTimer < 3.0f) {
        // The hit area narrows while the beam fades.
        if (ColliderShape* shape = QEZ::Alive(laser) ? FirstShape(laser) : nullptr) shape->relativeScale.y -= dt * 0.9f;
    }

    if (phaseTimer <= 3.0f) return;
    TransformComp::Place(owner, QZVec2(800.0f, 0.0f));
    // The bottom pass is the last one. After the top pass the clock goes to -2, which leaves time
    // for the leaving and entering animations before the next beam.
    if (side == -1.0f) {
        machine->ChangeState("Idle_D");
        return;
    }
    phaseTimer = -2.0f;
    sweepTimer = 0.0f;
    NewLaser();
    side = -1.0f;
    Play(owner, DataNames::kBossDLeavingAnim);
    entered = false;
    idleSet = false;
    leaving = false;
}

// --- Attack_LaserTP_D ---

void Attack_LaserTP_D::Enter() {
    SetPaused(owner, false);
    Play(owner, DataNames::kBossDEnteringAnim);
    side = 1.0f;
    height = 360.0f;
    TransformComp::Place(owner, QZVec2(800.0f, side * height));
    entered = true;
    fired = false;
}

// Each animation end makes one move: enter, idle with a shot, or leave. The height drops after the
// lower side has had its turn, giving 360, -360, 240, -240, 120 and -120.
void Attack_LaserTP_D::Update() {
    if (!AnimEnded(owner)) return;
    // The exact comparison works because 360 less 120 three times is exactly 0. A starting height
    // of 350 would step past it, and the attack would not end.
    if (height == 0.0f) {
        Play(owner, DataNames::kBossDEnteringAnim);
        TransformComp::Place(owner, QZVec2(800.0f, 0.0f));
        machine->ChangeState("Idle_D");
        return;
    }
    if (!entered) {
        Play(owner, DataNames::kBossDEnteringAnim);
        TransformComp::Place(owner, QZVec2(800.0f, side * height));
        entered = true;
    } else if (!fired) {
        Play(owner, DataNames::kBossDIdleAnim);
        if (GameObject* shot = QEZ::CloneArchetype(DataNames::kBlackShotArch)) {
            TransformComp::Place(shot, TransformComp::PositionOf(owner) + QZVec2(-100.0f, 0.0f));
            QEZ::AddToScene(shot);
        }
        fired = true;
    } else {
        Play(owner, DataNames::kBossDLeavingAnim);
        entered = false;
        fired = false;
        if (side != -1.0f) {
            side = -1.0f;
        } else {
            side = 1.0f;
            height -= 120.0f;
        }
    }
}

// --- Attack_Double_Team_D ---

void Attack_Double_Team_D::Enter() {
    teamTimer = -1.0f;
    shotTimer = 0.0f;
    radius = 1.0f;
    angle = 0.0f;
    // Truncation gives a slot from 0 to 3 for the owner. The copies fill the rest, with a hue
    // offset set by slot, for example 0.15 for slot 2.
    realIndex = static_cast<int>(RandFloat(0.0f, 3.99f));
    SetPaused(owner, false);
    Play(owner, DataNames::kBossDEnteringAnim);
    for (int i = 0; i < 4; ++i) {
        figures[i] = nullptr;
        if (i == realIndex) continue;
        GameObject* copy = QEZ::CloneArchetype(DataNames::kBossDarknessHueArch);
        if (!copy) continue;
        if (auto* renderable = copy->GetComp<QEZ::Renderable>()) renderable->hslOffset[0] = i * 0.05f + 0.05f;
        if (QEZ::AddToScene(copy)) figures[i] = copy;
    }
    figures[realIndex] = owner;
    TransformComp::Place(owner, QZVec2(0.0f, 0.0f));
    playerTransform = TransformComp::Of(FindPlayer());
    secondPairNext = false;
    leavingStarted = false;
}

void Attack_Double_Team_D::PlaceFigures() {
    for (int i = 0; i < 4; ++i) {
        // A lost copy leaves its slot empty, and the others keep their quarter-turn spacing. With
        // angle 0 and radius 100, slot 1 stands at (0, 100).
        if (i != realIndex && !QEZ::Alive(figures[i])) continue;
        const float a = i * QZ_PI / 2.0f + angle;
        TransformComp::Place(figures[i], QZVec2(std::cos(a) * radius, std::sin(a) * radius));
    }
}

void Attack_Double_Team_D::SendAway(bool includingReal) {
    for (int i = 0; i < 4; ++i) {
        if (i == realIndex) {
            if (includingReal) Play(owner, DataNames::kBossDLeavingAnim);
            continue;
        }
        Darkness_Hands::SendOff(figures[i], DataNames::kBossDLeavingAnim);
    }
}

void Attack_Double_Team_D::Update() {
    const float dt = FrameTime();
    if (AnimEnded(owner)) {
        if (leavingStarted) {
            Play(owner, DataNames::kBossDEnteringAnim);
            TransformComp::Place(owner, QZVec2(800.0f, 0.0f));
            machine->ChangeState("Idle_D");
            return;
        }
        Play(owner, DataNames::kBossDIdleAnim);
    }
    teamTimer += dt;
    const float t = teamTimer;
    if (t > 1.0f && t < 4.0f) {
        PlaceFigures();
        // In the last second of widening the turning fades out: at 3.5 the factor 4 - t is 0.5, so
        // the rate drops from 2 to 1. The radius grows from 1 to about 361 over the three seconds.
        angle -= t < 3.0f ? dt * 2.0f : dt * 2.0f * (4.0f - t);
        radius += dt * 120.0f;
    } else if (t < 12.0f) {
        // This branch takes the clock values below 12 that the widening does not, including the
        // start from -1 to 1. A first volley comes at about 0.5, and the half second gathered by 1
        // is kept, so the next comes near 5.
        shotTimer += dt;
        if (shotTimer > 1.5f) {
            // Volleys alternate between slots 0 and 1 and slots 2 and 3; a missing copy's shot is
            // skipped.
            const int first = secondPairNext ? 2 : 0;
            const QZVec2 target = PositionOf(playerTransform);
            for (int i = first; i < first + 2; ++i) {
                if (i != realIndex && !QEZ::Alive(figures[i])) continue;
                GameObject* bullet = QEZ::CloneArchetype(DataNames::kDoubleTeamBulletArch);
                if (!bullet) continue;
                const QZVec2 from = TransformComp::PositionOf(figures[i]);
                QZVec2 direction = target - from;
                // A player standing on the figure gives no direction; the shot then stays put.
                if (direction.x != 0.0f || direction.y != 0.0f) direction.NormalizeThis();
                SetVelocity(bullet, direction * 700.0f);
                TransformComp::Place(bullet, from);
                QEZ::AddToScene(bullet);
            }
            shotTimer = 0.0f;
            secondPairNext = !secondPairNext;
        }
        PlaceFigures();
        angle -= dt;
    } else if (t < 15.0f) {
        PlaceFigures();
        radius -= dt * 120.0f;
        angle -= dt * 2.0f;
    } else if (!leavingStarted) {
        // The owner's leaving animation has to start here too, since its end is what finishes the
        // attack above.
        SendAway(true);
        leavingStarted = true;
    }
}

void Attack_Double_Team_D::Exit() {
    // If the attack is left early, the copies still have to be sent off, but the owner's animation
    // is left alone. After a normal finish the flag is already set, so they are not sent off
    // twice.
    if (!leavingStarted) SendAway(false);
}
