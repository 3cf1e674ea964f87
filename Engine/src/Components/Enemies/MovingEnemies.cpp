/*
 * Drives a set of enemies: how each moves and attacks, what the editor shows for it and what is
 * saved. OnInitialize looks up the owner's components and resets state, then OnUpdate advances
 * timers by the frame time and writes positions back through the transform. The simplest kinds set
 * a rigid body's velocity once, while CowardEnemy and BlowFish hand their sequence to an
 * AnimSyncrhonizer script whose steps call back into the enemy. Shots are cloned from an
 * archetype, configured through their bullet component and only then added to the scene. Missing
 * components, animations or clones are mostly tolerated by skipping the work that needs them.
 */
#include "Components/Enemies/MovingEnemies.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <list>

#include "Audio/SoundEmitter.h"
#include "Components/Enemies/EnemyKindsCommon.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/CurvePath.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Components/Player/WaveBullet.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(SimpleEnemy, Enemy, "class SimpleEnemy");
QEZ_TYPE_DEF(PathEnemy, Enemy, "class PathEnemy");
QEZ_TYPE_DEF(SpiralMovement, Enemy, "class SpiralMovement");
QEZ_TYPE_DEF(SquirrelLogic, Enemy, "class SquirrelLogic");
QEZ_TYPE_DEF(WaveBat, Enemy, "class WaveBat");
QEZ_TYPE_DEF(CowardEnemy, Enemy, "class CowardEnemy");
QEZ_TYPE_DEF(BlowFish, Enemy, "class BlowFish");

using namespace enemy_kinds;
using QEZ::GameObject;

namespace {

constexpr float kPi = 3.14159274f;
constexpr float kQuarterPi = 0.7853982f;
// Far enough that nothing ever reaches the collider.
constexpr float kOutOfReach = 1e9f;

// FromAngle fills a vector in place; this wrapper returns the result so that it can be used inside
// an expression.
QZVec2 UnitAt(float angle) {
    QZVec2 v;
    v.FromAngle(angle);
    return v;
}

// A null component or animation leaves whatever is playing untouched, so an animation that was
// never chosen in the editor is simply not switched to.
void SwitchTo(QEZ::AnimComp* anim, QEZ::Resource<QEZ::Animation>* animation) {
    if (anim && animation) anim->SetAnim(animation);
}

void SwitchTo(const GameObject* object, QEZ::Resource<QEZ::Animation>* animation) {
    SwitchTo(object ? object->GetComp<QEZ::AnimComp>() : nullptr, animation);
}

// Clears the timer along with the frame index, so no time from the earlier playback is left over
// if the component is unpaused later.
void PauseOnFirstFrame(QEZ::AnimComp* anim) {
    if (!anim) return;
    anim->paused = true;
    anim->frameIndex = 0;
    anim->timer = 0.0f;
}

// Returns zero when nothing is playing. Callers wait for a time greater than this, so a missing
// animation ends their wait at the first positive step time instead of blocking the script.
float PlayingDuration(const QEZ::AnimComp* anim) {
    const QEZ::Animation* a = anim ? anim->GetAnimation() : nullptr;
    return a ? a->duration : 0.0f;
}

// The direction is written even when there is no body to move, so the caller's field matches the
// angle either way. With a speed of 200 the body gets the unit vector times 200, in units per
// second.
void SetVelocity(const GameObject* object, float angle, float speed, QZVec2& direction) {
    direction = UnitAt(angle);
    if (RigidBody* body = object ? object->GetComp<RigidBody>() : nullptr) body->velocity = direction * speed;
}

}  // namespace

// ---- SimpleEnemy ----

QEZ::IComp* SimpleEnemy::Clone() const { return QEZ::Factory::Instance()->Clone<SimpleEnemy>(this); }

// The velocity is set only here, so a Speed or Direction changed in the editor has no effect on
// the body until the enemy is initialised again.
void SimpleEnemy::OnInitialize() {
    SetVelocity(owner, Direction, Speed, direction);
    SwitchTo(owner, IdleAnim);
}

