/*
 * Runs the player's weapons from input to spawned shot, and loads, saves and edits their data.
 * Weapon_Logic decides when to shoot and calls Fire on one of the three weapon components; that
 * component takes the pattern for its level and turns its BulletInfo entries into objects cloned
 * from archetypes, which it hands to the scene. Basic and laser patterns hold a list of bullets
 * per level, while a bubble level is a single entry with the angles for its later split. Levels
 * pass through three global variables between one component's Shutdown and the next one's
 * Initialize. Patterns come from files read in Initialize, and without them a weapon fires
 * nothing.
 */
#include "Components/Player/Weapons.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <typeinfo>

#include "Audio/Sound.h"
#include "Audio/SoundEmitter.h"
#include "Components/Player/Bullets.h"
#include "Components/Player/ShotLogic.h"
#include "Components/Player/Special_Ability.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Graphics/ParticleEmitter.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Utilities/XMLSerializer.h"
#include "Utilities/CheckedNumber.h"

// These outlive the weapon components: Shutdown stores the level here and Initialize takes it
// back, so upgrades last when the player object is built anew. There is one variable per weapon
// type, so with several instances the last one shut down decides.
int BasicWeaponLevel = 0;
int LaserWeaponLevel = 0;
int BubbleWeaponLevel = 0;

QEZ_TYPE_DEF(Weapon_Logic, QEZ::LogicComp, "class Weapon_Logic");
QEZ_TYPE_DEF(Basic_Weapon, QEZ::LogicComp, "class Basic_Weapon");
QEZ_TYPE_DEF(Laser_Weapon, QEZ::LogicComp, "class Laser_Weapon");
QEZ_TYPE_DEF(Bubble_Weapon, QEZ::LogicComp, "class Bubble_Weapon");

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
constexpr const char* kNoArchetype = "VOID";
// Spawn offsets this far above or below the player turn the shot's trail towards the player.
constexpr float kTrailTurnHeight = 55.0f;

// Brings any sum of steps back into 0 to 2. Two steps left from weapon 1 give -1, which becomes -1
// + 3 = 2; a positive 4 gives 1, then 4 % 3 = 1 again.
int WrapWeapon(int weapon) { return (weapon % kWeaponCount + kWeaponCount) % kWeaponCount; }

// The globals can hold any int, so they are limited on the way in: with a top level of 3, 5
// becomes 3 and -2 becomes 0.
int ClampLevel(int level) { return std::min(kMaxWeaponLevel, std::max(0, level)); }

bool OpenWeaponFile(QEZ::XMLSerializer& root, const char* path) {
    const bool loaded = root.LoadFile(path);
    // The result is still returned after the report, so that callers skip reading and keep what
    // they set beforehand.
    DebugAssert(loaded, __FILE__, __LINE__, "Couldn't find weapon file %s", NativePath(path ? path : "").c_str());
    return loaded;
}

// Calls read for the children named format % 0, 1, 2, ... up to the first index missing.
template <class Read>
void ForEachIndexed(ISerializer* parent, const char* format, Read read) {
    // Callers pass the result of FirstChild straight in, so a file without the list ends here as
    // an empty one.
    if (!parent) return;
    char name[32];
    for (int i = 0;; ++i) {
        std::snprintf(name, sizeof name, format, i);
        ISerializer* child = parent->FirstChild(name);
        // A gap ends the list: with Upgrade_0, Upgrade_1 and Upgrade_3 present, only the first two
        // are read. Writers must therefore number without holes.
        if (!child) return;
        read(child);
    }
}

// Gives a missing archetype a name that can be written to a file or shown in a menu title.
std::string ArchetypeName(const QEZ::Resource<Archetype>* archetype) {
    return archetype ? archetype->GetName() : std::string(kNoArchetype);
}

QEZ::Resource<Archetype>* ReadArchetype(ISerializer* node) {
    std::string name;
    node->ReadString("Archetype", &name);
    return QEZ::ResourceManager::Instance()->GetArchetype(name.c_str());
}

