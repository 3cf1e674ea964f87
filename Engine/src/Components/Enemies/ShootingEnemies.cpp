/*
 * Drives five enemies and the turret that rides on one of them. BandWagon and its Cannon are two
 * scene objects, each with its own step script: the wagon raises the cannon's fire flag, and the
 * cannon follows the wagon's position, aims, plays its attack and shoots. Mushroom and Scorpion
 * use two timers instead, one for the wait between attacks and one for the attack animation.
 * Guardian chases the player around a web it spawns, and Stalactites just rolls left. Shots and
 * spores get their damage, angle and shooter before they join the scene. Object pointers kept
 * across frames are checked with Scene::HasObject before use.
 */
#include "Components/Enemies/ShootingEnemies.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "Components/Enemies/EnemyKindsCommon.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Components/Player/Spore.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Logic/Logic.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(BandWagon, Enemy, "class BandWagon");
QEZ_TYPE_DEF(BandWagon::Cannon, QEZ::IComp, "class BandWagon::Cannon");
QEZ_TYPE_DEF(Guardian, Enemy, "class Guardian");
QEZ_TYPE_DEF(Mushroom, Enemy, "class Mushroom");
QEZ_TYPE_DEF(Scorpion, Enemy, "class Scorpion");
QEZ_TYPE_DEF(Stalactites, Enemy, "class Stalactites");

using namespace enemy_kinds;
using QEZ::GameObject;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f;
constexpr int kStalactiteGroup = 9;
constexpr float kWebLifetime = 25.0f;

QZVec2 UnitAt(float angle) {
    QZVec2 v;
    v.FromAngle(angle);
    return v;
}

// Scales by the frame time, so the distance per second doesn't depend on the frame rate: speed 2
// over a frame of 0.05 s lowers x by 0.1. A negative speed moves to the right.
void RollLeftBy(QEZ::TransformComp* transform, float speed) {
    QZVec2 p = PositionOf(transform);
    p.x -= speed * FrameTime();
    SetPosition(transform, p);
}

// Switches unless the animation is missing or already playing.
void Play(QEZ::AnimComp* animator, QEZ::Resource<QEZ::Animation>* anim) {
    // Attack and Volley call this on each frame of an attack; the comparison keeps those repeats
    // from reaching SetAnim.
    if (animator && anim && animator->animation != anim) animator->SetAnim(anim);
}

// Gives 0 when nothing is set, so a wait for the animation's end is over as soon as some time has
// passed instead of lasting forever.
float PlayingDuration(const QEZ::AnimComp* anim) {
    const QEZ::Animation* a = anim ? anim->GetAnimation() : nullptr;
    return a ? a->duration : 0.0f;
}

// Rewinds a finished script to its first step.
template <class T>
void Restart(AnimSyncrhonizer<T>& script) {
    // Resets the progress but keeps the list of steps, so the same cycle runs again without new
    // AddStep calls.
    script.currentStep = 0;
    script.stepTime = 0.0f;
    script.finished = false;
    script.SetStep(0);
}

// Drops the steps as well as the progress; after this the script has to be built again, as
// BandWagon::OnInitialize does.
template <class T>
void Empty(AnimSyncrhonizer<T>& script) {
    script.steps.clear();
    script.currentStep = 0;
    script.stepTime = 0.0f;
    script.finished = false;
}

// A clone without this component arrives as null and stays unconfigured; the callers still add it
// to the scene.
void AimedShot(::Bullet::LinearBulletMovement* shot, float damage, float angle, GameObject* shooter) {
    if (!shot) return;
    shot->Damage = damage;
    shot->Angle = angle;
    // Derived from the same angle as the field above, so the two can't disagree.
    shot->direction = UnitAt(angle);
    shot->shooter = shooter;
    shot->IsEnemy = true;
}

void SetRotation(GameObject* object, float rotation) {
    if (QEZ::TransformComp* transform = TransformOf(object)) transform->Local.rotation = rotation;
}

}  // namespace

// ---- BandWagon ----

QEZ::IComp* BandWagon::Clone() const { return QEZ::Factory::Instance()->Clone<BandWagon>(this); }

bool BandWagon::AddDependencies() {
    return AddDependency<QEZ::TransformComp>() && AddDependency<QEZ::AnimComp>();
}