void SimpleEnemy::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("Speed", &Speed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Direction", &Direction, 0.0f, 0.0f, "%f");
    QEZ::PickResource<QEZ::Animation>("IdleAnim", IdleAnim);
}

// The keys must stay the same as in StreamWriteExtra, since values are found by name. The same
// holds for the other read and write pairs below.
void SimpleEnemy::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("Direction", &Direction);
    ReadAnim(serializer, "IdleAnim", &IdleAnim);
}

void SimpleEnemy::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("Speed", &Speed);
    serializer->WriteFloat("Direction", &Direction);
    WriteAnimOrVoid(serializer, "IdleAnim", IdleAnim);
}

// ---- PathEnemy ----

QEZ::IComp* PathEnemy::Clone() const { return QEZ::Factory::Instance()->Clone<PathEnemy>(this); }

void PathEnemy::OnInitialize() {
    SetVelocity(owner, Direction, Speed, direction);
    reshapeTimer = 0.0f;
    SwitchTo(owner, IdleAnim);
}

// Reshaping waits for a full second of accumulated frame time. The timer is reset even when there
// is no CurvePath, and any excess over one second is dropped. It also runs while Random is off, so
// switching Random on after a second reshapes the curve on the next update.
void PathEnemy::OnUpdate() {
    CurvePath* path = owner ? owner->GetComp<CurvePath>() : nullptr;
    if (Random && reshapeTimer >= 1.0f) {
        reshapeTimer = 0.0f;
        if (path) {
            // Points are counted from one, and only the even ones move; the odd ones keep their
            // place and hold the curve together. Only y changes, directly in the path's own list.
            int number = 1;
            for (QZVec3& point : path->points) {
                if (number % 2 == 0) {
                    const float y = RandFloat(minRandom, maxRandom);
                    // The fourth point is mirrored so that the curve swings to the other side.
                    // With a range of 10 to 30, points 2 and 6 land between 10 and 30, and point 4
                    // between -30 and -10.
                    point.y = number == 4 ? -y : y;
                }
                ++number;
            }
        }
    }
    reshapeTimer += FrameTime();
}

void PathEnemy::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("Speed", &Speed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Direction", &Direction, 0.0f, 0.0f, "%f");
    // Decides whether the random settings are displayed. OnUpdate tests Random alone, so clearing
    // this box hides the settings without stopping the reshaping.
    ImGui::Checkbox("CurvePath_Check", &CurvePath_Check);
    if (CurvePath_Check) {
        ImGui::Checkbox("Random", &Random);
        if (Random) {
            ImGui::InputFloat("minRandom", &minRandom, 0.0f, 0.0f, "%f");
            ImGui::InputFloat("maxRandom", &maxRandom, 0.0f, 0.0f, "%f");
        }
    }
    QEZ::PickResource<QEZ::Animation>("IdleAnim", IdleAnim);
}

void PathEnemy::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("Direction", &Direction);
    serializer->ReadBool("CurvePath_Check", &CurvePath_Check);
    serializer->ReadBool("Random", &Random);
    serializer->ReadFloat("minRandom", &minRandom);
    serializer->ReadFloat("maxRandom", &maxRandom);
    ReadAnim(serializer, "IdleAnim", &IdleAnim);
}

void PathEnemy::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("Speed", &Speed);
    serializer->WriteFloat("Direction", &Direction);
    serializer->WriteBool("CurvePath_Check", &CurvePath_Check);
    serializer->WriteBool("Random", &Random);
    serializer->WriteFloat("minRandom", &minRandom);
    serializer->WriteFloat("maxRandom", &maxRandom);
    WriteAnimOrVoid(serializer, "IdleAnim", IdleAnim);
}

// ---- SpiralMovement ----

QEZ::IComp* SpiralMovement::Clone() const { return QEZ::Factory::Instance()->Clone<SpiralMovement>(this); }

// Takes the starting point from the transform once. From then on centre holds the position and is
// copied to the transform on each update, so code that wants to move this enemy must change
// centre.
void SpiralMovement::OnInitialize() {
    transform = TransformOf(owner);
    centre = PositionOf(transform);
    angle = 0.0f;
}

