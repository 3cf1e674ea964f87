#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"
#include "Resources/DataNames.h"

class Archetype;
class RigidBody;
class SoundEmitter;
struct ImGuiContext;

namespace QEZ {
class GameObject;
class ISerializer;
class TransformComp;
template <class T>
class Resource;
}  // namespace QEZ

namespace Bullet {

// Base of the bullets enemies fire. Joins the logic system itself and hands the per-kind
// behaviour to the hooks. Abstract: each kind clones itself.
class Base : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override = 0;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    virtual void OnInitialize() {}
    virtual void OnUpdate() {}
    virtual void OnShutdown() {}
    virtual void EditExtra(ImGuiContext* context) {}
    virtual void StreamReadExtra(QEZ::ISerializer* serializer) {}
    virtual void StreamWriteExtra(QEZ::ISerializer* serializer) {}

    void OnCollisionStarted(const QEZ::OnCollisionStarted& event);

    float Damage = 1.0f;
    float Speed = 0.0f;
    bool IsEnemy = true;  // not saved: only the inspector changes it
    bool destroyOnHit = true;
    QEZ::GameObject* shooter = nullptr;  // set by the firing enemy
};

// A straight shot, its velocity set once.
class LinearBulletMovement : public Base {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void OnInitialize() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    void OnHit(const QEZ::OnCollisionStarted& event);

    float Angle = 0.0f;  // radians
    QZVec2 direction;
    RigidBody* body = nullptr;
};

// Rises while slowing down for TimeGoingUp, then falls at FallingSpeed while swinging sideways.
class Spore : public Base {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    void OnHit(const QEZ::OnCollisionStarted& event) {}

    float DispersionSpeed = 0.0f;
    float dispersionFactor = 0.0f;  // set by the spawning enemy
    float riseTimer = 0.0f;
    float TimeGoingUp = 2.0f;
    float riseStartSpeed = 0.0f;
    bool falling = false;
    float FallingSpeed = 10.0f;
    float swingTimer = 0.0f;
    float TimeDangling = 1.0f;
    float DanglingSpeed = 1.0f;
    RigidBody* body = nullptr;
};

// A shot whose height grows as it flies, up to MaxGrowth.
class WaveBullet : public Base {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void OnInitialize() override;
    void OnUpdate() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    void OnHit(const QEZ::OnCollisionStarted& event);

    float Angle = 0.0f;  // radians
    float GrowthRate = 1.0f;
    float MaxGrowth = 0.0f;
    QZVec2 direction;
    RigidBody* body = nullptr;
    QEZ::TransformComp* transform = nullptr;
};

}  // namespace Bullet

// The player's basic shot and the laser's: flies straight, may pierce, damages enemies and
// leaves a small effect where it stops.
class BulletLogic : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kDestroyEffect = DataNames::kBulletDestroyAnimArch;
    static constexpr const char* kEffectAnimation = DataNames::kBluecrayonexplosionAnim;
    static constexpr const char* kBigShotSound = DataNames::kLaserShootSound;

    explicit BulletLogic(float angle = 0.0f, float speed = 0.0f) : Speed(speed), Angle(angle) {}

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    bool AddDependencies() override;
    void Initialize() override;
    void Edit(QEZ::GameObject* object) override;

    void OnCollisionStarted(const QEZ::OnCollisionStarted& event);
    void OnCollisionPersisted(const QEZ::OnCollisionPersisted& event);

    RigidBody* body = nullptr;
    QZVec2 direction;
    float Speed;
    float Angle;  // radians
    float hue = 0.0f;
    QEZ::Resource<Archetype>* destroyEffect = nullptr;
    float effectTime = 0.0f;
    bool Big = false;
    bool Pierce = false;
    float Damage = 0.0f;

private:
    void SpawnDestroyEffect();
};

// Helpers shared by the player's shots and weapons.
namespace shots {

// The unit vector of an angle in radians.
QZVec2 Direction(float angle);
// The group of the other body of a contact; -1 without one.
int OtherGroup(const QEZ::CollisionEvent& event);
QEZ::GameObject* OtherObject(const QEZ::CollisionEvent& event);
// The other object's enemy takes the damage; false when it has no enemy component.
bool DamageEnemy(QEZ::GameObject* other, float damage);
// Whether the other object has an enemy component whose active flag is clear.
bool IsInactiveEnemy(QEZ::GameObject* other);
void TriggerEnemyHitted();
// Destroys the object through the current scene.
void DestroyObject(QEZ::GameObject* object);

// A copy of the archetype, not yet in a scene; null without an archetype.
QEZ::GameObject* CloneArchetype(QEZ::Resource<Archetype>* archetype);
// Sets both stored copies of the position; nothing without a transform.
void SetPosition(QEZ::GameObject* object, const QZVec2& position);
QZVec2 GetPosition(const QEZ::GameObject* object);
// Appends to the current scene and initialises; deleted when there is no scene.
void AddToScene(QEZ::GameObject* object);
// An AutoDestroy with this lifetime on the object, added when the object lacks one.
void SetLifetime(QEZ::GameObject* object, float lifetime);
// The hue offset of the object's renderable (and of its particle emitter, when it has one).
void SetHue(QEZ::GameObject* object, float hue, bool emitterToo);

// Plays a sound resource once on a new effect-sound object; returns the object's emitter (null
// without a scene). A missing resource leaves the emitter silent.
SoundEmitter* PlayEffectSound(const char* soundName);

}  // namespace shots
