#include "PlayerStage.h"

#include "Audio/SoundEmitter.h"
#include "Components/Interface/CollectiblesLogic.h"
#include "Components/Interface/Heart.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/TextComp.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/BigBubbleLogic.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Controller.h"
#include "Components/Player/LaserLogic.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/SceneSystems.h"
#include "Support/SoundResources.h"

namespace {

const char* const kSounds[] = {"ToviGetHit.wav", "LifeUp.wav", "PowerUp.wav", "UltimateReady.wav",
                               "CrayonUltimateSentence.wav"};

void PlaceAt(QEZ::GameObject* object, QZVec2 p) {
    auto* transform = object->GetComp<QEZ::TransformComp>();
    transform->Local.translation = p;
    transform->Local.translationZ.x = p.x;
    transform->Local.translationZ.y = p.y;
}

}  // namespace

QEZ::Scene& PlayerStage::Scene() { return *QEZ::SceneManager::currentScene; }

void PlayerStage::SetUp() {
    testing_support::StartSceneSystems();
    QEZ::Factory* factory = QEZ::Factory::Instance();
    factory->Register<RigidBody>();
    factory->Register<QEZ::AnimComp>();
    factory->Register<QEZ::Renderable>();
    factory->Register<QEZ::TextComp>();
    factory->Register<SoundEmitter>();
    factory->Register<AutoDestroy>();
    factory->Register<Controller>();
    factory->Register<Ultimate_Logic>();
    factory->Register<Weapon_Logic>();
    factory->Register<Basic_Weapon>();
    factory->Register<Laser_Weapon>();
    factory->Register<Bubble_Weapon>();
    factory->Register<BigBubbleLogic>();
    factory->Register<LaserLogic>();
    factory->Register<Heart>();
    factory->Register<CollectiblesLogic>();
    QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    for (const char* sound : kSounds) ASSERT_NE(testing_support::AddSoundResource(sound), nullptr);
    CarriedScore = 0;
    RestartFlag = false;
    SpecialUses = 0;
}

void PlayerStage::TearDown() {
    testing_support::StopSceneSystems();
    QEZ::Graphics::ReleaseInstance();
    CarriedScore = 0;
    RestartFlag = false;
    SpecialUses = 0;
}

void PlayerStage::AddAnimation(const std::string& name, float duration) {
    auto* animation = new QEZ::Animation();
    animation->SetName(name);
    animation->AddFrame(duration);
    auto* wrapper = new QEZ::Resource<QEZ::Animation>();
    wrapper->SetName(name);
    wrapper->SetRaw(animation);
    QEZ::ResourceManager::Instance()->AddResource(wrapper);
}

std::string PlayerStage::AnimFile(const char* weapon, int level, const char* kind) {
    return std::string("P_") + weapon + std::to_string(level + 1) + "_" + kind + ".anim";
}

void PlayerStage::AddPlayerAnimations() {
    for (const char* weapon : {"cannon", "bubble", "laser"})
        for (int level = 0; level < 4; ++level)
            for (const char* kind : {"idle", "attack", "back", "up", "down"})
                AddAnimation(AnimFile(weapon, level, kind), std::string(kind) == "attack" ? kAttackLength : 1.0f);
    for (const char* name : {"defaultdamage.anim", "P_cannon_ultimate.anim", "P_bubble_ultimate.anim",
                             "P_laser_ultimate_idle.anim", "canonultimate.anim"})
        AddAnimation(name, 1.0f);
}

Archetype* PlayerStage::AddArchetype(const std::string& name) {
    auto* archetype = new Archetype();
    archetype->SetName(name);
    archetype->ArchetypeName = name;
    archetype->AddComp<QEZ::TransformComp>();
    archetype->GetComp<QEZ::TransformComp>()->Local.scale = QZVec2(10.0f, 10.0f);
    auto* wrapper = new QEZ::Resource<Archetype>();
    wrapper->SetName(name);
    wrapper->SetRaw(archetype);
    QEZ::ResourceManager::Instance()->AddResource(wrapper);
    return archetype;
}

