/*
 * Plays the end of a fight by comparing the state's timer with two limits. Enter records the
 * player's position and scale and adds the focus. Update interpolates from those records for the
 * first 2 s, then starts the victory animation, swaps it for a still picture once it has ended,
 * and after 4 s loads the level picked from the machine's states.
 */
#include "Components/Enemies/Bosses/WinCinematic_BG.h"

#include "Components/Enemies/Bosses/BossSteps.h"
#include "Components/Others/AnimComp.h"
#include "Components/Player/Controller.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"

using QEZ::GameObject;
using QEZ::TransformComp;

void WinCinematic_BG::Enter() {
    focus = QEZ::CloneArchetype(DataNames::kFocusArch);
    GameObject* player = boss_steps::FindPlayer();
    TransformComp* playerTransform = TransformComp::Of(player);
    if (playerTransform) playerTransform->Local.translationZ.z = 15.0f;
    // The player's updates stop for the cinematic, so a hit blink would stay red to the end.
    boss_steps::ClearTint(player);
    if (focus) {
        TransformComp::Place(focus, QZVec2(0.0f, 0.0f));
        if (TransformComp* t = TransformComp::Of(focus)) t->Local.scale = t->Local.scale * 5.0f;
        // If the focus cannot be added, the pointer is cleared so that Update does not scale it.
        if (!QEZ::AddToScene(focus)) focus = nullptr;
    }
    if (playerTransform) {
        startPosition = playerTransform->Local.translation;
        startScale = playerTransform->Local.scale;
    }
    QEZ::FRC::Instance()->menuMode = true;
}

void WinCinematic_BG::Update() {
    GameObject* player = boss_steps::FindPlayer();
    TransformComp* playerTransform = TransformComp::Of(player);
    if (timer < 2.0f) {
        // s goes from 0 to 1 over 2 s. At timer 1 it is 0.5: the player is halfway to the origin
        // at twice its start scale, and the focus measures 5760 by 3240.
        const float s = timer * 0.5f;
        if (playerTransform) {
            TransformComp::Place(player, startPosition * (1.0f - s));
            playerTransform->Local.scale = startScale + (startScale * 3.0f - startScale) * s;
        }
        // The scene owns the focus and may have removed it.
        if (QEZ::Alive(focus))
            if (TransformComp* t = TransformComp::Of(focus))
                t->Local.scale = QZVec2(9600.0f, 5400.0f) + (QZVec2(1920.0f, 1080.0f) - QZVec2(9600.0f, 5400.0f)) * s;
        return;
    }
    if (!victoryStarted) {
        boss_steps::Play(player, DataNames::kPVictoryAnim);
        victoryStarted = true;
        // Leaving here means animEnded is first read on an update after Play.
        return;
    }
    auto* controller = player ? player->GetComp<Controller>() : nullptr;
    if (controller && controller->animEnded) {
        if (QEZ::AnimComp* anim = boss_steps::Anim(player)) {
            anim->paused = true;
            anim->frameIndex = 0;
            anim->timer = 0.0f;
        }
        boss_steps::SetTexture(player, DataNames::kPVictory0009Texture);
    }
    if (timer <= 4.0f) return;
    const char* nextLevel = DataNames::kYouWinLevel;
    // Shoot_Line_BD is tested first, so it wins if a machine has both states.
    if (machine && machine->GetState("Shoot_Line_BD"))
        nextLevel = DataNames::kTransition12Level;
    else if (machine && machine->GetState("Idle_S"))
        nextLevel = DataNames::kYouWinFakeLevel;
    if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->ChangeLevel(nextLevel, true);
}
