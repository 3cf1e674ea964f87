/*
 * Finds the player, and makes and aims shots. A shot is cloned and placed by CloneAt, then aimed
 * by AimedShot; neither adds it to a scene, which stays with the caller.
 */
#include "Components/Enemies/EnemyShots.h"

#include "Components/Enemies/EnemyMotion.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Composition/TransformComp.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"

namespace enemy_kinds {

QEZ::GameObject* FindPlayer() {
    QEZ::Scene* scene = QEZ::Scene::Current();
    return scene ? scene->FindObject(DataNames::kPlayerObject) : nullptr;
}

QEZ::GameObject* CloneAt(const QEZ::Resource<Archetype>* arch, const QZVec2& p) {
    QEZ::GameObject* clone = QEZ::CloneArchetype(arch);
    QEZ::TransformComp::Place(clone, p);
    return clone;
}

// Speed is not touched, so the shot keeps the one it was cloned with unless the caller sets it.
void AimedShot(Bullet::LinearBulletMovement* shot, float damage, float angle, QEZ::GameObject* shooter) {
    if (!shot) return;
    shot->Damage = damage;
    shot->Angle = angle;
    shot->direction = UnitAt(angle);
    shot->shooter = shooter;
    shot->IsEnemy = true;
}

}  // namespace enemy_kinds
