/*
 * Runs the wait-then-attack cycle for the kinds built on it. OnUpdate moves the object and
 * advances shootTimer; once that passes ShootSpeed it calls the kind's Attack on each update until
 * it returns true. AttackPlayed gives such an Attack its timing through a second timer,
 * attackTimer. StartResting must run before the first update, because it finds the transform and
 * animator that the other methods use.
 */
#include "Components/Enemies/TimedShooter.h"

#include <imgui.h>

#include "Components/Enemies/EnemyAnimation.h"
#include "Components/Enemies/EnemyMotion.h"
#include "Components/Enemies/ResourceFields.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Resources/PickResource.h"
#include "Utilities/ISerializer.h"

using namespace enemy_kinds;

bool TimedShooter::AddDependencies() {
    return AddDependency<QEZ::TransformComp>() && AddDependency<QEZ::AnimComp>();
}

void TimedShooter::StartResting(QEZ::Resource<QEZ::Animation>* restAnim) {
    transform = QEZ::TransformComp::Of(owner);
    animator = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    SwitchTo(animator, restAnim);
    attackTimer = shootTimer = 0.0f;
}

void TimedShooter::OnUpdate() {
    shootTimer += FrameTime();
    MoveLeft(transform, speed);
    // The timer is rewound only when Attack returns true, so the attack's own length adds to the
    // wait. With ShootSpeed 1 and an animation of 0.5 seconds, shots come about 1.5 seconds apart.
    if (shootTimer > ShootSpeed && Attack()) shootTimer = 0.0f;
}

bool TimedShooter::AttackPlayed() {
    attackTimer += FrameTime();
    SwitchTo(animator, AttackAnim);
    if (attackTimer <= DurationOf(AttackAnim)) return false;
    attackTimer = 0.0f;
    return true;
}

void TimedShooter::EditTiming() {
    ImGui::InputFloat("ShootSpeed", &ShootSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("BulletSpawnOffset", &BulletSpawnOffset, 0.0f, 0.0f, "%f");
}

void TimedShooter::ReadTiming(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("ShootSpeed", &ShootSpeed);
    serializer->ReadFloat("BulletSpawnOffset", &BulletSpawnOffset);
}

void TimedShooter::WriteTiming(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("ShootSpeed", &ShootSpeed);
    serializer->WriteFloat("BulletSpawnOffset", &BulletSpawnOffset);
}

// The resting animation is a reference to the kind's own pointer, so a pick here changes that
// kind's field.
void TimedShooter::EditResources(const char* restKey, QEZ::Resource<QEZ::Animation>*& restAnim) {
    QEZ::PickResource<QEZ::Animation>("AttackAnim", AttackAnim);
    QEZ::PickResource<QEZ::Animation>(restKey, restAnim);
    QEZ::PickResource<Archetype>("Bullet", BulletArch);
}

void TimedShooter::ReadResources(QEZ::ISerializer* serializer, const char* restKey,
                                 QEZ::Resource<QEZ::Animation>** restAnim) {
    ReadResource(serializer, "AttackAnim", &AttackAnim);
    ReadResource(serializer, restKey, restAnim);
    ReadArch(serializer, "BulletArch", &BulletArch);
}

// These keys must match the ones in ReadResources; the inspector's label for the shot is separate
// from its data key.
void TimedShooter::WriteResources(QEZ::ISerializer* serializer, const char* restKey,
                                  const QEZ::Resource<QEZ::Animation>* restAnim) {
    WriteName(serializer, "AttackAnim", AttackAnim);
    WriteName(serializer, restKey, restAnim);
    WriteName(serializer, "BulletArch", BulletArch);
}
