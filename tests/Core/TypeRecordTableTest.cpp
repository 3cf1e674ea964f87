// The engine's type records against the table they must form: every record with its name,
// its parent and its class key.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Audio/AudioManager.h"
#include "Audio/Sound.h"
#include "Audio/SoundEmitter.h"
#include "Audio/Voice.h"
#include "Components/Enemies/BandWagon.h"
#include "Components/Enemies/BandWagonCannon.h"
#include "Components/Enemies/Basic_Attack.h"
#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Bosses/Darkness/Darkness_Hands.h"
#include "Components/Enemies/Bosses/Spider/WebSpider.h"
#include "Components/Enemies/Bosses/Spider/Web_Boss.h"
#include "Components/Enemies/BoxLifePowerUp.h"
#include "Components/Enemies/BoxManaPowerUp.h"
#include "Components/Enemies/BoxTroll.h"
#include "Components/Enemies/BoxUpgradePowerUp.h"
#include "Components/Enemies/CentralOrbit.h"
#include "Components/Enemies/CowardEnemy.h"
#include "Components/Enemies/Enemy.h"
#include "Components/Enemies/EnemyStats.h"
#include "Components/Enemies/Enemy_That_Spawns.h"
#include "Components/Enemies/Guardian.h"
#include "Components/Enemies/Level1/Owl.h"
#include "Components/Enemies/Level2/BlowFish.h"
#include "Components/Enemies/Mucus.h"
#include "Components/Enemies/Mushroom.h"
#include "Components/Enemies/Orbitals.h"
#include "Components/Enemies/PathEnemy.h"
#include "Components/Enemies/Scorpion.h"
#include "Components/Enemies/SimpleEnemy.h"
#include "Components/Enemies/SpiralMovement.h"
#include "Components/Enemies/SquirrelLogic.h"
#include "Components/Enemies/Stalactites.h"
#include "Components/Enemies/Troll.h"
#include "Components/Enemies/WaveBat.h"
#include "Components/Interface/CollectiblesLogic.h"
#include "Components/Interface/Credits.h"
#include "Components/Interface/Explosion.h"
#include "Components/Interface/HUD.h"
#include "Components/Interface/Heart.h"
#include "Components/Interface/MenuPointer.h"
#include "Components/Interface/NavigationButtons.h"
#include "Components/Interface/ScoreDisappear.h"
#include "Components/Interface/TotalScore.h"
#include "Components/Interface/Transition.h"
#include "Components/Interface/VolumeButtons.h"
#include "Components/Interface/WindowButtons.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/CurvePath.h"
#include "Components/Others/EnemySpawner.h"
#include "Components/Others/TextComp.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/BigBubbleLogic.h"
#include "Components/Player/BubbleLogic.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/BulletBase.h"
#include "Components/Player/BulletLogic.h"
#include "Components/Player/Controller.h"
#include "Components/Player/LaserLogic.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Components/Player/SmallBubbleLogic.h"
#include "Components/Player/Spore.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/WaveBullet.h"
#include "Components/Player/Weapon_Logic.h"
#include "Components/GameRegistry.h"
#include "Composition/Archetype.h"
#include "Composition/QEZComponent.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/ISystem.h"
#include "Core/Input.h"
#include "Core/QEZEngine.h"
#include "Core/QEZFactory.h"
#include "Core/RequiredTypes.h"
#include "Core/WindowManager.h"
#include "Editor/Editor.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZLineRenderer.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "Graphics/QEZTextureSampler.h"
#include "Logic/AutoDestroy.h"
#include "Logic/Logic.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "QEZFont/QEZFont.h"
#include "Resources/Resource.h"
#include "Resources/ResourceManager.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/LevelSettings.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"

