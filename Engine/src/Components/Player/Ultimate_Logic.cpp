/*
 * Runs a charged special ability whose effect depends on the weapon in hand. Activate spends a
 * charge and marks one effect as running or pending; later Update calls spawn its objects and end
 * it when its time is up. While the ability is active, timer decides when a delayed object
 * appears, and elapsed decides when the next wave comes and when the bubble or beam goes. The
 * numbers come from the settings file in Initialize, and the charge count passes between instances
 * through SpecialUses, taken in Initialize and stored in Shutdown.
 */
#include "Components/Player/Ultimate_Logic.h"

#include <imgui.h>

#include <typeinfo>

#include "Audio/Sound.h"
#include "Audio/SoundEmitter.h"
#include "Components/Player/BigBubbleLogic.h"
#include "Components/Player/Controller.h"
#include "Components/Player/LaserLogic.h"
#include "Components/Player/Shots.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/DataNames.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"
#include "Utilities/CheckedNumber.h"
#include "Utilities/XMLSerializer.h"

QEZ_TYPE_DEF(Ultimate_Logic, QEZ::LogicComp, "class Ultimate_Logic");

int SpecialUses = 0;

namespace {

using QEZ::GameObject;

constexpr int kKeyTab = 9;
constexpr int kKeyOne = 49;
constexpr unsigned short kPadBack = 5;
constexpr unsigned short kPadY = 15;
constexpr float kVibrationTime = 1.3f;

const char* const kIndicators[Ultimate_Logic::kMaxUses] = {DataNames::kUlt1Object, DataNames::kUlt2Object,
                                                              DataNames::kUlt3Object};
constexpr const char* kShineTexture = DataNames::kAUltimateFeedbackRayShine00Texture;
constexpr const char* kGreyTexture = DataNames::kAUltimateFeedbackRayGrey00Texture;

// Subscribing and unsubscribing must use the same key, so both take it from here. Inside
// Ultimate_Logic the plain name OnPowerUpPicked means the method, which hides the event type.
const char* PickedKey() { return typeid(OnPowerUpPicked).name(); }

QEZ::ResourceManager* Resources() { return QEZ::ResourceManager::Instance(); }

// Only a live object is destroyed: the level may have removed it already.
void DestroyIfAlive(GameObject* object) {
    if (QEZ::Alive(object)) QEZ::Scene::Current()->DestroyObject(object);
}

void ReadArchetype(QEZ::ISerializer& root, const char* key, QEZ::Resource<Archetype>** out) {
    std::string name;
    root.ReadString(key, &name);
    // An empty name leaves the caller's archetype as it was. WriteArchetype stores a null
    // archetype as such an empty name.
    if (!name.empty()) *out = Resources()->GetArchetype(name.c_str());
}

void WriteArchetype(QEZ::ISerializer& root, const char* key, const QEZ::Resource<Archetype>* archetype) {
    const std::string name = archetype ? archetype->GetName() : std::string();
    root.WriteString(key, &name);
}

}  // namespace

QEZ::IComp* Ultimate_Logic::Clone() const { return QEZ::Factory::Instance()->Clone<Ultimate_Logic>(this); }

void Ultimate_Logic::Initialize() {
    QEZ::LogicComp::Initialize();
    // This has to come before the assignments below: the file also fills Special_Key and uses, and
    // both are then replaced, by kSpecialKey and by the carried charges.
    ReadSettings(settingsPath.c_str());
    weapon = 0;
    // The defaulted copy constructor copies these pointers too. Clearing them keeps a copied
    // component from destroying an object that another one spawned.
    beam = nullptr;
    bigBubble = nullptr;
    Special_Key = kSpecialKey;
    uses = SpecialUses;
    // A change of zero keeps the count and just redraws the indicators for the carried charges.
    ChangeUses(0);
    if (owner) {
        EventDispatcher::Instance()->Subscribe(owner, PickedKey());
        owner->Subscribe(this, &Ultimate_Logic::OnPowerUpPicked);
    }
}

void Ultimate_Logic::Shutdown() {
    // The dispatcher is asked for only while it is alive, since it may be gone before this
    // component.
    if (owner && EventDispatcher::Alive()) EventDispatcher::Instance()->Unsubscribe(owner, PickedKey());
    SpecialUses = uses;
    QEZ::LogicComp::Shutdown();
}