// Creates the cannon first, then builds the wagon's cycle of two steps: roll until
// RolledLongEnough is true, then RequestFire.
void BandWagon::OnInitialize() {
    cannon = nullptr;
    cannonObject = nullptr;
    if (CannonArch) {
        Archetype* source = CannonArch->Get();
        // Placed where the archetype puts it: the cannon moves onto the wagon at its first update.
        if (GameObject* clone = source ? source->Clone() : nullptr) {
            cannon = clone->GetComp<Cannon>();
            // Linked before the clone joins the scene: Cannon::Initialize builds no script while
            // wagon is null.
            if (cannon) cannon->wagon = this;
            AddToScene(clone);
            // Membership is asked for after the add; if the scene doesn't hold the clone, both
            // pointers end up null and the wagon rolls on without a cannon.
            cannonObject = QEZ::Scene::HasObject(clone) ? clone : nullptr;
            if (!cannonObject) cannon = nullptr;
        }
    }
    transform = TransformOf(owner);

    // Starts from a new script, so a second OnInitialize doesn't append its steps to those of the
    // first.
    script = AnimSyncrhonizer<BandWagon>();
    script.anim = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    script.owner = this;
    script.AddStep(IdleAnim, &BandWagon::RolledLongEnough, &BandWagon::RollLeft);
    script.AddStep(IdleAnim, nullptr, &BandWagon::RequestFire);
    shootTimer = 0.0f;
}

// The script does the work of the frame; this method only starts the next cycle once the last step
// is done.
void BandWagon::OnUpdate() {
    script.Update();
    if (!script.finished) return;
    // Needed before the rewind: with ShootSpeed 1, a leftover 1.02 would end the next roll at its
    // first test.
    shootTimer = 0.0f;
    Restart(script);
}

void BandWagon::OnShutdown() {
    // The object is looked up in the scene before cannon is followed, because the cannon pointer
    // alone can't tell whether its object still exists.
    if (cannonObject && QEZ::Scene::HasObject(cannonObject)) {
        // The cannon must not reach back to a wagon that is going away.
        if (cannon) cannon->wagon = nullptr;
        QEZ::Scene::Current()->DestroyObject(cannonObject);
    }
    cannon = nullptr;
    cannonObject = nullptr;
    Empty(script);
}

void BandWagon::RollLeft() { RollLeftBy(transform, speed); }

// A test with a side effect: each call adds a frame's time, so it must run just once per frame.
// With ShootSpeed 1 and frames of 0.25 s the fourth call reaches exactly 1 and still says no; the
// fifth, at 1.25, says yes.
bool BandWagon::RolledLongEnough() {
    shootTimer += FrameTime();
    return shootTimer > ShootSpeed;
}

// Leaves a flag and doesn't shoot by itself. The cannon's script sees it in FireRequested, and it
// stays up until Fire clears it, so requests made in the meantime merge into one shot.
void BandWagon::RequestFire() {
    if (cannon && cannonObject && QEZ::Scene::HasObject(cannonObject)) cannon->fire = true;
}

void BandWagon::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("ShootSpeed", &ShootSpeed, 0.0f, 0.0f, "%f");
    // Passes the address of x for three floats, which relies on x, y and z lying next to each
    // other in QZVec3.
    ImGui::InputFloat3("CannonOffset", &CannonOffset.x, "%f");
    QEZ::PickResource<QEZ::Animation>("IdleAnim", IdleAnim);
    QEZ::PickResource<Archetype>("CannonArch", CannonArch);
}

void BandWagon::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("ShootSpeed", &ShootSpeed);
    serializer->ReadVec3("CannonOffset", &CannonOffset);
    ReadAnim(serializer, "IdleAnim", &IdleAnim);
    ReadArch(serializer, "CannonArch", &CannonArch);
}

// Uses the same keys as StreamReadExtra; a key renamed on one side only would no longer find its
// value on loading.
void BandWagon::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("ShootSpeed", &ShootSpeed);
    serializer->WriteVec3("CannonOffset", &CannonOffset);
    WriteName(serializer, "IdleAnim", IdleAnim);
    WriteName(serializer, "CannonArch", CannonArch);
}

// ---- BandWagon::Cannon ----

