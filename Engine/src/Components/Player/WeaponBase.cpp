/*
 * Holds what the weapons share: choosing the bullet pattern for a level, building a shot from a
 * pattern entry, and editing the patterns in the inspector. The upgrades vector is indexed by
 * level, and both the firing side and the editor work on it directly.
 */
#include "Components/Player/WeaponBase.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Components/Player/BulletLogic.h"
#include "Components/Player/WeaponFiles.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Resources/ResourceManager.h"
#include "Scene/Spawning.h"

const BulletPattern* WeaponBase::CurrentPattern() const {
    // This test must come first, because size() - 1 on an empty vector would wrap to a huge index.
    if (upgrades.empty()) return nullptr;
    // With two patterns loaded, level 3 gives index 1 and level -1 gives index 0. The returned
    // pointer is valid only until upgrades is resized.
    const size_t index = std::min(static_cast<size_t>(std::max(0, level)), upgrades.size() - 1);
    return &upgrades[index];
}

void WeaponBase::SetAllDamage(float damage) {
    for (BulletPattern& pattern : upgrades)
        for (BulletInfo& info : pattern) info.Damage = damage;
}

QZVec2 WeaponBase::PlayerPosition() const { return QEZ::TransformComp::PositionOf(owner); }

int WeaponBase::ClampLevel(int carried) { return std::min(kMaxWeaponLevel, std::max(0, carried)); }

QEZ::GameObject* WeaponBase::MakeShot(QEZ::Resource<Archetype>* archetype, const BulletInfo& info,
                                      const QZVec2& origin, bool pierce) {
    QEZ::GameObject* shot = QEZ::CloneArchetype(archetype);
    // A shot that is returned has not been added to the scene; that is left to the caller.
    if (!shot) return nullptr;
    if (auto* transform = shot->GetComp<QEZ::TransformComp>()) transform->Local.rotation = info.Angle;
    QEZ::TransformComp::Place(shot, origin + info.Position);
    // A shot without a BulletLogic is still placed and turned, but gets no flight values.
    if (BulletLogic* logic = shot->GetComp<BulletLogic>()) {
        logic->Speed = info.Speed;
        logic->Angle = info.Angle;
        logic->Damage = info.Damage;
        logic->Pierce = pierce;
    }
    return shot;
}

void WeaponBase::ArchetypeMenu(const char* label, QEZ::Resource<Archetype>*& target) {
    const std::string title = std::string(label) + ": " + weapon_files::ArchetypeName(target);
    // ImGui wants EndMenu only after a BeginMenu that returned true, hence the early return.
    if (!ImGui::BeginMenu(title.c_str())) return;
    for (auto& entry : QEZ::ResourceManager::Instance()->resources) {
        const std::string& name = entry.first;
        // The length is checked first, as size() - 5 would wrap around for shorter names.
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".arch") != 0) continue;
        auto* archetype = dynamic_cast<QEZ::Resource<Archetype>*>(entry.second);
        if (archetype && ImGui::MenuItem(name.c_str())) target = archetype;
    }
    ImGui::EndMenu();
}

void WeaponBase::EditAllDamage() {
    // Static, so the typed number survives between frames and is shared by all weapons; bullets
    // change only when the button is pressed.
    static float damage = 0.0f;
    ImGui::Text("Damage of ALL Bullets:");
    ImGui::InputFloat("##AllDamage", &damage, 0.0f, 0.0f, "%f");
    ImGui::SameLine();
    if (ImGui::Button("Update Damage")) SetAllDamage(damage);
}

void WeaponBase::EditBullet(BulletInfo& info) {
    ImGui::InputFloat2("Position", &info.Position.x);
    ImGui::InputFloat("Velocity", &info.Speed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Rotation", &info.Angle, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Damage", &info.Damage, 0.0f, 0.0f, "%f");
}

void WeaponBase::EditPatterns(bool archetypePerBullet) {
    char label[32];
    for (size_t u = 0; u < upgrades.size(); ++u) {
        std::snprintf(label, sizeof label, "Upgrade %d", static_cast<int>(u));
        if (!ImGui::TreeNode(label)) continue;
        // Bullets are added before the loop below takes references into this vector, since growing
        // it could invalidate them.
        if (ImGui::Button("Add Bullet")) upgrades[u].emplace_back();
        for (size_t i = 0; i < upgrades[u].size(); ++i) {
            std::snprintf(label, sizeof label, "Bullet %d", static_cast<int>(i));
            // Equal bullet labels under different upgrades do not clash, because an open TreeNode
            // adds its own label to the ImGui ID.
            if (!ImGui::TreeNode(label)) continue;
            BulletInfo& info = upgrades[u][i];
            EditBullet(info);
            if (archetypePerBullet) ArchetypeMenu("Bullet Archetype", info.archetype);
            ImGui::TreePop();
        }
        ImGui::TreePop();
    }
}