bool Ultimate_Logic::ReadSettings(const char* path) {
    QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
    if (!root.LoadFile(path)) {
        DebugAssert(false, __FILE__, __LINE__, "Couldn't find special file %s", NativePath(path ? path : "").c_str());
        return false;
    }
    // Both delays are the first "OffsetTimer" of the file: the file writes two under one key.
    root.ReadInt("Special_Key", &Special_Key);
    root.ReadInt("Special_Uses", &uses);
    root.ReadInt("Waves_Basic", &Waves_Basic);
    QEZ::ReadNumber(&root, "Time", &Time, QEZ::kNotNegative);
    QEZ::ReadCount(&root, "Boxes", &Boxes, kMaxBoxes);
    ReadArchetype(root, "BulletArchetype", &waveArchetype);
    QEZ::ReadNumber(&root, "BoxPosition", &BoxPosition, QEZ::kAnyFinite);
    QEZ::ReadNumber(&root, "BetweenPos", &BetweenPos, QEZ::kAnyFinite);
    ReadArchetype(root, "BubbleArchetype", &bubbleArchetype);
    QEZ::ReadNumber(&root, "BDamage", &BDamage, QEZ::kAnyFinite);
    QEZ::ReadNumber(&root, "AliveTime", &AliveTime, QEZ::kNotNegative);
    const bool delayRead = QEZ::ReadNumber(&root, "OffsetTimer", &bubbleOffsetTimer, QEZ::kNotNegative);
    ReadArchetype(root, "LaserArchetype", &laserArchetype);
    QEZ::ReadNumber(&root, "Distance", &Distance, QEZ::kAnyFinite);
    QEZ::ReadNumber(&root, "LDamage", &LDamage, QEZ::kAnyFinite);
    QEZ::ReadNumber(&root, "LaserTime", &LaserTime, QEZ::kNotNegative);
    // Same element again: a rejected delay was reported once and keeps both defaults.
    if (delayRead) root.ReadFloat("OffsetTimer", &laserOffsetTimer);
    return true;
}

bool Ultimate_Logic::WriteSettings(const char* path) {
    QEZ::XMLSerializer root(QEZ::ISerializer::eWrite);
    // The labels are written for the reader of the file; nothing reads them back.
    const std::string waveName = "Bullet", bubbleName = "BigBubble", laserName = "BigLaser";
    root.WriteInt("Special_Key", &Special_Key);
    root.WriteInt("Special_Uses", &uses);
    root.WriteInt("Waves_Basic", &Waves_Basic);
    root.WriteFloat("Time", &Time);
    root.WriteInt("Boxes", &Boxes);
    root.WriteString("Bullet", &waveName);
    root.WriteVec2("BoxPosition", &BoxPosition);
    root.WriteVec2("BetweenPos", &BetweenPos);
    WriteArchetype(root, "BulletArchetype", waveArchetype);
    root.WriteString("BigBubble", &bubbleName);
    root.WriteFloat("AliveTime", &AliveTime);
    root.WriteFloat("BDamage", &BDamage);
    WriteArchetype(root, "BubbleArchetype", bubbleArchetype);
    root.WriteFloat("OffsetTimer", &bubbleOffsetTimer);
    root.WriteString("BigLaser", &laserName);
    root.WriteFloat("LDamage", &LDamage);
    root.WriteVec2("Distance", &Distance);
    root.WriteFloat("LaserTime", &LaserTime);
    WriteArchetype(root, "LaserArchetype", laserArchetype);
    root.WriteFloat("OffsetTimer", &laserOffsetTimer);
    return root.WriteToFile(path);
}

void Ultimate_Logic::ChangeUses(int delta) {
    const int result = uses + delta;
    // A result out of range is refused whole, not clamped: at 3 charges, a pickup leaves 3.
    if (result >= 0 && result <= kMaxUses) uses = result;
    QEZ::Scene* scene = QEZ::Scene::Current();
    if (!scene) return;
    for (int i = 0; i < kMaxUses; ++i) {
        GameObject* indicator = scene->FindObject(kIndicators[i]);
        QEZ::Renderable* renderable = indicator ? indicator->GetDerivedComp<QEZ::Renderable>() : nullptr;
        // Indicator i lights from i + 1 charges on: with 2 charges, the first two shine and the
        // third is grey.
        if (renderable) renderable->texture = Resources()->GetTexture(uses >= i + 1 ? kShineTexture : kGreyTexture);
    }
}