QEZ::IComp* BandWagon::Cannon::Clone() const { return QEZ::Factory::Instance()->Clone<BandWagon::Cannon>(this); }

bool BandWagon::Cannon::AddDependencies() {
    return AddDependency<QEZ::TransformComp>() && AddDependency<QEZ::AnimComp>();
}

// Registers before the wagon test, so that the removal in Shutdown has its counterpart for a
// cannon without a wagon too. Such a cannon gets no script, and Update leaves at once.
void BandWagon::Cannon::Initialize() {
    QEZ::Logic::Instance()->AddLogicComp(this);
    if (!wagon) return;
    transform = TransformOf(owner);
    player = FindPlayer();
    playerTransform = TransformOf(player);
    renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    const QEZ::Animation* attack = AttackAnim ? AttackAnim->Get() : nullptr;
    // The waiting step names no animation, so the first attack frame is set by hand as the resting
    // picture. The test for an empty list is needed because front() on an empty container is
    // undefined.
    if (renderable && attack && !attack->frames.empty()) renderable->texture = attack->frames.front().texture;

    script = AnimSyncrhonizer<Cannon>();
    script.anim = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    script.owner = this;
    // Aims both while waiting and while the attack plays, so the barrel follows the player until
    // the shot; Fire then uses the rotation that the last Aim left behind.
    script.AddStep(nullptr, &Cannon::FireRequested, &Cannon::Aim);
    script.AddStep(AttackAnim, &Cannon::AttackPlayed, &Cannon::Aim);
    script.AddStep(nullptr, nullptr, &Cannon::Fire);
}

void BandWagon::Cannon::Shutdown() { QEZ::Logic::Instance()->RemoveLogicComp(this); }

// Moves the cannon onto the wagon before running the script, since Aim and Fire measure from the
// cannon's position. A wagon at (10, 2) with an offset of (1, 0.5) puts it at (11, 2.5); the z
// offset is added to the wagon's depth.
void BandWagon::Cannon::Update() {
    if (!transform || !wagon) return;
    const QZVec2 base = PositionOf(wagon->transform);
    const float depth = wagon->transform ? wagon->transform->Local.translationZ.z : 0.0f;
    SetPosition(transform, QZVec2(base.x + wagon->CannonOffset.x, base.y + wagon->CannonOffset.y));
    transform->Local.translationZ.z = depth + wagon->CannonOffset.z;
    script.Update();
    if (script.finished) Restart(script);
}

// playerTransform is stored once in Initialize, so the scene has to confirm the player before each
// use; after the player is gone the pointer must not be read.
bool BandWagon::Cannon::SeesPlayer() const {
    return playerTransform && QEZ::Scene::HasObject(player);
}

// Without a player the last rotation stays. The limits minangle and maxangle count only for a
// cannon below y 0, and all angles are in radians.
void BandWagon::Cannon::Aim() {
    if (!transform || !SeesPlayer()) return;
    const QZVec2 own = PositionOf(transform);
    const float a = (PositionOf(playerTransform) - own).GetAngle() - kHalfPi;
    float& rotation = transform->Local.rotation;
    if (own.y >= 0.0f) {
        rotation = a + kPi;
        return;
    }
    // Used to detect an angle outside the limits; the clamped value itself isn't taken, because
    // the nearer limit can lie across the wrap of the circle. With limits -1 and 1, an angle of -2
    // gives minangle, while -4, the same heading as about 2.28, gives maxangle.
    const float c = std::max(std::min(a, maxangle), minangle);
    if (c == a)
        rotation = a;
    else
        rotation = (a < -kPi || a > 0.0f) ? maxangle : minangle;
}

void BandWagon::Cannon::Fire() {
    // Cleared before anything can fail, so a request is used up even if no shot comes of it.
    fire = false;
    if (!transform) return;
    const QZVec2 own = PositionOf(transform);
    // Points from the player to the cannon, so the sign of BulletSpawnOffset picks the side: with
    // the cannon at (5, 0), the player at (1, 0) and an offset of -0.5, the shot starts at (4.5,
    // 0), nearer to the player.
    const QZVec2 away = SeesPlayer() ? (own - PositionOf(playerTransform)).Normalize() : QZVec2();
    GameObject* shot = CloneAt(BulletArch, own + away * BulletSpawnOffset);
    if (!shot) return;
    const float rotation = transform->Local.rotation + kHalfPi;
    SetRotation(shot, rotation);
    // The shot carries the wagon's damage, but its shooter is the cannon's own object.
    AimedShot(shot->GetComp<::Bullet::LinearBulletMovement>(), wagon ? wagon->damage : 1.0f, rotation, owner);
    AddToScene(shot);
}

