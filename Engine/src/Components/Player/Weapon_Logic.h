#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "Resources/DataNames.h"

namespace QEZ {
class Input;
class ISerializer;
struct Sound;
template <class T>
class Resource;
}  // namespace QEZ

// Weapon indices of Weapon_Logic::currentWeapon.
enum WeaponIndex : int { kBasicWeapon = 0, kBubbleWeapon = 1, kLaserWeapon = 2, kWeaponCount = 3 };

// The trigger and switcher on the player: keeps the weapon in hand, the cooldowns and the keys,
// and upgrades or downgrades the weapons. Its numbers come only from the settings file.
class Weapon_Logic : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kSettingsPath = DataNames::kWeaponsFile;

    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    // Every weapon one level up (at most 3), in the order basic, laser, bubble.
    void Upgrade();
    // The weapon in hand one level down, not below 0.
    void Downgrade();
    void OnPowerUpUpgrade(const ::OnPowerUpUpgrade& event);

    void LoadSettings(const char* path = kSettingsPath);
    void ReadSettings(QEZ::ISerializer* root);
    void WriteSettings(QEZ::ISerializer* root);
    bool SaveSettings(const char* path = kSettingsPath);

    // The level of a weapon index; -1 when the owner lacks that weapon.
    int LevelOf(int weapon) const;
    bool SpecialAbilityActive() const;

    int currentWeapon = kBasicWeapon;
    // Kept when the settings file is missing, so the game still plays; the shipped file agrees.
    float BubbleCD = 0.5f;
    float LaserCD = 0.25f;
    float BasicCD = 0.2f;
    int ShootKey = 32;           // Space
    int ChangeWeaponLeft = 37;   // Left arrow
    int ChangeWeaponRight = 39;  // Right arrow
    int Cheat = 50;              // '2'
    float cooldownTimer = 0.0f;
    QEZ::Resource<QEZ::Sound>* shotSound = nullptr;
    // Presses not yet acted on: weapon steps (right +1, left -1) and a shot.
    int pendingSwitch = 0;
    bool pendingFire = false;
    bool padFireBefore = false;

private:
    void NotePresses(QEZ::Input& input, bool padFire);
    void Fire();
    void PlayShotSound();
};
