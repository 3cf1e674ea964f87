#include "Support/GameplayStage.h"

#include "Components/Enemies/BoxLifePowerUp.h"
#include "Components/Enemies/BoxManaPowerUp.h"
#include "Components/Enemies/BoxTroll.h"
#include "Components/Enemies/BoxUpgradePowerUp.h"
#include "Components/Enemies/EnemyStats.h"
#include "Components/Interface/Credits.h"
#include "Components/Interface/Explosion.h"
#include "Components/Interface/Transition.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/TextComp.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZTexture.h"
#include "Logic/AutoDestroy.h"
#include "Logic/Logic.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/SceneSystems.h"

namespace testing_support {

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
    QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    AddTexture("Default.png");
    AddArchetype("Default.arch");
}

GameplayStage::~GameplayStage() {
    QEZ::ResourceManager* manager = QEZ::ResourceManager::Instance();
    // The scene's objects go before the templates and assets they point at.
    if (QEZ::SceneManager::HasInstance())
        for (QEZ::Scene& scene : QEZ::SceneManager::Instance()->scenes) scene.Clear();
    for (const std::string& name : registered_) {
        auto found = manager->resources.find(name);
        if (found == manager->resources.end()) continue;
        delete found->second;
        manager->resources.erase(found);
    }
    QEZ::PhySys::ReleaseInstance();
    StopSceneSystems();
}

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

QEZ::Resource<QEZ::Animation>* GameplayStage::AddAnimation(const std::string& name, float duration) {
    auto* anim = new QEZ::Animation();
    anim->duration = duration;
    return AddResource(name, anim);
}

QEZ::Resource<QEZ::Texture>* GameplayStage::AddTexture(const std::string& name) {
    return AddResource(name, new QEZ::Texture());
}

QEZ::GameObject* GameplayStage::Create(const char* name, QZVec2 p, QZVec2 scale) {
    QEZ::GameObject* object = Scene().CreateObject();
    object->SetName(name);
    auto* transform = new QEZ::TransformComp();
    transform->Local = Transform(p, scale, 0.0f);
    object->AttachComp(transform);
    return object;
}

bool GameplayStage::Attached(QEZ::GameObject* object, QEZ::IComp* comp) { return object->AttachComp(comp); }

void GameplayStage::Frame() {
    QEZ::Logic::Instance()->Update();
    Scene().Update();
}

void GameplayStage::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

QEZ::Scene& GameplayStage::Scene() const { return *QEZ::Scene::Current(); }

std::vector<QEZ::GameObject*> GameplayStage::ClonesOf(const std::string& archetypeName) const {
    std::vector<QEZ::GameObject*> clones;
    for (QEZ::GameObject* object : Scene().objects)
        if (object->Active && object->ArchetypeName == archetypeName) clones.push_back(object);
    return clones;
}

QZVec2 GameplayStage::Position(const QEZ::GameObject* object) {
    const auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    return transform ? transform->Local.translation : QZVec2();
}

QZVec2 GameplayStage::Scale(const QEZ::GameObject* object) {
    const auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    return transform ? transform->Local.scale : QZVec2();
}

}  // namespace testing_support