bool BandWagon::Cannon::FireRequested() { return fire; }

// Compares with the animation that the AnimComp holds now, not with AttackAnim directly; with none
// set the duration is 0 and the step doesn't block.
bool BandWagon::Cannon::AttackPlayed() { return script.stepTime > PlayingDuration(script.anim); }

void BandWagon::Cannon::StreamRead(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("BulletSpawnOffset", &BulletSpawnOffset);
    serializer->ReadFloat("minangle", &minangle);
    serializer->ReadFloat("maxangle", &maxangle);
    ReadAnim(serializer, "AttackAnim", &AttackAnim);
    ReadArch(serializer, "BulletArch", &BulletArch);
}

void BandWagon::Cannon::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("BulletSpawnOffset", &BulletSpawnOffset);
    serializer->WriteFloat("minangle", &minangle);
    serializer->WriteFloat("maxangle", &maxangle);
    WriteName(serializer, "AttackAnim", AttackAnim);
    WriteName(serializer, "BulletArch", BulletArch);
}

void BandWagon::Cannon::Edit(GameObject*) {
    ImGui::InputFloat("BulletSpawnOffset", &BulletSpawnOffset, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("minangle", &minangle, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("maxangle", &maxangle, 0.0f, 0.0f, "%f");
    QEZ::PickResource<QEZ::Animation>("AttackAnim", AttackAnim);
    QEZ::PickResource<Archetype>("Bullet", BulletArch);
}

// ---- Guardian ----

QEZ::IComp* Guardian::Clone() const { return QEZ::Factory::Instance()->Clone<Guardian>(this); }

void Guardian::OnInitialize() {
    transform = TransformOf(owner);
    RigidBody* body = QEZ::PhySys::Instance()->FindPlayerBody();
    player = body ? body->owner : nullptr;

    // Spawned at the Guardian's starting position, where it serves as the fixed middle of the area
    // that OnUpdate allows.
    web = CloneAt(QEZ::ResourceManager::Instance()->GetArchetype(DataNames::kEnemySpiderWebArch), PositionOf(transform));
    if (AutoDestroy* lifetime = web ? web->GetComp<AutoDestroy>() : nullptr) lifetime->lifetime = kWebLifetime;
    AddToScene(web);
    // Keeps the pointer only if the scene holds the web; otherwise the Guardian turns toward the
    // player but doesn't move.
    if (!QEZ::Scene::HasObject(web)) web = nullptr;
    webTransform = TransformOf(web);
}

void Guardian::OnUpdate() {
    transform = TransformOf(owner);
    if (!transform || !QEZ::Scene::HasObject(player)) return;
    const QEZ::TransformComp* playerTransform = TransformOf(player);
    if (!playerTransform) return;
    const QZVec2 own = PositionOf(transform);
    // Points from the player to the Guardian, which is why the step below subtracts it to get
    // closer.
    direction = (own - PositionOf(playerTransform)).Normalize();
    transform->Local.rotation = direction.GetAngle() - kHalfPi;
    const QZVec2 candidate = own - direction * (Speed * FrameTime());
    // Comes after the rotation on purpose of order: once the web has left the scene, the Guardian
    // still faces the player but stays where it is.
    if (!web || !QEZ::Scene::HasObject(web) || !webTransform) return;
    const QZVec2 w = PositionOf(webTransform);
    // Tests each axis by itself, which makes the area a square. With MaxRange 3 and the web at (0,
    // 0), (2.9, 2.9) is allowed although it is about 4.1 away, and (3, 0) is not. A step that
    // fails on one axis is dropped whole, so there is no sliding along the edge; a MaxRange of 0
    // allows no step.
    if (std::fabs(candidate.x - w.x) < MaxRange && std::fabs(candidate.y - w.y) < MaxRange)
        SetPosition(transform, candidate);
}

void Guardian::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("Speed", &Speed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Max Range", &MaxRange, 0.0f, 0.0f, "%f");
}

void Guardian::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("MaxRange", &MaxRange);
}

void Guardian::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("Speed", &Speed);
    serializer->WriteFloat("MaxRange", &MaxRange);
}

