#include "Components/Enemies/Troll.h"

#include <algorithm>
#include <cmath>
#include <string>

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
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Troll, Enemy, "class Troll");
QEZ_TYPE_DEF(Mucus, Bullet::Base, "class Mucus");

namespace {

constexpr float kFrameStep = 0.016667f;
constexpr float kTop = 350.0f;
constexpr float kBottom = -450.0f;
constexpr float kPlaceTolerance = 10.0f;
constexpr float kPi = 3.1415927f;
constexpr const char* kProjectileAnim = DataNames::kETrollProjectileAnim;
const QZVec2 kMouth{-50.0f, 50.0f};
constexpr float kGrowTime = 1.5f;
constexpr float kFullBlob = 200.0f;
constexpr float kBlobLifetime = 10.0f;
constexpr int kShotsPerPhase = 12;

QEZ::TransformComp* TransformOf(const QEZ::GameObject* object) { return QEZ::TransformComp::Of(object); }

QZVec2 PositionOf(const QEZ::GameObject* object) { return QEZ::TransformComp::PositionOf(object); }

void PlaceAt(QEZ::GameObject* object, const QZVec2& p) { QEZ::TransformComp::Place(object, p); }

QEZ::GameObject* CloneOf(QEZ::Resource<Archetype>* arch) {
    Archetype* source = arch ? arch->Get() : nullptr;
    return source ? source->Clone() : nullptr;
}

// Without a scene to take it the clone would leak.
bool AddToScene(QEZ::GameObject* object) {
    if (!QEZ::Scene::Current()) {
        delete object;
        return false;
    }
    QEZ::Scene::AddObject(object);
    return true;
}

Troll* TrollOf(const State* state) { return state->owner ? state->owner->GetComp<Troll>() : nullptr; }

void ReadArchetype(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<Archetype>** arch) {
    std::string name;
    serializer->ReadString(key, &name);
    *arch = QEZ::ResourceManager::Instance()->GetArchetype(name.c_str());
}

void ReadAnimation(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<QEZ::Animation>** anim) {
    std::string name;
    serializer->ReadString(key, &name);
    *anim = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(name.c_str());
}

template <class T>
void WriteName(QEZ::ISerializer* serializer, const char* key, const QEZ::Resource<T>* resource) {
    if (!resource) return;
    const std::string name = resource->GetName();
    serializer->WriteString(key, &name);
}

}  // namespace

// Troll ---------------------------------------------------------------------------------------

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
    stepSpeed = 2.0f * QEZ::BackgroundSystem::Instance()->speedFactor;
    // A second initialisation must not stack states.
    machine.DeleteStates();
    machine.owner = owner;
    machine.AddState(new Troll_Idle());
    machine.AddState(new Troll_Attack());
    machine.AddState(new Troll_Mucus());
    machine.SetInitialState("Troll_Idle");
}

void Troll::OnUpdate() {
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
            if (p.y < kBottom || p.y > kTop) movingUp = !movingUp;
        } else {
            p.x += p.x > kColumnX ? -stepSpeed : stepSpeed;
            if (std::fabs(p.x - kColumnX) < kPlaceTolerance) inPlace = true;
        }
        timeAlive += kFrameStep;
    } else {
        p.y += stepSpeed;
    }
    PlaceAt(owner, p);
}

void Troll::Shoot() {
    if (!BulletArch || !BulletArch->Get()) return;
    RigidBody* playerBody = QEZ::PhySys::Instance()->FindPlayerBody();
    if (!playerBody || !playerBody->owner) return;

    const QZVec2 own = Position();
    const QZVec2 d = (own - PositionOf(playerBody->owner)).Normalize();
    QEZ::GameObject* bullet = CloneOf(BulletArch);
    if (!bullet) return;
    PlaceAt(bullet, own + d);
    if (QEZ::TransformComp* t = TransformOf(bullet)) t->Local.rotation = d.GetAngle();
    if (auto* linear = bullet->GetComp<Bullet::LinearBulletMovement>()) {
        linear->Damage = damage;
        linear->Angle = d.GetAngle() - kPi;
        linear->direction.FromAngle(linear->Angle);
        linear->shooter = owner;
        linear->IsEnemy = true;
    }
    if (!AddToScene(bullet)) return;
    if (auto* animator = bullet->GetComp<QEZ::AnimComp>())
        animator->SetAnim(QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(kProjectileAnim));
    ++shotCount;
}