// Adds a step of length mRadius, turned by angle, to the drift. The steps add up, so mRadius is a
// distance per update and not the radius seen on screen. With mRadius 2 and an angle growing by
// 0.05 per update, the loop's radius is about 2 / 0.05 = 40 units. An AngularSpeed of zero gives a
// straight line.
void SpiralMovement::OnUpdate() {
    const float dt = FrameTime();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The radius terms are per frame on purpose: the loop's size is tuned to the capped rate.
    centre.x += dt * speed + mRadius * c;
    centre.y += mRadius * s;
    SetPosition(transform, centre);
    angle += dt * AngularSpeed;
}

void SpiralMovement::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("AngularSpeed", &AngularSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("mRadius", &mRadius, 0.0f, 0.0f, "%f");
}

void SpiralMovement::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("AngularSpeed", &AngularSpeed);
    serializer->ReadFloat("mRadius", &mRadius);
}

void SpiralMovement::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("AngularSpeed", &AngularSpeed);
    serializer->WriteFloat("mRadius", &mRadius);
}

// ---- SquirrelLogic ----

QEZ::IComp* SquirrelLogic::Clone() const { return QEZ::Factory::Instance()->Clone<SquirrelLogic>(this); }

// The subscription lets OnAnimEnded hear when an animation on the owner ends, which is how the
// dive's last picture gets frozen.
void SquirrelLogic::OnInitialize() {
    transform = TransformOf(owner);
    animComp = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    SwitchTo(animComp, SearchAnim);
    if (owner) owner->Subscribe(this, &SquirrelLogic::OnAnimEnded);
}

// Runs in two phases. Until timeAlive passes TimeSearching it drifts left; then it looks for the
// player once and fixes the dive direction. After that player serves only as a flag that the dive
// has begun and is not dereferenced again, so the dive does not follow a moving player.
void SquirrelLogic::OnUpdate() {
    const float dt = FrameTime();
    timeAlive += dt;
    if (!player && !gaveUp && timeAlive > TimeSearching) {
        SwitchTo(animComp, AttackAnim);
        player = FindPlayer();
        DebugAssert(player != nullptr, "src\\Components\\Enemies\\Level1\\Squirrel", 41, "no player for squirrel");
        if (player) {
            // Points from the player to the squirrel, which is why the dive below subtracts it.
            // With the squirrel at (300, 400) and the player at (0, 0) it is (0.6, 0.8); at
            // AttackSpeed 300, a 0.1 second step moves the squirrel by (-18, -24), towards the
            // player.
            diveDirection = (PositionOf(transform) - PositionOf(TransformOf(player))).Normalize();
            // The sprite is turned an eighth of a circle less than the vector's angle. Changing
            // the sign of diveDirection would turn the sprite by half a circle as well.
            if (transform) transform->Local.rotation = diveDirection.GetAngle() - kQuarterPi;
        } else {
            // One box is enough: the squirrel keeps drifting instead of asking every frame.
            gaveUp = true;
        }
    }
    QZVec2 p = PositionOf(transform);
    if (player)
        p = p - diveDirection * (AttackSpeed * dt);
    else
        p.x -= dt * SearchSpeed;
    SetPosition(transform, p);
}

// Ignored until the dive has started, so the end of a search animation does not freeze the
// squirrel. During the dive the last frame's texture is put on the renderable and the animation is
// paused. An animation without frames is skipped, because back() on an empty list is undefined.
void SquirrelLogic::OnAnimEnded(const QEZ::OnAnimEnded&) {
    if (!player || !animComp) return;
    const QEZ::Animation* playing = animComp->GetAnimation();
    QEZ::Renderable* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    if (renderable && playing && !playing->frames.empty()) renderable->texture = playing->frames.back().texture;
    PauseOnFirstFrame(animComp);
}

