/*
 * Fires the bullet pattern of the current level from the player's position and keeps the upgrade
 * data that holds those patterns. The data is read and written through weapon_files as one bullet
 * archetype plus a list of patterns. The level outlives the component in BasicWeaponLevel:
 * Shutdown stores it and the next Initialize takes it back, clamped.
 */
#include "Components/Player/Basic_Weapon.h"

#include <imgui.h>

#include "Components/Player/WeaponFiles.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Graphics/ParticleEmitter.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"
#include "Utilities/XMLSerializer.h"

using QEZ::ISerializer;

int BasicWeaponLevel = 0;

QEZ_TYPE_DEF(Basic_Weapon, QEZ::LogicComp, "class Basic_Weapon");

namespace {

// Spawn offsets this far above or below the player turn the shot's trail towards the player.
constexpr float kTrailTurnHeight = 55.0f;

}  // namespace

QEZ::IComp* Basic_Weapon::Clone() const { return QEZ::Factory::Instance()->Clone<Basic_Weapon>(this); }

void Basic_Weapon::Initialize() {
    QEZ::LogicComp::Initialize();
    LoadUpgrades();
    level = ClampLevel(BasicWeaponLevel);
}

void Basic_Weapon::Shutdown() {
    QEZ::LogicComp::Shutdown();
    BasicWeaponLevel = level;
}

void Basic_Weapon::Fire() {
    const BulletPattern* pattern = CurrentPattern();
    if (!pattern) return;
    const QZVec2 origin = PlayerPosition();
    for (const BulletInfo& info : *pattern) {
        QEZ::GameObject* shot = MakeShot(bulletArchetype, info, origin, false);
        if (!shot) continue;
        if (ParticleEmitter* trail = shot->GetComp<ParticleEmitter>()) {
            // An info with y 60 gives the trail the offset (-30, -30) and one with y -60 gives
            // (-30, 30); strictly between -55 and 55 the trail keeps the offset it came with.
            if (info.Position.y >= kTrailTurnHeight)
                trail->properties.mEmitShapeOffset = QZVec2(-30.0f, -30.0f);
            else if (info.Position.y <= -kTrailTurnHeight)
                trail->properties.mEmitShapeOffset = QZVec2(-30.0f, 30.0f);
        }
        QEZ::AddToScene(shot);
    }
}

void Basic_Weapon::LoadUpgrades(const char* path) {
    // The old data goes first, so a file that does not open leaves no patterns and no archetype.
    upgrades.clear();
    bulletArchetype = nullptr;
    QEZ::XMLSerializer root(ISerializer::eRead);
    if (weapon_files::Open(root, path)) ReadUpgrades(&root);
}

void Basic_Weapon::ReadUpgrades(ISerializer* root) {
    if (!root) return;
    bulletArchetype = weapon_files::ReadArchetype(root);
    weapon_files::ReadPatterns(root, upgrades);
}

void Basic_Weapon::WriteUpgrades(ISerializer* root) {
    if (!root) return;
    weapon_files::WriteArchetype(root, bulletArchetype);
    weapon_files::WritePatterns(root, upgrades);
}

bool Basic_Weapon::SaveUpgrades(const char* path) {
    // Without patterns nothing is written, so a failed load can't replace the file with an empty
    // list.
    if (upgrades.empty()) return false;
    return weapon_files::Save(path, [this](ISerializer* root) { WriteUpgrades(root); });
}

void Basic_Weapon::Edit(QEZ::GameObject*) {
    if (ImGui::Button("Save Data")) SaveUpgrades();
    ArchetypeMenu("Bullet Archetype", bulletArchetype);
    EditAllDamage();
    EditPatterns(false);
}