Mucus* Troll::CreateMucus() {
    QEZ::GameObject* blob = CloneOf(MucusArch);
    if (!blob) return nullptr;
    const QZVec2 p = Position() + kMouth;
    PlaceAt(blob, p);
    if (QEZ::TransformComp* t = TransformOf(blob)) t->Local.translationZ.z = 1.0f;
    if (AutoDestroy* lifetime = blob->GetComp<AutoDestroy>()) lifetime->lifetime = kBlobLifetime;
    if (!AddToScene(blob)) return nullptr;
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
    ReadArchetype(serializer, "BulletArch", &BulletArch);
    ReadArchetype(serializer, "MucusArch", &MucusArch);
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
    machine->ChangeState(troll->shotCount > kShotsPerPhase - 1 ? "Troll_Mucus" : "Troll_Attack");
}

void Troll_Attack::Enter() {
    if (Troll* troll = TrollOf(this)) troll->SwitchAnim(troll->AnimAttack);
}

void Troll_Attack::Update() {
    static constexpr float kThresholds[4] = {0.5f, 0.7f, 0.9f, 1.1f};
    Troll* troll = TrollOf(this);
    if (!troll) return;
    // A negative count (from the inspector) must not index before the table.
    const int k = ((troll->shotCount % 4) + 4) % 4;
    if (timer <= kThresholds[k]) return;
    troll->Shoot();
    if (k == 3) machine->ChangeState("Troll_Idle");
}

void Troll_Mucus::Enter() {
    if (Troll* troll = TrollOf(this)) {
        troll->SwitchAnim(troll->AnimMucus);
        troll->shotCount = 0;
    }
}

void Troll_Mucus::Exit() {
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
        currentObject = currentMucus ? currentMucus->owner : nullptr;
        return;
    }
    if (timer < kGrowTime) {
        const QZVec2 p = troll->Position() + kMouth;
        PlaceAt(currentObject, p);
        currentMucus->start = p;
        if (QEZ::TransformComp* t = TransformOf(currentObject)) {
            const float size = kFullBlob * timer / kGrowTime;
            t->Local.scale = QZVec2(size, size);
        }
        return;
    }
    timer = 0.0f;
    currentMucus->released = true;
    currentMucus = nullptr;
    currentObject = nullptr;
    ++troll->shotCount;
}

// Mucus ---------------------------------------------------------------------------------------

QEZ::IComp* Mucus::Clone() const { return QEZ::Factory::Instance()->Clone<Mucus>(this); }

bool Mucus::AddDependencies() { return AddDependency<RigidBody>(); }

void Mucus::OnInitialize() {
    destroyOnHit = false;
    transform = TransformOf(owner);
    if (RigidBody* body = owner ? owner->GetComp<RigidBody>() : nullptr) body->velocity = QZVec2(0.0f, 0.0f);
    const float x = RandFloat(-600.0f, 300.0f);
    const float y = RandFloat(-400.0f, 400.0f);
    target = QZVec2(x, y);
    start = PositionOf(owner);
    if (owner) owner->Subscribe(this, &Mucus::OnCollisionStarted);
}

void Mucus::OnUpdate() {
    if (!released || pathTime >= 1.0f) return;
    const QZVec2 d = target - start;
    QZVec2 p = start + d * pathTime;
    const QZVec2 n = d.Normalize();
    side = QZVec2(n.y, -n.x);
    p += side * (100.0f * std::cos(6.0f * pathTime));
    PlaceAt(owner, p);
    pathTime += 0.01f;
}

void Mucus::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    QEZ::GameObject* other = event.otherBody ? event.otherBody->owner : nullptr;
    Mucus* blob = other ? other->GetComp<Mucus>() : nullptr;
    if (!blob || blob == this) return;
    if (!blob->released || !released || !owner || !owner->Active) return;
    if (transform) {
        const QZVec2 otherScale = blob->transform ? blob->transform->Local.scale : QZVec2();
        QZVec2& scale = transform->Local.scale;
        scale.x = std::min(2.0f * std::max(scale.x, otherScale.x), kMaxScale);
        scale.y = std::min(2.0f * std::max(scale.y, otherScale.y), kMaxScale);
    }
    pathTime = blob->pathTime >= 1.0f ? blob->pathTime : 1.0f;
    if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(other);
}