void WriteArchetype(ISerializer* node, const QEZ::Resource<Archetype>* archetype) {
    const std::string name = ArchetypeName(archetype);
    node->WriteString("Archetype", &name);
}

// "Upgrades" / "Upgrade_%d" / "Bullet_%d".
void ReadPatterns(ISerializer* root, std::vector<BulletPattern>& upgrades) {
    // Levels are appended, so the caller has to empty the vector first, as the LoadUpgrades
    // methods do. A level without bullets still adds an empty pattern, which keeps the index equal
    // to the level number.
    ForEachIndexed(root->FirstChild("Upgrades"), "Upgrade_%d", [&](ISerializer* upgrade) {
        BulletPattern pattern;
        ForEachIndexed(upgrade, "Bullet_%d", [&](ISerializer* bullet) {
            pattern.emplace_back();
            pattern.back().StreamRead(bullet);
        });
        upgrades.push_back(std::move(pattern));
    });
}

void WritePatterns(ISerializer* root, const std::vector<BulletPattern>& upgrades) {
    ISerializer* list = root->BeginNode("Upgrades");
    char name[32];
    for (size_t level = 0; level < upgrades.size(); ++level) {
        std::snprintf(name, sizeof name, "Upgrade_%d", static_cast<int>(level));
        ISerializer* upgrade = list->BeginNode(name);
        // The name buffer is reused for the bullets; that does no harm to the upgrade, since its
        // node is closed through the pointer and not by name.
        for (size_t i = 0; i < upgrades[level].size(); ++i) {
            std::snprintf(name, sizeof name, "Bullet_%d", static_cast<int>(i));
            ISerializer* bullet = upgrade->BeginNode(name);
            upgrades[level][i].StreamWrite(bullet);
            upgrade->EndNode(bullet);
        }
        list->EndNode(upgrade);
    }
    root->EndNode(list);
}

bool SaveFile(const char* path, const std::function<void(ISerializer*)>& write) {
    QEZ::XMLSerializer root(ISerializer::eWrite);
    // The callback runs here, before the file is written and before this returns, so callers may
    // pass a lambda that captures this.
    write(&root);
    return root.WriteToFile(path);
}

// The shot's rotation, the player's position plus its offset, and its flight values.
QEZ::GameObject* MakeShot(QEZ::Resource<Archetype>* archetype, const BulletInfo& info, const QZVec2& origin,
                          bool pierce) {
    // The shot is only prepared, not added to the scene; that is left to the caller, so it can
    // still adjust the object. Null means there was nothing to clone.
    QEZ::GameObject* shot = shots::CloneArchetype(archetype);
    if (!shot) return nullptr;
    if (auto* transform = shot->GetComp<QEZ::TransformComp>()) transform->Local.rotation = info.Angle;
    // Offsets are relative to the player: an origin of (100, 200) and an offset of (20, -5) put
    // the shot at (120, 195).
    shots::SetPosition(shot, origin + info.Position);
    if (BulletLogic* logic = shot->GetComp<BulletLogic>()) {
        logic->Speed = info.Speed;
        // The same angle goes to the transform and to the flight logic, so the picture points the
        // way the shot is told to fly.
        logic->Angle = info.Angle;
        logic->Damage = info.Damage;
        logic->Pierce = pierce;
    }
    return shot;
}

// A menu of the loaded archetypes; the chosen one replaces target.
void ArchetypeMenu(const char* label, QEZ::Resource<Archetype>*& target) {
    const std::string title = std::string(label) + ": " + ArchetypeName(target);
    if (!ImGui::BeginMenu(title.c_str())) return;
    for (auto& entry : QEZ::ResourceManager::Instance()->resources) {
        const std::string& name = entry.first;
        // The length test must come first: size() is unsigned, so for a shorter name size() - 5
        // would wrap to a huge position and compare would throw.
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".arch") != 0) continue;
        // The resource map holds several kinds, so the cast confirms that the entry really is an
        // archetype before it is offered.
        auto* archetype = dynamic_cast<QEZ::Resource<Archetype>*>(entry.second);
        if (archetype && ImGui::MenuItem(name.c_str())) target = archetype;
    }
    ImGui::EndMenu();
}

