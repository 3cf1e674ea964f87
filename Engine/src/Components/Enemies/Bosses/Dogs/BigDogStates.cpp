/*
 * Holds the big dog's states and the function that orders its attacks. It glides in once the
 * background stops, opens with the single large fireball, and after each attack returns to
 * Idle_BD. From there the turn goes to the little dog if it stands; if it is down, the big dog
 * orders its own next attack. Which attack comes is read from the shared bossAttackSelector, and
 * the down flags on both bosses decide who acts and when the fight is won.
 */
#include "Components/Enemies/Bosses/Dogs/BigDogStates.h"

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Bosses/BossSteps.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/CurvePath.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Physics/ColliderComp.h"
#include "Resources/DataNames.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/Spawning.h"

using namespace boss_steps;
using QEZ::TransformComp;

namespace {

// An object without an animation component counts as not paused, so it can't bring on the win
// cinematic.
bool Paused(const QEZ::GameObject* object) {
    const QEZ::AnimComp* anim = Anim(object);
    return anim && anim->paused;
}

}  // namespace

// Starts the attack the selector names, then draws one of the other two for the next call:
// selector 1 starts the cone and becomes 2 or 0. Any other value starts nothing and stays
// unchanged.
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

void Idle_BD::Enter() {
    Play(owner, DataNames::kBigDogIdleAnim);
    BossBehaviour* littleDog = FindBoss(DataNames::kLittleDogObject);
    // Reaches into the other dog's machine, so finishing an attack here is what sets the little
    // dog running.
    if (Standing(littleDog)) littleDog->machine.ChangeState("Preparation_LD");
}

void Idle_BD::Update() {
    // Needed once the little dog is down, as no one else then gives the big dog its turn. The wait
    // for the animation's end puts a pause between attacks.
    if (AnimEnded(owner) && Down(FindBoss(DataNames::kLittleDogObject))) OrderBigDogAttack(machine);
}

void Waiting_BD::Enter() {
    glideTimer = 0.0f;
    glideStart = TransformComp::PositionOf(owner);
    glideTarget = QZVec2(700.0f, -50.0f);
}

void Waiting_BD::Update() {
    if (!QEZ::BackgroundSystem::HasInstance() || !QEZ::BackgroundSystem::Instance()->stopped) return;
    glideTimer += FrameTime();
    // Goes from glideStart to glideTarget in one second; at a timer of 0.25 a quarter of the way
    // is done.
    TransformComp::Place(owner, glideStart + (glideTarget - glideStart) * glideTimer);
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

void Send_Fleas_BD::Update() {
    if (AnimEnded(owner)) {
        ++cycles;
        cycleTimer = 0.0f;
    }
    cycleTimer += FrameTime();
    // cycleTimer starts again at each animation end, so each of the three runs holds fleas back
    // for its first 0.9 seconds. fleaTimer isn't reset between runs and keeps what it had
    // gathered.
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
    QEZ::GameObject* flea = QEZ::CloneArchetype(DataNames::kFleaArch);
    if (!flea) return;
    TransformComp::Place(flea, TransformComp::PositionOf(owner) + QZVec2(RandFloat(-50.0f, 50.0f), 100.0f));
    // The cast gives null when the component is missing or of another type, and the flea is then
    // released without being activated.
    if (auto* enemy = dynamic_cast<Enemy*>(flea->GetComp("SimpleEnemy"))) enemy->active = true;
    if (auto* path = flea->GetComp<CurvePath>()) {
        const float a = RandFloat(-960.0f, 0.0f);
        const float b = RandFloat(100.0f, 500.0f);
        const float c = RandFloat(-1440.0f, a);
        const float d = RandFloat(-600.0f, -300.0f);
        // Drops the points the archetype brought along, so that the flea follows just the random
        // path built here.
        path->points.clear();
        path->points.push_back(QZVec3(0.0f, 0.0f, 0.0f));
        path->points.push_back(QZVec3(a, b, 0.0f));
        path->points.push_back(QZVec3(c, -450.0f, 2.0f));
        path->points.push_back(QZVec3(c, b, 0.0f));
        path->points.push_back(QZVec3(-2500.0f, d, 4.0f));
    }
    QEZ::AddToScene(flea);
}

namespace {

struct ConeVolley {
    float at;
    float angles[3];
    QZVec2 origin;
    float turn;  // added to the angle for the fireball's rotation
};

// Update walks the rows in order, so their times must rise. Each row sends three balls 15 degrees
// apart.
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
            // A ball that couldn't be made is passed over and the rest of the volley still goes
            // out.
            if (!ball) continue;
            if (TransformComp* transform = TransformComp::Of(ball))
                transform->Local.rotation = (angle + v.turn) * QZ_PI / 180.0f;
            SetVelocity(ball, FromDegrees(angle) * 700.0f);
        }
        // Goes 0, 1, 2 and then -1, so each row fires once per attack.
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
        if (QEZ::GameObject* ball = QEZ::CloneArchetype(DataNames::kFireBallArch)) {
            if (TransformComp* transform = TransformComp::Of(ball))
                transform->Local.scale = transform->Local.scale * 5.0f;
            // Scales the offset along with the picture, so an offset of 10 becomes 50.
            if (ColliderShape* shape = FirstShape(ball)) shape->relativePosition = shape->relativePosition * 5.0f;
            TransformComp::Place(ball, QZVec2(800.0f, 0.0f));
            SetVelocity(ball, QZVec2(-450.0f, 0.0f));
            QEZ::AddToScene(ball);
        }
        // Closes the shot for this attack whether or not a ball was made; Enter opens it again.
        fired = -1;
    }
    if (AnimEnded(owner)) machine->ChangeState("Idle_BD");
}

void Dead_BD::Enter() {
    Play(owner, DataNames::kBigDogFalseDeadAnim);
    if (BossBehaviour* boss = Boss(owner)) boss->down = true;
    BossBehaviour* littleDog = FindBoss(DataNames::kLittleDogObject);
    // The big dog can fall before its first idle has called the little dog in. This starts the
    // little dog then, as Waiting_LD does nothing by itself.
    if (littleDog && littleDog->machine.current && littleDog->machine.current->name == "Waiting_LD")
        littleDog->machine.ChangeState("Preparation_LD");
    MoveShapesAway(owner);
}

void Dead_BD::Update() {
    // Holds the last picture of the death animation.
    if (AnimEnded(owner)) HoldPicture(owner, DataNames::kBBigdogDead6Texture);
    BossBehaviour* littleDog = FindBoss(DataNames::kLittleDogObject);
    // Checked on each update because either dog can fall last. The down check comes first and also
    // rules out a null littleDog before GetOwner is called.
    if (Down(littleDog) && Paused(littleDog->GetOwner()) && Paused(owner)) machine->ChangeState("WinCinematic");
}