// timeAlive is shown as plain text because it is running state: it is neither editable nor saved.
void SquirrelLogic::EditExtra(ImGuiContext*) {
    ImGui::Text("Time Alive: %f", timeAlive);
    ImGui::InputFloat("SearchSpeed", &SearchSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("AttackSpeed", &AttackSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("TimeSearching", &TimeSearching, 0.0f, 0.0f, "%f");
    QEZ::PickResource<QEZ::Animation>("AttackAnim", AttackAnim);
    QEZ::PickResource<QEZ::Animation>("SearchAnim", SearchAnim);
}

void SquirrelLogic::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("SearchSpeed", &SearchSpeed);
    serializer->ReadFloat("AttackSpeed", &AttackSpeed);
    serializer->ReadFloat("TimeSearching", &TimeSearching);
    ReadAnim(serializer, "AttackAnim", &AttackAnim);
    ReadAnim(serializer, "SearchAnim", &SearchAnim);
}

void SquirrelLogic::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("SearchSpeed", &SearchSpeed);
    serializer->WriteFloat("AttackSpeed", &AttackSpeed);
    serializer->WriteFloat("TimeSearching", &TimeSearching);
    WriteName(serializer, "AttackAnim", AttackAnim);
    WriteName(serializer, "SearchAnim", SearchAnim);
}

// ---- WaveBat ----

QEZ::IComp* WaveBat::Clone() const { return QEZ::Factory::Instance()->Clone<WaveBat>(this); }

// The chain stops at the first dependency that fails, and the result is then false.
bool WaveBat::AddDependencies() {
    return AddDependency<QEZ::TransformComp>() && AddDependency<QEZ::AnimComp>();
}

void WaveBat::OnInitialize() {
    transform = TransformOf(owner);
    animComp = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    SwitchTo(animComp, FlyAnim);
    attackTimer = shootTimer = 0.0f;
}

// The bat keeps flying left while it attacks. Attack is called only once shootTimer has passed
// ShootSpeed, and the timer restarts only after the shot, so the attack animation adds to the
// interval: with ShootSpeed 1 and an animation of 0.5 seconds, shots come about 1.5 seconds apart.
void WaveBat::OnUpdate() {
    const float dt = FrameTime();
    shootTimer += dt;
    QZVec2 p = PositionOf(transform);
    p.x -= dt * speed;
    SetPosition(transform, p);
    if (shootTimer > ShootSpeed && Attack()) shootTimer = 0.0f;
}

// Called once per update while an attack is under way, and returns true only on the update that
// fires. attackTimer keeps the progress between calls and is cleared at the shot, ready for the
// next attack.
bool WaveBat::Attack() {
    attackTimer += FrameTime();
    SwitchTo(animComp, AttackAnim);
    if (attackTimer <= DurationOf(AttackAnim)) return false;
    attackTimer = 0.0f;
    SwitchTo(animComp, FlyAnim);
    Shoot();
    return true;
}

// Starts the wave BulletSpawnOffset units to the left of the bat. If the clone fails nothing is
// fired, but Attack still reports the attack as done, so the bat tries again after the next
// interval.
void WaveBat::Shoot() {
    GameObject* shot = CloneAt(BulletArch, PositionOf(transform) + QZVec2(-BulletSpawnOffset, 0.0f));
    if (!shot) return;
    if (auto* wave = shot->GetComp<::Bullet::WaveBullet>()) {
        // Angle and direction describe the same heading and must be changed together. The shooter
        // and the enemy flag mark whose shot it is.
        wave->Damage = damage;
        wave->Angle = kPi;
        wave->direction = UnitAt(kPi);
        wave->shooter = owner;
        wave->IsEnemy = true;
    }
    AddToScene(shot);
}

void WaveBat::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("ShootSpeed", &ShootSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("BulletSpawnOffset", &BulletSpawnOffset, 0.0f, 0.0f, "%f");
    QEZ::PickResource<QEZ::Animation>("AttackAnim", AttackAnim);
    QEZ::PickResource<QEZ::Animation>("FlyAnim", FlyAnim);
    // The label is only editor text; the archetype is saved under the key BulletArch.
    QEZ::PickResource<Archetype>("Bullet", BulletArch);
}

