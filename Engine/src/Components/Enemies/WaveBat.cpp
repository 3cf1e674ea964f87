/*
 * Fits a wave attack into the timed cycle of its base: when the wait is over, Attack lets the
 * attack animation finish, returns to FlyAnim and sends one wave to the left. OnInitialize must
 * run first, since it sets the transform and animator used here.
 */
#include "Components/Enemies/WaveBat.h"

#include "Components/Enemies/EnemyAnimation.h"
#include "Components/Enemies/EnemyMotion.h"
#include "Components/Enemies/EnemyShots.h"
#include "Components/Player/WaveBullet.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Scene/Spawning.h"

QEZ_TYPE_DEF(WaveBat, Enemy, "class WaveBat");

using namespace enemy_kinds;

QEZ::IComp* WaveBat::Clone() const { return QEZ::Factory::Instance()->Clone<WaveBat>(this); }

void WaveBat::OnInitialize() { StartResting(FlyAnim); }

bool WaveBat::Attack() {
    if (!AttackPlayed()) return false;
    SwitchTo(animator, FlyAnim);
    Shoot();
    return true;
}

void WaveBat::Shoot() {
    // The offset is taken off x: at x = 500 with an offset of 40 the wave starts at 460.
    QEZ::GameObject* shot = CloneAt(BulletArch, PositionOf(transform) + QZVec2(-BulletSpawnOffset, 0.0f));
    if (!shot) return;
    if (auto* wave = shot->GetComp<::Bullet::WaveBullet>()) {
        wave->Damage = damage;
        wave->Angle = kPi;
        wave->direction = UnitAt(kPi);
        wave->shooter = owner;
        wave->IsEnemy = true;
    }
    // Added last, so that damage, direction and shooter are set before the wave enters the scene.
    QEZ::AddToScene(shot);
}

void WaveBat::EditExtra(ImGuiContext*) {
    EditTiming();
    EditResources("FlyAnim", FlyAnim);
}

void WaveBat::StreamReadExtra(QEZ::ISerializer* serializer) {
    ReadTiming(serializer);
    ReadResources(serializer, "FlyAnim", &FlyAnim);
}

void WaveBat::StreamWriteExtra(QEZ::ISerializer* serializer) {
    WriteTiming(serializer);
    WriteResources(serializer, "FlyAnim", FlyAnim);
}
