/*
 * Drives the two-dog fight with one set of states per dog, linked through the shared down flags
 * and bossAttackSelector. While both dogs stand, entering one dog's idle state starts the other
 * dog's move, so the turns pass back and forth. Once a dog is down, the other's idle Update starts
 * its own next move when its idle animation ends. The death states set the down flag and freeze
 * the last picture, and the big dog's death state watches for both dogs to be frozen before it
 * starts the win cinematic.
 */
#include "Components/Enemies/Bosses/Dogs.h"

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Bosses/BossSteps.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/CurvePath.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/QEZScene.h"

using namespace boss_steps;

namespace {

constexpr float kPi = 3.14159265f;

// One fireball starts at a random x in the left half and one in the right, both at height 600, so
// neither side stays free of them.
void RainPair() {
    QEZ::GameObject* first = Spawn(DataNames::kFireBallRainArch, QZVec2());
    QEZ::GameObject* second = Spawn(DataNames::kFireBallRainArch, QZVec2());
    SetPosition(first, QZVec2(RandFloat(-600.0f, 0.0f), 600.0f));
    SetPosition(second, QZVec2(RandFloat(0.0f, 600.0f), 600.0f));
}

// Adds dt to the timer and rains a pair each time it passes the period.
void Rain(float& rainTimer, float period) {
    rainTimer += FrameTime();
    if (rainTimer <= period) return;
    rainTimer = 0.0f;
    RainPair();
}

// Moves relative to the current position, so the distance covered depends on how many updates run,
// not on the frame time.
void Move(QEZ::GameObject* object, QZVec2 by) { SetPosition(object, Position(object) + by); }

// The dog's shapes go far outside the play field so nothing hits it any more.
void LieDown(const QEZ::GameObject* object) {
    auto* collider = object ? object->GetComp<ColliderComp>() : nullptr;
    if (!collider) return;
    for (ColliderShape& shape : collider->shapes) shape.relativePosition.y = 150000.0f;
}

// Not the opposite of Down for a missing dog: both return false on null, so a dog that isn't found
// neither gets a turn nor counts as beaten.
bool Standing(const BossBehaviour* dog) { return dog && !dog->down; }
bool Down(const BossBehaviour* dog) { return dog && dog->down; }

bool Paused(const QEZ::GameObject* object) {
    const QEZ::AnimComp* anim = Anim(object);
    return anim && anim->paused;
}

// Holds the last picture of the death animation.
void HoldDeathPicture(const QEZ::GameObject* object, const char* textureName) {
    if (QEZ::AnimComp* anim = Anim(object)) anim->paused = true;
    SetTexture(object, textureName);
}

}  // namespace

// The selector names the attack to start now; even and odd hold the two other attacks, one of
// which is drawn for the next call. With selector 0 the fleas start and the selector becomes 2 or
// 1, so no attack directly follows itself. A selector outside 0 to 2 leaves both the machine and
// the selector as they are.
void OrderBigDogAttack(StateMachine* machine) {
    if (!machine) return;
    const char* next = nullptr;
    int even = 0, odd = 0;
    switch (bossAttackSelector) {
        case 0: next = "Send_Fleas_BD"; even = 2; odd = 1; break;
        case 1: next = "Shoot_Cone_BD"; even = 2; odd = 0; break;
        case 2: next = "Shoot_Line_BD"; even = 1; odd = 0; break;
        default: return;
    }
    machine->ChangeState(next);
    bossAttackSelector = QZRand() % 2 == 0 ? even : odd;
}

// ---- little dog ----

void Idle_LD::Enter() {
    Play(owner, DataNames::kSmallDogIdleAnim);
    BossBehaviour* bigDog = FindBoss(DataNames::kBigDogObject);
    // Hands the turn to the big dog. If it is down, nothing happens here and Update sends the
    // little dog off again itself.
    if (Standing(bigDog)) OrderBigDogAttack(&bigDog->machine);
}

void Idle_LD::Update() {
    if (AnimEnded(owner) && Down(FindBoss(DataNames::kBigDogObject))) machine->ChangeState("Preparation_LD");
}

void Preparation_LD::Enter() {
    Play(owner, DataNames::kSmalldogPrerunAnim);
    rainTimer = 0.0f;
}

void Preparation_LD::Update() {
    if (AnimEnded(owner)) machine->ChangeState("Charge_LD");
    Rain(rainTimer, 0.8f);
}

void Charge_LD::Enter() {
    Play(owner, DataNames::kSmallDogRunAnim);
    rainTimer = 0.0f;
    BossBehaviour* boss = Boss(owner);
    // The charge is entered again each round, so the bar is made only while the scene has none for
    // this boss.
    if (boss && !QEZ::Scene::HasObject(boss->healthBar)) boss->CreateHealthBar(QZVec2(200.0f, 440.0f));
}

void Charge_LD::Update() {
    Move(owner, QZVec2(-speed, 0.0f));
    Rain(rainTimer, 0.8f);
    // The run goes left at 10 units per update until the dog is past -1200, from where the next
    // states bring it back.
    if (Position(owner).x < -1200.0f) machine->ChangeState("PrepareJump_LD");
}

