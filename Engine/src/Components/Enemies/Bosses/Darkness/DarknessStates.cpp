/*
 * Runs the darkness boss between its attacks as states that hand over to one another by name
 * through the state machine. The fight goes from Enter_D through Intro_D to Idle_D, which chooses
 * a stretch of waves or the next attack; the waves lead back to Idle_D. The choice rests on the
 * boss's health, two done flags and bossAttackSelector, which live outside the states and so carry
 * over from one idle to the next. Whether the boss can be hit depends on where its first collider
 * shape sits: Enter_D and the waves move it away, Idle_D puts it back.
 */
#include "Components/Enemies/Bosses/Darkness/DarknessStates.h"

#include <limits>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Bosses/BossSteps.h"
#include "Components/Others/EnemySpawner.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"

using namespace boss_steps;

namespace {

const QZVec2 kHittable(0.0f, 10.0f);
const QZVec2 kHidden(10000.0f, 10000.0f);

// Looks the spawner up on each call and does nothing when the scene, the object or its component
// is missing.
void PauseLevelSpawner(bool paused) {
    QEZ::Scene* scene = QEZ::Scene::Current();
    QEZ::GameObject* object = scene ? scene->FindObject(DataNames::kSpawnerObject) : nullptr;
    if (auto* spawner = object ? object->GetComp<EnemySpawner>() : nullptr) spawner->Paused = paused;
}

}  // namespace

// --- Enter_D, Intro_D ---

void Enter_D::Enter() {
    introTimer = 0.0f;
    SetVisible(owner, false);
    SetFirstShapeOffset(owner, kHidden);
}

void Enter_D::Update() {
    introTimer += FrameTime();
    if (introTimer <= 8.0f) return;
    SetFirstShapeOffset(owner, kHittable);
    SetVisible(owner, true);
    machine->ChangeState("Intro_D");
}

void Intro_D::Update() {
    if (!AnimEnded(owner)) return;
    machine->ChangeState("Idle_D");
    Play(owner, DataNames::kBossDIdleAnim);
    if (BossBehaviour* boss = Boss(owner)) boss->CreateHealthBar(QZVec2(200.0f, 450.0f));
}

// --- Idle_D ---

void Idle_D::Enter() {
    SetFirstShapeOffset(owner, kHittable);
    idleTimer = 0.0f;
    leaving = false;
    idleSet = false;
    SetVisible(owner, true);
}

void Idle_D::Update() {
    idleTimer += FrameTime();
    const bool ended = AnimEnded(owner);
    if (ended && !idleSet) {
        Play(owner, DataNames::kBossDIdleAnim);
        idleSet = true;
        return;
    }
    if (idleTimer > 2.5f && !leaving) {
        Play(owner, DataNames::kBossDLeavingAnim);
        SetPaused(owner, false);
        leaving = true;
        return;
    }
    if (!ended || !leaving) return;

    // Holds the last picture of the leaving animation until the next state moves it.
    SetPaused(owner, true);
    // Compared without dividing so that exactly two thirds (and one third) count.
    BossBehaviour* boss = Boss(owner);
    // With maxHealth 900, health 600 gives 1800 <= 1800 and counts as two thirds; health 300 gives
    // 900 <= 900 and counts as one third.
    const bool twoThirds = boss && boss->health * 3.0f <= boss->maxHealth * 2.0f;
    const bool oneThird = boss && boss->health * 3.0f <= boss->maxHealth;
    // Both limits can be met at once, as with 250 of 900. The first waves then run now and the
    // second ones wait for a later idle.
    if (twoThirds && !darknessFirstWavesDone) {
        machine->ChangeState("Spawn_First_Waves_D");
        darknessFirstWavesDone = true;
        return;
    }
    if (oneThird && !darknessSecondWavesDone) {
        machine->ChangeState("Spawn_Second_Waves_D");
        darknessSecondWavesDone = true;
        return;
    }
    static const char* const kRotation[] = {"Attack_LaserMove_D", "Attack_LaserTP_D", "Attack_Tentacles_V_D",
                                            "Attack_Hand_Smash_D", "Attack_Double_Team_D"};
    // A selector outside 0 to 4 starts nothing, which keeps the index inside the table; after 4 it
    // wraps to 0.
    if (bossAttackSelector < 0 || bossAttackSelector > 4) return;
    machine->ChangeState(kRotation[bossAttackSelector]);
    bossAttackSelector = (bossAttackSelector + 1) % 5;
}

// --- Spawn_Waves_D ---

void Spawn_Waves_D::Enter() {
    waveTimer = 0.0f;
    SetFirstShapeOffset(owner, kDarknessShapeAway);
    PauseLevelSpawner(false);
    QEZ::FRC::Instance()->levelTime = levelStart;
}

void Spawn_Waves_D::Update() {
    waveTimer += FrameTime();
    // Spawning stops four seconds before the boss returns at 25, which leaves time for the last
    // enemies.
    if (waveTimer > 21.0f) PauseLevelSpawner(true);
    if (waveTimer > 25.0f) {
        machine->ChangeState("Idle_D");
        // Lifts the pause that Idle_D put on the leaving animation before it handed over.
        SetPaused(owner, false);
    }
}

void Spawn_Waves_D::Exit() { Play(owner, DataNames::kBossDEnteringAnim); }

// --- Dead_D ---

void Dead_D::Enter() {
    Play(owner, DataNames::kBossDDedasfAnim);
    QEZ::GameObject* player = FindPlayer();
    if (!player) return;
    if (auto* special = player->GetComp<Ultimate_Logic>()) {
        // Past every end time, so the update ends a bubble or beam and removes it; the running
        // clock alone would leave them up. Dropping waves keep their clock, which would drop one more.
        special->timer = std::numeric_limits<float>::max();
        if (!special->wavesRunning) special->elapsed = std::numeric_limits<float>::max();
        special->Update();
    }
    ClearTint(player);
}

void Dead_D::Update() {
    if (!AnimEnded(owner)) return;
    SetPaused(owner, true);
    machine->ChangeState("WinCinematic");
}
