/*
 * Turns keyboard and gamepad input into weapon switches, shots and level changes for the player
 * object. Update runs the cooldown and lets NotePresses store new presses; once the cooldown is
 * over it applies the stored weapon steps and then calls Fire, which asks the matching weapon
 * component of the owner to shoot and restarts the cooldown. The levels live in those weapon
 * components, so Upgrade, Downgrade and LevelOf look them up through the owner on every call.
 * Initialize loads the cooldowns and keys and subscribes to the power-up event, which also leads
 * to Upgrade.
 */
#include "Components/Player/Weapon_Logic.h"

#include <imgui.h>

#include <algorithm>
#include <typeinfo>

#include "Audio/Sound.h"
#include "Audio/SoundEmitter.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/WeaponFiles.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Resources/ResourceManager.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/XMLSerializer.h"

QEZ_TYPE_DEF(Weapon_Logic, QEZ::LogicComp, "class Weapon_Logic");

namespace {

using QEZ::ISerializer;

constexpr int kShiftKey = 16;
constexpr int kTabKey = 9;
constexpr int kLeftArrow = 37;
constexpr int kRightArrow = 39;
constexpr unsigned short kPadBack = 5;
constexpr unsigned short kPadLeftShoulder = 8;
constexpr unsigned short kPadRightShoulder = 9;
constexpr unsigned short kPadA = 12;
constexpr const char* kShotSoundName = DataNames::kBasicGunShotSound;

// The % operator keeps the sign of a negative operand, hence the second round: one step left from
// weapon 0 gives -1 % 3 = -1, then -1 + 3 = 2, the laser.
int WrapWeapon(int weapon) { return (weapon % kWeaponCount + kWeaponCount) % kWeaponCount; }

// A one-character text input; the character's code becomes the key.
void EditKey(const char* label, int& key) {
    char text[2] = {static_cast<char>(key), '\0'};
    // An emptied box leaves the key as it was. The cast through unsigned char keeps codes above
    // 127 positive where char is signed.
    if (ImGui::InputText(label, text, sizeof text) && text[0] != '\0') key = static_cast<unsigned char>(text[0]);
}

}  // namespace

QEZ::IComp* Weapon_Logic::Clone() const { return QEZ::Factory::Instance()->Clone<Weapon_Logic>(this); }

void Weapon_Logic::Initialize() {
    QEZ::LogicComp::Initialize();
    LoadSettings();
    currentWeapon = kBasicWeapon;
    pendingSwitch = 0;
    pendingFire = padFireBefore = false;
    if (owner) {
        // The leading :: picks the event type; inside this class the plain name would find the
        // method OnPowerUpUpgrade.
        EventDispatcher::Instance()->Subscribe(owner, typeid(::OnPowerUpUpgrade).name());
        owner->Subscribe(this, &Weapon_Logic::OnPowerUpUpgrade);
    }
    shotSound = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Sound>(kShotSoundName);
}

void Weapon_Logic::Shutdown() {
    QEZ::LogicComp::Shutdown();
    if (owner && EventDispatcher::Alive())
        EventDispatcher::Instance()->Unsubscribe(owner, typeid(::OnPowerUpUpgrade).name());
}

void Weapon_Logic::Update() {
    // Menu mode also halts the cooldown, so time spent in a menu does not count towards the next
    // shot.
    if (QEZ::FRC::Instance()->menuMode) return;
    cooldownTimer -= static_cast<float>(QEZ::FRC::Instance()->dt);
    QEZ::Input* input = QEZ::Input::Instance();
    const bool shift = input->KeyPressed(kShiftKey);
    const bool padFire = input->PadButtonPressed(kPadA);
    // Presses are noted on every frame, also during the cooldown, so that a short one is not
    // lost: it takes effect at the next frame that may switch or fire. Shift blocks them.
    if (!shift) NotePresses(*input, padFire);
    // Updated under Shift too, so a button pressed with Shift down and still held afterwards is
    // not noted as a new press.
    padFireBefore = padFire;
    if (cooldownTimer > 0.0f || shift) return;

    const bool keyFire = input->KeyPressed(ShootKey);
    // Steps come before the shot, so a switch and a shot in the same frame use the new weapon.
    // While both fire inputs are held the steps are dropped, as the counter is cleared either way.
    if (!(padFire && keyFire)) currentWeapon = WrapWeapon(currentWeapon + pendingSwitch);
    pendingSwitch = 0;
    const bool fire = padFire || keyFire || pendingFire;
    pendingFire = false;
    if (fire) Fire();

    // Tab must be held while the pad's Back button or the Cheat key is newly pressed. That press
    // is not stored, so it counts only on a frame that gets past the return above.
    if (input->KeyPressed(kTabKey)) {
        const bool pad = input->PadButtonTriggered(kPadBack);
        if (pad || input->KeyTriggered(Cheat)) Upgrade();
    }
}

void Weapon_Logic::NotePresses(QEZ::Input& input, bool padFire) {
    // The pad's shoulder buttons switch even while the special ability runs; the arrows do not.
    const bool special = SpecialAbilityActive();
    // Steps add up until Update uses them: right twice and left once leave +1.
    if (input.PadButtonTriggered(kPadRightShoulder) || (input.KeyTriggered(kRightArrow) && !special)) ++pendingSwitch;
    if (input.PadButtonTriggered(kPadLeftShoulder) || (input.KeyTriggered(kLeftArrow) && !special)) --pendingSwitch;
    if (input.KeyTriggered(ShootKey) || (padFire && !padFireBefore)) pendingFire = true;
}

