/*
 * Null-tolerant helpers that the enemy kinds build on. CloneAt makes an object that the caller
 * owns, the caller finishes setting it up, and AddToScene then takes it over. The name readers and
 * writers work as pairs, so a resource field is stored as text and looked up again by name on
 * loading.
 */
#include "Components/Enemies/EnemyKindsCommon.h"

#include "Components/Others/Animation.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

namespace enemy_kinds {

namespace {
// An empty name means "keep the field as it is", so clearing an animation needs a word of its own.
constexpr const char* kNone = "VOID";
}

float FrameTime() { return static_cast<float>(QEZ::FRC::Instance()->dt); }

void SetPosition(QEZ::TransformComp* transform, const QZVec2& p) {
    if (!transform) return;
    transform->Local.translation = p;
    // Only x and y are written, so a depth the caller has put in translationZ.z survives later
    // moves.
    transform->Local.translationZ.x = p.x;
    transform->Local.translationZ.y = p.y;
}

QZVec2 PositionOf(const QEZ::TransformComp* transform) {
    return transform ? transform->Local.translation : QZVec2();
}

QEZ::TransformComp* TransformOf(const QEZ::GameObject* object) {
    return object ? object->GetComp<QEZ::TransformComp>() : nullptr;
}

QEZ::GameObject* FindPlayer() {
    QEZ::Scene* scene = QEZ::Scene::Current();
    return scene ? scene->FindObject(DataNames::kPlayerObject) : nullptr;
}

QEZ::GameObject* CloneAt(QEZ::Resource<Archetype>* arch, const QZVec2& p) {
    Archetype* source = arch ? arch->Get() : nullptr;
    QEZ::GameObject* clone = source ? source->Clone() : nullptr;
    if (clone) SetPosition(TransformOf(clone), p);
    return clone;
}

void AddToScene(QEZ::GameObject* object) {
    if (!object) return;
    // Ownership ends here either way, so without a current scene the caller's pointer is dead
    // after this call.
    if (!QEZ::Scene::Current()) {
        delete object;
        return;
    }
    QEZ::Scene::AddObject(object);
}

float DurationOf(const QEZ::Resource<QEZ::Animation>* anim) {
    const QEZ::Animation* a = anim ? anim->Get() : nullptr;
    return a ? a->duration : 0.0f;
}

void ReadAnim(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<QEZ::Animation>** anim) {
    std::string name;
    serializer->ReadString(key, &name);
    if (name.empty()) return;
    *anim = name == kNone ? nullptr : QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(name.c_str());
}

void ReadArch(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<Archetype>** arch) {
    std::string name;
    serializer->ReadString(key, &name);
    // No "VOID" case is needed here, because WriteName leaves the key out when there is no
    // archetype.
    if (!name.empty()) *arch = QEZ::ResourceManager::Instance()->GetArchetype(name.c_str());
}

template <class T>
void WriteName(QEZ::ISerializer* serializer, const char* key, const QEZ::Resource<T>* resource) {
    if (!resource) return;
    const std::string name = resource->GetName();
    serializer->WriteString(key, &name);
}
// The template's body lives in this source file, so a further resource type needs its own
// instantiation here or its callers won't link.
template void WriteName<QEZ::Animation>(QEZ::ISerializer*, const char*, const QEZ::Resource<QEZ::Animation>*);
template void WriteName<Archetype>(QEZ::ISerializer*, const char*, const QEZ::Resource<Archetype>*);

void WriteAnimOrVoid(QEZ::ISerializer* serializer, const char* key, const QEZ::Resource<QEZ::Animation>* anim) {
    const std::string name = anim ? anim->GetName() : kNone;
    serializer->WriteString(key, &name);
}

}  // namespace enemy_kinds