// ---- Mushroom ----

QEZ::IComp* Mushroom::Clone() const { return QEZ::Factory::Instance()->Clone<Mushroom>(this); }

bool Mushroom::AddDependencies() {
    return AddDependency<QEZ::TransformComp>() && AddDependency<QEZ::AnimComp>();
}

void Mushroom::OnInitialize() {
    transform = TransformOf(owner);
    animator = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    Play(animator, IdleAnim);
    attackTimer = shootTimer = 0.0f;
}

void Mushroom::OnUpdate() {
    shootTimer += FrameTime();
    RollLeftBy(transform, speed);
    // shootTimer isn't cleared until Attack returns true, so the condition holds and Attack is
    // called on each frame until the animation is over. The Mushroom keeps rolling meanwhile.
    // ShootSpeed 2 and an animation of 0.5 s give a burst roughly every 2.5 s.
    if (shootTimer > ShootSpeed && Attack()) shootTimer = 0.0f;
}

bool Mushroom::Attack() {
    // Advances only during an attack and is back at 0 after the burst, so each attack gets the
    // full length of its animation.
    attackTimer += FrameTime();
    Play(animator, AttackAnim);
    if (attackTimer <= DurationOf(AttackAnim)) return false;
    SporeBurst();
    attackTimer = 0.0f;
    Play(animator, IdleAnim);
    return true;
}

void Mushroom::SporeBurst() {
    const int n = SporeNum;
    // Also keeps the division below from dividing by zero.
    if (n <= 0) return;
    const float step = kHalfPi / static_cast<float>(n);
    const QZVec2 at = PositionOf(transform) + QZVec2(0.0f, 1.0f) * BulletSpawnOffset;
    for (int i = 0; i < n; ++i) {
        GameObject* spore = CloneAt(BulletArch, at);
        // A failed clone leaves a gap in the fan; the others keep their angles, since those depend
        // on i alone.
        if (!spore) continue;
        if (auto* s = spore->GetComp<::Bullet::Spore>()) {
            s->Damage = damage;
            // Spreads the spores over a quarter turn that starts at -kQuarterPi. Four spores get
            // about -0.785, -0.393, 0 and 0.393; the far end at 0.785 is not used, and a single
            // spore gets -0.785.
            s->dispersionFactor = static_cast<float>(i) * step - kQuarterPi;
            s->shooter = owner;
            s->IsEnemy = true;
        }
        AddToScene(spore);
    }
}

void Mushroom::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("ShootSpeed", &ShootSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("BulletSpawnOffset", &BulletSpawnOffset, 0.0f, 0.0f, "%f");
    ImGui::SliderInt("SporeNum", &SporeNum, 1, kMaxSpores);
    QEZ::PickResource<QEZ::Animation>("AttackAnim", AttackAnim);
    QEZ::PickResource<QEZ::Animation>("IdleAnim", IdleAnim);
    QEZ::PickResource<Archetype>("Bullet", BulletArch);
}

void Mushroom::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("ShootSpeed", &ShootSpeed);
    serializer->ReadFloat("BulletSpawnOffset", &BulletSpawnOffset);
    // Passes the same kMaxSpores as the inspector's slider, so a new limit needs changing in one
    // place.
    QEZ::ReadCount(serializer, "SporeNum", &SporeNum, kMaxSpores);
    ReadAnim(serializer, "AttackAnim", &AttackAnim);
    ReadAnim(serializer, "IdleAnim", &IdleAnim);
    ReadArch(serializer, "BulletArch", &BulletArch);
}

void Mushroom::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("ShootSpeed", &ShootSpeed);
    serializer->WriteFloat("BulletSpawnOffset", &BulletSpawnOffset);
    serializer->WriteInt("SporeNum", &SporeNum);
    WriteName(serializer, "AttackAnim", AttackAnim);
    WriteName(serializer, "IdleAnim", IdleAnim);
    WriteName(serializer, "BulletArch", BulletArch);
}

// ---- Scorpion ----

QEZ::IComp* Scorpion::Clone() const { return QEZ::Factory::Instance()->Clone<Scorpion>(this); }