void Ultimate_Logic::OnPowerUpPicked(const ::OnPowerUpPicked& event) { ChangeUses(1); }

void Ultimate_Logic::Update() {
    QEZ::FRC* frc = QEZ::FRC::Instance();
    // In menu mode an idle ability ignores all input, while an effect already started goes on
    // until its end.
    if (frc->menuMode && !active) return;
    const float dt = static_cast<float>(frc->dt);
    QEZ::Input* input = QEZ::Input::Instance();

    // The weapon is copied before the activation test below, so Activate sees this frame's choice.
    // Without a Weapon_Logic the last value stays, which is 0 after Initialize.
    if (const Weapon_Logic* weapons = owner ? owner->GetComp<Weapon_Logic>() : nullptr)
        weapon = weapons->currentWeapon;

    // Tab is needed in both cases: the brackets let either the 1 key or the pad's back button
    // complete the combination.
    if (input->KeyPressed(kKeyTab) && (input->KeyTriggered(kKeyOne) || input->PadButtonTriggered(kPadBack)))
        ChangeUses(1);

    vibrationTimer += dt;
    if (vibrationTimer > kVibrationTime) input->SetVibration(0.0f);

    // Testing active first means one effect at a time, which is why the effects can share timer
    // and elapsed.
    if (!active && uses != 0 && ActivationInput()) Activate();

    if (active) {
        // This clock runs only while the ability is active and each ending sets it back to zero,
        // so it starts from zero at the next activation.
        timer += dt;
        if (wavesRunning) {
            // The first wave also waits for Time. With a Time of 0.5 and 3 waves, they fall
            // roughly 0.5, 1 and 1.5 seconds after activation, because BasicWave restarts elapsed.
            if (wavesDone < Waves_Basic && elapsed > Time) {
                BasicWave();
            } else if (wavesDone >= Waves_Basic) {
                // The end is noticed on the update after the last wave. The shield needs no
                // change, as waves never raise it.
                wavesRunning = false;
                active = false;
                wavesDone = 0;
                timer = 0.0f;
            }
        }
        if (bubblePending && timer >= bubbleOffsetTimer) {
            BigBubble();
            bubblePending = false;
            // Without a bubble nothing would ever end the ability or drop the shield.
            if (bigBubble)
                SetShield(true);
            else
                EndEffect();
        } else if (bigBubble && elapsed >= bubbleOffsetTimer + AliveTime) {
            DestroyIfAlive(bigBubble);
            bigBubble = nullptr;
            EndEffect();
        }
        if (laserPending && timer >= laserOffsetTimer) {
            BigLaser();
            laserPending = false;
            // If no beam was made, the timed branch below could never run, so the ability is ended
            // at once.
            if (!beam) EndEffect();
        } else if (beam && elapsed >= laserOffsetTimer + LaserTime) {
            DestroyIfAlive(beam);
            beam = nullptr;
            EndEffect();
        }
    }
    // Unlike timer, this clock also advances while the ability is idle, so Activate has to zero
    // it. Being raised last, it trails timer by one frame in the checks above.
    elapsed += dt;
}

bool Ultimate_Logic::ActivationInput() {
    QEZ::Input* input = QEZ::Input::Instance();
    if (input->padConnected && input->PadButtonPressed(kPadY)) return true;
    return input->KeyTriggered(Special_Key);
}

void Ultimate_Logic::Activate() {
    // Leaving here, before anything is changed, means that a weapon number out of range costs no
    // charge.
    if (weapon < kBasicWeapon || weapon >= kWeaponCount) return;
    QEZ::Input* input = QEZ::Input::Instance();
    input->SetVibration(1.0f);
    vibrationTimer = 0.0f;
    switch (weapon) {
        case kBasicWeapon:
            shots::PlayEffect(DataNames::kCrayonUltimateSentenceSound);
            wavesRunning = true;
            break;
        case kBubbleWeapon:
            bubblePending = true;
            break;
        // The range test above leaves only the laser weapon for this case.
        default:
            laserPending = true;
            break;
    }
    active = true;
    ChangeUses(-1);
    // Lifetimes and the wait for the first wave are measured from this moment.
    elapsed = 0.0f;
}

