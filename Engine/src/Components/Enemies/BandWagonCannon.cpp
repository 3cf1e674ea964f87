/*
 * Keeps the cannon fixed to its wagon and turns a fire request into one aimed shot. Each Update
 * first copies the wagon's position plus CannonOffset, then advances a three-step script: aim
 * until fire is set, aim until the attack animation has played, then shoot. Fire clears the
 * request, and the restarted script waits for the next one. The wagon pointer has to be set before
 * Initialize, and Update does nothing once it is null.
 */
#include "Components/Enemies/BandWagonCannon.h"

#include <imgui.h>

#include <algorithm>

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
#include "Logic/Logic.h"
#include "Resources/PickResource.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(BandWagon::Cannon, QEZ::IComp, "class BandWagon::Cannon");

using namespace enemy_kinds;

QEZ::IComp* BandWagon::Cannon::Clone() const { return QEZ::Factory::Instance()->Clone<BandWagon::Cannon>(this); }

bool BandWagon::Cannon::AddDependencies() {
    return AddDependency<QEZ::TransformComp>() && AddDependency<QEZ::AnimComp>();
}

void BandWagon::Cannon::Initialize() {
    // Registered before the wagon test, so the removal in Shutdown matches it even for a cannon
    // without a wagon.
    QEZ::Logic::Instance()->AddLogicComp(this);
    if (!wagon) return;
    transform = QEZ::TransformComp::Of(owner);
    player = FindPlayer();
    playerTransform = QEZ::TransformComp::Of(player);
    renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    const QEZ::Animation* attack = AttackAnim ? AttackAnim->Get() : nullptr;
    // Shows the first attack frame from the start, before the attack animation has been played.
    if (renderable && attack && !attack->frames.empty()) renderable->texture = attack->frames.front().texture;

    script = AnimSyncrhonizer<Cannon>();
    script.anim = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    script.owner = this;
    script.AddStep(nullptr, &Cannon::FireRequested, &Cannon::Aim);
    script.AddStep(AttackAnim, &Cannon::AttackPlayed, &Cannon::Aim);
    script.AddStep(nullptr, nullptr, &Cannon::Fire);
}

void BandWagon::Cannon::Shutdown() { QEZ::Logic::Instance()->RemoveLogicComp(this); }

void BandWagon::Cannon::Update() {
    if (!transform || !wagon) return;
    const QZVec2 base = PositionOf(wagon->transform);
    const float depth = wagon->transform ? wagon->transform->Local.translationZ.z : 0.0f;
    // Moved before the script runs, so aiming and firing use this frame's position.
    SetPosition(transform, QZVec2(base.x + wagon->CannonOffset.x, base.y + wagon->CannonOffset.y));
    transform->Local.translationZ.z = depth + wagon->CannonOffset.z;
    script.Update();
    if (script.finished) Restart(script);
}

bool BandWagon::Cannon::SeesPlayer() const { return playerTransform && QEZ::Alive(player); }

void BandWagon::Cannon::Aim() {
    // Without a living player the cannon keeps its last rotation.
    if (!transform || !SeesPlayer()) return;
    const QZVec2 own = PositionOf(transform);
    const float a = (PositionOf(playerTransform) - own).GetAngle() - kHalfPi;
    float& rotation = transform->Local.rotation;
    // At or above y = 0 the cannon gets an extra half turn, and minangle and maxangle do not
    // apply.
    if (own.y >= 0.0f) {
        rotation = a + kPi;
        return;
    }
    // Below y = 0 an angle inside the range is used unchanged. Outside it, the side decides the
    // limit: with a range of -1 to 1, an angle of -2 gives -1 and 1.5 gives 1, while -3.5 lies
    // past -pi and so gives 1.
    const float c = std::max(std::min(a, maxangle), minangle);
    if (c == a)
        rotation = a;
    else
        rotation = (a < -kPi || a > 0.0f) ? maxangle : minangle;
}

void BandWagon::Cannon::Fire() {
    // Cleared before the early returns, so a shot that cannot be made does not leave the request
    // standing.
    fire = false;
    if (!transform) return;
    const QZVec2 own = PositionOf(transform);
    // Points from the player to the cannon, so a negative BulletSpawnOffset moves the spawn point
    // towards the player. With the cannon at (0, 0), the player at (-3, -4) and an offset of -2,
    // the shot starts at (-1.2, -1.6). Without a player it starts at the cannon itself.
    const QZVec2 away = SeesPlayer() ? (own - PositionOf(playerTransform)).Normalize() : QZVec2();
    QEZ::GameObject* shot = CloneAt(BulletArch, own + away * BulletSpawnOffset);
    if (!shot) return;
    // Adds back the quarter turn that Aim subtracted.
    const float rotation = transform->Local.rotation + kHalfPi;
    SetRotation(shot, rotation);
    // Damage comes from the wagon, or is 1 when the link has been cut. The shot is set up before
    // it enters the scene.
    AimedShot(shot->GetComp<::Bullet::LinearBulletMovement>(), wagon ? wagon->damage : 1.0f, rotation, owner);
    QEZ::AddToScene(shot);
}

bool BandWagon::Cannon::FireRequested() { return fire; }

// Strictly greater, so the step goes on until the animation's full duration has passed.
bool BandWagon::Cannon::AttackPlayed() { return script.stepTime > PlayingDuration(script.anim); }

void BandWagon::Cannon::StreamRead(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("BulletSpawnOffset", &BulletSpawnOffset);
    serializer->ReadFloat("minangle", &minangle);
    serializer->ReadFloat("maxangle", &maxangle);
    ReadResource(serializer, "AttackAnim", &AttackAnim);
    ReadArch(serializer, "BulletArch", &BulletArch);
}

void BandWagon::Cannon::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("BulletSpawnOffset", &BulletSpawnOffset);
    serializer->WriteFloat("minangle", &minangle);
    serializer->WriteFloat("maxangle", &maxangle);
    WriteName(serializer, "AttackAnim", AttackAnim);
    WriteName(serializer, "BulletArch", BulletArch);
}

void BandWagon::Cannon::Edit(QEZ::GameObject*) {
    ImGui::InputFloat("BulletSpawnOffset", &BulletSpawnOffset, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("minangle", &minangle, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("maxangle", &maxangle, 0.0f, 0.0f, "%f");
    QEZ::PickResource<QEZ::Animation>("AttackAnim", AttackAnim);
    QEZ::PickResource<Archetype>("Bullet", BulletArch);
}
