/*
 * Drives the spider boss's fight and the webs and small spiders it calls. The states run from
 * Enter_S through Intro_S to Idle_S, which picks an attack from bossAttackSelector; each attack
 * returns to Idle_S when its animation ends. The two shooting attacks also share
 * spiderAttackCount, whose second count makes the next attack a web call. Called webs then live on
 * their own timers, independent of the boss's state. Dead_S plays the death animations and hands
 * over to WinCinematic.
 */
#include "Components/Enemies/Bosses/Spider.h"

#include <imgui.h>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Bosses/BossSteps.h"
#include "Components/Others/AnimComp.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Web_Boss, QEZ::LogicComp, "class Web_Boss");
QEZ_TYPE_DEF(WebSpider, QEZ::LogicComp, "class WebSpider");

namespace {

constexpr float kFadeStart = 23.5f;
constexpr float kLifetime = 25.5f;
// Taken off alpha per update, not per second: 120 updates bring it from 1 to 0, which fills the 2
// s between kFadeStart and kLifetime at 60 updates per second.
constexpr float kFadeStep = 0.008333334f;

}  // namespace

QEZ::IComp* Web_Boss::Clone() const { return QEZ::Factory::Instance()->Clone<Web_Boss>(this); }

void Web_Boss::Initialize() {
    QEZ::LogicComp::Initialize();
    if (owner) owner->Subscribe(this, &Web_Boss::OnAnimEnded);
}

void Web_Boss::OnAnimEnded(const QEZ::OnAnimEnded&) {
    if (auto* anim = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr) anim->paused = true;
}

void Web_Boss::Update() {
    const float dt = boss_steps::FrameTime();
    releaseTimer += dt;
    lifeTimer += dt;
    // The timer starts at -0.3, so the first spider comes after about 1.3 s. With S_counter 3, a
    // horizontal web releases at about 1.3, 2.8 and 4.3 s. Only a count of exactly 0 stops the
    // releases.
    if (S_counter != 0 && releaseTimer > 1.0f) ReleaseSpider();

    if (lifeTimer < kFadeStart) return;
    alpha -= kFadeStep;
    if (auto* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr) {
        renderable->modulationColor[0] = 1.0f;
        renderable->modulationColor[1] = 1.0f;
        renderable->modulationColor[2] = 1.0f;
        renderable->modulationColor[3] = alpha;
    }
    if (lifeTimer >= kLifetime && owner)
        if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(owner);
}

// Takes scale.x as the web's length for both directions and puts the new spider at one end. A
// missing transform falls back to scale 1 at the origin.
void Web_Boss::ReleaseSpider() {
    const auto* transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    const QZVec2 scale = transform ? transform->Local.scale : QZVec2(1.0f, 1.0f);
    const QZVec2 p = transform ? transform->Local.translation : QZVec2();

    const char* name = Horizontal ? DataNames::kBossMiniSpiderHorizontalArch : DataNames::kBossMiniSpiderVerticalArch;
    Archetype* arch = nullptr;
    if (auto* wrapper = QEZ::ResourceManager::Instance()->GetArchetype(name)) arch = wrapper->Get();
    QEZ::GameObject* spider = arch ? arch->Clone() : nullptr;

    // Horizontal webs lie at x 0, so half the length is the web's right end.
    if (Horizontal) {
        boss_steps::SetPosition(spider, QZVec2(scale.x * 0.5f, p.y));
        // Starting below zero stretches the wait to 1.5 s; vertical webs wait 1 s.
        releaseTimer = -0.5f;
    } else {
        // Counts from y 0, where Spawn_Spiders_LR_S places its webs: a length of 1200 gives y 650,
        // 50 above the upper end.
        boss_steps::SetPosition(spider, QZVec2(p.x, scale.x * 0.5f + 50.0f));
        releaseTimer = 0.0f;
    }
    // Counts down even when no spider could be cloned, so a missing archetype still uses up the
    // web's releases.
    --S_counter;
    if (spider) QEZ::Scene::AddObject(spider);
}