void EditAllDamage(WeaponBase& weapon) {
    // Static, because the editor is drawn anew every frame and the typed number must survive until
    // the button is pressed. All weapons share this one value.
    static float damage = 0.0f;
    ImGui::Text("Damage of ALL Bullets:");
    ImGui::InputFloat("##AllDamage", &damage, 0.0f, 0.0f, "%f");
    ImGui::SameLine();
    if (ImGui::Button("Update Damage")) weapon.SetAllDamage(damage);
}

void EditBullet(BulletInfo& info) {
    // The box edits two floats starting at x, so y must follow x directly in QZVec2.
    ImGui::InputFloat2("Position", &info.Position.x);
    ImGui::InputFloat("Velocity", &info.Speed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Rotation", &info.Angle, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Damage", &info.Damage, 0.0f, 0.0f, "%f");
}

// Basic and laser levels: a node per level and per bullet, a per-bullet archetype for the laser.
void EditPatterns(std::vector<BulletPattern>& upgrades, bool archetypePerBullet) {
    char label[32];
    for (size_t level = 0; level < upgrades.size(); ++level) {
        std::snprintf(label, sizeof label, "Upgrade %d", static_cast<int>(level));
        if (!ImGui::TreeNode(label)) continue;
        // The bullet is added before any reference into the pattern is taken; growing the vector
        // later would leave info dangling.
        if (ImGui::Button("Add Bullet")) upgrades[level].emplace_back();
        for (size_t i = 0; i < upgrades[level].size(); ++i) {
            std::snprintf(label, sizeof label, "Bullet %d", static_cast<int>(i));
            // A closed node returns false and must not be popped. Each open one needs its TreePop,
            // and it also sets an ID scope, so "Bullet 0" may occur under every level.
            if (!ImGui::TreeNode(label)) continue;
            BulletInfo& info = upgrades[level][i];
            EditBullet(info);
            if (archetypePerBullet) ArchetypeMenu("Bullet Archetype", info.archetype);
            ImGui::TreePop();
        }
        ImGui::TreePop();
    }
}

// A one-character text input; the character's code becomes the key.
void EditKey(const char* label, int& key) {
    char text[2] = {static_cast<char>(key), '\0'};
    // The two-byte buffer holds one character and its terminator. Typing 'A' stores 65; clearing
    // the box changes nothing, so a key cannot become 0 this way.
    if (ImGui::InputText(label, text, sizeof text) && text[0] != '\0') key = static_cast<unsigned char>(text[0]);
}

}  // namespace

// BulletInfo ----------------------------------------------------------------------------------

void BulletInfo::StreamRead(ISerializer* node) {
    if (!node) return;
    QEZ::ReadNumber(node, "Position", &Position, QEZ::kAnyFinite);
    QEZ::ReadNumber(node, "Speed", &Speed, QEZ::kSpeed);
    QEZ::ReadNumber(node, "Angle", &Angle, QEZ::kAnyFinite);
    QEZ::ReadNumber(node, "Damage", &Damage, QEZ::kAnyFinite);
    std::list<float> angles;
    node->ReadFloatList("Angles", &angles);
    // A split direction that is not a number is left out; the others still fly.
    Angles.clear();
    // Values and their nodes are walked side by side, so that CheckNumber gets the name of the
    // element a value came from. The node moves on for rejected values too, or later names would
    // be off by one.
    ISerializer* list = node->FirstChild("Angles");
    ISerializer* member = list ? list->FirstChild(nullptr) : nullptr;
    for (float angle : angles) {
        if (QEZ::CheckNumber(list, member ? member->GetName().c_str() : "t", angle, QEZ::kAnyFinite))
            Angles.push_back(angle);
        if (member) member = member->NextSibling(nullptr);
    }
    // Always replaced, even when the entry had an archetype before; what a failed look-up yields
    // is up to ReadArchetype.
    archetype = ReadArchetype(node);
}

void BulletInfo::StreamWrite(ISerializer* node) const {
    if (!node) return;
    node->WriteVec2("Position", &Position);
    node->WriteFloat("Speed", &Speed);
    node->WriteFloat("Angle", &Angle);
    node->WriteFloat("Damage", &Damage);
    node->WriteFloatList("Angles", &Angles);
    WriteArchetype(node, archetype);
}

