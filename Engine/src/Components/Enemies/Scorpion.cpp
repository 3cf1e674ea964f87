/*
 * Rolls left, then halts to fire a volley at the player, one shot per finished attack animation.
 * OnUpdate holds the enemy still for as long as Attack returns false, and shotCounter carries the
 * volley's progress between calls.
 */
#include "Components/Enemies/Scorpion.h"

#include <imgui.h>

#include "Components/Enemies/EnemyAnimation.h"
#include "Components/Enemies/EnemyMotion.h"
#include "Components/Enemies/EnemyShots.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Scorpion, Enemy, "class Scorpion");

using namespace enemy_kinds;

QEZ::IComp* Scorpion::Clone() const { return QEZ::Factory::Instance()->Clone<Scorpion>(this); }

void Scorpion::OnInitialize() {
    StartResting(IdleAnim);
    // A new enemy starts with a full volley.
    shotCounter = 0;
}

void Scorpion::OnUpdate() {
    shootTimer += FrameTime();
    if (shootTimer > ShootSpeed) {
        // Returning early skips the movement and leaves the timer above the limit, so Attack runs
        // again next update.
        if (!Attack()) return;
        shootTimer = 0.0f;
    }
    MoveLeft(transform, speed);
}

bool Scorpion::Attack() {
    if (!AttackPlayed()) return false;
    // Counts even when Shoot finds no player, so the volley still ends. With ShootNum 3, the third
    // finished attack returns true; a value of 0 or less still gives one.
    ++shotCounter;
    Shoot();
    if (shotCounter < ShootNum) return false;
    shotCounter = 0;
    SwitchTo(animator, IdleAnim);
    return true;
}

void Scorpion::Shoot() {
    QEZ::GameObject* player = FindPlayer();
    const QEZ::TransformComp* playerTransform = QEZ::TransformComp::Of(player);
    // Without a player there is nothing to aim at.
    if (!playerTransform) return;
    const QZVec2 own = PositionOf(transform);
    // Points from the player to this enemy, and the spawn offset is measured along it.
    const QZVec2 d = (own - PositionOf(playerTransform)).Normalize();
    QEZ::GameObject* shot = CloneAt(BulletArch, own + d * BulletSpawnOffset);
    if (!shot) return;
    // Half a turn makes the shot face the player: with the player straight to the left, d is (1,
    // 0), its angle 0 and the rotation -pi.
    const float rotation = d.GetAngle() - kPi;
    SetRotation(shot, rotation);
    AimedShot(shot->GetComp<::Bullet::LinearBulletMovement>(), damage, rotation, owner);
    QEZ::AddToScene(shot);
}

void Scorpion::EditExtra(ImGuiContext*) {
    EditTiming();
    ImGui::SliderInt("ShootNum", &ShootNum, 1, 10);
    EditResources("IdleAnim", IdleAnim);
}

void Scorpion::StreamReadExtra(QEZ::ISerializer* serializer) {
    ReadTiming(serializer);
    serializer->ReadInt("ShootNum", &ShootNum);
    ReadResources(serializer, "IdleAnim", &IdleAnim);
}

void Scorpion::StreamWriteExtra(QEZ::ISerializer* serializer) {
    WriteTiming(serializer);
    serializer->WriteInt("ShootNum", &ShootNum);
    WriteResources(serializer, "IdleAnim", IdleAnim);
}