// Only the count and the direction are stored, under the same keys StreamWrite uses; the timers
// and alpha are not part of the data.
void Web_Boss::StreamRead(QEZ::ISerializer* serializer) {
    serializer->ReadInt("S_counter", &S_counter);
    serializer->ReadBool("Horizontal", &Horizontal);
}

void Web_Boss::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteInt("S_counter", &S_counter);
    serializer->WriteBool("Horizontal", &Horizontal);
}

void Web_Boss::Edit(QEZ::GameObject*) {
    // Steps by 1, or by 100 for a fast step, and sets no limits on the value.
    ImGui::InputInt("S_counter", &S_counter, 1, 100);
    ImGui::Checkbox("Horizontal", &Horizontal);
}

QEZ::IComp* WebSpider::Clone() const { return QEZ::Factory::Instance()->Clone<WebSpider>(this); }

void WebSpider::Update() {
    turnTimer += boss_steps::FrameTime();
    if (turnTimer <= 4.0f) return;
    // The angle is in radians and keeps adding up; the timer restarts even when there is no
    // transform to turn.
    if (auto* transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr)
        transform->Local.rotation += 3.1415927f;
    turnTimer = 0.0f;
}

// ---- the spider boss's states ----

using namespace boss_steps;

namespace {

// A fixed place in the scene, not an offset from the boss, so shots start here wherever the owner
// is.
const QZVec2 kShotOrigin(300.0f, -100.0f);

void SetFirstShapeOffset(const QEZ::GameObject* object, QZVec2 offset) {
    auto* collider = object ? object->GetComp<ColliderComp>() : nullptr;
    if (collider && !collider->shapes.empty()) collider->shapes.front().relativePosition = offset;
}

void SetPaused(const QEZ::GameObject* object, bool paused) {
    if (QEZ::AnimComp* anim = Anim(object)) anim->paused = paused;
}

// Parts are scene objects; one removed by something else is skipped.
QEZ::GameObject* Live(QEZ::GameObject* object) { return QEZ::Scene::HasObject(object) ? object : nullptr; }

// The array reference accepts exactly three places; a list of another length does not compile.
void CallWebs(const char* archetypeName, const QZVec2 (&places)[3]) {
    for (const QZVec2& p : places) Spawn(archetypeName, p);
}

}  // namespace

void Enter_S::Enter() {
    BossBehaviour* boss = Boss(owner);
    if (!boss) return;
    const QZVec2 p = Position(owner);
    QEZ::GameObject* parts[3] = {CloneArchetype(DataNames::kBossSpiderButtArch), CloneArchetype(DataNames::kBossSpiderHandsArch),
                                 CloneArchetype(DataNames::kBossSpiderKHandsArch)};
    // The boss component keeps the parts so that Intro_S and Dead_S can reach them later.
    boss->spiderButt = parts[0];
    boss->spiderHands = parts[1];
    boss->spiderKnittingHands = parts[2];
    for (QEZ::GameObject* part : parts) SetPosition(part, p);
    for (QEZ::GameObject* part : parts)
        if (part) QEZ::Scene::AddObject(part);
    // Stays 10000 units aside until Intro_S sets the fighting offset, so the boss's first shape is
    // away from its body during the intro.
    SetFirstShapeOffset(owner, QZVec2(10000.0f, 0.0f));
}

void Enter_S::Update() {
    if (machine) machine->ChangeState("Intro_S");
}

void Intro_S::Update() {
    BossBehaviour* boss = Boss(owner);
    if (!boss || !boss->animEnded) return;
    Play(Live(boss->spiderHands), DataNames::kHandsAnim);
    Play(Live(boss->spiderKnittingHands), DataNames::kKnittingHandsAnim);
    // Rewinds this part to its first frame and freezes it there, while both pairs of hands start
    // their loops.
    if (QEZ::AnimComp* butt = Anim(Live(boss->spiderButt))) {
        butt->paused = true;
        butt->frameIndex = 0;
        butt->timer = 0.0f;
    }
    machine->ChangeState("Idle_S");
    boss->CreateHealthBar(QZVec2(200.0f, 500.0f));
    SetFirstShapeOffset(owner, QZVec2(-160.0f, -150.0f));
}