void Ultimate_Logic::EndEffect() {
    active = false;
    SetShield(false);
    timer = 0.0f;
}

void Ultimate_Logic::SetShield(bool on) {
    if (Controller* controller = owner ? owner->GetComp<Controller>() : nullptr) controller->shield = on;
}

QZVec2 Ultimate_Logic::PlayerPosition() const { return QEZ::TransformComp::PositionOf(owner); }

GameObject* Ultimate_Logic::Spawn(QEZ::Resource<Archetype>* archetype, const QZVec2& position) {
    // The object is not yet in the scene. The caller sets its values first and then hands it over
    // with AddToScene.
    GameObject* object = QEZ::CloneArchetype(archetype);
    QEZ::TransformComp::Place(object, position);
    return object;
}

void Ultimate_Logic::BasicWave() {
    for (int i = 0; i < Boxes; ++i) {
        const float step = static_cast<float>(i);
        // Positions are absolute, not relative to the player: with BoxPosition.x at 1 and
        // BetweenPos.x at 2, the boxes start at x 1, 3, 5 and so on.
        QEZ::AddToScene(Spawn(waveArchetype, BoxPosition + BetweenPos * step));
    }
    // The wave counts even when Boxes is 0, so the effect still reaches its end.
    ++wavesDone;
    elapsed = 0.0f;
}

void Ultimate_Logic::BigBubble() {
    GameObject* object = Spawn(bubbleArchetype, PlayerPosition());
    if (!object || !QEZ::Scene::Current()) {
        // Without a scene to take the object, it is still ours to delete; deleting null does
        // nothing. bigBubble stays null, which tells Update to end the effect.
        delete object;
        return;
    }
    if (BigBubbleLogic* logic = object->GetComp<BigBubbleLogic>()) logic->Damage = BDamage;
    bigBubble = object;
    QEZ::AddToScene(object);
}

void Ultimate_Logic::BigLaser() {
    GameObject* object = Spawn(laserArchetype, PlayerPosition() + Distance);
    if (!object || !QEZ::Scene::Current()) {
        delete object;
        return;
    }
    if (LaserLogic* logic = object->GetComp<LaserLogic>()) {
        // The beam gets the same offset from the player that it was spawned with.
        logic->offset = Distance;
        logic->Damage = LDamage;
    }
    beam = object;
    QEZ::AddToScene(object);
}

void Ultimate_Logic::Edit(QEZ::GameObject* object) {
    if (ImGui::Button("Save Data")) WriteSettings(settingsPath.c_str());
    ImGui::InputInt("Number of Uses", &uses);
    ImGui::InputInt("Special Key", &Special_Key);
    if (ImGui::TreeNode("Basic Special Ability")) {
        QEZ::PickResource<Archetype>("Bullet Archetype", waveArchetype);
        ImGui::InputInt("Number of Waves", &Waves_Basic);
        ImGui::InputFloat("Time between Waves", &Time);
        ImGui::InputInt("Number of Boxes", &Boxes);
        // InputFloat2 edits two consecutive floats starting at the given address, so y must
        // directly follow x in QZVec2.
        ImGui::InputFloat2("Position of First Box", &BoxPosition.x);
        ImGui::InputFloat2("Position between Boxes", &BetweenPos.x);
        ImGui::TreePop();
    }
    if (ImGui::TreeNode("Laser Special Ability")) {
        QEZ::PickResource<Archetype>("Laser Archetype", laserArchetype);
        ImGui::InputFloat2("Distance from Tovi", &Distance.x);
        ImGui::InputFloat("Time Alive", &LaserTime);
        ImGui::InputFloat("Damage", &LDamage);
        ImGui::InputFloat("OffsetTime", &laserOffsetTimer);
        ImGui::TreePop();
    }
    if (ImGui::TreeNode("Bubble Special Ability")) {
        QEZ::PickResource<Archetype>("Bubble Archetype", bubbleArchetype);
        ImGui::InputFloat("Time Alive", &AliveTime);
        ImGui::InputFloat("Damage", &BDamage);
        ImGui::InputFloat("OffsetTime", &bubbleOffsetTimer);
        ImGui::TreePop();
    }
}
