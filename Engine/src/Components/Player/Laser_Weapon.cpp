/*
 * Reads the laser's shot patterns from a file, fires the pattern for the current level from the
 * player's position, and can write the patterns back from the editor. The level outlives the
 * component through a global, which Initialize reads and Shutdown stores.
 */
#include "Components/Player/Laser_Weapon.h"

#include <imgui.h>

#include "Components/Player/WeaponFiles.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"
#include "Utilities/XMLSerializer.h"

using QEZ::ISerializer;

int LaserWeaponLevel = 0;

QEZ_TYPE_DEF(Laser_Weapon, QEZ::LogicComp, "class Laser_Weapon");

QEZ::IComp* Laser_Weapon::Clone() const { return QEZ::Factory::Instance()->Clone<Laser_Weapon>(this); }

void Laser_Weapon::Initialize() {
    QEZ::LogicComp::Initialize();
    LoadUpgrades();
    level = ClampLevel(LaserWeaponLevel);
}

void Laser_Weapon::Shutdown() {
    QEZ::LogicComp::Shutdown();
    LaserWeaponLevel = level;
}

void Laser_Weapon::Fire() {
    const BulletPattern* pattern = CurrentPattern();
    if (!pattern) return;
    const QZVec2 origin = PlayerPosition();
    // Each entry of the pattern becomes one shot, and they all share the origin read before the
    // loop.
    for (const BulletInfo& info : *pattern) QEZ::AddToScene(MakeShot(info.archetype, info, origin, true));
}

void Laser_Weapon::LoadUpgrades(const char* path) {
    // Cleared before opening, so a file that fails to open leaves no patterns instead of the
    // previous ones.
    upgrades.clear();
    QEZ::XMLSerializer root(ISerializer::eRead);
    if (weapon_files::Open(root, path)) ReadUpgrades(&root);
}

void Laser_Weapon::ReadUpgrades(ISerializer* root) {
    if (root) weapon_files::ReadPatterns(root, upgrades);
}

void Laser_Weapon::WriteUpgrades(ISerializer* root) {
    if (root) weapon_files::WritePatterns(root, upgrades);
}

bool Laser_Weapon::SaveUpgrades(const char* path) {
    // With nothing loaded the save is refused, so a failed load cannot replace the file with an
    // empty set.
    if (upgrades.empty()) return false;
    return weapon_files::Save(path, [this](ISerializer* root) { WriteUpgrades(root); });
}

void Laser_Weapon::Edit(QEZ::GameObject*) {
    if (ImGui::Button("Save Data")) SaveUpgrades();
    EditAllDamage();
    EditPatterns(true);
}
