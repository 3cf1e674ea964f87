/*
 * Moves an enemy and runs its attacks as two separate parts of one update. Move walks it to a
 * column, bobs it there and lifts it away when its time is up, while a state machine switches
 * between idling, aimed shots and mucus blobs. The two meet in inPlace, which keeps the idle state
 * from ending before the column is reached. The states look the Troll up through their owner and
 * call its methods, and shotCount, shared by them all, decides when one attack gives way to the
 * other.
 */
#include "Components/Enemies/Troll.h"

#include <cmath>
#include <string>

#include "Components/Enemies/EnemyMotion.h"
#include "Components/Enemies/Mucus.h"
#include "Components/Enemies/ResourceFields.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Logic/AutoDestroy.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Troll, Enemy, "class Troll");

using QEZ::TransformComp;
using namespace enemy_kinds;

namespace {

// Move adds this fixed step on each update whatever the real frame time, so the 30 of kLifeTime is
// used up after about 1800 updates.
constexpr float kFrameStep = 0.016667f;
constexpr float kTop = 350.0f;
constexpr float kBottom = -450.0f;
constexpr float kPlaceTolerance = 10.0f;
constexpr const char* kProjectileAnim = DataNames::kETrollProjectileAnim;
const QZVec2 kMouth{-50.0f, 50.0f};
constexpr float kGrowTime = 1.5f;
constexpr float kFullBlob = 200.0f;
constexpr float kBlobLifetime = 10.0f;
constexpr int kShotsPerPhase = 12;

// Null when the state has no owner or the owner has no Troll, so every caller tests the result.
Troll* TrollOf(const State* state) { return state->owner ? state->owner->GetComp<Troll>() : nullptr; }

// An absent key clears the animation.
void ReadAnimation(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<QEZ::Animation>** anim) {
    std::string name;
    serializer->ReadString(key, &name);
    *anim = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(name.c_str());
}

}  // namespace

// The fields are listed by hand because machine must be left out; a new field has to be added
// here, or copies get its default value.
Troll::Troll(const Troll& other)
    : Enemy(other),
      inPlace(other.inPlace),
      stepSpeed(other.stepSpeed),
      movingUp(other.movingUp),
      shotCount(other.shotCount),
      timeAlive(other.timeAlive),
      BulletArch(other.BulletArch),
      MucusArch(other.MucusArch),
      AnimIdle(other.AnimIdle),
      AnimAttack(other.AnimAttack),
      AnimMucus(other.AnimMucus) {}

QEZ::IComp* Troll::Clone() const { return QEZ::Factory::Instance()->Clone<Troll>(this); }

void Troll::OnInitialize() {
    // Read once, so a later change of speedFactor does not reach a Troll that is already
    // initialised.
    stepSpeed = 2.0f * QEZ::BackgroundSystem::Instance()->speedFactor;
    // A second initialisation must not stack states.
    machine.DeleteStates();
    machine.owner = owner;
    machine.AddState(new Troll_Idle());
    machine.AddState(new Troll_Attack());
    machine.AddState(new Troll_Mucus());
    // States are found by the name given to their constructors, so this string and those in the
    // ChangeState calls must match them exactly.
    machine.SetInitialState("Troll_Idle");
}

void Troll::OnUpdate() {
    // Moving first lets shots and the growing blob start from this frame's position.
    Move();
    machine.Update();
}

void Troll::SwitchAnim(QEZ::Resource<QEZ::Animation>* anim) {
    if (!owner || !anim) return;
    if (QEZ::AnimComp* animator = owner->GetComp<QEZ::AnimComp>()) animator->SetAnim(anim);
}

void Troll::Move() {
    QZVec2 p = Position();
    if (timeAlive < kLifeTime) {
        if (inPlace) {
            p.y += movingUp ? stepSpeed : -stepSpeed;
            // The turn is tested after the step, so the limit can be passed by up to one step:
            // with a step of 2, going up from 350 gives 352, and the next update goes down.
            if (p.y < kBottom || p.y > kTop) movingUp = !movingUp;
        } else {
            p.x += p.x > kColumnX ? -stepSpeed : stepSpeed;
            // With a step of 2, x = 812 becomes 810, which is exactly 10 away and not yet in
            // place; 808 is. A step under 20 cannot jump over this window.
            if (std::fabs(p.x - kColumnX) < kPlaceTolerance) inPlace = true;
        }
        timeAlive += kFrameStep;
    } else {
        // The state machine keeps running while the Troll rises.
        p.y += stepSpeed;
    }
    TransformComp::Place(owner, p);
}

void Troll::Shoot() {
    if (!BulletArch || !BulletArch->Get()) return;
    RigidBody* playerBody = QEZ::PhySys::Instance()->FindPlayerBody();
    if (!playerBody || !playerBody->owner) return;

    const QZVec2 own = Position();
    // This points from the player to the Troll, which is why the flight angle below subtracts kPi.
    // For a player straight to the left, d is (1, 0) and the shot flies along (-1, 0).
    const QZVec2 d = (own - TransformComp::PositionOf(playerBody->owner)).Normalize();
    QEZ::GameObject* bullet = QEZ::CloneArchetype(BulletArch);
    if (!bullet) return;
    TransformComp::Place(bullet, own + d);
    if (QEZ::TransformComp* t = TransformComp::Of(bullet)) t->Local.rotation = d.GetAngle();
    if (auto* linear = bullet->GetComp<Bullet::LinearBulletMovement>()) {
        linear->Damage = damage;
        linear->Angle = d.GetAngle() - kPi;
        linear->direction.FromAngle(linear->Angle);
        linear->shooter = owner;
        linear->IsEnemy = true;
    }
    if (!QEZ::AddToScene(bullet)) return;
    if (auto* animator = bullet->GetComp<QEZ::AnimComp>())
        animator->SetAnim(QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(kProjectileAnim));
    // Counted only once the shot is in the scene; the early returns leave the count, and so the
    // place in the volley, unchanged.
    ++shotCount;
}

