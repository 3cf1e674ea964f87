/*
 * Holds the steps of the spider boss's fight, from building its body to the win cinematic. Enter_S
 * and Intro_S prepare the parts, health bar and hit shape; after that Idle_S and the attacks take
 * turns. The choice of attack passes through bossAttackSelector, which Idle_S sets on each attack
 * and SpiderShootingState::Exit overrides after every second shooting attack. Attacks end with the
 * owner's animation, so a state that freezes it must also release it.
 */
#include "Components/Enemies/Bosses/Spider/SpiderStates.h"

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Bosses/BossSteps.h"
#include "Components/Others/AnimComp.h"
#include "Composition/TransformComp.h"
#include "Resources/DataNames.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"

using namespace boss_steps;
using QEZ::TransformComp;

namespace {

const QZVec2 kShotOrigin(300.0f, -100.0f);

// Parts are scene objects; one removed by something else is skipped.
QEZ::GameObject* Live(QEZ::GameObject* object) { return QEZ::Scene::HasObject(object) ? object : nullptr; }

// Takes exactly three places, which the compiler checks through the array reference.
void CallWebs(const char* archetypeName, const QZVec2 (&places)[3]) {
    for (const QZVec2& p : places) Spawn(archetypeName, p);
}

}  // namespace

void Enter_S::Enter() {
    BossBehaviour* boss = Boss(owner);
    if (!boss) return;
    const QZVec2 p = TransformComp::PositionOf(owner);
    QEZ::GameObject* parts[3] = {QEZ::CloneArchetype(DataNames::kBossSpiderButtArch),
                                 QEZ::CloneArchetype(DataNames::kBossSpiderHandsArch),
                                 QEZ::CloneArchetype(DataNames::kBossSpiderKHandsArch)};
    for (QEZ::GameObject* part : parts) TransformComp::Place(part, p);
    // A part the scene did not take is gone; the boss keeps no pointer to it.
    for (QEZ::GameObject*& part : parts)
        if (!QEZ::AddToScene(part)) part = nullptr;
    // Stored only after the loop above, which may have set entries to null.
    boss->spiderButt = parts[0];
    boss->spiderHands = parts[1];
    boss->spiderKnittingHands = parts[2];
    SetFirstShapeOffset(owner, QZVec2(10000.0f, 0.0f));
}

void Enter_S::Update() {
    if (machine) machine->ChangeState("Intro_S");
}

void Intro_S::Update() {
    BossBehaviour* boss = Boss(owner);
    // Waits on the boss component's own flag; without that component the intro does not go on.
    if (!boss || !boss->animEnded) return;
    Play(Live(boss->spiderHands), DataNames::kHandsAnim);
    Play(Live(boss->spiderKnittingHands), DataNames::kKnittingHandsAnim);
    if (QEZ::AnimComp* butt = Anim(Live(boss->spiderButt))) {
        butt->paused = true;
        butt->frameIndex = 0;
        butt->timer = 0.0f;
    }
    machine->ChangeState("Idle_S");
    boss->CreateHealthBar(QZVec2(200.0f, 500.0f));
    // Brings the hit shape back from the far offset set in Enter_S, now that the fight starts.
    SetFirstShapeOffset(owner, QZVec2(-160.0f, -150.0f));
}

void Idle_S::Enter() {
    Play(owner, DataNames::kBossSpiderIdleAnim);
    idleTimer = 0.0f;
}

void Idle_S::Update() {
    idleTimer += FrameTime();
    if (idleTimer <= 3.5f) return;
    // The selector is prepared here for the next visit: 2 and 3 follow each other, while 0 and 1
    // lead to either of them. After a web call that draws 3, the order is web ball, cone, then
    // webs again through Exit.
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

// Both shooting states raise the same count on entry, so any two of them in a row reach 2,
// whichever comes first.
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
    SetVelocity(Spawn(DataNames::kSpiderBallArch, kShotOrigin), FromDegrees(degrees) * ballSpeed);
}

