/*
 * Drives a box whose texture changes as health drops and whose contents are shown by a separate
 * icon object. OnInitialize picks the enemy whose health counts, records its starting value and
 * builds the icon in the current scene. OnUpdate compares against that value and keeps the icon on
 * the box, and OnShutdown removes it. Since the scene can drop the icon on its own, the pointer is
 * checked against the scene before use.
 */
#include "Components/Enemies/PowerUpBox.h"

#include <string>

#include "Components/Enemies/ResourceFields.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "Resources/DataNames.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"
#include "Utilities/XMLSerializer.h"

namespace {

constexpr const char* kIconTemplate = DataNames::kSpriteTemplateFile;
constexpr float kIconSize = 80.0f;

// A missing or empty name leaves the field as it was, matching the writer, which skips unset
// textures.
void ReadTexture(QEZ::ISerializer* serializer, const char* key, QEZ::Resource<QEZ::Texture>** texture) {
    std::string name;
    serializer->ReadString(key, &name);
    if (!name.empty()) *texture = QEZ::ResourceManager::Instance()->GetTexture(name.c_str());
}

}  // namespace

void PowerUpBox::ShowTexture(QEZ::Resource<QEZ::Texture>* texture) {
    if (QEZ::Renderable* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr)
        renderable->texture = texture;
}

void PowerUpBox::OnInitialize() {
    ShowTexture(startTexture);
    // The health may belong to another Enemy component on the same object. The box falls back to
    // itself when the lookup finds none.
    trackedEnemy = owner ? owner->GetDerivedComp<Enemy>() : this;
    if (!trackedEnemy) trackedEnemy = this;
    startHealth = trackedEnemy->health;

    // Cleared before the early return, so the other methods see no icon when there is no scene.
    icon = nullptr;
    QEZ::Scene* scene = QEZ::Scene::Current();
    if (!scene) return;
    // Made in the scene, so it is listed there once and goes with the level if the box does not.
    icon = scene->CreateObject();
    // The template is loaded and initialized first, and the texture, position and size set
    // afterwards replace what it brought.
    QEZ::LoadObjectFromFile(icon, kIconTemplate);
    icon->Initialize();
    if (auto* renderable = icon->GetComp<QEZ::Renderable>()) renderable->texture = powerUpTexture;
    auto* iconTransform = icon->GetComp<QEZ::TransformComp>();
    const auto* boxTransform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    if (iconTransform && boxTransform) {
        Transform& local = iconTransform->Local;
        local.translation = boxTransform->Local.translation;
        // In front of the box: higher depths are drawn later, over lower ones.
        local.translationZ = QZVec3(boxTransform->Local.translation, boxTransform->Local.translationZ.z + 1.0f);
    }
    if (iconTransform) iconTransform->Local.scale = QZVec2(kIconSize, kIconSize);
}

void PowerUpBox::OnUpdate() {
    const float h = trackedEnemy ? trackedEnemy->health : health;
    // Thresholds are thirds of the starting health, and the comparison is strict. From 90, the
    // middle texture appears below 60 and the last below 30. One heavy hit can pass both in the
    // same update, and the end texture then wins because it is set second.
    const float third = startHealth / 3.0f;
    if (!midShown && h < startHealth - third) {
        ShowTexture(midTexture);
        // The flags make each change happen once, so regained health does not bring an earlier
        // texture back.
        midShown = true;
    }
    if (!endShown && h < startHealth - 2.0f * third) {
        ShowTexture(endTexture);
        endShown = true;
    }
    // The scene may have destroyed the icon already, so membership is tested before anything is
    // read through the pointer.
    if (!icon || !QEZ::Scene::HasObject(icon)) return;
    auto* iconTransform = icon->GetComp<QEZ::TransformComp>();
    const auto* boxTransform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    if (!iconTransform || !boxTransform) return;
    const QZVec2 p = boxTransform->Local.translation;
    iconTransform->Local.translation = p;
    // Only x and y follow the box. The depth keeps the value from OnInitialize, one above the
    // box's depth at that time.
    iconTransform->Local.translationZ.x = p.x;
    iconTransform->Local.translationZ.y = p.y;
}

void PowerUpBox::OnShutdown() {
    if (icon && QEZ::Scene::HasObject(icon)) QEZ::Scene::Current()->DestroyObject(icon);
    // Forgetting the pointer makes a repeated shutdown do nothing.
    icon = nullptr;
}

void PowerUpBox::EditExtra(ImGuiContext*) {
    QEZ::PickResource<QEZ::Texture>("StartTexture", startTexture);
    QEZ::PickResource<QEZ::Texture>("MidTexture", midTexture);
    QEZ::PickResource<QEZ::Texture>("EndTexture", endTexture);
    QEZ::PickResource<QEZ::Texture>("PowerUpTexture", powerUpTexture);
}

void PowerUpBox::StreamReadExtra(QEZ::ISerializer* serializer) {
    ReadTexture(serializer, "StartTexture", &startTexture);
    ReadTexture(serializer, "MidTexture", &midTexture);
    ReadTexture(serializer, "EndTexture", &endTexture);
    ReadTexture(serializer, "PowerUpTexture", &powerUpTexture);
}

void PowerUpBox::StreamWriteExtra(QEZ::ISerializer* serializer) {
    enemy_kinds::WriteName(serializer, "StartTexture", startTexture);
    enemy_kinds::WriteName(serializer, "MidTexture", midTexture);
    enemy_kinds::WriteName(serializer, "EndTexture", endTexture);
    enemy_kinds::WriteName(serializer, "PowerUpTexture", powerUpTexture);
}
