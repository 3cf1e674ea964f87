#pragma once
#include "Components/Enemies/Enemy.h"

namespace QEZ {
class AnimComp;
class Animation;
class TransformComp;
}  // namespace QEZ

// What the kinds that move left and attack every ShootSpeed seconds share: an attack animation
// that plays through before each shot, the shot's archetype and offset, and the timers. Each
// kind keeps its own resting animation and says what it is called in its data.
class TimedShooter : public Enemy {
public:
    bool AddDependencies() override;
    // Moves left and, once ShootSpeed seconds have passed, attacks until the attack is over.
    void OnUpdate() override;
    // One frame of the attack; true when it is over.
    virtual bool Attack() = 0;

    QEZ::TransformComp* transform = nullptr;
    QEZ::AnimComp* animator = nullptr;
    QEZ::Resource<QEZ::Animation>* AttackAnim = nullptr;
    QEZ::Resource<Archetype>* BulletArch = nullptr;
    float attackTimer = 0.0f;
    float shootTimer = 0.0f;
    float ShootSpeed = 1.0f;
    float BulletSpawnOffset = 0.0f;

protected:
    // Finds the transform and animator, shows the resting animation and zeroes the timers.
    void StartResting(QEZ::Resource<QEZ::Animation>* restAnim);
    // Plays the attack animation for one more frame; true, with its timer rewound, once it has
    // played through.
    bool AttackPlayed();

    // ShootSpeed and BulletSpawnOffset come first in the data and the inspector; the
    // animations and the shot after the kind's own fields.
    void EditTiming();
    void ReadTiming(QEZ::ISerializer* serializer);
    void WriteTiming(QEZ::ISerializer* serializer);
    void EditResources(const char* restKey, QEZ::Resource<QEZ::Animation>*& restAnim);
    void ReadResources(QEZ::ISerializer* serializer, const char* restKey, QEZ::Resource<QEZ::Animation>** restAnim);
    void WriteResources(QEZ::ISerializer* serializer, const char* restKey,
                        const QEZ::Resource<QEZ::Animation>* restAnim);
};
