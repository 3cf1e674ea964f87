/*
 * Gives the body no spin and a fixed collision group, then slides the object left on each update;
 * OnInitialize must run first, since it finds the transform that OnUpdate moves.
 */
#include "Components/Enemies/Stalactites.h"

#include "Components/Enemies/EnemyMotion.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Physics/RigidBody.h"

QEZ_TYPE_DEF(Stalactites, Enemy, "class Stalactites");

using namespace enemy_kinds;

namespace {
constexpr int kStalactiteGroup = 9;
}

QEZ::IComp* Stalactites::Clone() const { return QEZ::Factory::Instance()->Clone<Stalactites>(this); }

void Stalactites::OnInitialize() {
    transform = QEZ::TransformComp::Of(owner);
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    // Without a body only the physics setup is skipped; OnUpdate still moves the object.
    if (!body) return;
    body->angularVelocity = 0.0f;
    body->group = kStalactiteGroup;
}

void Stalactites::OnUpdate() { MoveLeft(transform, speed); }
