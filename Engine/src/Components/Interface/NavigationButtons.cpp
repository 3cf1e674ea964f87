/*
 * Turns a button press into pause flags, level changes and resets of the values carried between
 * levels. GoMenu and Restart leave the pause loop first, then act on the scene named "Main" and
 * reset the powers on its live player. Start, Controls, GoPause and GoConfirm act on the current
 * scene instead, and Start clears the carried globals directly. GoConfirm adds data of its own, a
 * target level and a reload flag, which pass through its Stream and Edit methods.
 */
#include "Components/Interface/NavigationButtons.h"

#include <imgui.h>

#include <string>

#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Resources/DataNames.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Menu::Continue, QEZ::IComp, "struct Menu::Continue");
QEZ_TYPE_DEF(Menu::GoMenu, QEZ::IComp, "struct Menu::GoMenu");
QEZ_TYPE_DEF(Menu::Restart, QEZ::IComp, "struct Menu::Restart");
QEZ_TYPE_DEF(Menu::Start, QEZ::IComp, "struct Menu::Start");
QEZ_TYPE_DEF(Menu::Controls, QEZ::IComp, "struct Menu::Controls");
QEZ_TYPE_DEF(Menu::GoPause, QEZ::IComp, "struct Menu::GoPause");
QEZ_TYPE_DEF(Menu::GoConfirm, QEZ::IComp, "struct Menu::GoConfirm");

using QEZ::GameObject;
using QEZ::Resource;

namespace Menu {

namespace {

constexpr const char* kMainScene = "Main";
constexpr const char* kTitleLevel = DataNames::kStartSceneLevel;
constexpr const char* kFirstTransition = DataNames::kTransitionStart1Level;
constexpr const char* kControlsLevel = DataNames::kControlSceneLevel;
constexpr const char* kPauseLevel = DataNames::kPauseLevel;

// A level change of the scene, done only when the level file is loaded.
void ChangeLevel(QEZ::Scene* scene, const char* level, bool reload) {
    // Without a scene the request is dropped, so callers can pass the result of a lookup
    // unchecked.
    if (scene) scene->ChangeLevel(level, reload);
}

// Both flags are cleared together, so one button serves the pause and the game-over loop alike.
void LeavePauseLoop() {
    QEZ::FRC* frc = QEZ::FRC::Instance();
    frc->inPauseLoop = false;
    frc->gameOver = false;
}

QEZ::Scene* MainScene() { return QEZ::SceneManager::Instance()->GetScene(kMainScene); }

// The player's weapons and special ability store these levels when they shut down with the level.
void ResetPlayerPowers(QEZ::Scene* main) {
    GameObject* player = main ? main->FindObject(DataNames::kPlayerObject) : nullptr;
    if (!player) return;
    // The live components are set rather than the carried globals, since the components would
    // write their old levels over those at shutdown. A weapon the player lacks is skipped.
    if (Basic_Weapon* basic = player->GetComp<Basic_Weapon>()) basic->level = 0;
    if (Bubble_Weapon* bubble = player->GetComp<Bubble_Weapon>()) bubble->level = 0;
    if (Laser_Weapon* laser = player->GetComp<Laser_Weapon>()) laser->level = 0;
    if (Ultimate_Logic* special = player->GetComp<Ultimate_Logic>()) special->uses = 0;
}

}  // namespace

QEZ::IComp* Continue::Clone() const { return QEZ::Factory::Instance()->Clone<Continue>(this); }

void Continue::Activate() { LeavePauseLoop(); }

QEZ::IComp* GoMenu::Clone() const { return QEZ::Factory::Instance()->Clone<GoMenu>(this); }

void GoMenu::Activate() {
    LeavePauseLoop();
    QEZ::Scene* main = MainScene();
    ChangeLevel(main, kTitleLevel, true);
    ResetPlayerPowers(main);
}

QEZ::IComp* Restart::Clone() const { return QEZ::Factory::Instance()->Clone<Restart>(this); }

void Restart::Activate() {
    LeavePauseLoop();
    QEZ::Scene* main = MainScene();
    if (main && main->currentLevel) {
        // The name is copied into a string of its own, so the argument stays valid while the scene
        // changes its current level.
        const std::string level = main->currentLevel->GetName();
        ChangeLevel(main, level.c_str(), false);
        QEZ::FRC::Instance()->levelTime = 0.0;
    }
    // These steps run even when no level is current; only the level change and the level time
    // depend on one.
    CarriedScore = 0;
    RestartFlag = true;
    ResetPlayerPowers(main);
}

QEZ::IComp* Start::Clone() const { return QEZ::Factory::Instance()->Clone<Start>(this); }

void Start::Activate() {
    QEZ::FRC::Instance()->levelTime = 0.0;
    ChangeLevel(QEZ::Scene::Current(), kFirstTransition, true);
    // No player is looked up here, so the carried weapon levels and special uses are zeroed
    // themselves, where GoMenu and Restart go through the player's components.
    CarriedScore = 0;
    SpecialUses = 0;
    BubbleWeaponLevel = BasicWeaponLevel = LaserWeaponLevel = 0;
}

QEZ::IComp* Controls::Clone() const { return QEZ::Factory::Instance()->Clone<Controls>(this); }

void Controls::Activate() { ChangeLevel(QEZ::Scene::Current(), kControlsLevel, true); }

QEZ::IComp* GoPause::Clone() const { return QEZ::Factory::Instance()->Clone<GoPause>(this); }

void GoPause::Activate() { ChangeLevel(QEZ::Scene::Current(), kPauseLevel, false); }

QEZ::IComp* GoConfirm::Clone() const { return QEZ::Factory::Instance()->Clone<GoConfirm>(this); }

void GoConfirm::Activate() {
    if (!ConfirmLevel) return;
    const std::string level = ConfirmLevel->GetName();
    ChangeLevel(QEZ::Scene::Current(), level.c_str(), LoadResources);
}

void GoConfirm::StreamReadExtra(QEZ::ISerializer* serializer) {
    std::string name;
    serializer->ReadString("ConfirmLevel", &name);
    // An empty name keeps the present ConfirmLevel. A name that finds a resource of another type
    // makes it null through the dynamic_cast, and Activate then does nothing.
    if (!name.empty())
        ConfirmLevel = dynamic_cast<Resource<QEZ::Level>*>(QEZ::ResourceManager::Instance()->GetResource(name));
    serializer->ReadBool("LoadResources", &LoadResources);
}

void GoConfirm::StreamWriteExtra(QEZ::ISerializer* serializer) {
    // Without a level the ConfirmLevel entry is left out, while LoadResources is written in either
    // case.
    if (ConfirmLevel) {
        const std::string name = ConfirmLevel->GetName();
        serializer->WriteString("ConfirmLevel", &name);
    }
    serializer->WriteBool("LoadResources", &LoadResources);
}

void GoConfirm::EditExtra() {
    QEZ::PickResource<QEZ::Level>("ConfirmLevel", ConfirmLevel);
    ImGui::Checkbox("LoadResources", &LoadResources);
}

}  // namespace Menu