bool Scorpion::AddDependencies() {
    return AddDependency<QEZ::TransformComp>() && AddDependency<QEZ::AnimComp>();
}

void Scorpion::OnInitialize() {
    transform = TransformOf(owner);
    animator = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    Play(animator, IdleAnim);
    attackTimer = shootTimer = 0.0f;
    shotCounter = 0;
}

void Scorpion::OnUpdate() {
    shootTimer += FrameTime();
    if (shootTimer > ShootSpeed) {
        // Returns before the roll, which is what makes the Scorpion stand still during a volley;
        // shootTimer stays above ShootSpeed until the last shot.
        if (!Volley()) return;
        shootTimer = 0.0f;
    }
    RollLeftBy(transform, speed);
}

// Fires one shot per run of the attack animation's length. With ShootNum 3 and 0.5 s the shots
// fall shortly after 0.5, 1.0 and 1.5 s, and only the third returns true.
bool Scorpion::Volley() {
    attackTimer += FrameTime();
    Play(animator, AttackAnim);
    if (attackTimer <= DurationOf(AttackAnim)) return false;
    // Counted before Shoot and whatever its outcome, so a volley without a player still comes to
    // an end. A ShootNum of 0 or less still gives one shot, as the counter is already 1 at the
    // test.
    ++shotCounter;
    Shoot();
    attackTimer = 0.0f;
    if (shotCounter < ShootNum) return false;
    shotCounter = 0;
    Play(animator, IdleAnim);
    return true;
}

void Scorpion::Shoot() {
    // Looked up for each shot, so every shot of a volley is aimed at where the player is at that
    // moment.
    GameObject* player = FindPlayer();
    const QEZ::TransformComp* playerTransform = TransformOf(player);
    // Without a player there is nothing to aim at.
    if (!playerTransform) return;
    const QZVec2 own = PositionOf(transform);
    const QZVec2 d = (own - PositionOf(playerTransform)).Normalize();
    GameObject* shot = CloneAt(BulletArch, own + d * BulletSpawnOffset);
    if (!shot) return;
    // The vector d points away from the player; half a turn makes it the heading toward the
    // player.
    const float rotation = d.GetAngle() - kPi;
    SetRotation(shot, rotation);
    AimedShot(shot->GetComp<::Bullet::LinearBulletMovement>(), damage, rotation, owner);
    AddToScene(shot);
}

void Scorpion::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("ShootSpeed", &ShootSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("BulletSpawnOffset", &BulletSpawnOffset, 0.0f, 0.0f, "%f");
    ImGui::SliderInt("ShootNum", &ShootNum, 1, 10);
    QEZ::PickResource<QEZ::Animation>("AttackAnim", AttackAnim);
    QEZ::PickResource<QEZ::Animation>("IdleAnim", IdleAnim);
    QEZ::PickResource<Archetype>("Bullet", BulletArch);
}

void Scorpion::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("ShootSpeed", &ShootSpeed);
    serializer->ReadFloat("BulletSpawnOffset", &BulletSpawnOffset);
    serializer->ReadInt("ShootNum", &ShootNum);
    ReadAnim(serializer, "AttackAnim", &AttackAnim);
    ReadAnim(serializer, "IdleAnim", &IdleAnim);
    ReadArch(serializer, "BulletArch", &BulletArch);
}

void Scorpion::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("ShootSpeed", &ShootSpeed);
    serializer->WriteFloat("BulletSpawnOffset", &BulletSpawnOffset);
    serializer->WriteInt("ShootNum", &ShootNum);
    WriteName(serializer, "AttackAnim", AttackAnim);
    WriteName(serializer, "IdleAnim", IdleAnim);
    WriteName(serializer, "BulletArch", BulletArch);
}

// ---- Stalactites ----

QEZ::IComp* Stalactites::Clone() const { return QEZ::Factory::Instance()->Clone<Stalactites>(this); }

void Stalactites::OnInitialize() {
    transform = TransformOf(owner);
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    // Without a body there is nothing to set up, but OnUpdate still rolls the object.
    if (!body) return;
    body->angularVelocity = 0.0f;
    body->group = kStalactiteGroup;
}

void Stalactites::OnUpdate() { RollLeftBy(transform, speed); }