// Weapon_Logic --------------------------------------------------------------------------------

QEZ::IComp* Weapon_Logic::Clone() const { return QEZ::Factory::Instance()->Clone<Weapon_Logic>(this); }

// Settings are loaded anew on every start, and presses stored earlier are dropped so they cannot
// cause a shot in the first frame.
void Weapon_Logic::Initialize() {
    QEZ::LogicComp::Initialize();
    LoadSettings();
    currentWeapon = kBasicWeapon;
    pendingSwitch = 0;
    pendingFire = padFireBefore = false;
    if (owner) {
        // The dispatcher knows the event by its type name, and the owner passes it on to the
        // method. Shutdown has to use the same owner and name to undo this.
        EventDispatcher::Instance()->Subscribe(owner, typeid(::OnPowerUpUpgrade).name());
        owner->Subscribe(this, &Weapon_Logic::OnPowerUpUpgrade);
    }
    shotSound = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Sound>(kShotSoundName);
}

void Weapon_Logic::Shutdown() {
    QEZ::LogicComp::Shutdown();
    // The dispatcher is asked for only while it exists, since it may be gone before the components
    // at the end of the program.
    if (owner && EventDispatcher::Alive())
        EventDispatcher::Instance()->Unsubscribe(owner, typeid(::OnPowerUpUpgrade).name());
}

void Weapon_Logic::Update() {
    if (QEZ::FRC::Instance()->menuMode) return;
    // Counts down below zero freely, as Fire sets the timer rather than adding to it. With BasicCD
    // 0.2 and frames of 0.016 s, the 12th frame leaves 0.008 and still waits; the 13th may fire.
    cooldownTimer -= static_cast<float>(QEZ::FRC::Instance()->dt);
    QEZ::Input* input = QEZ::Input::Instance();
    const bool shift = input->KeyPressed(kShiftKey);
    const bool padFire = input->PadButtonPressed(kPadA);
    // Presses are noted on every frame, also during the cooldown, so that a short one is not
    // lost: it takes effect at the next frame that may switch or fire. Shift blocks them.
    if (!shift) NotePresses(*input, padFire);
    padFireBefore = padFire;
    // Returning before the stored presses are cleared is what keeps them for a later frame.
    if (cooldownTimer > 0.0f || shift) return;

    const bool keyFire = input->KeyPressed(ShootKey);
    if (!(padFire && keyFire)) currentWeapon = WrapWeapon(currentWeapon + pendingSwitch);
    pendingSwitch = 0;
    // Held inputs repeat the shot after each cooldown, while pendingFire adds a press that was
    // already released. One stored press gives one shot, however often the button was tapped
    // meanwhile.
    const bool fire = padFire || keyFire || pendingFire;
    pendingFire = false;
    if (fire) Fire();

    if (input->KeyPressed(kTabKey)) {
        const bool pad = input->PadButtonTriggered(kPadBack);
        if (pad || input->KeyTriggered(Cheat)) Upgrade();
    }
}

void Weapon_Logic::NotePresses(QEZ::Input& input, bool padFire) {
    // The pad's shoulder buttons switch even while the special ability runs; the arrows do not.
    const bool special = SpecialAbilityActive();
    if (input.PadButtonTriggered(kPadRightShoulder) || (input.KeyTriggered(kRightArrow) && !special)) ++pendingSwitch;
    if (input.PadButtonTriggered(kPadLeftShoulder) || (input.KeyTriggered(kLeftArrow) && !special)) --pendingSwitch;
    // The pad's A button arrives as a held state, so a new press is found by comparing with the
    // previous frame.
    if (input.KeyTriggered(ShootKey) || (padFire && !padFireBefore)) pendingFire = true;
}