void Idle_S::Enter() {
    Play(owner, DataNames::kBossSpiderIdleAnim);
    idleTimer = 0.0f;
}

void Idle_S::Update() {
    idleTimer += FrameTime();
    if (idleTimer <= 3.5f) return;
    // ChangeState comes first, then the selector is set for the next visit. Shooting attacks
    // alternate between 2 and 3, and a web call is followed by either one. A value outside 0 to 3
    // leaves the boss idle, and the test repeats on the next update.
    switch (bossAttackSelector) {
        case 0:
            machine->ChangeState("Spawn_Spiders_UD_S");
            bossAttackSelector = QZRand() % 2 == 0 ? 3 : 2;
            break;
        case 1:
            machine->ChangeState("Spawn_Spiders_LR_S");
            bossAttackSelector = QZRand() % 2 == 0 ? 3 : 2;
            break;
        case 2:
            machine->ChangeState("Attack_Cone_S");
            bossAttackSelector = 3;
            break;
        case 3:
            machine->ChangeState("Attack_WebBall_S");
            bossAttackSelector = 2;
            break;
        default:
            break;
    }
}

// Runs after Idle_S has already stored the next shooting attack and replaces that choice with 0 or
// 1. For example, web ball then cone brings the count to 2, so leaving the cone selects a web call
// and restarts the count.
void SpiderShootingState::Exit() {
    if (spiderAttackCount != 2) return;
    spiderAttackCount = 0;
    bossAttackSelector = QZRand() % 2 == 0 ? 1 : 0;
}

void Attack_Cone_S::Enter() {
    ++spiderAttackCount;
    shotTimer = 0.0f;
    fansFired = 0.0f;
    ballSpeed = 300.0f;
    Play(owner, DataNames::kSpiderAttackShootAnim);
}

void Attack_Cone_S::FireBall(float degrees) const {
    QEZ::GameObject* ball = Spawn(DataNames::kSpiderBallArch, kShotOrigin);
    if (RigidBody* body = ball ? ball->GetComp<RigidBody>() : nullptr) body->velocity = FromDegrees(degrees) * ballSpeed;
}

// The animation is frozen 0.9 s in, eight fans follow about 0.75 s apart, and then the animation
// runs on to its end, which leads back to Idle_S. Eight fans are four pairs, so a full attack
// leaves secondFanNext and holding false for the next Enter.
void Attack_Cone_S::Update() {
    shotTimer += FrameTime();
    if (AnimEnded(owner)) machine->ChangeState("Idle_S");
    // Without the test for 8, the animation would be frozen again after the last fan and the
    // attack could not end.
    if (shotTimer >= 0.9f && fansFired != 8.0f) {
        SetPaused(owner, true);
        holding = true;
        shotTimer = 0.0f;
    }
    if (fansFired == 8.0f && holding) {
        SetPaused(owner, false);
        holding = false;
    }
    if (shotTimer > 0.0f && shotTimer < 0.75f && !secondFanNext && holding) {
        // Ten balls, from 115 to 250 degrees in steps of 15.
        for (float a = 115.0f; a <= 250.0f; a += 15.0f) FireBall(a);
        secondFanNext = true;
        fansFired += 1.0f;
    }
    if (shotTimer > 0.75f && secondFanNext && holding) {
        // Eight balls, from 125 to 230 degrees in steps of 15; they fly through the gaps of the
        // first fan, such as 125 between 115 and 130.
        for (float a = 185.0f; a <= 230.0f; a += 15.0f) {
            FireBall(a - 60.0f);
            FireBall(a);
        }
        secondFanNext = false;
        // The first fan needs a timer above 0, so this delays it by 0.75 s.
        shotTimer = -0.75f;
        fansFired += 1.0f;
    }
}

