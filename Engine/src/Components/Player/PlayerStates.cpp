/*
 * Chooses the player's animation for each state and decides when timed states fall back to idle.
 * Most states set an animation on Enter from the weapon in hand and its level; the shot, damage
 * and ultimate states then compare their timer with a duration and ask the state machine for
 * Idle_Tovi. Lookups are checked against the table bounds first, so an unknown weapon or level
 * leaves the current animation in place.
 */
#include "Components/Player/PlayerStates.h"

#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/QEZGameObject.h"
#include "Core/Input.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"

namespace {

// These bounds guard the indexing of kAnimNames and must match its dimensions; kKinds also has to
// equal the number of PlayerAnim values.
constexpr int kKinds = 5;
constexpr int kWeapons = 3;
constexpr int kLevels = 4;

const auto& kAnimNames = DataNames::kPlayerAnims;

const char* const kUltimateAnims[kWeapons] = {DataNames::kPCannonUltimateAnim, DataNames::kPBubbleUltimateAnim,
                                              DataNames::kPLaserUltimateIdleAnim};
// Indexed by weapon, in the same order as kUltimateAnims; weapon 1 returns to idle once the timer
// passes 0.7.
const float kUltimateTimes[kWeapons] = {1.7f, 0.7f, 3.0f};
constexpr float kDamageTime = 0.65f;
constexpr float kStickDown = -0.5f;

// Also rejects the -1 that CurrentWeapon returns without a switcher, so the per-weapon arrays can
// be indexed after this test.
bool KnownWeapon(int weapon) { return weapon >= 0 && weapon < kWeapons; }

// The weapon in hand, or -1 without a switcher.
int CurrentWeapon(const QEZ::GameObject* player) {
    const Weapon_Logic* weapons = player ? player->GetComp<Weapon_Logic>() : nullptr;
    return weapons ? weapons->currentWeapon : -1;
}

QEZ::Resource<QEZ::Animation>* AnimNamed(const char* name) {
    return name ? QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(name) : nullptr;
}

void SetAnimResource(QEZ::GameObject* player, QEZ::Resource<QEZ::Animation>* anim) {
    if (QEZ::AnimComp* comp = player ? player->GetComp<QEZ::AnimComp>() : nullptr) comp->SetAnim(anim);
}

// Sets the kind's animation for the weapon in hand and its level; nothing for an unknown weapon.
void SetWeaponAnim(QEZ::GameObject* player, PlayerAnim kind) {
    int weapon = 0, level = 0;
    if (PlayerWeapon(player, &weapon, &level)) SetPlayerAnim(player, PlayerAnimName(kind, weapon, level));
}

void RequestIdle(State& state) {
    // The string has to match the name Idle_Tovi passes to its State constructor.
    if (state.machine) state.machine->ChangeState("Idle_Tovi");
}

}  // namespace

const char* PlayerAnimName(PlayerAnim kind, int weapon, int level) {
    const int k = static_cast<int>(kind);
    // Kind Up (3), weapon 1, level 2 reads kAnimNames[3][1][2]; level 4 is out of range and gives
    // null.
    if (k < 0 || k >= kKinds || !KnownWeapon(weapon) || level < 0 || level >= kLevels) return nullptr;
    return kAnimNames[k][weapon][level];
}

bool PlayerWeapon(const QEZ::GameObject* player, int* weapon, int* level) {
    const Weapon_Logic* weapons = player ? player->GetComp<Weapon_Logic>() : nullptr;
    if (!weapons) return false;
    const int current = weapons->currentWeapon;
    const int currentLevel = weapons->LevelOf(current);
    // A negative level counts as failure. The outputs are written only after this test, so on
    // false the caller's values are unchanged.
    if (!KnownWeapon(current) || currentLevel < 0) return false;
    *weapon = current;
    *level = currentLevel;
    return true;
}

void SetPlayerAnim(QEZ::GameObject* player, const char* animName) { SetAnimResource(player, AnimNamed(animName)); }

// Forces a fresh look-up on entry, whatever was cached during an earlier idle.
void Idle_Tovi::Enter() { ShowIdle(true); }

void Idle_Tovi::Update() { ShowIdle(false); }

// The look-up by name runs only when the weapon or its level changed, not every idle frame.
void Idle_Tovi::ShowIdle(bool fresh) {
    int weapon = 0, level = 0;
    if (!PlayerWeapon(owner, &weapon, &level)) return;
    const char* name = PlayerAnimName(PlayerAnim::Idle, weapon, level);
    // Compares pointers, not text: names come from a fixed table, so an unchanged weapon and level
    // yield the same pointer.
    if (fresh || name != shownName_) {
        shownName_ = name;
        shownAnim_ = AnimNamed(name);
    }
    // Set on every idle update, from the cached resource.
    SetAnimResource(owner, shownAnim_);
}

void Shoot_Tovi::Enter() { SetWeaponAnim(owner, PlayerAnim::Attack); }

void Shoot_Tovi::Update() { IdleWhenFinished(); }

void Shoot_Tovi::Exit() { IdleWhenFinished(); }

void Shoot_Tovi::IdleWhenFinished() {
    if (!KnownWeapon(CurrentWeapon(owner))) return;
    const QEZ::AnimComp* comp = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    const QEZ::Animation* anim = comp ? comp->GetAnimation() : nullptr;
    // Without an animation the length is 0, so the state asks for idle as soon as its timer is
    // above zero.
    const float length = anim ? anim->duration : 0.0f;
    if (timer > length) RequestIdle(*this);
}

void Move_Left_Tovi::Enter() { SetWeaponAnim(owner, PlayerAnim::Back); }

// Moving right has no animation kind of its own and reuses the idle one.
void Move_Right_Tovi::Enter() { SetWeaponAnim(owner, PlayerAnim::Idle); }

void Move_Up_Tovi::Enter() { SetWeaponAnim(owner, PlayerAnim::Up); }

void Move_Down_Tovi::Enter() { SetWeaponAnim(owner, PlayerAnim::Down); }

void Move_Down_Tovi::Exit() {
    const QEZ::Input* input = QEZ::Input::Instance();
    // Only a stick still held down past the threshold asks for idle: -0.7 does, -0.3 does not.
    if (input->padConnected && input->rawLeftStick.y < kStickDown) RequestIdle(*this);
}

void Damage_Tovi::Enter() {
    // One animation serves all weapons and levels; the weapon is only checked for being known.
    if (KnownWeapon(CurrentWeapon(owner))) SetPlayerAnim(owner, DataNames::kDefaultdamageAnim);
}

void Damage_Tovi::Update() {
    if (timer > kDamageTime) RequestIdle(*this);
}

void Ult_Tovi::Enter() {
    const int weapon = CurrentWeapon(owner);
    if (KnownWeapon(weapon)) SetPlayerAnim(owner, kUltimateAnims[weapon]);
}

void Ult_Tovi::Update() {
    const int weapon = CurrentWeapon(owner);
    // KnownWeapon must come first, since it guards the array index.
    if (KnownWeapon(weapon) && timer > kUltimateTimes[weapon]) RequestIdle(*this);
}

void Idle_Boss_Level_Tovi::Enter() { SetPlayerAnim(owner, DataNames::kCanonultimateAnim); }
