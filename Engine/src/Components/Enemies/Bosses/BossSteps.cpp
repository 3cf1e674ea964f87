#include "Components/Enemies/Bosses/BossSteps.h"

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"

namespace boss_steps {

BossBehaviour* Boss(const QEZ::GameObject* object) { return object ? object->GetComp<BossBehaviour>() : nullptr; }

BossBehaviour* FindBoss(const char* objectName) {
    QEZ::Scene* scene = QEZ::Scene::Current();
    return scene ? Boss(scene->FindObject(objectName)) : nullptr;
}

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

void SetTexture(const QEZ::GameObject* object, const char* textureName) {
    auto* renderable = object ? object->GetComp<QEZ::Renderable>() : nullptr;
    if (renderable) renderable->texture = QEZ::ResourceManager::Instance()->GetTexture(textureName);
}

void ClearTint(const QEZ::GameObject* object) {
    auto* renderable = object ? object->GetComp<QEZ::Renderable>() : nullptr;
    if (renderable)
        for (float& channel : renderable->modulationColor) channel = 1.0f;
}

QZVec2 Position(const QEZ::GameObject* object) {
    const auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    return transform ? transform->Local.translation : QZVec2();
}

void SetPosition(QEZ::GameObject* object, QZVec2 p) {
    auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    if (!transform) return;
    transform->Local.translation = p;
    transform->Local.translationZ.x = p.x;
    transform->Local.translationZ.y = p.y;
}

QEZ::GameObject* CloneArchetype(const char* archetypeName) {
    auto* wrapper = QEZ::ResourceManager::Instance()->GetArchetype(archetypeName);
    Archetype* arch = wrapper ? wrapper->Get() : nullptr;
    return arch ? arch->Clone() : nullptr;
}

QEZ::GameObject* Spawn(const char* archetypeName, QZVec2 p) {
    QEZ::GameObject* object = CloneArchetype(archetypeName);
    if (!object) return nullptr;
    SetPosition(object, p);
    QEZ::Scene::AddObject(object);
    return object;
}

float FrameTime() { return static_cast<float>(QEZ::FRC::Instance()->dt); }

QZVec2 FromDegrees(float degrees) {
    QZVec2 d;
    d.FromAngle(degrees * 3.14159265f / 180.0f);
    return d;
}

}  // namespace boss_steps