void WaveBat::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("ShootSpeed", &ShootSpeed);
    serializer->ReadFloat("BulletSpawnOffset", &BulletSpawnOffset);
    ReadAnim(serializer, "AttackAnim", &AttackAnim);
    ReadAnim(serializer, "FlyAnim", &FlyAnim);
    ReadArch(serializer, "BulletArch", &BulletArch);
}

void WaveBat::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("ShootSpeed", &ShootSpeed);
    serializer->WriteFloat("BulletSpawnOffset", &BulletSpawnOffset);
    WriteName(serializer, "AttackAnim", AttackAnim);
    WriteName(serializer, "FlyAnim", FlyAnim);
    WriteName(serializer, "BulletArch", BulletArch);
}

// ---- CowardEnemy ----

QEZ::IComp* CowardEnemy::Clone() const { return QEZ::Factory::Instance()->Clone<CowardEnemy>(this); }

bool CowardEnemy::AddDependencies() {
    return AddDependency<QEZ::TransformComp>() && AddDependency<QEZ::AnimComp>();
}

// The script is replaced before steps are added, so initialising again does not append a second
// sequence to the first. Steps refer to member functions, so owner must be set for them to be
// called on this enemy.
void CowardEnemy::OnInitialize() {
    transform = TransformOf(owner);
    flyTimer = 0.0f;
    script = AnimSyncrhonizer<CowardEnemy>();
    script.anim = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    script.owner = this;
    // AddStep takes the animation, the condition that ends the step and the action that runs
    // during it. The shot is a step of its own between the attack and the turn, so it leaves after
    // the attack animation has played. The enemy already moves right while it is turning.
    script.AddStep(FlyAnim, &CowardEnemy::FlownLongEnough, &CowardEnemy::FlyLeft);
    script.AddStep(AttackAnim, &CowardEnemy::AnimationPlayed);
    script.AddStep(nullptr, nullptr, &CowardEnemy::Shoot);
    script.AddStep(TurnAnim, &CowardEnemy::TurnPlayed, &CowardEnemy::FlyRight);
    script.AddStep(FlyAnim, nullptr, &CowardEnemy::FlyRight);
}

// The last step has no condition, so once finished its action still runs every update.
void CowardEnemy::OnUpdate() { script.Update(); }

// Drops the steps together with the pointers to this enemy and its animation component, so the
// script does not hold on to them after shutdown.
void CowardEnemy::OnShutdown() { script = AnimSyncrhonizer<CowardEnemy>(); }

void CowardEnemy::FlyLeft() {
    QZVec2 p = PositionOf(transform);
    p.x -= speed * FrameTime();
    SetPosition(transform, p);
}

void CowardEnemy::FlyRight() {
    QZVec2 p = PositionOf(transform);
    p.x += speed * FrameTime();
    SetPosition(transform, p);
}

// The condition itself advances the timer, so it has to be evaluated once per update; a second
// call in the same update would shorten the flight.
bool CowardEnemy::FlownLongEnough() {
    flyTimer += FrameTime();
    return flyTimer > TimeFlying;
}

// Measures against the animation now playing and not against AttackAnim, so it also works when no
// attack animation was chosen and the previous one is still running.
bool CowardEnemy::AnimationPlayed() { return script.stepTime > PlayingDuration(script.anim); }

// The sprite is flipped only on the update that ends the turn. Flipping earlier would mirror the
// turning animation itself.
bool CowardEnemy::TurnPlayed() {
    if (script.stepTime <= PlayingDuration(script.anim)) return false;
    if (QEZ::Renderable* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr) renderable->FlipX = true;
    return true;
}