void Weapon_Logic::Fire() {
    if (!owner) return;
    switch (currentWeapon) {
    case kBasicWeapon:
        if (Basic_Weapon* basic = owner->GetComp<Basic_Weapon>()) basic->Fire();
        // The cooldown and the sound follow even when the owner has no Basic_Weapon or its pattern
        // is empty.
        cooldownTimer = BasicCD;
        PlayShotSound();
        break;
    case kBubbleWeapon:
        // The special ability blocks bubble and laser but not the basic gun. No cooldown is set,
        // so control returns to the player straight away.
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
    if (shotSound) emitter->sounds.push_back(shotSound);
    emitter->SelectSound(kShotSoundName);
    emitter->PlayOnce();
}

bool Weapon_Logic::SpecialAbilityActive() const {
    // Without an owner or without the component the ability counts as inactive, which leaves all
    // weapons usable.
    const Ultimate_Logic* special = owner ? owner->GetComp<Ultimate_Logic>() : nullptr;
    return special && special->active;
}

void Weapon_Logic::Upgrade() {
    if (!owner) return;
    // Each weapon is raised on its own, so one already at the top stays there while the others
    // still gain a level.
    if (Basic_Weapon* basic = owner->GetComp<Basic_Weapon>()) basic->level = std::min(kMaxWeaponLevel, basic->level + 1);
    if (Laser_Weapon* laser = owner->GetComp<Laser_Weapon>()) laser->level = std::min(kMaxWeaponLevel, laser->level + 1);
    if (Bubble_Weapon* bubble = owner->GetComp<Bubble_Weapon>())
        bubble->level = std::min(kMaxWeaponLevel, bubble->level + 1);
}

void Weapon_Logic::Downgrade() {
    if (!owner) return;
    WeaponBase* weapon = nullptr;
    switch (currentWeapon) {
    case kBasicWeapon: weapon = owner->GetComp<Basic_Weapon>(); break;
    case kBubbleWeapon: weapon = owner->GetComp<Bubble_Weapon>(); break;
    case kLaserWeapon: weapon = owner->GetComp<Laser_Weapon>(); break;
    default: break;
    }
    // Only the weapon in hand loses a level, in contrast to Upgrade, which raises all of them.
    if (weapon) weapon->level = std::max(0, weapon->level - 1);
}

int Weapon_Logic::LevelOf(int weapon) const {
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
    // When the file cannot be read the fields keep their present values, so the defaults from the
    // class stay in force.
    if (OpenWeaponFile(root, path)) ReadSettings(&root);
}

void Weapon_Logic::ReadSettings(ISerializer* root) {
    if (!root) return;
    QEZ::ReadNumber(root, "BubbleCD", &BubbleCD, QEZ::kNotNegative);
    QEZ::ReadNumber(root, "LaserCD", &LaserCD, QEZ::kNotNegative);
    QEZ::ReadNumber(root, "BasicCD", &BasicCD, QEZ::kNotNegative);
    root->ReadInt("ShootKey", &ShootKey);
    root->ReadInt("ChangeWeaponLeft", &ChangeWeaponLeft);
    root->ReadInt("ChangeWeaponRight", &ChangeWeaponRight);
    root->ReadInt("Cheat", &Cheat);
}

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
    return SaveFile(path, [this](ISerializer* root) { WriteSettings(root); });
}

void Weapon_Logic::Edit(QEZ::GameObject*) {
    // The button is handled before the boxes, so it saves the values as they stood when this frame
    // began.
    if (ImGui::Button("Save Data")) SaveSettings();
    ImGui::InputFloat("Basic Cooldown", &BasicCD, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Laser Cooldown", &LaserCD, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Bubble Cooldown", &BubbleCD, 0.0f, 0.0f, "%f");
    EditKey("Shoot Key", ShootKey);
    EditKey("Change Weapon Left Key", ChangeWeaponLeft);
    EditKey("Change Weapon Right Key", ChangeWeaponRight);
    EditKey("Cheat Key", Cheat);
}

// WeaponBase ----------------------------------------------------------------------------------

const BulletPattern* WeaponBase::CurrentPattern() const {
    if (upgrades.empty()) return nullptr;
    // A level beyond the loaded ones uses the last pattern: level 3 with two patterns gives min(3,
    // 1) = 1. The empty test above must stay first, because size() - 1 would wrap at zero.
    const size_t index = std::min(static_cast<size_t>(std::max(0, level)), upgrades.size() - 1);
    return &upgrades[index];
}