void Attack_WebBall_S::Enter() {
    ++spiderAttackCount;
    // Delays the first ball until 0.9 s after entry; the others follow at about 3.4 and 5.9 s.
    ballTimer = -0.9f;
    ballsFired = 0.0f;
    Play(owner, DataNames::kSpiderAttackShootAnim);
}

void Attack_WebBall_S::Update() {
    ballTimer += FrameTime();
    if (AnimEnded(owner)) machine->ChangeState("Idle_S");
    // Sends a ball along the given angle, turned to face its flight, and sets it up fully before
    // the scene gets it. If cloning fails the ball is skipped, but the caller still counts it, so
    // the attack goes on.
    auto fireAt = [](float degrees) {
        QEZ::GameObject* ball = CloneArchetype(DataNames::kWebBallArch);
        if (!ball) return;
        const QZVec2 d = FromDegrees(degrees);
        SetPosition(ball, kShotOrigin);
        if (auto* transform = ball->GetComp<QEZ::TransformComp>()) transform->Local.rotation = d.GetAngle();
        if (RigidBody* body = ball->GetComp<RigidBody>()) body->velocity = d * 400.0f;
        QEZ::Scene::AddObject(ball);
    };
    if (ballTimer >= 0.0f && ballsFired == 0.0f) {
        SetPaused(owner, true);
        // This ball gets no velocity or rotation here, unlike the two sent by fireAt.
        Spawn(DataNames::kWebBallArch, kShotOrigin);
        ballsFired = 1.0f;
    }
    if (ballTimer > 2.5f && ballsFired == 1.0f) {
        fireAt(200.0f);
        ballsFired = 2.0f;
    }
    if (ballTimer > 5.0f && ballsFired == 2.0f) {
        fireAt(160.0f);
        ballsFired = 3.0f;
        // Lets the frozen animation finish; its end is what takes the boss back to Idle_S.
        SetPaused(owner, false);
    }
}

void Spawn_Spiders_UD_S::Enter() { Play(owner, DataNames::kSpiderCallAttackAnim); }

void Spawn_Spiders_UD_S::Update() {
    if (!AnimEnded(owner)) return;
    // Horizontal webs must lie at x 0, because ReleaseSpider takes half the length as the right
    // end.
    static const QZVec2 kPlaces[3] = {{0.0f, -100.0f}, {0.0f, 200.0f}, {0.0f, -400.0f}};
    CallWebs(DataNames::kWebBossHorizontalArch, kPlaces);
    machine->ChangeState("Idle_S");
}

void Spawn_Spiders_LR_S::Enter() { Play(owner, DataNames::kSpiderCallAttackAnim); }

void Spawn_Spiders_LR_S::Update() {
    if (!AnimEnded(owner)) return;
    // Vertical webs must lie at y 0, because ReleaseSpider leaves the web's own height out of the
    // spider's start.
    static const QZVec2 kPlaces[3] = {{-600.0f, 0.0f}, {-200.0f, 0.0f}, {200.0f, 0.0f}};
    CallWebs(DataNames::kWebBossVerticalArch, kPlaces);
    machine->ChangeState("Idle_S");
}

void Dead_S::Enter() {
    // A shooting attack may have left the animation frozen, and Update waits for the death
    // animation to end.
    SetPaused(owner, false);
    Play(owner, DataNames::kSTorsoDeadAnim);
    BossBehaviour* boss = Boss(owner);
    if (!boss) return;
    Play(Live(boss->spiderHands), DataNames::kSArmsDeadAnim);
    Play(Live(boss->spiderKnittingHands), DataNames::kSKnittingDeadAnim);
}

void Dead_S::Update() {
    if (!AnimEnded(owner)) return;
    // Freezes the torso and both pairs of hands where they are before the cinematic takes over.
    SetPaused(owner, true);
    if (BossBehaviour* boss = Boss(owner)) {
        SetPaused(Live(boss->spiderHands), true);
        SetPaused(Live(boss->spiderKnittingHands), true);
    }
    machine->ChangeState("WinCinematic");
}
