/*
 * Moves a spat blob along a wavy path and lets released blobs grow by absorbing one another.
 * OnInitialize fixes the start and a random target, OnUpdate sets the position from pathTime
 * instead of using body velocity, and the collision handler ends the path once two blobs merge.
 */
#include "Components/Enemies/Mucus.h"

#include <algorithm>
#include <cmath>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Physics/RigidBody.h"
#include "Scene/QEZScene.h"

QEZ_TYPE_DEF(Mucus, Bullet::Base, "class Mucus");

QEZ::IComp* Mucus::Clone() const { return QEZ::Factory::Instance()->Clone<Mucus>(this); }

bool Mucus::AddDependencies() { return AddDependency<RigidBody>(); }

void Mucus::OnInitialize() {
    destroyOnHit = false;
    transform = QEZ::TransformComp::Of(owner);
    if (RigidBody* body = owner ? owner->GetComp<RigidBody>() : nullptr) body->velocity = QZVec2(0.0f, 0.0f);
    const float x = RandFloat(-600.0f, 300.0f);
    const float y = RandFloat(-400.0f, 400.0f);
    target = QZVec2(x, y);
    start = QEZ::TransformComp::PositionOf(owner);
    if (owner) owner->Subscribe(this, &Mucus::OnCollisionStarted);
}

void Mucus::OnUpdate() {
    // Other code must set released. A pathTime of 1 or more ends the movement.
    if (!released || pathTime >= 1.0f) return;
    const QZVec2 d = target - start;
    QZVec2 p = start + d * pathTime;
    const QZVec2 n = d.Normalize();
    // A quarter turn of the travel direction. The cosine begins at 1, so the first step lands 100
    // units to the side of start.
    side = QZVec2(n.y, -n.x);
    p += side * (100.0f * std::cos(6.0f * pathTime));
    QEZ::TransformComp::Place(owner, p);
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
        // Doubles the larger size on this axis up to the cap: 100 and 150 give 300, while 400 and
        // 100 stop at 600.
        scale.x = std::min(2.0f * std::max(scale.x, otherScale.x), kMaxScale);
        scale.y = std::min(2.0f * std::max(scale.y, otherScale.y), kMaxScale);
    }
    // At least 1 in either case, so the merged blob stays where it is.
    pathTime = blob->pathTime >= 1.0f ? blob->pathTime : 1.0f;
    if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(other);
}