// Covers every level, not just the current one, and changes memory only until the upgrades are
// saved.
void WeaponBase::SetAllDamage(float damage) {
    for (BulletPattern& pattern : upgrades)
        for (BulletInfo& info : pattern) info.Damage = damage;
}

QZVec2 WeaponBase::PlayerPosition() const { return shots::GetPosition(owner); }

// Basic_Weapon --------------------------------------------------------------------------------

QEZ::IComp* Basic_Weapon::Clone() const { return QEZ::Factory::Instance()->Clone<Basic_Weapon>(this); }

void Basic_Weapon::Initialize() {
    QEZ::LogicComp::Initialize();
    LoadUpgrades();
    // Set from the global after loading; CurrentPattern copes with a level for which the file has
    // no pattern.
    level = ClampLevel(BasicWeaponLevel);
}

void Basic_Weapon::Shutdown() {
    QEZ::LogicComp::Shutdown();
    BasicWeaponLevel = level;
}

void Basic_Weapon::Fire() {
    const BulletPattern* pattern = CurrentPattern();
    if (!pattern) return;
    // Taken once, so that all shots of the pattern start from the same point.
    const QZVec2 origin = PlayerPosition();
    for (const BulletInfo& info : *pattern) {
        QEZ::GameObject* shot = MakeShot(bulletArchetype, info, origin, false);
        if (!shot) continue;
        if (ParticleEmitter* trail = shot->GetComp<ParticleEmitter>()) {
            // The limits themselves count: an offset of 55 gets the trail shift of -30 in y, -55
            // gets +30, and anything between keeps the archetype's own setting.
            if (info.Position.y >= kTrailTurnHeight)
                trail->properties.mEmitShapeOffset = QZVec2(-30.0f, -30.0f);
            else if (info.Position.y <= -kTrailTurnHeight)
                trail->properties.mEmitShapeOffset = QZVec2(-30.0f, 30.0f);
        }
        shots::AddToScene(shot);
    }
}

void Basic_Weapon::LoadUpgrades(const char* path) {
    // Emptied before the file is opened, so a failed load leaves no old patterns and Fire does
    // nothing.
    upgrades.clear();
    bulletArchetype = nullptr;
    QEZ::XMLSerializer root(ISerializer::eRead);
    if (OpenWeaponFile(root, path)) ReadUpgrades(&root);
}

void Basic_Weapon::ReadUpgrades(ISerializer* root) {
    if (!root) return;
    // One archetype at the root serves all basic shots; the archetype read with each single bullet
    // is not used by Fire.
    bulletArchetype = ReadArchetype(root);
    ReadPatterns(root, upgrades);
}

void Basic_Weapon::WriteUpgrades(ISerializer* root) {
    if (!root) return;
    WriteArchetype(root, bulletArchetype);
    WritePatterns(root, upgrades);
}

bool Basic_Weapon::SaveUpgrades(const char* path) {
    // With nothing loaded there is nothing worth saving, and an existing file is not replaced by
    // an empty list.
    if (upgrades.empty()) return false;
    return SaveFile(path, [this](ISerializer* root) { WriteUpgrades(root); });
}

void Basic_Weapon::Edit(QEZ::GameObject*) {
    if (ImGui::Button("Save Data")) SaveUpgrades();
    ArchetypeMenu("Bullet Archetype", bulletArchetype);
    EditAllDamage(*this);
    EditPatterns(upgrades, false);
}

// Laser_Weapon --------------------------------------------------------------------------------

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
    // Unlike the basic gun, each laser bullet brings its own archetype, and the final true lets
    // the shot pierce.
    for (const BulletInfo& info : *pattern) shots::AddToScene(MakeShot(info.archetype, info, origin, true));
}

void Laser_Weapon::LoadUpgrades(const char* path) {
    upgrades.clear();
    QEZ::XMLSerializer root(ISerializer::eRead);
    if (OpenWeaponFile(root, path)) ReadUpgrades(&root);
}

