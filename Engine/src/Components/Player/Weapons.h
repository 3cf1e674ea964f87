#pragma once
#include <list>
#include <vector>

#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"
#include "Resources/DataNames.h"

class Archetype;

namespace QEZ {
class Input;
class ISerializer;
struct Sound;
template <class T>
class Resource;
}  // namespace QEZ

// Weapon levels (0 to 3) carried across level changes: read by the weapons at Initialize,
// written back at Shutdown.
extern int BasicWeaponLevel;
extern int LaserWeaponLevel;
extern int BubbleWeaponLevel;

// One bullet of a firing pattern: a "Bullet_%d" element of a weapon file.
struct BulletInfo {
    void StreamRead(QEZ::ISerializer* node);
    void StreamWrite(QEZ::ISerializer* node) const;

    float Speed = 0.0f;
    float Damage = 0.0f;
    float Angle = 0.0f;  // radians, as stored
    QZVec2 Position;     // offset from the player
    // The laser's per-bullet archetype; for a bubble, the archetype of its small bubbles.
    QEZ::Resource<Archetype>* archetype = nullptr;
    std::list<float> Angles;  // directions of the small bubbles a bubble splits into
};

using BulletPattern = std::vector<BulletInfo>;

// Weapon indices of Weapon_Logic::currentWeapon.
enum WeaponIndex : int { kBasicWeapon = 0, kBubbleWeapon = 1, kLaserWeapon = 2, kWeaponCount = 3 };
constexpr int kMaxWeaponLevel = 3;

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

// Common part of the three weapons: a level and the patterns of the upgrade levels, read from
// the weapon's file. It has no type record: the weapons' records name QEZ::LogicComp.
class WeaponBase : public QEZ::LogicComp {
public:
    // The pattern fired at the current level: the highest loaded level not above it, or null
    // when no pattern was loaded.
    const BulletPattern* CurrentPattern() const;
    void SetAllDamage(float damage);
    QZVec2 PlayerPosition() const;

    int level = 0;
    std::vector<BulletPattern> upgrades;
};

class Basic_Weapon : public WeaponBase {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kUpgradesPath = DataNames::kBasicWeaponFile;

    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    void Fire();

    void LoadUpgrades(const char* path = kUpgradesPath);
    void ReadUpgrades(QEZ::ISerializer* root);
    void WriteUpgrades(QEZ::ISerializer* root);
    bool SaveUpgrades(const char* path = kUpgradesPath);

    QEZ::Resource<Archetype>* bulletArchetype = nullptr;
};

class Laser_Weapon : public WeaponBase {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kUpgradesPath = DataNames::kLaserWeaponFile;

    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    void Fire();

    void LoadUpgrades(const char* path = kUpgradesPath);
    void ReadUpgrades(QEZ::ISerializer* root);
    void WriteUpgrades(QEZ::ISerializer* root);
    bool SaveUpgrades(const char* path = kUpgradesPath);
};

// One bullet per level, the bubble's fields directly in "Upgrade_%d".
class Bubble_Weapon : public WeaponBase {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kUpgradesPath = DataNames::kBubbleWeaponFile;

    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    void Fire();

    void LoadUpgrades(const char* path = kUpgradesPath);
    void ReadUpgrades(QEZ::ISerializer* root);
    void WriteUpgrades(QEZ::ISerializer* root);
    bool SaveUpgrades(const char* path = kUpgradesPath);

    QEZ::Resource<Archetype>* bubbleArchetype = nullptr;
};
