/*
 * Fires bubbles from a table of upgrade levels that is loaded from a weapon file and can be edited
 * and saved in the inspector. Each level is a pattern holding a single bullet, so firing, writing
 * and editing look at the front entry alone. Fire copies that entry into a cloned bubble, whose
 * BubbleLogic then handles flight and splitting.
 */
#include "Components/Player/Bubble_Weapon.h"

#include <imgui.h>

#include <cstdio>

#include "Components/Player/BubbleLogic.h"
#include "Components/Player/WeaponFiles.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"
#include "Utilities/IndexedChildren.h"
#include "Utilities/XMLSerializer.h"

using QEZ::ISerializer;

// Carries the level from one weapon component to the next: Shutdown stores it here and Initialize
// takes it back through ClampLevel.
int BubbleWeaponLevel = 0;

QEZ_TYPE_DEF(Bubble_Weapon, QEZ::LogicComp, "class Bubble_Weapon");

QEZ::IComp* Bubble_Weapon::Clone() const { return QEZ::Factory::Instance()->Clone<Bubble_Weapon>(this); }

void Bubble_Weapon::Initialize() {
    QEZ::LogicComp::Initialize();
    LoadUpgrades();
    level = ClampLevel(BubbleWeaponLevel);
}

void Bubble_Weapon::Shutdown() {
    QEZ::LogicComp::Shutdown();
    BubbleWeaponLevel = level;
}

void Bubble_Weapon::Fire() {
    const BulletPattern* pattern = CurrentPattern();
    if (!pattern || pattern->empty()) return;
    const BulletInfo& info = pattern->front();
    QEZ::GameObject* bubble = QEZ::CloneArchetype(bubbleArchetype);
    if (!bubble) return;
    // The values go in before the bubble joins the scene, because BubbleLogic::Initialize computes
    // its direction from Angle once and does not look at the angle again.
    if (BubbleLogic* logic = bubble->GetComp<BubbleLogic>()) {
        logic->Speed = info.Speed;
        logic->Angle = info.Angle;
        logic->Damage = info.Damage;
        logic->splitAngles = info.Angles;
        logic->smallBubble = info.archetype;
    }
    QEZ::TransformComp::Place(bubble, PlayerPosition() + info.Position);
    QEZ::AddToScene(bubble);
}

// The old table and archetype are dropped before the file is opened, so a failed open leaves the
// weapon with no upgrades rather than the previous ones.
void Bubble_Weapon::LoadUpgrades(const char* path) {
    upgrades.clear();
    bubbleArchetype = nullptr;
    QEZ::XMLSerializer root(ISerializer::eRead);
    if (weapon_files::Open(root, path)) ReadUpgrades(&root);
}

void Bubble_Weapon::ReadUpgrades(ISerializer* root) {
    if (!root) return;
    bubbleArchetype = weapon_files::ReadArchetype(root);
    QEZ::ForEachIndexed(root->FirstChild("Upgrades"), "Upgrade_%d", [&](ISerializer* upgrade) {
        BulletInfo info;
        info.StreamRead(upgrade);
        upgrades.push_back(BulletPattern{info});
    });
}

void Bubble_Weapon::WriteUpgrades(ISerializer* root) {
    if (!root) return;
    weapon_files::WriteArchetype(root, bubbleArchetype);
    ISerializer* list = root->BeginNode("Upgrades");
    char name[32];
    // Default values written for a level without a bullet. If level 1 of three is empty, Upgrade_1
    // is still written, with zero speed and damage, and Upgrade_2 keeps its number.
    const BulletInfo none;
    for (size_t level = 0; level < upgrades.size(); ++level) {
        // Every index is written, so that a reader stopping at the first gap still sees them all.
        std::snprintf(name, sizeof name, "Upgrade_%d", static_cast<int>(level));
        ISerializer* upgrade = list->BeginNode(name);
        (upgrades[level].empty() ? none : upgrades[level].front()).StreamWrite(upgrade);
        list->EndNode(upgrade);
    }
    root->EndNode(list);
}

// An empty table is refused, so a failed load followed by a save cannot replace the file with an
// empty list.
bool Bubble_Weapon::SaveUpgrades(const char* path) {
    if (upgrades.empty()) return false;
    return weapon_files::Save(path, [this](ISerializer* root) { WriteUpgrades(root); });
}

void Bubble_Weapon::Edit(QEZ::GameObject*) {
    if (ImGui::Button("Save Data")) SaveUpgrades();
    EditAllDamage();
    char label[32];
    for (size_t level = 0; level < upgrades.size(); ++level) {
        if (upgrades[level].empty()) continue;
        std::snprintf(label, sizeof label, "Bubble %d", static_cast<int>(level));
        if (!ImGui::TreeNode(label)) continue;
        BulletInfo& info = upgrades[level].front();
        EditBullet(info);
        int index = 0;
        for (float& angle : info.Angles) {
            // The index advances even when the node is collapsed, so each angle keeps its own
            // label. TreePop may follow only a TreeNode that returned true, hence the continue.
            std::snprintf(label, sizeof label, "SmallBubble %d", index++);
            if (!ImGui::TreeNode(label)) continue;
            ImGui::InputFloat("Rotation", &angle, 0.0f, 0.0f, "%f");
            ImGui::TreePop();
        }
        ImGui::TreePop();
    }
}
