#include "KindsStage.h"

#include "Audio/SoundEmitter.h"
#include "Components/Enemies/BandWagon.h"
#include "Components/Enemies/BandWagonCannon.h"
#include "Components/Enemies/CowardEnemy.h"
#include "Components/Enemies/Guardian.h"
#include "Components/Enemies/Level2/BlowFish.h"
#include "Components/Enemies/Mushroom.h"
#include "Components/Enemies/PathEnemy.h"
#include "Components/Enemies/Scorpion.h"
#include "Components/Enemies/SimpleEnemy.h"
#include "Components/Enemies/SpiralMovement.h"
#include "Components/Enemies/SquirrelLogic.h"
#include "Components/Enemies/Stalactites.h"
#include "Components/Enemies/WaveBat.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/CurvePath.h"
#include "Components/Player/LinearBulletMovement.h"
#include "Components/Player/Spore.h"
#include "Components/Player/WaveBullet.h"
#include "Composition/Archetype.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"

namespace enemy_kinds_test {

KindsStage::KindsStage() {
    QEZ::Factory* factory = QEZ::Factory::Instance();
    factory->Register<SimpleEnemy>();
    factory->Register<PathEnemy>();
    factory->Register<SpiralMovement>();
    factory->Register<SquirrelLogic>();
    factory->Register<WaveBat>();
    factory->Register<CowardEnemy>();
    factory->Register<BlowFish>();
    factory->Register<BandWagon>();
    factory->Register<BandWagon::Cannon>();
    factory->Register<Guardian>();
    factory->Register<Mushroom>();
    factory->Register<Scorpion>();
    factory->Register<Stalactites>();
    factory->Register<Bullet::LinearBulletMovement>();
    factory->Register<Bullet::WaveBullet>();
    factory->Register<Bullet::Spore>();
    factory->Register<ColliderComp>();
    factory->Register<CurvePath>();
    factory->Register<SoundEmitter>();
    QEZ::FRC::Instance()->dt = kDt;

    auto withBody = [](QEZ::GameObject& o) {
        auto* body = new RigidBody();
        body->ApplyGravity = false;
        o.AttachComp(body);
    };
    stage.AddArchetype("Shot.arch", [withBody](QEZ::GameObject& o) {
        withBody(o);
        o.AttachComp(new Bullet::LinearBulletMovement());
    });
    stage.AddArchetype("Wave.arch", [withBody](QEZ::GameObject& o) {
        withBody(o);
        o.AttachComp(new Bullet::WaveBullet());
    });
    stage.AddArchetype("Spore.arch", [withBody](QEZ::GameObject& o) {
        withBody(o);
        o.AttachComp(new Bullet::Spore());
    });
    stage.AddArchetype("Fountain.arch", [](QEZ::GameObject& o) { o.AttachComp(new QEZ::Renderable()); });
    stage.AddArchetype("Enemy_Spider_Web.arch", [](QEZ::GameObject& o) { o.AttachComp(new AutoDestroy()); });
}

QEZ::GameObject* KindsStage::MakeAnimated(const char* name, QZVec2 p) {
    QEZ::GameObject* object = stage.Create(name, p);
    object->AttachComp(new QEZ::Renderable());
    object->AttachComp(new QEZ::AnimComp());
    return object;
}

float Rotation(const QEZ::GameObject* object) {
    const auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    return transform ? transform->Local.rotation : 0.0f;
}

}  // namespace enemy_kinds_test
