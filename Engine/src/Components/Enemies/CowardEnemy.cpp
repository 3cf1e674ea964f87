/*
 * Builds a script of five steps in OnInitialize and lets OnUpdate do nothing but run it. The enemy
 * flies left until its timer passes TimeFlying, plays the attack animation, fires, plays the turn
 * while already moving right, and keeps flying right. Conditions and actions are methods of this
 * class that the script calls back, so it holds pointers to this component and its animator.
 */
#include "Components/Enemies/CowardEnemy.h"

#include <imgui.h>

#include "Components/Enemies/EnemyAnimation.h"
#include "Components/Enemies/EnemyMotion.h"
#include "Components/Enemies/EnemyShots.h"
#include "Components/Enemies/ResourceFields.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/PickResource.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(CowardEnemy, Enemy, "class CowardEnemy");

using namespace enemy_kinds;

QEZ::IComp* CowardEnemy::Clone() const { return QEZ::Factory::Instance()->Clone<CowardEnemy>(this); }

bool CowardEnemy::AddDependencies() {
    // The second dependency is tried only if the first succeeds.
    return AddDependency<QEZ::TransformComp>() && AddDependency<QEZ::AnimComp>();
}

void CowardEnemy::OnInitialize() {
    transform = QEZ::TransformComp::Of(owner);
    flyTimer = 0.0f;
    // A new script drops steps left from an earlier initialisation, so the five below are the
    // whole list.
    script = AnimSyncrhonizer<CowardEnemy>();
    script.anim = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    script.owner = this;
    script.AddStep(FlyAnim, &CowardEnemy::FlownLongEnough, &CowardEnemy::FlyLeft);
    script.AddStep(AttackAnim, &CowardEnemy::AnimationPlayed);
    script.AddStep(nullptr, nullptr, &CowardEnemy::Shoot);
    script.AddStep(TurnAnim, &CowardEnemy::TurnPlayed, &CowardEnemy::FlyRight);
    script.AddStep(FlyAnim, nullptr, &CowardEnemy::FlyRight);
}

// The last step has no condition, so once finished its action still runs every update.
void CowardEnemy::OnUpdate() { script.Update(); }

// Lets go of the pointers to this component and its animator.
void CowardEnemy::OnShutdown() { script = AnimSyncrhonizer<CowardEnemy>(); }

void CowardEnemy::FlyLeft() { MoveLeft(transform, speed); }

void CowardEnemy::FlyRight() { MoveLeft(transform, -speed); }

bool CowardEnemy::FlownLongEnough() {
    // The check itself advances the timer, so it must be called once per update; a second call
    // would shorten the flight.
    flyTimer += FrameTime();
    return flyTimer > TimeFlying;
}

bool CowardEnemy::AnimationPlayed() { return script.stepTime > PlayingDuration(script.anim); }

bool CowardEnemy::TurnPlayed() {
    if (script.stepTime <= PlayingDuration(script.anim)) return false;
    // Mirrored only once the turn has played; earlier, the turn animation itself would be shown
    // flipped.
    if (QEZ::Renderable* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr) renderable->FlipX = true;
    return true;
}

void CowardEnemy::Shoot() {
    QEZ::GameObject* player = FindPlayer();
    // Without a player no shot is made; nothing is reported to the script.
    if (!player) return;
    const QZVec2 own = PositionOf(transform);
    const QZVec2 d = (QEZ::TransformComp::PositionOf(player) - own).Normalize();
    // With the player straight to the left, d is (-1, 0) and an offset of 50 starts the shot 50
    // units left of the enemy.
    QEZ::GameObject* shot = CloneAt(BulletArch, own + d * BulletSpawnOffset);
    if (!shot) return;
    if (auto* linear = shot->GetComp<::Bullet::LinearBulletMovement>()) {
        linear->Damage = damage;
        linear->Angle = d.GetAngle();
        // Derived from Angle, so that both describe the same course.
        linear->direction = UnitAt(linear->Angle);
    }
    // Added last, when damage and course are set.
    QEZ::AddToScene(shot);
}

void CowardEnemy::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("TimeFlying", &TimeFlying, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("BulletSpawnOffset", &BulletSpawnOffset, 0.0f, 0.0f, "%f");
    QEZ::PickResource<QEZ::Animation>("AttackAnim", AttackAnim);
    QEZ::PickResource<QEZ::Animation>("FlyAnim", FlyAnim);
    QEZ::PickResource<QEZ::Animation>("TurnAnim", TurnAnim);
    QEZ::PickResource<Archetype>("Bullet", BulletArch);
}

void CowardEnemy::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("TimeFlying", &TimeFlying);
    serializer->ReadFloat("BulletSpawnOffset", &BulletSpawnOffset);
    ReadResource(serializer, "AttackAnim", &AttackAnim);
    ReadResource(serializer, "FlyAnim", &FlyAnim);
    ReadResource(serializer, "TurnAnim", &TurnAnim);
    ReadArch(serializer, "BulletArch", &BulletArch);
}

// The keys must stay the same as in StreamReadExtra, or saved values are not found again.
void CowardEnemy::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("TimeFlying", &TimeFlying);
    serializer->WriteFloat("BulletSpawnOffset", &BulletSpawnOffset);
    WriteName(serializer, "AttackAnim", AttackAnim);
    WriteName(serializer, "FlyAnim", FlyAnim);
    WriteName(serializer, "TurnAnim", TurnAnim);
    WriteName(serializer, "BulletArch", BulletArch);
}
