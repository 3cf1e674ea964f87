/*
 * Declares a shot driven by its starting values and by collision events, with no per-frame update
 * of its own. Initialize derives the direction, hue, body and effect data from the saved fields,
 * and the collision handlers use them later.
 */
#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"
#include "Resources/DataNames.h"

class Archetype;
class RigidBody;

namespace QEZ {
class GameObject;
class ISerializer;
template <class T>
class Resource;
}  // namespace QEZ

// The player's basic shot and the laser's: flies straight, may pierce, damages enemies and
// leaves a small effect where it stops.
class BulletLogic : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kDestroyEffect = DataNames::kBulletDestroyAnimArch;
    static constexpr const char* kEffectAnimation = DataNames::kBluecrayonexplosionAnim;
    static constexpr const char* kBigShotSound = DataNames::kLaserShootSound;

    // Takes the angle first, although Speed is declared and initialised before Angle.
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
    // Random value chosen in Initialize and passed on to the destroy effect.
    float hue = 0.0f;
    QEZ::Resource<Archetype>* destroyEffect = nullptr;
    // Lifetime given to the destroy effect, taken from the animation's duration; zero if the
    // animation is not found.
    float effectTime = 0.0f;
    bool Big = false;
    // Selects which collision handler deals the damage; together with Big it also turns on the
    // firing sound.
    bool Pierce = false;
    float Damage = 0.0f;

private:
    void SpawnDestroyEffect();
};