// Aims at where the player is now. With the enemy at (300, 400), the player at (0, 0) and an
// offset of 50, d is (-0.6, -0.8) and the shot starts at (270, 360). Without a player there is no
// shot. Speed is not set here, so it stays as the clone has it.
void CowardEnemy::Shoot() {
    GameObject* player = FindPlayer();
    if (!player) return;
    const QZVec2 own = PositionOf(transform);
    const QZVec2 d = (PositionOf(TransformOf(player)) - own).Normalize();
    GameObject* shot = CloneAt(BulletArch, own + d * BulletSpawnOffset);
    if (!shot) return;
    if (auto* linear = shot->GetComp<::Bullet::LinearBulletMovement>()) {
        linear->Damage = damage;
        linear->Angle = d.GetAngle();
        // Built from the stored angle, so the two fields cannot disagree.
        linear->direction = UnitAt(linear->Angle);
    }
    AddToScene(shot);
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
    ReadAnim(serializer, "AttackAnim", &AttackAnim);
    ReadAnim(serializer, "FlyAnim", &FlyAnim);
    ReadAnim(serializer, "TurnAnim", &TurnAnim);
    ReadArch(serializer, "BulletArch", &BulletArch);
}

void CowardEnemy::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("TimeFlying", &TimeFlying);
    serializer->WriteFloat("BulletSpawnOffset", &BulletSpawnOffset);
    WriteName(serializer, "AttackAnim", AttackAnim);
    WriteName(serializer, "FlyAnim", FlyAnim);
    WriteName(serializer, "TurnAnim", TurnAnim);
    WriteName(serializer, "BulletArch", BulletArch);
}

// ---- BlowFish ----

QEZ::IComp* BlowFish::Clone() const { return QEZ::Factory::Instance()->Clone<BlowFish>(this); }

// ColliderComp is not among the dependencies, which is why SetColliderOffset has to cope with a
// fish that has none.
bool BlowFish::AddDependencies() {
    return AddDependency<QEZ::TransformComp>() && AddDependency<QEZ::Renderable>() &&
           AddDependency<QEZ::AnimComp>() && AddDependency<SoundEmitter>();
}

// Moves the first shape sideways instead of removing the collider. The old x is not remembered:
// HiddenLongEnough puts it at zero, so an x offset set up on that shape is lost. Other shapes stay
// where they are.
void BlowFish::SetColliderOffset(float x) {
    ColliderComp* collider = owner ? owner->GetComp<ColliderComp>() : nullptr;
    if (collider && !collider->shapes.empty()) collider->shapes.front().relativePosition.x = x;
}

// An animation with fewer frames than the script expects uses its last frame's end.
float BlowFish::FrameEnd(int index) const {
    const QEZ::Animation* a = Anim ? Anim->Get() : nullptr;
    if (!a || a->frames.empty()) return 0.0f;
    // Negative indices become 0 and large ones the last frame. With 10 frames, index 12 gives
    // frame 9. The empty case must be handled first, because size() - 1 would wrap round.
    const size_t i = std::min(static_cast<size_t>(index < 0 ? 0 : index), a->frames.size() - 1);
    return a->frames[i].time;
}

void BlowFish::OnInitialize() {
    renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr;
    transform = TransformOf(owner);
    animComp = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    sound = owner ? owner->GetComp<SoundEmitter>() : nullptr;

    // The fish starts invisible, paused and with its collider out of reach; HiddenLongEnough
    // undoes the first and the last when the wait is over.
    if (renderable) renderable->Visible = false;
    PauseOnFirstFrame(animComp);
    SetColliderOffset(kOutOfReach);

    script = AnimSyncrhonizer<BlowFish>();
    script.anim = animComp;
    script.owner = this;
    // The order matters because the steps share motionTimer and topHeight: Risen records the
    // height that Sunk starts from, and Held clears the timer that Sunk counts with.
    script.AddStep(nullptr, &BlowFish::HiddenLongEnough);
    script.AddStep(Anim, &BlowFish::Risen, &BlowFish::Rise);
    script.AddStep(Anim, &BlowFish::Held);
    script.AddStep(Anim, nullptr, &BlowFish::RingBurst);
    script.AddStep(Anim, &BlowFish::Sunk);
    script.AddStep(nullptr);

    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    if (!Font) Font = resources->GetArchetype("");
    if (!Bullet) Bullet = resources->GetArchetype("");

    const QZVec2 own = PositionOf(transform);
    // The fountain sits 50 units below the fish's starting point. Sunk adds the same 50 to find
    // the way back, so the two numbers must change together.
    fountain = CloneAt(Font, QZVec2(own.x, own.y - 50.0f));
    fountainTransform = TransformOf(fountain);
    if (fountainTransform) fountainTransform->Local.translationZ.z = -3.0f;
    AddToScene(fountain);
    // If the fountain did not make it into the scene, both pointers are cleared so that later code
    // does not use them.
    if (!QEZ::Scene::HasObject(fountain)) {
        fountain = nullptr;
        fountainTransform = nullptr;
    }
}