void Laser_Weapon::ReadUpgrades(ISerializer* root) {
    // Has no archetype at the root, since the bullets carry theirs.
    if (root) ReadPatterns(root, upgrades);
}

void Laser_Weapon::WriteUpgrades(ISerializer* root) {
    if (root) WritePatterns(root, upgrades);
}

bool Laser_Weapon::SaveUpgrades(const char* path) {
    if (upgrades.empty()) return false;
    return SaveFile(path, [this](ISerializer* root) { WriteUpgrades(root); });
}

void Laser_Weapon::Edit(QEZ::GameObject*) {
    if (ImGui::Button("Save Data")) SaveUpgrades();
    EditAllDamage(*this);
    EditPatterns(upgrades, true);
}

// Bubble_Weapon -------------------------------------------------------------------------------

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
    // An empty pattern must be caught before front(), which is undefined on an empty vector.
    if (!pattern || pattern->empty()) return;
    const BulletInfo& info = pattern->front();
    QEZ::GameObject* bubble = shots::CloneArchetype(bubbleArchetype);
    if (!bubble) return;
    if (BubbleLogic* logic = bubble->GetComp<BubbleLogic>()) {
        logic->Speed = info.Speed;
        logic->Angle = info.Angle;
        logic->Damage = info.Damage;
        // The split data travels with the bubble: one archetype for the big bubble comes from the
        // weapon, and that of the small ones, with their angles, from the level's entry.
        logic->splitAngles = info.Angles;
        logic->smallBubble = info.archetype;
    }
    shots::SetPosition(bubble, PlayerPosition() + info.Position);
    shots::AddToScene(bubble);
}

void Bubble_Weapon::LoadUpgrades(const char* path) {
    upgrades.clear();
    bubbleArchetype = nullptr;
    QEZ::XMLSerializer root(ISerializer::eRead);
    if (OpenWeaponFile(root, path)) ReadUpgrades(&root);
}

void Bubble_Weapon::ReadUpgrades(ISerializer* root) {
    if (!root) return;
    bubbleArchetype = ReadArchetype(root);
    // A bubble level stores its values directly in Upgrade_%d, without Bullet_%d nodes, so
    // ReadPatterns does not fit; each level becomes a pattern of exactly one entry.
    ForEachIndexed(root->FirstChild("Upgrades"), "Upgrade_%d", [&](ISerializer* upgrade) {
        BulletInfo info;
        info.StreamRead(upgrade);
        upgrades.push_back(BulletPattern{info});
    });
}

void Bubble_Weapon::WriteUpgrades(ISerializer* root) {
    if (!root) return;
    WriteArchetype(root, bubbleArchetype);
    ISerializer* list = root->BeginNode("Upgrades");
    char name[32];
    // Default values stand in for a level without an entry. In the loop below, level is the local
    // index and hides the weapon's own level.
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

bool Bubble_Weapon::SaveUpgrades(const char* path) {
    if (upgrades.empty()) return false;
    return SaveFile(path, [this](ISerializer* root) { WriteUpgrades(root); });
}

void Bubble_Weapon::Edit(QEZ::GameObject*) {
    if (ImGui::Button("Save Data")) SaveUpgrades();
    EditAllDamage(*this);
    char label[32];
    for (size_t level = 0; level < upgrades.size(); ++level) {
        // Skipped levels keep their number, so "Bubble 2" is always the entry at index 2.
        if (upgrades[level].empty()) continue;
        std::snprintf(label, sizeof label, "Bubble %d", static_cast<int>(level));
        if (!ImGui::TreeNode(label)) continue;
        BulletInfo& info = upgrades[level].front();
        EditBullet(info);
        int index = 0;
        // Taken by reference, so the box changes the stored angle that the next bubble receives.
        for (float& angle : info.Angles) {
            std::snprintf(label, sizeof label, "SmallBubble %d", index++);
            if (!ImGui::TreeNode(label)) continue;
            ImGui::InputFloat("Rotation", &angle, 0.0f, 0.0f, "%f");
            ImGui::TreePop();
        }
        ImGui::TreePop();
    }
}
