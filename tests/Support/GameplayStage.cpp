/*
 * Builds a running game scene from resources made in memory, so that components can be tested in
 * play. The constructor starts the scene systems, registers component creators and adds default
 * resources; a test then adds its own resources and objects and drives them with Frame or with
 * hand-made collision events. Names that pass through Register are remembered, and the destructor
 * deletes their resources once the scenes are cleared. Create leaves its objects uninitialized,
 * while MakePlayer initializes all or part of what it builds.
 */
#include "Support/GameplayStage.h"

#include "Components/Enemies/BoxLifePowerUp.h"
#include "Components/Enemies/BoxManaPowerUp.h"
#include "Components/Enemies/BoxTroll.h"
#include "Components/Enemies/BoxUpgradePowerUp.h"
#include "Components/Enemies/EnemyStats.h"
#include "Components/Interface/Credits.h"
#include "Components/Interface/Explosion.h"
#include "Components/Interface/Heart.h"
#include "Components/Interface/Transition.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/TextComp.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/Archetype.h"
#include "Composition/Events.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "Logic/AutoDestroy.h"
#include "Logic/Logic.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/SceneSystems.h"

namespace testing_support {

namespace {

// What the game carries from one level to the next.
void ClearCarriedValues() {
    // These values outlive a stage, so both its constructor and its destructor reset them.
    CarriedScore = 0;
    RestartFlag = false;
    SpecialUses = 0;
    BasicWeaponLevel = LaserWeaponLevel = BubbleWeaponLevel = 0;
}

}  // namespace

// Writes the position to translation and to x and y of translationZ, and assigns nothing else. An
// object that is null or has no transform is ignored.
void PlaceObject(QEZ::GameObject* object, QZVec2 p) {
    auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    if (!transform) return;
    transform->Local.translation = p;
    transform->Local.translationZ.x = p.x;
    transform->Local.translationZ.y = p.y;
}

GameplayStage::GameplayStage() {
    StartSceneSystems();
    QEZ::Graphics::RegisterCreators();
    QEZ::Factory* factory = QEZ::Factory::Instance();
    factory->Register<RigidBody>();
    factory->Register<AutoDestroy>();
    factory->Register<QEZ::AnimComp>();
    factory->Register<QEZ::TextComp>();
    factory->Register<EnemyStats>();
    factory->Register<BoxLifePowerUp>();
    factory->Register<BoxUpgradePowerUp>();
    factory->Register<BoxManaPowerUp>();
    factory->Register<BoxTroll>();
    factory->Register<Transition>();
    factory->Register<Explosion>();
    factory->Register<QEZ::Credits>();
    // A fixed step keeps timings repeatable: 30 frames stand for 0.5 seconds.
    QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    AddTexture("Default.png");
    AddArchetype("Default.arch");
    ClearCarriedValues();
}

GameplayStage::~GameplayStage() {
    QEZ::ResourceManager* manager = QEZ::ResourceManager::Instance();
    // The scene's objects go before the templates and assets they point at.
    if (QEZ::SceneManager::HasInstance())
        for (QEZ::Scene& scene : QEZ::SceneManager::Instance()->scenes) scene.Clear();
    // A name registered twice is listed twice; its second lookup finds nothing and is skipped, so
    // no resource is deleted twice.
    for (const std::string& name : registered_) {
        auto found = manager->resources.find(name);
        if (found == manager->resources.end()) continue;
        delete found->second;
        manager->resources.erase(found);
    }
    QEZ::PhySys::ReleaseInstance();
    StopSceneSystems();
    // The weapons and the special ability hand their values on as they shut down.
    ClearCarriedValues();
}

// Makes a template object with a transform and whatever extra attaches. An empty extra is allowed;
// otherwise it runs with the transform in place, but before the archetype is registered and named.
Archetype* GameplayStage::AddArchetype(const std::string& name, const std::function<void(QEZ::GameObject&)>& extra,
                                       QZVec2 scale) {
    auto* arch = new Archetype();
    auto* transform = new QEZ::TransformComp();
    transform->Local.scale = scale;
    arch->AttachComp(transform);
    if (extra) extra(*arch);

    AddResource(name, arch);
    arch->ArchetypeName = name;
    return arch;
}

// Takes ownership of wrapper and deletes any resource already held under the name. Pointers to the
// replaced one become invalid, so override a default before anything refers to it.
void GameplayStage::Register(const std::string& name, QEZ::IResource* wrapper) {
    QEZ::ResourceManager* manager = QEZ::ResourceManager::Instance();
    auto found = manager->resources.find(name);
    if (found != manager->resources.end()) {
        delete found->second;
        manager->resources.erase(found);
    }
    manager->resources[name] = wrapper;
    registered_.push_back(name);
}

// Sets the duration and adds no frames; AddFramedAnimation instead passes each value of ends to
// AddFrame, in order.
QEZ::Resource<QEZ::Animation>* GameplayStage::AddAnimation(const std::string& name, float duration) {
    auto* anim = new QEZ::Animation();
    anim->duration = duration;
    return AddResource(name, anim);
}

QEZ::Resource<QEZ::Animation>* GameplayStage::AddFramedAnimation(const std::string& name,
                                                                 const std::vector<float>& ends) {
    auto* anim = new QEZ::Animation();
    for (float end : ends) anim->AddFrame(end);
    return AddResource(name, anim);
}

QEZ::Resource<QEZ::Texture>* GameplayStage::AddTexture(const std::string& name) {
    return AddResource(name, new QEZ::Texture());
}

// The object belongs to the current scene but is not initialized, so the caller attaches the
// remaining components and then calls Initialize.
QEZ::GameObject* GameplayStage::Create(const char* name, QZVec2 p, QZVec2 scale) {
    QEZ::GameObject* object = Scene().CreateObject();
    object->SetName(name);
    auto* transform = new QEZ::TransformComp();
    transform->Local = Transform(p, scale, 0.0f);
    object->AttachComp(transform);
    return object;
}

// The body and the collider are always built, and the bits in parts add the rest. Everything is
// attached before anything is initialized, so a component that looks for a sibling while starting
// can find it.
QEZ::GameObject* GameplayStage::MakePlayer(QZVec2 p, unsigned parts, QZVec2 scale) {
    const bool startAll = (parts & kOnlyBodyStarts) == 0;
    std::vector<QEZ::GameObject*> hud;
    if (parts & kHud) {
        QEZ::GameObject* score = Create("Score");
        score->AttachComp(new QEZ::TextComp());
        hud.push_back(score);
        for (int life = 1; life <= 5; ++life) {
            QEZ::GameObject* heart = Create(("Live" + std::to_string(life)).c_str());
            heart->AttachComp(new QEZ::Renderable());
            auto* anim = new QEZ::AnimComp();
            anim->paused = true;
            heart->AttachComp(anim);
            heart->AttachComp(new Heart());
            hud.push_back(heart);
        }
    }

    QEZ::GameObject* player = Create("Player", p, scale);
    if (parts & kSprite) {
        player->AttachComp(new QEZ::Renderable());
        player->AttachComp(new QEZ::AnimComp());
    }
    auto* body = new RigidBody();
    body->group = QEZ::kPlayerGroup;
    // Without gravity the player does not fall away from p while frames run.
    body->ApplyGravity = false;
    player->AttachComp(body);
    auto* collider = new ColliderComp();
    collider->shapes.emplace_back();
    player->AttachComp(collider);
    if (parts & kWeapons) {
        player->AttachComp(new Weapon_Logic());
        player->AttachComp(new Basic_Weapon());
        player->AttachComp(new Laser_Weapon());
        player->AttachComp(new Bubble_Weapon());
        player->AttachComp(new Ultimate_Logic());
    }
    if (parts & kController) player->AttachComp(new Controller());

    if (startAll) {
        // The HUD starts first, so its objects are ready when the player's components start.
        for (QEZ::GameObject* object : hud) object->Initialize();
        player->Initialize();
    } else {
        // Sprite, weapons, controller and HUD stay attached but uninitialized here; a test must
        // start those it needs.
        body->Initialize();
        collider->Initialize();
    }
    return player;
}

bool GameplayStage::Attached(QEZ::GameObject* object, QEZ::IComp* comp) { return object->AttachComp(comp); }

// Logic runs before the scene, so the scene's update works on what logic changed in the same
// frame.
void GameplayStage::Frame() {
    QEZ::Logic::Instance()->Update();
    Scene().Update();
}

void GameplayStage::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

QEZ::Scene& GameplayStage::Scene() const { return *QEZ::Scene::Current(); }

// Inactive objects are skipped, so a deactivated clone no longer counts even while it is still in
// the scene's list.
std::vector<QEZ::GameObject*> GameplayStage::ClonesOf(const std::string& archetypeName) const {
    std::vector<QEZ::GameObject*> clones;
    for (QEZ::GameObject* object : Scene().objects)
        if (object->Active && object->ArchetypeName == archetypeName) clones.push_back(object);
    return clones;
}

// A missing object or transform gives a default vector instead of failing.
QZVec2 GameplayStage::Position(const QEZ::GameObject* object) {
    const auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    return transform ? transform->Local.translation : QZVec2();
}

QZVec2 GameplayStage::Scale(const QEZ::GameObject* object) {
    const auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    return transform ? transform->Local.scale : QZVec2();
}

// Delivers the event to object alone; for a contact felt by both sides, call it again with the
// arguments swapped. Neither argument may be null.
void GameplayStage::Touch(QEZ::GameObject* object, QEZ::GameObject* other) {
    QEZ::OnCollisionStarted event;
    event.otherBody = other->GetComp<RigidBody>();
    object->HandleEvent(event);
}

void GameplayStage::KeepTouching(QEZ::GameObject* object, QEZ::GameObject* other) {
    QEZ::OnCollisionPersisted event;
    event.otherBody = other->GetComp<RigidBody>();
    object->HandleEvent(event);
}

// Fakes a contact with a group without building a second object. The body lives on the stack, so
// the event's pointer is valid only during HandleEvent and a handler must not keep it.
void GameplayStage::Touch(QEZ::GameObject* object, int group) {
    RigidBody body;
    body.group = group;
    QEZ::OnCollisionStarted event;
    event.otherBody = &body;
    object->HandleEvent(event);
}

}  // namespace testing_support
