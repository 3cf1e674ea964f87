/*
 * Moves a bullet in a straight line by giving its rigid body one velocity at initialization, then
 * damages the enemy it hits. Angle is the streamed value, and direction is derived from it.
 */
#include "Components/Player/LinearBulletMovement.h"

#include <imgui.h>

#include "Components/Player/Shots.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Physics/RigidBody.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Bullet::LinearBulletMovement, Bullet::Base, "class Bullet::LinearBulletMovement");

namespace Bullet {

QEZ::IComp* LinearBulletMovement::Clone() const {
    return QEZ::Factory::Instance()->Clone<LinearBulletMovement>(this);
}

// OnInitialize takes its velocity target from this RigidBody.
bool LinearBulletMovement::AddDependencies() { return AddDependency<RigidBody>(); }

void LinearBulletMovement::OnInitialize() {
    direction = shots::Direction(Angle);
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    if (owner) owner->Subscribe(this, &LinearBulletMovement::OnHit);
    // With Speed 5, Angle 0 gives velocity (5, 0).
    if (body) body->velocity = direction * Speed;
}

void LinearBulletMovement::OnHit(const QEZ::OnCollisionStarted& event) {
    // Shots flagged IsEnemy never hurt enemies here; a contact without another body reports group
    // -1 and is ignored as well.
    if (IsEnemy || !shots::IsEnemyGroup(shots::OtherGroup(event))) return;
    shots::DamageEnemy(shots::OtherObject(event), Damage);
}

void LinearBulletMovement::EditExtra(ImGuiContext*) {
    if (EditAngleInDegrees(Angle)) direction = shots::Direction(Angle);
}

void LinearBulletMovement::StreamReadExtra(QEZ::ISerializer* serializer) { serializer->ReadFloat("Angle", &Angle); }

void LinearBulletMovement::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("Angle", &Angle);
}

}  // namespace Bullet
