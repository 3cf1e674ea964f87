/*
 * Helpers through which boss states reach the components of an object without testing each link
 * themselves. Most look up a component and change one field on it, and end quietly when the object
 * or the component is absent. The animation-ended query goes through the boss component, whose
 * flag is valid for a single machine step, so states must ask for it in every update in which they
 * wait.
 */
#include "Components/Enemies/Bosses/BossSteps.h"

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"

namespace boss_steps {

BossBehaviour* Boss(const QEZ::GameObject* object) { return object ? object->GetComp<BossBehaviour>() : nullptr; }

BossBehaviour* FindBoss(const char* objectName) {
    QEZ::Scene* scene = QEZ::Scene::Current();
    return scene ? Boss(scene->FindObject(objectName)) : nullptr;
}

QEZ::GameObject* FindPlayer() {
    RigidBody* body = QEZ::PhySys::Instance()->FindPlayerBody();
    return body ? body->owner : nullptr;
}

// False also for an object without a boss component, so a state waiting on such an object would
// wait for good.
bool AnimEnded(const QEZ::GameObject* owner) {
    const BossBehaviour* boss = Boss(owner);
    return boss && boss->animEnded;
}

QEZ::AnimComp* Anim(const QEZ::GameObject* object) {
    return object ? object->GetComp<QEZ::AnimComp>() : nullptr;
}

void Play(const QEZ::GameObject* object, const char* animName) {
    QEZ::AnimComp* anim = Anim(object);
    if (!anim) return;
    anim->SetAnim(QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(animName));
}

void SetPaused(const QEZ::GameObject* object, bool paused) {
    if (QEZ::AnimComp* anim = Anim(object)) anim->paused = paused;
}

void HoldPicture(const QEZ::GameObject* object, const char* textureName) {
    // The pause comes with the texture because a running animation would replace the picture with
    // its next frame.
    SetPaused(object, true);
    SetTexture(object, textureName);
}

void SetTexture(const QEZ::GameObject* object, const char* textureName) {
    auto* renderable = object ? object->GetComp<QEZ::Renderable>() : nullptr;
    if (renderable) renderable->texture = QEZ::ResourceManager::Instance()->GetTexture(textureName);
}

void SetVisible(const QEZ::GameObject* object, bool visible) {
    if (auto* renderable = object ? object->GetComp<QEZ::Renderable>() : nullptr) renderable->Visible = visible;
}

void ClearTint(const QEZ::GameObject* object) {
    auto* renderable = object ? object->GetComp<QEZ::Renderable>() : nullptr;
    if (renderable)
        for (float& channel : renderable->modulationColor) channel = 1.0f;
}

// The pointer leads into the collider's own list, so use it at once and do not keep it across
// changes to the shapes.
ColliderShape* FirstShape(const QEZ::GameObject* object) {
    auto* collider = object ? object->GetComp<ColliderComp>() : nullptr;
    return collider && !collider->shapes.empty() ? &collider->shapes.front() : nullptr;
}

void SetFirstShapeOffset(const QEZ::GameObject* object, QZVec2 offset) {
    if (ColliderShape* shape = FirstShape(object)) shape->relativePosition = offset;
}

void MoveShapesAway(const QEZ::GameObject* object) {
    auto* collider = object ? object->GetComp<ColliderComp>() : nullptr;
    if (!collider) return;
    // Only y is overwritten and the old offset is not kept; to make the object hittable again a
    // caller has to set the offsets anew.
    for (ColliderShape& shape : collider->shapes) shape.relativePosition.y = 150000.0f;
}

void SetVelocity(const QEZ::GameObject* object, QZVec2 velocity) {
    if (auto* body = object ? object->GetComp<RigidBody>() : nullptr) body->velocity = velocity;
}

QZVec2 PositionOf(const QEZ::TransformComp* transform) { return transform ? transform->Local.translation : QZVec2(); }

QEZ::GameObject* Spawn(const char* archetypeName, QZVec2 p) {
    QEZ::GameObject* object = QEZ::CloneArchetype(archetypeName);
    if (!object) return nullptr;
    // Placed before it is added, so the object enters the scene at p and not where its archetype
    // stands.
    QEZ::TransformComp::Place(object, p);
    return QEZ::AddToScene(object) ? object : nullptr;
}

void Destroy(QEZ::GameObject* object) {
    // States may hold pointers to objects that the scene has already removed; those end here.
    if (!QEZ::Alive(object)) return;
    if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(object);
}

float FrameTime() { return static_cast<float>(QEZ::FRC::Instance()->dt); }

QZVec2 FromDegrees(float degrees) {
    QZVec2 d;
    // FromAngle is given radians: 90 degrees becomes about 1.5708.
    d.FromAngle(degrees * 3.14159265f / 180.0f);
    return d;
}

// Not the opposite of Down: for a missing dog both are false, so neither branch of a state treats
// it as present.
bool Standing(const BossBehaviour* dog) { return dog && !dog->down; }
bool Down(const BossBehaviour* dog) { return dog && dog->down; }

}  // namespace boss_steps
