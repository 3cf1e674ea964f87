#pragma once
#include <vector>

#include "Components/Player/BulletInfo.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"

class Archetype;

namespace QEZ {
class GameObject;
template <class T>
class Resource;
}  // namespace QEZ

constexpr int kMaxWeaponLevel = 3;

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

protected:
    // A carried level within 0 to kMaxWeaponLevel.
    static int ClampLevel(int carried);
    // The shot's rotation, the player's position plus its offset, and its flight values.
    static QEZ::GameObject* MakeShot(QEZ::Resource<Archetype>* archetype, const BulletInfo& info,
                                     const QZVec2& origin, bool pierce);

    // The inspector's parts shared by the weapons. The menu lists the loaded archetypes; the
    // chosen one replaces target.
    static void ArchetypeMenu(const char* label, QEZ::Resource<Archetype>*& target);
    static void EditBullet(BulletInfo& info);
    void EditAllDamage();
    // A node per level and per bullet, with a per-bullet archetype for the laser.
    void EditPatterns(bool archetypePerBullet);
};
