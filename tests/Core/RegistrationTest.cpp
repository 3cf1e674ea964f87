// The game's registration table against the component list it must install: every type in its
// place, the systems' creators beside them, and unregistering leaving only the systems'.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Components/GameRegistry.h"
#include "Core/QEZEngine.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZGfxSystem.h"
#include "Resources/ResourceManager.h"
#include "Scene/SceneManager.h"

namespace {

// The component types made by name, in registration order.
const std::vector<std::string> kRegistrationOrder = {
    "RigidBody", "Controller", "BoxTroll", "QEZ::AnimComp", "CurvePath", "BulletLogic", "ParticleEmitter",
    "Basic_Weapon", "EnemySpawner", "BossBehaviour", "Weapon_Logic", "LaserLogic", "Laser_Weapon", "BubbleLogic",
    "BigBubbleLogic", "SmallBubbleLogic", "Bubble_Weapon", "Ultimate_Logic", "EnemyStats", "LevelSettings",
    "SquirrelLogic", "AutoDestroy", "SoundEmitter", "CollectiblesLogic", "CentralOrbit", "Orbitals", "BlowFish",
    "Bullet::LinearBulletMovement", "PathEnemy", "SimpleEnemy", "Basic_Attack", "FontInfo", "QEZ::TextComp",
    "Menu::Continue", "Menu::Pointer", "Menu::GoMenu", "Menu::Restart", "Menu::Start", "Menu::Controls", "Menu::Exit",
    "Menu::Volume", "Menu::GoConfirm", "Menu::GoPause", "Menu::ChangeResolution", "SpiralMovement",
    "Enemy_That_Spawns", "CowardEnemy", "ColliderComp", "Guardian", "WaveBat", "Bullet::WaveBullet", "Scorpion",
    "Mushroom", "Owl", "Bullet::Spore", "Stalactites", "BoxLifePowerUp", "BoxUpgradePowerUp", "BoxManaPowerUp",
    "Heart", "HUD", "BandWagon", "BandWagon::Cannon", "Web_Boss", "ScoreDisappear", "QEZ::Credits", "Explosion",
    "Troll", "QEZ::TotalScore", "Mucus", "Menu::VolumeBarMaster", "WebSpider", "Transition", "Darkness_Hands",
};

std::set<std::string> Keys() {
    std::set<std::string> keys;
    for (const auto& entry : QEZ::Factory::Instance()->Creators()) keys.insert(entry.first);
    return keys;
}

TEST(Registration, TheTableInstallsTheComponentsInOrder) {
    std::vector<std::string> registered;
    for (const GameRegistry::Row& row : GameRegistry::Rows())
        if (row.registerType) registered.push_back(row.typeName);
    EXPECT_EQ(registered, kRegistrationOrder);
    EXPECT_EQ(GameRegistry::RegisteredCount(), kRegistrationOrder.size());
}

// Types registered twice keep one key: the systems' creators plus the table's names stand after
// start-up, and unregistering takes away exactly the table's.
TEST(Registration, StartUpAddsTheTableToTheSystemsCreatorsAndUnregisteringRemovesIt) {
    QEZ::ResourceManager::Instance()->RegisterCreators();
    QEZ::SceneManager::RegisterCreators();
    QEZ::Graphics::RegisterCreators();
    const std::set<std::string> systems = Keys();
    EXPECT_EQ(systems.count("FontInfo"), 1u) << "the resource manager makes fonts too";

    QEZ::QEZEngine::RegisterComponents();
    std::set<std::string> expected = systems;
    expected.insert(kRegistrationOrder.begin(), kRegistrationOrder.end());
    EXPECT_EQ(Keys(), expected);
    for (const char* base : {"QEZ::IComp", "QEZ::LogicComp", "Enemy", "Bullet::Base", "Menu::Button"})
        EXPECT_EQ(Keys().count(base), 0u) << base << " is abstract";

    QEZ::QEZEngine::UnregisterComponents();
    std::set<std::string> left = systems;
    left.erase("FontInfo");
    EXPECT_EQ(Keys(), left);
    QEZ::Factory::ReleaseInstance();
}

}  // namespace