void PlayerStage::MakePlayer(bool initialize) {
    QEZ::Scene& scene = Scene();
    QEZ::GameObject* score = scene.CreateObject();
    score->SetName("Score");
    score->AddComp<QEZ::TextComp>();
    for (int life = 1; life <= 5; ++life) {
        QEZ::GameObject* heart = scene.CreateObject();
        heart->SetName("Live" + std::to_string(life));
        heart->AddComp<QEZ::TransformComp>();
        heart->AddComp<QEZ::Renderable>();
        heart->AddComp<QEZ::AnimComp>();
        heart->GetComp<QEZ::AnimComp>()->paused = true;
        heart->AddComp<Heart>();
        hearts[life] = heart;
    }

    player = scene.CreateObject();
    player->SetName("Player");
    player->AddComp<QEZ::TransformComp>();
    player->GetComp<QEZ::TransformComp>()->Local.scale = QZVec2(300.0f, 230.0f);
    player->AddComp<RigidBody>();
    player->AddComp<QEZ::Renderable>();
    player->AddComp<QEZ::AnimComp>();
    player->AddComp<Weapon_Logic>();
    player->AddComp<Basic_Weapon>();
    player->AddComp<Laser_Weapon>();
    player->AddComp<Bubble_Weapon>();
    player->AddComp<Ultimate_Logic>();
    player->AddComp<Controller>();
    body = player->GetComp<RigidBody>();
    body->ApplyGravity = false;
    body->group = 3;
    renderable = player->GetComp<QEZ::Renderable>();
    anim = player->GetComp<QEZ::AnimComp>();
    weapons = player->GetComp<Weapon_Logic>();
    basic = player->GetComp<Basic_Weapon>();
    laser = player->GetComp<Laser_Weapon>();
    bubble = player->GetComp<Bubble_Weapon>();
    special = player->GetComp<Ultimate_Logic>();
    controller = player->GetComp<Controller>();
    ASSERT_NE(controller, nullptr);
    body->Initialize();
    if (initialize) controller->Initialize();
}

void PlayerStage::Hold(int key) { QEZ::Input::Instance()->keyStates[key] = 1; }
void PlayerStage::Press(int key) { QEZ::Input::Instance()->keyStates[key] = 2; }
void PlayerStage::Release(int key) { QEZ::Input::Instance()->keyStates[key] = 0; }
void PlayerStage::ReleaseAll() {
    for (auto& state : QEZ::Input::Instance()->keyStates) state = 0;
}

void PlayerStage::Pad(unsigned buttons, float stickX, float stickY) {
    platform.host.padConnected = true;
    platform.host.pad.buttons = static_cast<uint16_t>(buttons);
    platform.host.pad.thumbLX = static_cast<int16_t>(stickX * 32767.0f);
    platform.host.pad.thumbLY = static_cast<int16_t>(stickY * 32767.0f);
    QEZ::Input::Instance()->PollGamepad();
}

void PlayerStage::Unplug() {
    platform.host.padConnected = false;
    QEZ::Input::Instance()->PollGamepad();
}

void PlayerStage::Frame() { controller->Update(); }

void PlayerStage::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

QEZ::GameObject* PlayerStage::Other(int group, const char* name, QZVec2 position) {
    QEZ::GameObject* other = Scene().CreateObject();
    other->SetName(name);
    other->AddComp<QEZ::TransformComp>();
    PlaceAt(other, position);
    other->AddComp<RigidBody>();
    other->GetComp<RigidBody>()->group = group;
    return other;
}

void PlayerStage::Touch(QEZ::GameObject* other) {
    QEZ::OnCollisionStarted started;
    started.otherBody = other->GetComp<RigidBody>();
    player->HandleEvent(started);
}

void PlayerStage::KeepTouching(QEZ::GameObject* other) {
    QEZ::OnCollisionPersisted persisted;
    persisted.otherBody = other->GetComp<RigidBody>();
    player->HandleEvent(persisted);
}

QZVec2 PlayerStage::PlayerPosition() const { return player->GetComp<QEZ::TransformComp>()->Local.translation; }

void PlayerStage::PlacePlayer(QZVec2 position) { PlaceAt(player, position); }

std::string PlayerStage::State() const {
    const ::State* current = controller->stateMachine.current;
    return current ? current->name : std::string();
}

std::string PlayerStage::NextState() const {
    const ::State* next = controller->stateMachine.next;
    return next ? next->name : std::string();
}

std::string PlayerStage::PlayerAnimName() const { return anim->animation ? anim->animation->GetName() : std::string(); }

std::string PlayerStage::HeartAnim(int life) const {
    const auto* heartAnim = hearts[life]->GetComp<QEZ::AnimComp>();
    return heartAnim->animation ? heartAnim->animation->GetName() : std::string();
}

bool PlayerStage::HeartPaused(int life) const { return hearts[life]->GetComp<QEZ::AnimComp>()->paused; }

bool PlayerStage::HeartFull(int life) const { return hearts[life]->GetComp<Heart>()->full; }

int PlayerStage::EffectsPlaying(const std::string& soundName) const {
    int count = 0;
    for (const QEZ::GameObject* object : Scene().objects) {
        const SoundEmitter* emitter = object->GetComp<SoundEmitter>();
        if (emitter && emitter->currentSound && emitter->currentSound->GetName() == soundName) ++count;
    }
    return count;
}

std::vector<QEZ::GameObject*> PlayerStage::ClonesOf(const std::string& archetypeName) const {
    std::vector<QEZ::GameObject*> clones;
    for (QEZ::GameObject* object : Scene().objects)
        if (object->Active && object->ArchetypeName == archetypeName) clones.push_back(object);
    return clones;
}