void PrepareJump_LD::Enter() {
    rainTimer = 0.0f;
    Play(owner, DataNames::kSmallDogJumpAnim);
}

void PrepareJump_LD::Update() {
    Rain(rainTimer, 1.0f);
    Move(owner, QZVec2(5.0f, 0.0f));
    if (timer > 1.0f) machine->ChangeState("JumpBack_LD");
}

void JumpBack_LD::Enter() {
    rainTimer = 0.0f;
    // Keeps the real position while the curve starts at height -350. The first step in Update is
    // measured from here, so it puts the dog on the curve even if it stood at another height.
    lastPoint = Position(owner);
    jumpStart = QZVec3(lastPoint.x, -350.0f, 0.0f);
    jumpEnd = QZVec3(600.0f, -350.0f, jumpTime);
}

void JumpBack_LD::Update() {
    Rain(rainTimer, 0.8f);
    if (timer >= jumpTime) {
        machine->ChangeState("RecoverJump_LD");
        return;
    }
    // The curve runs from the start point to (600, -350), pulled up by a control point at (400,
    // 800). The dog moves by the difference from the last point; when no point can be computed it
    // stays put and lastPoint is kept.
    QZVec2 p;
    if (!ComputeBezierPoint(jumpStart, QZVec3(jumpEnd.x - 200.0f, 800.0f, 0.0f), jumpEnd, timer, p)) return;
    Move(owner, p - lastPoint);
    lastPoint = p;
}

void RecoverJump_LD::Update() {
    Move(owner, QZVec2(1.0f, 0.0f));
    if (AnimEnded(owner)) machine->ChangeState("Idle_LD");
}

void Dead_LD::Enter() {
    Play(owner, DataNames::kLittleDogFalseDeadAnim);
    // Set on entering, so the big dog's idle sees at once that it must go on alone.
    if (BossBehaviour* boss = Boss(owner)) boss->down = true;
    startHeight = Position(owner).y;
    LieDown(owner);
}

void Dead_LD::Update() {
    if (timer < 1.0f) {
        const QZVec2 p = Position(owner);
        // Sinks from startHeight to -350 within one second. From height 50, a timer of 0.5 gives
        // 50 - 400 * 0.5 = -150.
        SetPosition(owner, QZVec2(p.x + 2.0f, startHeight - (startHeight + 350.0f) * timer));
    }
    if (AnimEnded(owner)) HoldDeathPicture(owner, DataNames::kBSmalldogDead7Texture);
}

// ---- big dog ----

void Idle_BD::Enter() {
    Play(owner, DataNames::kBigDogIdleAnim);
    BossBehaviour* littleDog = FindBoss(DataNames::kLittleDogObject);
    if (Standing(littleDog)) littleDog->machine.ChangeState("Preparation_LD");
}

void Idle_BD::Update() {
    if (AnimEnded(owner) && Down(FindBoss(DataNames::kLittleDogObject))) OrderBigDogAttack(machine);
}

void Waiting_BD::Enter() {
    glideTimer = 0.0f;
    glideStart = Position(owner);
    glideTarget = QZVec2(700.0f, -50.0f);
}

void Waiting_BD::Update() {
    // The glide clock stands still until the background has stopped, so the glide starts from its
    // beginning then.
    if (!QEZ::BackgroundSystem::HasInstance() || !QEZ::BackgroundSystem::Instance()->stopped) return;
    glideTimer += FrameTime();
    // The glide takes one second, so the timer itself is the fraction of the way covered.
    SetPosition(owner, glideStart + (glideTarget - glideStart) * glideTimer);
    if (glideTimer <= 1.0f) return;
    if (BossBehaviour* boss = Boss(owner)) boss->CreateHealthBar(QZVec2(200.0f, 500.0f));
    machine->ChangeState("Shoot_Line_BD");
}

void Send_Fleas_BD::Enter() {
    Play(owner, DataNames::kBigDogFleasAnim);
    cycles = 0;
    fleaTimer = 0.0f;
    cycleTimer = 0.0f;
}

// One cycle is one run of the animation. In the first three, fleas come out after 0.9 seconds,
// with more than 0.2 seconds between them; the third end makes cycles 3 and leads back to idle.
void Send_Fleas_BD::Update() {
    if (AnimEnded(owner)) {
        ++cycles;
        cycleTimer = 0.0f;
    }
    cycleTimer += FrameTime();
    if (cycles >= 0 && cycles <= 2 && cycleTimer > 0.9f) {
        fleaTimer += FrameTime();
        if (fleaTimer > 0.2f) {
            ReleaseFlea();
            fleaTimer = 0.0f;
        }
    } else if (cycles == 3) {
        machine->ChangeState("Idle_BD");
    }
}