Mucus* Troll::CreateMucus() {
    QEZ::GameObject* blob = QEZ::CloneArchetype(MucusArch);
    if (!blob) return nullptr;
    const QZVec2 p = Position() + kMouth;
    TransformComp::Place(blob, p);
    if (QEZ::TransformComp* t = TransformComp::Of(blob)) t->Local.translationZ.z = 1.0f;
    if (AutoDestroy* lifetime = blob->GetComp<AutoDestroy>()) lifetime->lifetime = kBlobLifetime;
    if (!QEZ::AddToScene(blob)) return nullptr;
    return blob->GetComp<Mucus>();
}

void Troll::EditExtra(ImGuiContext*) {
    QEZ::PickResource<Archetype>("Bullet", BulletArch);
    QEZ::PickResource<Archetype>("Mucus", MucusArch);
    QEZ::PickResource<QEZ::Animation>("AnimIdle", AnimIdle);
    QEZ::PickResource<QEZ::Animation>("AnimAttack", AnimAttack);
    QEZ::PickResource<QEZ::Animation>("AnimMucus", AnimMucus);
}

void Troll::StreamReadExtra(QEZ::ISerializer* serializer) {
    ReadArchOrDefault(serializer, "BulletArch", &BulletArch);
    ReadArchOrDefault(serializer, "MucusArch", &MucusArch);
    ReadAnimation(serializer, "AnimIdle", &AnimIdle);
    ReadAnimation(serializer, "AnimAttack", &AnimAttack);
    ReadAnimation(serializer, "AnimMucus", &AnimMucus);
}

void Troll::StreamWriteExtra(QEZ::ISerializer* serializer) {
    WriteName(serializer, "BulletArch", BulletArch);
    WriteName(serializer, "MucusArch", MucusArch);
    WriteName(serializer, "AnimIdle", AnimIdle);
    WriteName(serializer, "AnimAttack", AnimAttack);
    WriteName(serializer, "AnimMucus", AnimMucus);
}

// States --------------------------------------------------------------------------------------

void Troll_Idle::Enter() {
    if (Troll* troll = TrollOf(this)) troll->SwitchAnim(troll->AnimIdle);
}

void Troll_Idle::Update() {
    Troll* troll = TrollOf(this);
    if (!troll || !troll->inPlace || timer <= 1.0f) return;
    // Volleys of four bring the count to 4, 8 and 12, so after the third one the mucus phase
    // follows.
    machine->ChangeState(troll->shotCount > kShotsPerPhase - 1 ? "Troll_Mucus" : "Troll_Attack");
}

void Troll_Attack::Enter() {
    if (Troll* troll = TrollOf(this)) troll->SwitchAnim(troll->AnimAttack);
}

void Troll_Attack::Update() {
    // One time per shot of a volley, all measured on the same state timer: the first after 0.5,
    // the others 0.2 apart.
    static constexpr float kThresholds[4] = {0.5f, 0.7f, 0.9f, 1.1f};
    Troll* troll = TrollOf(this);
    if (!troll) return;
    // A negative count (from the inspector) must not index before the table.
    const int k = ((troll->shotCount % 4) + 4) % 4;
    // If Shoot fires nothing, k stays the same and the shot is tried again on the next update.
    if (timer <= kThresholds[k]) return;
    troll->Shoot();
    // k was taken before Shoot raised the count, so 3 means the fourth shot of the volley.
    if (k == 3) machine->ChangeState("Troll_Idle");
}

void Troll_Mucus::Enter() {
    if (Troll* troll = TrollOf(this)) {
        troll->SwitchAnim(troll->AnimMucus);
        // The count arrives here at 12 or more; left so, the first Update would end the phase at
        // once.
        troll->shotCount = 0;
    }
}

void Troll_Mucus::Exit() {
    // From here on the count is for bullets again; a leftover 12 would make the idle state choose
    // mucus once more.
    if (Troll* troll = TrollOf(this)) troll->shotCount = 0;
}

void Troll_Mucus::Update() {
    Troll* troll = TrollOf(this);
    if (!troll) return;
    if (troll->shotCount > kShotsPerPhase - 1) {
        machine->ChangeState("Troll_Idle");
        return;
    }
    // A blob removed while growing (a bounds contact, a level change) is forgotten; the next one
    // starts at once.
    if (currentMucus && (!QEZ::Scene::HasObject(currentObject) || !currentObject->Active)) {
        currentMucus = nullptr;
        currentObject = nullptr;
    }
    if (!currentMucus) {
        currentMucus = troll->CreateMucus();
        // Kept beside currentMucus so that the check above can ask the scene about the object
        // without reading through a blob that may be gone.
        currentObject = currentMucus ? currentMucus->owner : nullptr;
        return;
    }
    if (timer < kGrowTime) {
        const QZVec2 p = troll->Position() + kMouth;
        TransformComp::Place(currentObject, p);
        currentMucus->start = p;
        if (QEZ::TransformComp* t = TransformComp::Of(currentObject)) {
            // The size grows evenly with the timer: at 0.75 of 1.5 seconds it is 200 * 0.75 / 1.5
            // = 100.
            const float size = kFullBlob * timer / kGrowTime;
            t->Local.scale = QZVec2(size, size);
        }
        return;
    }
    // The next blob grows from zero again. Dropping both pointers after the release stops this
    // state from moving the blob any further.
    timer = 0.0f;
    currentMucus->released = true;
    currentMucus = nullptr;
    currentObject = nullptr;
    ++troll->shotCount;
}