void Weapon_Logic::Fire() {
    if (!owner) return;
    switch (currentWeapon) {
    case kBasicWeapon:
        if (Basic_Weapon* basic = owner->GetComp<Basic_Weapon>()) basic->Fire();
        cooldownTimer = BasicCD;
        PlayShotSound();
        break;
    case kBubbleWeapon:
        // Leaving here keeps the cooldown untouched, so the next frame may switch or fire at once.
        if (SpecialAbilityActive()) break;
        if (Bubble_Weapon* bubble = owner->GetComp<Bubble_Weapon>()) bubble->Fire();
        cooldownTimer = BubbleCD;
        break;
    case kLaserWeapon:
        if (SpecialAbilityActive()) break;
        if (Laser_Weapon* laser = owner->GetComp<Laser_Weapon>()) laser->Fire();
        cooldownTimer = LaserCD;
        break;
    default: break;
    }
}

void Weapon_Logic::PlayShotSound() {
    QEZ::GameObject* object = CreateFXSoundObject();
    SoundEmitter* emitter = object ? object->GetComp<SoundEmitter>() : nullptr;
    if (!emitter) return;
    // The sound joins the emitter's list first, because SelectSound then picks it by name.
    if (shotSound) emitter->sounds.push_back(shotSound);
    emitter->SelectSound(kShotSoundName);
    emitter->PlayOnce();
}

bool Weapon_Logic::SpecialAbilityActive() const {
    const Ultimate_Logic* special = owner ? owner->GetComp<Ultimate_Logic>() : nullptr;
    return special && special->active;
}

void Weapon_Logic::Upgrade() {
    if (!owner) return;
    if (Basic_Weapon* basic = owner->GetComp<Basic_Weapon>()) basic->level = std::min(kMaxWeaponLevel, basic->level + 1);
    if (Laser_Weapon* laser = owner->GetComp<Laser_Weapon>()) laser->level = std::min(kMaxWeaponLevel, laser->level + 1);
    if (Bubble_Weapon* bubble = owner->GetComp<Bubble_Weapon>())
        bubble->level = std::min(kMaxWeaponLevel, bubble->level + 1);
}

// The weapon classes share WeaponBase, so one pointer serves whichever is in hand; at level 0 it
// stays at 0.
void Weapon_Logic::Downgrade() {
    if (!owner) return;
    WeaponBase* weapon = nullptr;
    switch (currentWeapon) {
    case kBasicWeapon: weapon = owner->GetComp<Basic_Weapon>(); break;
    case kBubbleWeapon: weapon = owner->GetComp<Bubble_Weapon>(); break;
    case kLaserWeapon: weapon = owner->GetComp<Laser_Weapon>(); break;
    default: break;
    }
    if (weapon) weapon->level = std::max(0, weapon->level - 1);
}

int Weapon_Logic::LevelOf(int weapon) const {
    // An index outside the three weapons matches no test and also ends as -1.
    const WeaponBase* component = nullptr;
    if (owner) {
        if (weapon == kBasicWeapon) component = owner->GetComp<Basic_Weapon>();
        if (weapon == kBubbleWeapon) component = owner->GetComp<Bubble_Weapon>();
        if (weapon == kLaserWeapon) component = owner->GetComp<Laser_Weapon>();
    }
    return component ? component->level : -1;
}

void Weapon_Logic::OnPowerUpUpgrade(const ::OnPowerUpUpgrade&) { Upgrade(); }

void Weapon_Logic::LoadSettings(const char* path) {
    QEZ::XMLSerializer root(ISerializer::eRead);
    if (weapon_files::Open(root, path)) ReadSettings(&root);
}

void Weapon_Logic::ReadSettings(ISerializer* root) {
    if (!root) return;
    // Cooldowns pass a range check on reading; the keys below are taken as plain integers.
    QEZ::ReadNumber(root, "BubbleCD", &BubbleCD, QEZ::kNotNegative);
    QEZ::ReadNumber(root, "LaserCD", &LaserCD, QEZ::kNotNegative);
    QEZ::ReadNumber(root, "BasicCD", &BasicCD, QEZ::kNotNegative);
    root->ReadInt("ShootKey", &ShootKey);
    root->ReadInt("ChangeWeaponLeft", &ChangeWeaponLeft);
    root->ReadInt("ChangeWeaponRight", &ChangeWeaponRight);
    root->ReadInt("Cheat", &Cheat);
}

// The element names must match those in ReadSettings, or a saved value is not found again.
void Weapon_Logic::WriteSettings(ISerializer* root) {
    if (!root) return;
    root->WriteFloat("BubbleCD", &BubbleCD);
    root->WriteFloat("LaserCD", &LaserCD);
    root->WriteFloat("BasicCD", &BasicCD);
    root->WriteInt("ShootKey", &ShootKey);
    root->WriteInt("ChangeWeaponLeft", &ChangeWeaponLeft);
    root->WriteInt("ChangeWeaponRight", &ChangeWeaponRight);
    root->WriteInt("Cheat", &Cheat);
}

bool Weapon_Logic::SaveSettings(const char* path) {
    return weapon_files::Save(path, [this](ISerializer* root) { WriteSettings(root); });
}

void Weapon_Logic::Edit(QEZ::GameObject*) {
    if (ImGui::Button("Save Data")) SaveSettings();
    // The boxes change the live fields; a new cooldown takes effect when Fire next copies it into
    // the timer.
    ImGui::InputFloat("Basic Cooldown", &BasicCD, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Laser Cooldown", &LaserCD, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Bubble Cooldown", &BubbleCD, 0.0f, 0.0f, "%f");
    EditKey("Shoot Key", ShootKey);
    EditKey("Change Weapon Left Key", ChangeWeaponLeft);
    EditKey("Change Weapon Right Key", ChangeWeaponRight);
    EditKey("Cheat Key", Cheat);
}