void Send_Fleas_BD::ReleaseFlea() const {
    QEZ::GameObject* flea = CloneArchetype(DataNames::kFleaArch);
    if (!flea) return;
    SetPosition(flea, Position(owner) + QZVec2(RandFloat(-50.0f, 50.0f), 100.0f));
    if (auto* enemy = dynamic_cast<Enemy*>(flea->GetComp("SimpleEnemy"))) enemy->active = true;
    if (auto* path = flea->GetComp<CurvePath>()) {
        const float a = RandFloat(-960.0f, 0.0f);
        const float b = RandFloat(100.0f, 500.0f);
        // Drawn up to a, so the path's low point never lies to the right of the first control
        // point: with a at -500, c falls between -1440 and -500.
        const float c = RandFloat(-1440.0f, a);
        const float d = RandFloat(-600.0f, -300.0f);
        path->points.clear();
        // Two curves joined at the third point. The third number of the end points is their key
        // time, 0, 2 and 4; the points between them shape the bend.
        path->points.push_back(QZVec3(0.0f, 0.0f, 0.0f));
        path->points.push_back(QZVec3(a, b, 0.0f));
        path->points.push_back(QZVec3(c, -450.0f, 2.0f));
        path->points.push_back(QZVec3(c, b, 0.0f));
        path->points.push_back(QZVec3(-2500.0f, d, 4.0f));
    }
    // Added last, so the flea enters the scene with its position and path already set.
    QEZ::Scene::AddObject(flea);
}

namespace {

struct ConeVolley {
    float at;
    float angles[3];
    QZVec2 origin;
    float turn;  // added to the angle for the fireball's rotation
};

// Listed by rising time, as Update waits for one row before it looks at the next. The first ball
// flies at 185 degrees and is turned by 185 + 180 = 365, the same as 5 degrees.
const ConeVolley kVolleys[3] = {
    {1.8f, {185.0f, 200.0f, 215.0f}, {200.0f, -100.0f}, 180.0f},
    {2.2f, {165.0f, 180.0f, 195.0f}, {300.0f, -100.0f}, 180.0f},
    {2.6f, {95.0f, 110.0f, 125.0f}, {300.0f, -100.0f}, 190.0f},
};

}  // namespace

void Shoot_Cone_BD::Enter() {
    Play(owner, DataNames::kBigDogFireBallAnim);
    volley = 0;
}

void Shoot_Cone_BD::Update() {
    if (volley >= 0 && volley < 3 && timer > kVolleys[volley].at) {
        const ConeVolley& v = kVolleys[volley];
        for (float angle : v.angles) {
            QEZ::GameObject* ball = Spawn(DataNames::kFireBallArch, v.origin);
            if (!ball) continue;
            if (auto* transform = ball->GetComp<QEZ::TransformComp>())
                transform->Local.rotation = (angle + v.turn) * kPi / 180.0f;
            if (RigidBody* body = ball->GetComp<RigidBody>()) body->velocity = FromDegrees(angle) * 700.0f;
        }
        // After the last row volley becomes -1, which fails the range check above and keeps the
        // table from being read again.
        volley = volley == 2 ? -1 : volley + 1;
    }
    if (AnimEnded(owner)) machine->ChangeState("Idle_BD");
}

void Shoot_Line_BD::Enter() {
    Play(owner, DataNames::kBigDogFireBallLineAnim);
    fired = 0;
}

void Shoot_Line_BD::Update() {
    if (fired == 0 && timer > 2.5f) {
        if (QEZ::GameObject* ball = CloneArchetype(DataNames::kFireBallArch)) {
            if (auto* transform = ball->GetComp<QEZ::TransformComp>()) transform->Local.scale = transform->Local.scale * 5.0f;
            auto* collider = ball->GetComp<ColliderComp>();
            // The shape's offset grows by the same factor as the scale.
            if (collider && !collider->shapes.empty())
                collider->shapes.front().relativePosition = collider->shapes.front().relativePosition * 5.0f;
            SetPosition(ball, QZVec2(800.0f, 0.0f));
            if (RigidBody* body = ball->GetComp<RigidBody>()) body->velocity = QZVec2(-450.0f, 0.0f);
            QEZ::Scene::AddObject(ball);
        }
        // Set even when the clone failed, so there is one attempt per attack.
        fired = -1;
    }
    if (AnimEnded(owner)) machine->ChangeState("Idle_BD");
}

void Dead_BD::Enter() {
    Play(owner, DataNames::kBigDogFalseDeadAnim);
    if (BossBehaviour* boss = Boss(owner)) boss->down = true;
    BossBehaviour* littleDog = FindBoss(DataNames::kLittleDogObject);
    // Waiting_LD has no Update of its own, and the big dog's idle, which would have called the
    // little dog in, won't be entered after this death. Without this the little dog would stay
    // waiting.
    if (littleDog && littleDog->machine.current && littleDog->machine.current->name == "Waiting_LD")
        littleDog->machine.ChangeState("Preparation_LD");
    LieDown(owner);
}

void Dead_BD::Update() {
    if (AnimEnded(owner)) HoldDeathPicture(owner, DataNames::kBBigdogDead6Texture);
    BossBehaviour* littleDog = FindBoss(DataNames::kLittleDogObject);
    // Down alone isn't enough: both animations must be paused, which the death states do at their
    // end, so the cinematic waits for the later of the two deaths.
    if (Down(littleDog) && Paused(littleDog->GetOwner()) && Paused(owner)) machine->ChangeState("WinCinematic");
}