// Three phases share shotTimer: 0.9 s of wind-up, eight alternating fans with the animation
// frozen, then the rest of the animation. The whole attack fires 4 * 10 + 4 * 8 = 72 balls.
void Attack_Cone_S::Update() {
    shotTimer += FrameTime();
    if (AnimEnded(owner)) machine->ChangeState("Idle_S");
    if (shotTimer >= 0.9f && fansFired != 8.0f) {
        SetPaused(owner, true);
        holding = true;
        shotTimer = 0.0f;
    }
    if (fansFired == 8.0f && holding) {
        SetPaused(owner, false);
        holding = false;
    }
    // The freeze sets the timer to exactly 0, which fails this test, so the first fan leaves one
    // update later.
    if (shotTimer > 0.0f && shotTimer < 0.75f && !secondFanNext && holding) {
        for (float a = 115.0f; a <= 250.0f; a += 15.0f) FireBall(a);
        secondFanNext = true;
        fansFired += 1.0f;
    }
    if (shotTimer > 0.75f && secondFanNext && holding) {
        // Each pass fires two balls 60 degrees apart; together the four passes cover 125 to 230
        // degrees evenly, shifted by 10 from the first fan.
        for (float a = 185.0f; a <= 230.0f; a += 15.0f) {
            FireBall(a - 60.0f);
            FireBall(a);
        }
        secondFanNext = false;
        // Gives the next first fan the same wait of about 0.75 s that the second one had.
        shotTimer = -0.75f;
        fansFired += 1.0f;
    }
}

void Attack_WebBall_S::Enter() {
    ++spiderAttackCount;
    ballTimer = -0.9f;
    ballsFired = 0.0f;
    Play(owner, DataNames::kSpiderAttackShootAnim);
}

void Attack_WebBall_S::Update() {
    ballTimer += FrameTime();
    if (AnimEnded(owner)) machine->ChangeState("Idle_S");
    // The two aimed balls fly 20 degrees to either side of 180, at a speed of 400. Position,
    // rotation and velocity are set before the ball joins the scene.
    auto fireAt = [](float degrees) {
        QEZ::GameObject* ball = QEZ::CloneArchetype(DataNames::kWebBallArch);
        if (!ball) return;
        const QZVec2 d = FromDegrees(degrees);
        TransformComp::Place(ball, kShotOrigin);
        if (TransformComp* transform = TransformComp::Of(ball)) transform->Local.rotation = d.GetAngle();
        SetVelocity(ball, d * 400.0f);
        QEZ::AddToScene(ball);
    };
    // ballsFired works as a step number: each block needs the value left by the one before, so
    // each ball is fired once and in order.
    if (ballTimer >= 0.0f && ballsFired == 0.0f) {
        SetPaused(owner, true);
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
        SetPaused(owner, false);
    }
}

void Spawn_Spiders_UD_S::Enter() { Play(owner, DataNames::kSpiderCallAttackAnim); }

void Spawn_Spiders_UD_S::Update() {
    if (!AnimEnded(owner)) return;
    static const QZVec2 kPlaces[3] = {{0.0f, -100.0f}, {0.0f, 200.0f}, {0.0f, -400.0f}};
    // The webs outlast this state and run on their own, so the boss can already shoot while they
    // are still there.
    CallWebs(DataNames::kWebBossHorizontalArch, kPlaces);
    machine->ChangeState("Idle_S");
}

void Spawn_Spiders_LR_S::Enter() { Play(owner, DataNames::kSpiderCallAttackAnim); }

void Spawn_Spiders_LR_S::Update() {
    if (!AnimEnded(owner)) return;
    static const QZVec2 kPlaces[3] = {{-600.0f, 0.0f}, {-200.0f, 0.0f}, {200.0f, 0.0f}};
    CallWebs(DataNames::kWebBossVerticalArch, kPlaces);
    machine->ChangeState("Idle_S");
}

void Dead_S::Enter() {
    // Clears a freeze left by an interrupted shooting attack, so that the death animation can
    // reach the end Update waits for.
    SetPaused(owner, false);
    Play(owner, DataNames::kSTorsoDeadAnim);
    BossBehaviour* boss = Boss(owner);
    // The torso's animation has already started here, so without the boss component only the hands
    // are left out.
    if (!boss) return;
    Play(Live(boss->spiderHands), DataNames::kSArmsDeadAnim);
    Play(Live(boss->spiderKnittingHands), DataNames::kSKnittingDeadAnim);
}

void Dead_S::Update() {
    if (!AnimEnded(owner)) return;
    SetPaused(owner, true);
    if (BossBehaviour* boss = Boss(owner)) {
        SetPaused(Live(boss->spiderHands), true);
        SetPaused(Live(boss->spiderKnittingHands), true);
    }
    machine->ChangeState("WinCinematic");
}