// The fountain leads and the fish copies its x, which keeps them aligned; a positive HSpeed moves
// them left. If the fountain is gone, the fish stops scrolling. The script runs afterwards, so its
// steps change y from an x that is already up to date.
void BlowFish::OnUpdate() {
    const float dt = FrameTime();
    if (fountain && QEZ::Scene::HasObject(fountain)) {
        const QZVec2 f = PositionOf(fountainTransform);
        const float x = f.x - dt * HSpeed;
        SetPosition(fountainTransform, QZVec2(x, f.y));
        SetPosition(transform, QZVec2(x, PositionOf(transform).y));
    }
    script.Update();
    if (!script.finished) return;

    script = AnimSyncrhonizer<BlowFish>();
    script.owner = this;
    if (owner) {
        if (auto* autoDestroy = QEZ::Factory::Instance()->Create<AutoDestroy>()) {
            if (owner->AttachComp(autoDestroy)) {
                // The lifetime is set before Initialize, so the component starts with the intended
                // value.
                autoDestroy->lifetime = 20.0f;
                autoDestroy->Initialize();
            }
        }
    }
    // The owner may outlive the script by its AutoDestroy lifetime, so the collider is moved away
    // to keep the invisible fish from touching anything meanwhile.
    SetColliderOffset(kOutOfReach);
}

// The fish created the fountain and so destroys it too. The scene is asked first because the
// fountain may already have been removed, and clearing the pointers keeps a second shutdown from
// destroying it again.
void BlowFish::OnShutdown() {
    script = AnimSyncrhonizer<BlowFish>();
    if (fountain && QEZ::Scene::HasObject(fountain)) QEZ::Scene::Current()->DestroyObject(fountain);
    fountain = nullptr;
    fountainTransform = nullptr;
}

// HorizontalT is the time spent hidden. The fish becomes visible and can be hit on the same
// update, just before the rise begins.
bool BlowFish::HiddenLongEnough() {
    hiddenTimer += FrameTime();
    if (hiddenTimer <= HorizontalT) return false;
    if (renderable) renderable->Visible = true;
    SetColliderOffset(0.0f);
    return true;
}

void BlowFish::Rise() {
    QZVec2 p = PositionOf(transform);
    p.y += FrameTime() * VSpeed;
    SetPosition(transform, p);
}

bool BlowFish::Risen() {
    motionTimer += FrameTime();
    if (motionTimer <= FrameEnd(8)) return false;
    topHeight = PositionOf(transform).y;
    return true;
}

bool BlowFish::Held() {
    motionTimer += FrameTime();
    if (motionTimer <= FrameEnd(12)) return false;
    motionTimer = 0.0f;
    return true;
}

// A count of zero or less returns before the division. With 8 bullets the step is a quarter of pi,
// and the shots start on a circle of radius 100: number 0 at (100, 0) from the fish, number 2 at
// (0, 100). A clone that fails leaves a gap, and the rest of the ring is still fired.
void BlowFish::RingBurst() {
    if (BulletCount <= 0) return;
    const float step = 2.0f * kPi / static_cast<float>(BulletCount);
    const QZVec2 own = PositionOf(transform);
    for (int i = 0; i < BulletCount; ++i) {
        const float a = static_cast<float>(i) * step;
        GameObject* shot = CloneAt(Bullet, own + QZVec2(std::cos(a), std::sin(a)) * 100.0f);
        if (!shot) continue;
        if (auto* linear = shot->GetComp<::Bullet::LinearBulletMovement>()) {
            linear->Speed = BulletSpeed;
            linear->Angle = static_cast<float>(i + 1) * step;
            linear->direction = UnitAt(linear->Angle);
        }
        AddToScene(shot);
    }
}

