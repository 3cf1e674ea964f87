#pragma once
// What the shooting kinds share: finding the player, placing a clone of a shot and aiming it.
#include "QZMath.h"

class Archetype;
namespace Bullet {
class LinearBulletMovement;
}
namespace QEZ {
class GameObject;
template <class T>
class Resource;
}  // namespace QEZ

namespace enemy_kinds {

// The current scene's "Player", or null.
QEZ::GameObject* FindPlayer();
// A clone of the archetype placed at p, not yet in a scene; null without an archetype.
QEZ::GameObject* CloneAt(const QEZ::Resource<Archetype>* arch, const QZVec2& p);
// An enemy's shot along the angle; nothing for a null shot.
void AimedShot(Bullet::LinearBulletMovement* shot, float damage, float angle, QEZ::GameObject* shooter);

}  // namespace enemy_kinds