namespace {

// One expected record, written out by hand so the tests compare the engine's data with something
// it did not produce itself. The two pointers hold only addresses of static TYPE objects, and
// nothing is read through them until a test runs. The tests judge each row by itself or through a
// set, so the order of the rows is for the reader and moving one changes no result.
struct RecordRow {
    // Identity is the address: the tests look records up and compare them by pointer, so a second
    // TypeInfo carrying the same name would not match this row.
    const QEZ::TypeInfo* record;
    // The full name with its namespace or outer class, but without the class key, since the key is
    // put in front of it when the raw name is checked. It also labels the failures of the row in
    // the loops below.
    const char* name;
    // The direct parent, not just any ancestor: QEZ::TotalScore names QEZ::TextComp here, although
    // QEZ::LogicComp and QEZ::IComp are further up its chain. Null is right only for the root,
    // QEZ::IBase.
    const QEZ::TypeInfo* parent;
    // Picks the word the raw name must begin with. It has to follow the keyword held in the
    // record: QEZ::Sound has true and is expected as "struct QEZ::Sound", QEZ::Voice has false and
    // is expected as "class QEZ::Voice".
    bool isStruct;
};

// One row per record, grouped by parent as the records are laid out.
const RecordRow kRecords[] = {
    {&QEZ::IBase::TYPE, "QEZ::IBase", nullptr, false},
    {&QEZ::ISystem::TYPE, "QEZ::ISystem", &QEZ::IBase::TYPE, false},
    {&QEZ::IComp::TYPE, "QEZ::IComp", &QEZ::IBase::TYPE, false},
    {&QEZ::GameObject::TYPE, "QEZ::GameObject", &QEZ::IBase::TYPE, false},
    {&QEZ::IResource::TYPE, "QEZ::IResource", &QEZ::IBase::TYPE, false},
    {&QEZ::Scene::TYPE, "QEZ::Scene", &QEZ::IBase::TYPE, false},
    {&QEZ::Model::TYPE, "QEZ::Model", &QEZ::IBase::TYPE, false},
    {&QEZ::Shader::TYPE, "QEZ::Shader", &QEZ::IBase::TYPE, false},
    {&QEZ::ShaderProgram::TYPE, "QEZ::ShaderProgram", &QEZ::IBase::TYPE, false},
    {&QEZ::Texture::TYPE, "QEZ::Texture", &QEZ::IBase::TYPE, false},
    {&QEZ::TextureSampler::TYPE, "QEZ::TextureSampler", &QEZ::IBase::TYPE, false},
    {&QEZ::Animation::TYPE, "QEZ::Animation", &QEZ::IBase::TYPE, false},
    {&QEZ::Sound::TYPE, "QEZ::Sound", &QEZ::IBase::TYPE, true},
    {&QEZ::Voice::TYPE, "QEZ::Voice", &QEZ::IBase::TYPE, false},
    {&FontInfo::TYPE, "FontInfo", &QEZ::IBase::TYPE, true},
    {&QEZ::QEZEngine::TYPE, "QEZ::QEZEngine", &QEZ::ISystem::TYPE, false},
    {&QEZ::Factory::TYPE, "QEZ::Factory", &QEZ::ISystem::TYPE, false},
    {&QEZ::WindowManager::TYPE, "QEZ::WindowManager", &QEZ::ISystem::TYPE, false},
    {&QEZ::Input::TYPE, "QEZ::Input", &QEZ::ISystem::TYPE, false},
    {&QEZ::FRC::TYPE, "QEZ::FRC", &QEZ::ISystem::TYPE, false},
    {&QEZ::ResourceManager::TYPE, "QEZ::ResourceManager", &QEZ::ISystem::TYPE, false},
    {&QEZ::SceneManager::TYPE, "QEZ::SceneManager", &QEZ::ISystem::TYPE, false},
    {&QEZ::Logic::TYPE, "QEZ::Logic", &QEZ::ISystem::TYPE, false},
    {&QEZ::PhySys::TYPE, "QEZ::PhySys", &QEZ::ISystem::TYPE, false},
    {&QEZ::Graphics::TYPE, "QEZ::Graphics", &QEZ::ISystem::TYPE, false},
    {&QEZ::AudioManager::TYPE, "QEZ::AudioManager", &QEZ::ISystem::TYPE, false},
    {&QEZ::BackgroundSystem::TYPE, "QEZ::BackgroundSystem", &QEZ::ISystem::TYPE, false},
    {&QEZ::Editor::TYPE, "QEZ::Editor", &QEZ::ISystem::TYPE, false},
    {&QEZ::LogicComp::TYPE, "QEZ::LogicComp", &QEZ::IComp::TYPE, false},
    {&QEZ::TransformComp::TYPE, "QEZ::TransformComp", &QEZ::IComp::TYPE, false},
    {&QEZ::TransformComp3D::TYPE, "QEZ::TransformComp3D", &QEZ::IComp::TYPE, false},
    {&QEZ::Renderable::TYPE, "QEZ::Renderable", &QEZ::IComp::TYPE, false},
    {&QEZ::Camera::TYPE, "QEZ::Camera", &QEZ::IComp::TYPE, false},
    {&Enemy::TYPE, "Enemy", &QEZ::IComp::TYPE, false},
    {&Bullet::Base::TYPE, "Bullet::Base", &QEZ::IComp::TYPE, false},
    {&BandWagon::Cannon::TYPE, "BandWagon::Cannon", &QEZ::IComp::TYPE, false},
    {&LevelSettings::TYPE, "LevelSettings", &QEZ::IComp::TYPE, true},
    {&SoundEmitter::TYPE, "SoundEmitter", &QEZ::IComp::TYPE, false},
    {&Transition::TYPE, "Transition", &QEZ::IComp::TYPE, false},
    {&Menu::Pointer::TYPE, "Menu::Pointer", &QEZ::IComp::TYPE, false},
    {&Menu::Continue::TYPE, "Menu::Continue", &QEZ::IComp::TYPE, true},
    {&Menu::GoMenu::TYPE, "Menu::GoMenu", &QEZ::IComp::TYPE, true},
    {&Menu::Restart::TYPE, "Menu::Restart", &QEZ::IComp::TYPE, true},
    {&Menu::Start::TYPE, "Menu::Start", &QEZ::IComp::TYPE, true},
    {&Menu::Controls::TYPE, "Menu::Controls", &QEZ::IComp::TYPE, true},
    {&Menu::GoPause::TYPE, "Menu::GoPause", &QEZ::IComp::TYPE, true},
    {&Menu::GoConfirm::TYPE, "Menu::GoConfirm", &QEZ::IComp::TYPE, true},
    {&Menu::Exit::TYPE, "Menu::Exit", &QEZ::IComp::TYPE, true},
    {&Menu::ChangeResolution::TYPE, "Menu::ChangeResolution", &QEZ::IComp::TYPE, true},
    {&Menu::Volume::TYPE, "Menu::Volume", &QEZ::IComp::TYPE, true},
    {&Menu::VolumeBarMaster::TYPE, "Menu::VolumeBarMaster", &QEZ::IComp::TYPE, true},
    {&QEZ::AnimComp::TYPE, "QEZ::AnimComp", &QEZ::LogicComp::TYPE, false},
    {&RigidBody::TYPE, "RigidBody", &QEZ::LogicComp::TYPE, false},
    {&ColliderComp::TYPE, "ColliderComp", &QEZ::LogicComp::TYPE, false},
    {&QEZ::TextComp::TYPE, "QEZ::TextComp", &QEZ::LogicComp::TYPE, false},
    {&QEZ::Credits::TYPE, "QEZ::Credits", &QEZ::LogicComp::TYPE, false},
    {&Controller::TYPE, "Controller", &QEZ::LogicComp::TYPE, false},
    {&AutoDestroy::TYPE, "AutoDestroy", &QEZ::LogicComp::TYPE, false},
    {&CurvePath::TYPE, "CurvePath", &QEZ::LogicComp::TYPE, false},
    {&Explosion::TYPE, "Explosion", &QEZ::LogicComp::TYPE, false},
    {&EnemyStats::TYPE, "EnemyStats", &QEZ::LogicComp::TYPE, false},
    {&EnemySpawner::TYPE, "EnemySpawner", &QEZ::LogicComp::TYPE, false},
    {&Enemy_That_Spawns::TYPE, "Enemy_That_Spawns", &QEZ::LogicComp::TYPE, false},
    {&Basic_Attack::TYPE, "Basic_Attack", &QEZ::LogicComp::TYPE, false},
    {&HUD::TYPE, "HUD", &QEZ::LogicComp::TYPE, false},
    {&Heart::TYPE, "Heart", &QEZ::LogicComp::TYPE, false},
    {&ScoreDisappear::TYPE, "ScoreDisappear", &QEZ::LogicComp::TYPE, false},
    {&CollectiblesLogic::TYPE, "CollectiblesLogic", &QEZ::LogicComp::TYPE, false},
    {&BulletLogic::TYPE, "BulletLogic", &QEZ::LogicComp::TYPE, false},
    {&LaserLogic::TYPE, "LaserLogic", &QEZ::LogicComp::TYPE, false},
    {&BubbleLogic::TYPE, "BubbleLogic", &QEZ::LogicComp::TYPE, false},
    {&BigBubbleLogic::TYPE, "BigBubbleLogic", &QEZ::LogicComp::TYPE, false},
    {&SmallBubbleLogic::TYPE, "SmallBubbleLogic", &QEZ::LogicComp::TYPE, false},
    {&Weapon_Logic::TYPE, "Weapon_Logic", &QEZ::LogicComp::TYPE, false},
    {&Basic_Weapon::TYPE, "Basic_Weapon", &QEZ::LogicComp::TYPE, false},
    {&Laser_Weapon::TYPE, "Laser_Weapon", &QEZ::LogicComp::TYPE, false},
    {&Bubble_Weapon::TYPE, "Bubble_Weapon", &QEZ::LogicComp::TYPE, false},
    {&Ultimate_Logic::TYPE, "Ultimate_Logic", &QEZ::LogicComp::TYPE, false},
    {&WebSpider::TYPE, "WebSpider", &QEZ::LogicComp::TYPE, false},
    {&Web_Boss::TYPE, "Web_Boss", &QEZ::LogicComp::TYPE, false},
    {&Darkness_Hands::TYPE, "Darkness_Hands", &QEZ::LogicComp::TYPE, false},
    {&QEZ::LineRenderer::TYPE, "QEZ::LineRenderer", &QEZ::Renderable::TYPE, false},
    {&ParticleEmitter::TYPE, "ParticleEmitter", &QEZ::Renderable::TYPE, false},
    {&QEZ::TotalScore::TYPE, "QEZ::TotalScore", &QEZ::TextComp::TYPE, false},
    {&Archetype::TYPE, "Archetype", &QEZ::GameObject::TYPE, false},
    {&SimpleEnemy::TYPE, "SimpleEnemy", &Enemy::TYPE, false},
    {&PathEnemy::TYPE, "PathEnemy", &Enemy::TYPE, false},
    {&CowardEnemy::TYPE, "CowardEnemy", &Enemy::TYPE, false},
    {&BlowFish::TYPE, "BlowFish", &Enemy::TYPE, false},
    {&WaveBat::TYPE, "WaveBat", &Enemy::TYPE, false},
    {&SquirrelLogic::TYPE, "SquirrelLogic", &Enemy::TYPE, false},
    {&SpiralMovement::TYPE, "SpiralMovement", &Enemy::TYPE, false},
    {&CentralOrbit::TYPE, "CentralOrbit", &Enemy::TYPE, false},
    {&Orbitals::TYPE, "Orbitals", &Enemy::TYPE, false},
    {&Guardian::TYPE, "Guardian", &Enemy::TYPE, false},
    {&Mushroom::TYPE, "Mushroom", &Enemy::TYPE, false},
    {&Owl::TYPE, "Owl", &Enemy::TYPE, false},
    {&Scorpion::TYPE, "Scorpion", &Enemy::TYPE, false},
    {&Stalactites::TYPE, "Stalactites", &Enemy::TYPE, false},
    {&Troll::TYPE, "Troll", &Enemy::TYPE, false},
    {&BandWagon::TYPE, "BandWagon", &Enemy::TYPE, false},
    {&BoxLifePowerUp::TYPE, "BoxLifePowerUp", &Enemy::TYPE, false},
    {&BoxUpgradePowerUp::TYPE, "BoxUpgradePowerUp", &Enemy::TYPE, false},
    {&BoxManaPowerUp::TYPE, "BoxManaPowerUp", &Enemy::TYPE, false},
    {&BoxTroll::TYPE, "BoxTroll", &Enemy::TYPE, false},
    {&BossBehaviour::TYPE, "BossBehaviour", &Enemy::TYPE, false},
    {&Bullet::LinearBulletMovement::TYPE, "Bullet::LinearBulletMovement", &Bullet::Base::TYPE, false},
    {&Bullet::Spore::TYPE, "Bullet::Spore", &Bullet::Base::TYPE, false},
    {&Bullet::WaveBullet::TYPE, "Bullet::WaveBullet", &Bullet::Base::TYPE, false},
    {&Mucus::TYPE, "Mucus", &Bullet::Base::TYPE, false},
};

// Checks each row against the record it points to, without going through the factory. It sees only
// what has a row, so it can't tell that a type is missing from the table; the next test finds that
// by starting from the registered creators. A new record needs all four values in its row to be
// right to pass here.
TEST(TypeRecordTable, EveryRecordHasItsNameParentAndClassKey) {
    // Records met so far, kept by address, so that a row pasted twice and only half edited shows
    // up even when its name was changed.
    std::set<const QEZ::TypeInfo*> seen;
    for (const RecordRow& row : kRecords) {
        // Adds the row's name to any failure in this pass of the loop; without it a mismatch would
        // give the same source line for every row.
        SCOPED_TRACE(row.name);
        // The second member of what insert returns is false when the address was already in the
        // set. These are EXPECT checks, so a failure here does not stop the other checks of the
        // row or the rows after it.
        EXPECT_TRUE(seen.insert(row.record).second) << "listed twice";
        EXPECT_EQ(row.record->Name(), row.name);
        // Compares addresses, so the link must lead to the very record listed as parent. For
        // QEZ::IBase both sides are null.
        EXPECT_EQ(row.record->Parent(), row.parent);
        // The trailing space is part of the key: "struct " + "Menu::Start" gives "struct
        // Menu::Start". It is a std::string so that the + on the next line joins text, which two
        // plain character pointers could not do.
        const std::string key = row.isStruct ? "struct " : "class ";
        // The raw name must match in full, so changing a type between class and struct calls for a
        // change of isStruct in its row if the record's key changes with it.
        EXPECT_EQ(row.record->RawName(), key + row.name);
    }
}

// The table covers the program: every type the systems make by name and every required
// component, and every parent on their chains, has its row.
TEST(TypeRecordTable, EveryTypeMadeByNameAndItsParentsAreListed) {
    // The addresses of all rows, for quick lookup. A set drops repeats, so the counts taken from
    // it below are either 0 or 1; repeated rows are left to the first test.
    std::set<const QEZ::TypeInfo*> listed;
    for (const RecordRow& row : kRecords) listed.insert(row.record);
    // Fills the factory with the systems' creators and the component table. It has to come before
    // the loop over Creators(), which would otherwise have no start-up types to walk.
    QEZ::QEZEngine::RegisterTypesWithoutSystems();
    const auto& required = testing_support::kRegistrationOrder;
    // Names held here are skipped below, so adding a new kind to the game does not force a new row
    // in kRecords.
    std::set<std::string> added;  // kinds the game registers beyond the required ones
    // Takes each name in the game's table that the required list lacks, whether or not
    // registerType is set. A name without a creator does no harm, since it is only ever compared
    // with the factory's keys.
    for (const GameRegistry::Row& row : GameRegistry::Rows())
        if (std::find(required.begin(), required.end(), row.typeName) == required.end()) added.insert(row.typeName);
    // Goes over what the factory really holds, not over the required list, so types that only the
    // systems install, which are in neither list, are checked as well.
    for (const auto& [key, creator] : QEZ::Factory::Instance()->Creators()) {
        // The whole chain of such a kind is left out, not just its own record, so a new parent
        // brought in with it needs no row either. A parent it shares with a required type is still
        // checked through that type.
        if (added.count(key)) continue;
        SCOPED_TRACE(key);
        // Starts at the type the creator makes and climbs until Parent() gives null, after the
        // root itself has been checked. For QEZ::TotalScore that is five lookups: itself,
        // QEZ::TextComp, QEZ::LogicComp, QEZ::IComp and QEZ::IBase. Shared parents are looked up
        // again for each key, which costs little and shows every type that leads to a missing row.
        for (const QEZ::TypeInfo* t = creator->GetType(); t; t = t->Parent())
            EXPECT_EQ(listed.count(t), 1u) << t->Name() << " has no row";
    }
    // The factory is shared by the tests in this program, so what was registered is taken out
    // again. This comes before the release because it works on the creators of the current
    // instance. The checks above are EXPECT, not ASSERT, so a missing row does not return early
    // and skip this clean-up.
    QEZ::QEZEngine::UnregisterComponents();
    // Drops the shared instance last, so that a later test does not start with the creators the
    // systems left in it.
    QEZ::Factory::ReleaseInstance();
}

// The parent links close: every chain ends at the root within four links.
TEST(TypeRecordTable, EveryChainEndsAtTheRoot) {
    // Follows the links in the records themselves, not the parent column, so it tests the chain as
    // running code would walk it. The first test proves one link per row; this one proves that the
    // links join up.
    for (const RecordRow& row : kRecords) {
        SCOPED_TRACE(row.name);
        int links = 0;
        const QEZ::TypeInfo* record = row.record;
        // The count limit is what ends the loop if the links form a circle. It allows a fifth step
        // on purpose: a chain that is too long or circular leaves links at 5, which the last check
        // can tell from a valid 4.
        while (record->Parent() && links <= 4) {
            record = record->Parent();
            ++links;
        }
        // Catches a chain that stops early at some other record without a parent. The root's own
        // row passes with no step taken, as record still points to QEZ::IBase.
        EXPECT_EQ(record, &QEZ::IBase::TYPE);
        // Four is the depth of the deepest row, QEZ::TotalScore, which goes through QEZ::TextComp,
        // QEZ::LogicComp and QEZ::IComp to QEZ::IBase. Deriving a listed type from it would make
        // five links, and then both this limit and the one in the loop must be raised together.
        EXPECT_LE(links, 4);
    }
}

}  // namespace
