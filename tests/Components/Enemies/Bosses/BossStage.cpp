/*
 * Prepares a scene in which the dog and spider fights can run without data files. The constructor
 * registers the component creators that cloning needs, then the animations, archetypes and
 * textures under the names the fights ask for, and stops the background system. Tests then make a
 * boss, step it by frames and end its animations themselves, reading back state, collider offset
 * and speed through the static helpers. The destructor starts the background again and takes the
 * boss and web types out of the factory.
 */
#include "Components/Enemies/Bosses/BossStage.h"

#include <cmath>

#include "Components/Enemies/Bosses/Spider/WebSpider.h"
#include "Components/Enemies/Bosses/Spider/Web_Boss.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/CurvePath.h"
#include "Components/Player/Controller.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Scene/BackgroundSystem.h"

namespace dogspider {

namespace {

// Shots keep the velocity they were given.
void WithBody(QEZ::GameObject& o) {
    auto* body = new RigidBody();
    body->ApplyGravity = false;
    body->drag = 1.0f;
    o.AttachComp(body);
    auto* collider = new ColliderComp();
    // One default shape is enough: it gives FirstShape something to read and the fights something
    // to move.
    collider->shapes.emplace_back();
    o.AttachComp(collider);
}

const char* const kAnimations[] = {
    "SmallDog_Idle.anim", "Smalldog_prerun.anim", "SmallDog_run.anim", "SmallDog_Jump.anim",
    "LittleDog_FalseDead.anim", "BigDogIdle.anim", "BigDogFleas.anim", "BigDogFireBall.anim",
    "BigDogFireBallLine.anim", "BigDog_FalseDead.anim", "BossSpider_Idle.anim", "Spider_Attack_Shoot.anim",
    "Spider_Call_Attack.anim", "S_Torso_Dead.anim", "S_Arms_Dead.anim", "S_Knitting_Dead.anim", "Hands.anim",
    "Knitting_Hands.anim", "P_victory.anim",
};

}  // namespace

BossStage::BossStage() {
    QEZ::Factory* factory = QEZ::Factory::Instance();
    factory->Register<ColliderComp>();
    factory->Register<CurvePath>();
    factory->Register<BossBehaviour>();
    factory->Register<Web_Boss>();
    factory->Register<WebSpider>();
    // Long animations: the tests end them by hand.
    for (const char* name : kAnimations) AddAnimation(name, 1000.0f);
    for (const char* name : {"FireBall.arch", "FireBall_Rain.arch", "SpiderBall.arch", "Web_Ball.arch"})
        AddArchetype(name, WithBody);
    AddArchetype("Flea.arch", [](QEZ::GameObject& o) {
        WithBody(o);
        o.AttachComp(new CurvePath());
    });
    for (const char* name : {"BossSpider_Butt.arch", "BossSpider_Hands.arch", "BossSpider_KHands.arch"})
        AddArchetype(name, [](QEZ::GameObject& o) {
            o.AttachComp(new QEZ::Renderable());
            o.AttachComp(new QEZ::AnimComp());
        });
    for (const char* name : {"Boss_MiniSpider_Horizontal.arch", "Boss_MiniSpider_Vertical.arch", "BossBar.arch",
                             "Focus.arch"})
        AddArchetype(name, [](QEZ::GameObject& o) { o.AttachComp(new QEZ::Renderable()); });
    AddArchetype("Web_Boss_Horizontal.arch", [](QEZ::GameObject& o) {
        auto* web = new Web_Boss();
        web->Horizontal = true;
        web->S_counter = 3;
        o.AttachComp(web);
    });
    AddArchetype("Web_Boss_Vertical.arch", [](QEZ::GameObject& o) {
        auto* web = new Web_Boss();
        web->S_counter = 3;
        o.AttachComp(web);
    });
    for (const char* name : {"B_SMALLDOG_DEAD_7.png", "B_BIGDOG_DEAD_6.png"}) AddTexture(name);
    // This switch is on a singleton and would outlast the stage, so the destructor sets it back.
    QEZ::BackgroundSystem::Instance()->stopped = true;
}

BossStage::~BossStage() {
    QEZ::BackgroundSystem::Instance()->stopped = false;
    QEZ::Factory* factory = QEZ::Factory::Instance();
    factory->Unregister<BossBehaviour>();
    factory->Unregister<Web_Boss>();
    factory->Unregister<WebSpider>();
}

// Sprite, animation, body, collider and boss are all attached before the object is initialised, so
// the boss finds its sibling components when it builds and enters its first state. Health and
// maximum start equal, which means a full bar.
BossBehaviour* BossStage::MakeBoss(const char* name, int bossType, QZVec2 p, float health) {
    QEZ::GameObject* object = Create(name, p, {200.0f, 200.0f});
    object->AttachComp(new QEZ::Renderable());
    object->AttachComp(new QEZ::AnimComp());
    WithBody(*object);
    auto* boss = new BossBehaviour();
    boss->BossType = bossType;
    boss->health = boss->maxHealth = health;
    object->AttachComp(boss);
    object->Initialize();
    return boss;
}

void BossStage::EndAnim(BossBehaviour* boss) { boss->animEnded = true; }

// Rounds up so the run is not shorter than asked: 0.5 s gives 30 frames, and 0.51 s gives 30.6 and
// so 31.
void BossStage::RunFor(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0f))); }

std::string BossStage::StateOf(const BossBehaviour* boss) {
    return boss && boss->machine.current ? boss->machine.current->name : std::string();
}

// Without a collider or a shape this returns a default vector, so a test that expects a particular
// offset should make sure the shape exists.
QZVec2 BossStage::FirstShape(const QEZ::GameObject* object) {
    const auto* collider = object->GetComp<ColliderComp>();
    return collider && !collider->shapes.empty() ? collider->shapes.front().relativePosition : QZVec2();
}

float BossStage::Speed(const QEZ::GameObject* object) {
    // The object must have a body; there is no check for a missing one.
    const QZVec2 v = object->GetComp<RigidBody>()->velocity;
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace dogspider