bool BlowFish::Sunk() {
    motionTimer += FrameTime();
    // The huge index is clamped by FrameEnd to the last frame, so d is the animation time left
    // after frame 12: 2.0 - 1.3 gives 0.7 seconds for sinking.
    const float d = FrameEnd(1 << 30) - FrameEnd(12);
    // The scene check comes before the cached transform is used, since that belongs to the
    // fountain. Without a fountain, bottom equals topHeight and the fish stays level.
    const float bottom = (fountainTransform && QEZ::Scene::HasObject(fountain) ? PositionOf(fountainTransform).y
                                                                                : topHeight - 50.0f) +
                         50.0f;
    // A sinking time of zero puts the fish down at once instead of dividing by it.
    const float progress = d > 0.0f ? motionTimer / d : 1.0f;
    // A straight blend from topHeight to bottom: from 120 down to 0 the fish is at 60 when half
    // the time has passed.
    SetPosition(transform, QZVec2(PositionOf(transform).x, topHeight - (topHeight - bottom) * progress));
    if (motionTimer <= d) return false;
    PauseOnFirstFrame(animComp);
    if (renderable) renderable->Visible = false;
    return true;
}

void BlowFish::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("HorizontalTime", &HorizontalT, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("VerticalTime", &VerticalT, 0.0f, 0.0f, "%f");
    // DragFloat needs a float, so the count is edited in a copy and written back only when the
    // widget reports a change.
    float count = static_cast<float>(BulletCount);
    if (ImGui::DragFloat("BulletCount", &count, 1.0f, 0.0f, 20.0f, "%.0f")) BulletCount = static_cast<int>(count);
    ImGui::InputFloat("BulletSpeed", &BulletSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("HSpeed", &HSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("VSpeed", &VSpeed, 0.0f, 0.0f, "%f");
    QEZ::PickResource<QEZ::Animation>("Anim", Anim);
    QEZ::PickResource<Archetype>("Bullet", Bullet);
    QEZ::PickResource<Archetype>("Font", Font);
}

void BlowFish::StreamReadExtra(QEZ::ISerializer* serializer) {
    ReadArch(serializer, "Bullet", &Bullet);
    ReadArch(serializer, "Font", &Font);
    ReadAnim(serializer, "Anim", &Anim);
    serializer->ReadFloat("HorizontalT", &HorizontalT);
    serializer->ReadFloat("VerticalT", &VerticalT);
    // kMaxBullets is passed as the limit for a count coming from a file; the drag range in the
    // editor is much narrower.
    QEZ::ReadCount(serializer, "BulletCount", &BulletCount, kMaxBullets);
    serializer->ReadFloat("BulletSpeed", &BulletSpeed);
    serializer->ReadFloat("HSpeed", &HSpeed);
    serializer->ReadFloat("VSpeed", &VSpeed);
}

void BlowFish::StreamWriteExtra(QEZ::ISerializer* serializer) {
    WriteName(serializer, "Bullet", Bullet);
    WriteName(serializer, "Font", Font);
    WriteName(serializer, "Anim", Anim);
    serializer->WriteFloat("HorizontalT", &HorizontalT);
    serializer->WriteFloat("VerticalT", &VerticalT);
    // A negative count is saved as zero, because converting -1 to unsigned would store a huge
    // number.
    const unsigned count = static_cast<unsigned>(BulletCount < 0 ? 0 : BulletCount);
    serializer->WriteUnsigned("BulletCount", &count);
    serializer->WriteFloat("BulletSpeed", &BulletSpeed);
    serializer->WriteFloat("HSpeed", &HSpeed);
    serializer->WriteFloat("VSpeed", &VSpeed);
}
