#pragma once
#include <string>
#include <vector>

namespace testing_support {

// The component types made by name, in registration order.
inline const std::vector<std::string> kRegistrationOrder = {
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

}  // namespace testing_support
