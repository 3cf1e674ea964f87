/*
 * Declares the laser weapon component, which adds pattern loading, saving and firing to
 * WeaponBase.
 */
#pragma once
#include "Components/Player/WeaponBase.h"
#include "Resources/DataNames.h"

class Archetype;

namespace QEZ {
class GameObject;
class ISerializer;
template <class T>
class Resource;
}  // namespace QEZ

// The level carried across level changes: read at Initialize, written back at Shutdown.
extern int LaserWeaponLevel;

class Laser_Weapon : public WeaponBase {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kUpgradesPath = DataNames::kLaserWeaponFile;

    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    // Does nothing when there is no pattern for the current level.
    void Fire();

    // Replaces the patterns already held rather than adding to them.
    void LoadUpgrades(const char* path = kUpgradesPath);
    void ReadUpgrades(QEZ::ISerializer* root);
    void WriteUpgrades(QEZ::ISerializer* root);
    // Returns false without touching the file when no patterns are held.
    bool SaveUpgrades(const char* path = kUpgradesPath);
};
