/*
 * Drives the darkness boss: an entrance, then a cycle in which the idle state leaves the stage,
 * picks the next attack or enemy wave, and gets control back when that has run. Steps are paced by
 * timers and by the boss's animation-ended flag. Idle leaves the animation paused on its last
 * picture, so the state that follows has to unpause it. Attacks may hide the boss or move its
 * collider away; idle restores both on entry. Clones belong to their attack state until they are
 * added to the scene, and helper objects remove themselves after a leave animation.
 */
#include "Components/Enemies/Bosses/Darkness.h"

#include <imgui.h>

#include <cmath>
#include <limits>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Bosses/BossSteps.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/EnemySpawner.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Darkness_Hands, QEZ::LogicComp, "class Darkness_Hands");

using QEZ::GameObject;

namespace {

constexpr float kPi = 3.14159265358979f;
// Offsets of the first collider shape from its object. kHittable lays it over the boss; the other
// two put it so far off that nothing on the play field meets it, which is how a state makes the
// boss untouchable.
const QZVec2 kHittable(0.0f, 10.0f);
const QZVec2 kHidden(10000.0f, 10000.0f);
const QZVec2 kAway(20000.0f, 20000.0f);

constexpr const char* kIdleAnim = DataNames::kBossDIdleAnim;
constexpr const char* kEnteringAnim = DataNames::kBossDEnteringAnim;
constexpr const char* kLeavingAnim = DataNames::kBossDLeavingAnim;

float Dt() { return static_cast<float>(QEZ::FRC::Instance()->dt); }

QEZ::TransformComp* TransformOf(const QEZ::GameObject* object) { return QEZ::TransformComp::Of(object); }

QZVec2 PositionOf(const QEZ::GameObject* object) { return QEZ::TransformComp::PositionOf(object); }

void PlaceAt(QEZ::GameObject* object, const QZVec2& p) { QEZ::TransformComp::Place(object, p); }

// A missing animation leaves the current one playing.
void Play(GameObject* object, const char* animName) {
    auto* anim = object ? object->GetComp<QEZ::AnimComp>() : nullptr;
    if (!anim) return;
    anim->SetAnim(QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(animName));
}

void SetPaused(GameObject* object, bool paused) {
    if (auto* anim = object ? object->GetComp<QEZ::AnimComp>() : nullptr) anim->paused = paused;
}

void SetVisible(GameObject* object, bool visible) {
    if (auto* renderable = object ? object->GetComp<QEZ::Renderable>() : nullptr) renderable->Visible = visible;
}

void SetTexture(GameObject* object, const char* name) {
    if (auto* renderable = object ? object->GetComp<QEZ::Renderable>() : nullptr)
        renderable->texture = QEZ::ResourceManager::Instance()->GetTexture(name);
}

ColliderShape* FirstShape(const GameObject* object) {
    auto* collider = object ? object->GetComp<ColliderComp>() : nullptr;
    return collider && !collider->shapes.empty() ? &collider->shapes.front() : nullptr;
}

void SetShapePlace(const GameObject* object, const QZVec2& p) {
    if (ColliderShape* shape = FirstShape(object)) shape->relativePosition = p;
}

void SetVelocity(GameObject* object, const QZVec2& v) {
    if (auto* body = object ? object->GetComp<RigidBody>() : nullptr) body->velocity = v;
}

// A clone of the named archetype's object ("Default.arch" for a name not loaded), not in a scene.
GameObject* CloneArchetype(const char* name) {
    auto* wrapper = QEZ::ResourceManager::Instance()->GetArchetype(name);
    Archetype* arch = wrapper ? wrapper->Get() : nullptr;
    return arch ? arch->Clone() : nullptr;
}

// Appends and initialises; without a scene to take it the clone would leak. False when dropped.
bool AddToScene(GameObject* object) {
    if (!object) return false;
    if (!QEZ::Scene::Current()) {
        delete object;
        return false;
    }
    QEZ::Scene::AddObject(object);
    return true;
}

bool Alive(const GameObject* object) { return object && QEZ::Scene::HasObject(object); }

void Destroy(GameObject* object) {
    if (!Alive(object)) return;
    if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(object);
}

// Plays its leave animation and goes when that ends.
void SendOff(GameObject* object, const char* leaveAnim) {
    if (!Alive(object)) return;
    Play(object, leaveAnim);
    // The flag is acted on in Darkness_Hands::OnAnimEnded, so an object without that component
    // plays the animation but is not removed by it.
    if (auto* hands = object->GetComp<Darkness_Hands>()) hands->remove = true;
}

BossBehaviour* Boss(const State* state) { return state->owner ? state->owner->GetComp<BossBehaviour>() : nullptr; }

bool AnimEnded(const State* state) {
    const BossBehaviour* boss = Boss(state);
    return boss && boss->animEnded;
}

GameObject* PlayerByBody() {
    RigidBody* body = QEZ::PhySys::Instance()->FindPlayerBody();
    return body ? body->owner : nullptr;
}

QEZ::TransformComp* PlayerByBodyTransform() { return TransformOf(PlayerByBody()); }

QZVec2 PositionOf(const QEZ::TransformComp* transform) { return transform ? transform->Local.translation : QZVec2(); }

}  // namespace

// --- Darkness_Hands ---

QEZ::IComp* Darkness_Hands::Clone() const { return QEZ::Factory::Instance()->Clone<Darkness_Hands>(this); }

void Darkness_Hands::Initialize() {
    QEZ::LogicComp::Initialize();
    if (owner) owner->Subscribe(this, &Darkness_Hands::OnAnimEnded);
}

// The event only notes that a step is due; Update then changes the animation. Once remove is set,
// the next animation end takes the object out of the scene.
void Darkness_Hands::OnAnimEnded(const QEZ::OnAnimEnded&) {
    trigger = true;
    if (remove && owner)
        if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(owner);
}

// Advances one step for each animation that has ended, so the length of the animations sets the
// pace. What a step plays depends on AttackType.
void Darkness_Hands::Update() {
    if (!trigger) return;
    switch (AttackType) {
        case TentacleHand: {
            static const char* const kSequence[] = {DataNames::kBossHandIdleAnim, DataNames::kBossHandClosingAnim,
                                                    DataNames::kBossHandClosedIdleAnim, DataNames::kBossHandOpeningAnim,
                                                    DataNames::kBossHandIdleAnim};
            // After the fifth entry nothing new is started and the last idle animation stays on
            // until SendOff replaces it.
            if (step >= 0 && step < 5) Play(owner, kSequence[step]);
            break;
        }
        case Laser:
            if (step == 0) {
                Play(owner, DataNames::kBossLaserIdleAnim);
                // The beam hurts only once its opening has run.
                SetShapePlace(owner, QZVec2(0.0f, 0.0f));
            }
            break;
        case Copy:
            if (step == 0) Play(owner, kIdleAnim);
            break;
        case BigHand:
            // Started again at every animation end, whatever the step, unlike the laser and the
            // copy, which change once.
            Play(owner, DataNames::kBossBigHandIdleAnim);
            break;
        default:
            break;
    }
    ++step;
    trigger = false;
}

void Darkness_Hands::Edit(QEZ::GameObject*) { ImGui::InputInt("AttackType", &AttackType, 1, 100); }

void Darkness_Hands::StreamRead(QEZ::ISerializer* serializer) { serializer->ReadInt("AttackType", &AttackType); }

void Darkness_Hands::StreamWrite(QEZ::ISerializer* serializer) { serializer->WriteInt("AttackType", &AttackType); }

// --- Enter_D, Intro_D ---

void Enter_D::Enter() {
    // The boss starts unseen and out of reach; Update brings back both after 8 seconds, before
    // Intro_D takes over.
    introTimer = 0.0f;
    SetVisible(owner, false);
    SetShapePlace(owner, kHidden);
}

void Enter_D::Update() {
    introTimer += Dt();
    if (introTimer <= 8.0f) return;
    SetShapePlace(owner, kHittable);
    SetVisible(owner, true);
    machine->ChangeState("Intro_D");
}

// The first animation end seen here closes the intro. The health bar is created at this point, and
// with it the boss becomes active.
void Intro_D::Update() {
    if (!AnimEnded(this)) return;
    machine->ChangeState("Idle_D");
    Play(owner, kIdleAnim);
    if (BossBehaviour* boss = Boss(this)) boss->CreateHealthBar(QZVec2(200.0f, 450.0f));
}

// --- Idle_D ---

void Idle_D::Enter() {
    SetShapePlace(owner, kHittable);
    idleTimer = 0.0f;
    leaving = false;
    idleSet = false;
    SetVisible(owner, true);
}

// Runs in three stages: the first animation end starts the idle animation, 2.5 seconds after entry
// the boss starts to leave, and the end of the leaving animation selects the next state.
void Idle_D::Update() {
    idleTimer += Dt();
    const bool ended = AnimEnded(this);
    // The first end after entry is taken to be that of the animation the previous state left
    // playing, often the entering one. Returning here keeps the same end from also counting for
    // the stages below.
    if (ended && !idleSet) {
        Play(owner, kIdleAnim);
        idleSet = true;
        return;
    }
    if (idleTimer > 2.5f && !leaving) {
        Play(owner, kLeavingAnim);
        SetPaused(owner, false);
        leaving = true;
        return;
    }
    if (!ended || !leaving) return;

    // Holds the last picture of the leaving animation until the next state moves it.
    SetPaused(owner, true);
    // Compared without dividing so that exactly two thirds (and one third) count.
    BossBehaviour* boss = Boss(this);
    // With a maximum of 900, health 600 gives 1800 <= 1800 and counts as two thirds; health 300
    // gives 900 <= 900 and counts as one third.
    const bool twoThirds = boss && boss->health * 3.0f <= boss->maxHealth * 2.0f;
    const bool oneThird = boss && boss->health * 3.0f <= boss->maxHealth;
    // Tested before the one-third case, so a boss that drops past both limits at once still gets
    // the first waves now and the second ones after a later idle. Neither moves
    // bossAttackSelector, so the attack rotation goes on where it stopped.
    if (twoThirds && !darknessFirstWavesDone) {
        machine->ChangeState("Spawn_First_Waves_D");
        darknessFirstWavesDone = true;
        return;
    }
    if (oneThird && !darknessSecondWavesDone) {
        machine->ChangeState("Spawn_Second_Waves_D");
        darknessSecondWavesDone = true;
        return;
    }
    static const char* const kRotation[] = {"Attack_LaserMove_D", "Attack_LaserTP_D", "Attack_Tentacles_V_D",
                                            "Attack_Hand_Smash_D", "Attack_Double_Team_D"};
    if (bossAttackSelector < 0 || bossAttackSelector > 4) return;
    machine->ChangeState(kRotation[bossAttackSelector]);
    // Wraps after the last attack: 4 becomes 0.
    bossAttackSelector = (bossAttackSelector + 1) % 5;
}

// --- Attack_LaserMove_D ---

Attack_LaserMove_D::~Attack_LaserMove_D() { DropUnaddedLaser(); }

// Until laserAdded is set this state owns the clone and must delete it; afterwards the scene does,
// and only the pointer is forgotten. Deleting null is harmless when no clone was made.
void Attack_LaserMove_D::DropUnaddedLaser() {
    if (!laserAdded) delete laser;
    laser = nullptr;
}

void Attack_LaserMove_D::NewLaser() {
    DropUnaddedLaser();
    laser = CloneArchetype(DataNames::kRedLaserArch);
    laserAdded = false;
}

void Attack_LaserMove_D::Enter() {
    SetPaused(owner, false);
    NewLaser();
    // Well below the laser's start at 0.7, so that the entering animation has time to play. When
    // it ends, Update sets the clock to 0.5 and the attack proper begins.
    phaseTimer = -5.0f;
    sweepTimer = 0.0f;
    side = 1.0f;
    Play(owner, kEnteringAnim);
    PlaceAt(owner, QZVec2(800.0f, side * 350.0f));
    entered = true;
    idleSet = false;
    leaving = false;
}

// Makes two passes, from y 350 and then from y -350, each sweeping the beam to the centre. In a
// pass the laser appears at 0.7 seconds, the sweep starts at 1.5, the beam leaves at 2.5 and the
// pass ends at 3.
void Attack_LaserMove_D::Update() {
    const float dt = Dt();
    const bool ended = AnimEnded(this);
    // Used by the second pass, where the boss first leaves: the end of that animation makes it
    // enter at the other height. In the first pass Enter has done this already.
    if (ended && !entered) {
        Play(owner, kEnteringAnim);
        PlaceAt(owner, QZVec2(800.0f, side * 350.0f));
        entered = true;
    } else if (ended && !idleSet && entered) {
        Play(owner, kIdleAnim);
        idleSet = true;
        phaseTimer = 0.5f;
    }

    phaseTimer += dt;
    if (phaseTimer > 0.7f && !laserAdded) {
        // With the boss at (800, 350) the beam is placed at (-200, 375).
        PlaceAt(laser, PositionOf(owner) + QZVec2(-1000.0f, 25.0f));
        // Set before AddToScene, which deletes the clone when there is no scene to take it. The
        // state must then neither delete it again nor keep the pointer.
        laserAdded = true;
        if (!AddToScene(laser)) laser = nullptr;
    }
    // Counts to 0.75 while the beam stands still, so the sweep below starts from the full height.
    if (laserAdded && sweepTimer < 0.75f) sweepTimer += dt;
    if (phaseTimer > 1.5f && sweepTimer < 1.75f) {
        sweepTimer += dt;
        // Goes from 350 to 0 as sweepTimer runs from 0.75 to 1.75. At 1.25 the height is 350 - 0.5
        // * 350 = 175, or -175 on the second pass.
        PlaceAt(owner, QZVec2(800.0f, (350.0f - (sweepTimer - 0.75f) * 350.0f) * side));
        if (Alive(laser)) PlaceAt(laser, QZVec2(PositionOf(laser).x, PositionOf(owner).y + 25.0f));
    }
    if (phaseTimer > 2.5f && !leaving) {
        sweepTimer += dt;
        PlaceAt(owner, QZVec2(800.0f, 0.0f));
        SendOff(laser, DataNames::kBossLaserLeaveAnim);
        leaving = true;
    } else if (leaving && phaseTimer < 3.0f) {
        // The hit area narrows while the beam fades.
        if (ColliderShape* shape = Alive(laser) ? FirstShape(laser) : nullptr) shape->relativeScale.y -= dt * 0.9f;
    }

    if (phaseTimer <= 3.0f) return;
    PlaceAt(owner, QZVec2(800.0f, 0.0f));
    // An exact comparison works because side is only ever assigned 1 or -1. Minus one means that
    // both passes are done.
    if (side == -1.0f) {
        machine->ChangeState("Idle_D");
        return;
    }
    // Again below zero, now to cover the leaving and the entering animation before the next idle
    // resets the clock to 0.5.
    phaseTimer = -2.0f;
    sweepTimer = 0.0f;
    NewLaser();
    side = -1.0f;
    Play(owner, kLeavingAnim);
    entered = false;
    idleSet = false;
    leaving = false;
}

// --- Attack_LaserTP_D ---

void Attack_LaserTP_D::Enter() {
    // Idle_D left the animation paused; unless it runs again no animation end would come, and this
    // attack moves on nothing else.
    SetPaused(owner, false);
    Play(owner, kEnteringAnim);
    side = 1.0f;
    height = 360.0f;
    PlaceAt(owner, QZVec2(800.0f, side * height));
    entered = true;
    fired = false;
}

// Each animation end moves one step: enter, then idle with a shot, then leave, then enter
// elsewhere. The stops are at y 360, -360, 240, -240, 120 and -120, which makes six shots.
void Attack_LaserTP_D::Update() {
    if (!AnimEnded(this)) return;
    // Reached by whole steps of 120 from 360, so the value is exactly zero and can be compared
    // directly. The boss then enters at the centre and goes back to idle.
    if (height == 0.0f) {
        Play(owner, kEnteringAnim);
        PlaceAt(owner, QZVec2(800.0f, 0.0f));
        machine->ChangeState("Idle_D");
        return;
    }
    if (!entered) {
        Play(owner, kEnteringAnim);
        PlaceAt(owner, QZVec2(800.0f, side * height));
        entered = true;
    } else if (!fired) {
        Play(owner, kIdleAnim);
        if (GameObject* shot = CloneArchetype(DataNames::kBlackShotArch)) {
            PlaceAt(shot, PositionOf(owner) + QZVec2(-100.0f, 0.0f));
            AddToScene(shot);
        }
        // Set even if the shot could not be cloned, so that the next animation end still makes the
        // boss leave.
        fired = true;
    } else {
        Play(owner, kLeavingAnim);
        entered = false;
        fired = false;
        if (side != -1.0f) {
            side = -1.0f;
        } else {
            side = 1.0f;
            height -= 120.0f;
        }
    }
}

// --- Attack_Tentacles_V_D ---

Attack_Tentacles_V_D::~Attack_Tentacles_V_D() { DropUnaddedHands(); }

// Deletes just the hands that never reached the scene; the others are the scene's. All slots end
// up empty, so a second call does nothing.
void Attack_Tentacles_V_D::DropUnaddedHands() {
    for (int i = 0; i < 4; ++i) {
        if (!handAdded[i]) delete hands[i];
        hands[i] = nullptr;
        handAdded[i] = false;
    }
}

// Nothing of the last run may remain, as the same state object is used for every turn of the
// rotation. The boss itself is hidden and out of reach while its hands attack.
void Attack_Tentacles_V_D::Enter() {
    DropUnaddedHands();
    stepTimer = 0.0f;
    playerTransform = PlayerByBodyTransform();
    upUsed = false;
    leftUsed = false;
    SetShapePlace(owner, kAway);
    step = 0;
    horizontal = false;
    portalCount = 0;
    currentPortal = nullptr;
    for (GameObject*& portal : portals) portal = nullptr;
    SetVisible(owner, false);
}

void Attack_Tentacles_V_D::OpenPortal(const QZVec2& p) {
    // True for the second vertical hand (step 4) and the second horizontal one (step 6). These
    // ignore the player's position and take the side that the first did not: if the first came
    // from above, upUsed is set and the second comes from below.
    const bool pairStart = step == 4 || step == 6;
    GameObject* hand = nullptr;
    if (!horizontal) {
        if ((p.y > 0.0f || pairStart) && !upUsed) {
            hand = CloneArchetype(DataNames::kBossUpHandArch);
            upUsed = true;
        } else {
            hand = CloneArchetype(DataNames::kBossDownHandArch);
            upUsed = false;
        }
    } else {
        if ((p.x < 0.0f || pairStart) && !leftUsed) {
            hand = CloneArchetype(DataNames::kBossLeftHandArch);
            leftUsed = true;
        } else {
            hand = CloneArchetype(DataNames::kBossRightHandArch);
            leftUsed = false;
        }
    }
    hands[step / 2] = hand;
    handAdded[step / 2] = false;
    // Raised before the portal is made, so the attack goes on to the strike even if no portal can
    // be created.
    ++step;

    GameObject* portal = CloneArchetype(DataNames::kPortalArch);
    if (!portal) return;
    if (!horizontal) {
        PlaceAt(portal, QZVec2(p.x, upUsed ? 400.0f : -400.0f));
        if (QEZ::TransformComp* transform = TransformOf(portal)) transform->Local.rotation = kPi / 2.0f;
    } else {
        PlaceAt(portal, QZVec2(leftUsed ? -920.0f : 920.0f, p.y));
    }
    if (!AddToScene(portal)) return;
    currentPortal = portal;
    if (portalCount < 4) portals[portalCount++] = portal;
}

// Puts the waiting hand in line with its portal: a vertical hand takes the portal's x, a
// horizontal one its y. The other coordinate is fixed for each side.
void Attack_Tentacles_V_D::Strike() {
    const int index = step / 2;
    GameObject* hand = hands[index];
    const QZVec2 portal = PositionOf(currentPortal);
    if (hand && !handAdded[index]) {
        if (!horizontal)
            PlaceAt(hand, QZVec2(portal.x, upUsed ? -60.0f : -30.0f));
        else
            PlaceAt(hand, QZVec2(leftUsed ? -250.0f : 350.0f, portal.y));
        // As with the laser, the scene or AddToScene has the clone from here on, so the destructor
        // must not delete it.
        handAdded[index] = true;
        if (!AddToScene(hand)) hands[index] = nullptr;
    }
    if (step < 8) {
        ++step;
        stepTimer = 0.0f;
        // Alternates the direction, so the four hands come vertical, horizontal, vertical,
        // horizontal.
        horizontal = !horizontal;
    }
}

// Portals vanish at once while the hands still play their leave animation. Idle_D makes the boss
// visible and hittable again.
void Attack_Tentacles_V_D::End() {
    for (int i = 0; i < 4; ++i) {
        SendOff(hands[i], DataNames::kBossHandLeaveAnim);
        Destroy(portals[i]);
    }
    Play(owner, kEnteringAnim);
    SetPaused(owner, false);
    machine->ChangeState("Idle_D");
}

// An even step waits to open a portal and an odd one has a portal open, with step / 2 as the index
// of the hand. The portal opens after 0.75 seconds, follows the player until 1.5, then stands
// still as a warning until the strike at 2.25 restarts the clock.
void Attack_Tentacles_V_D::Update() {
    stepTimer += Dt();
    const QZVec2 p = PositionOf(playerTransform);
    const bool odd = step % 2 == 1;
    if (stepTimer > 0.75f && !odd && step != 8) OpenPortal(p);

    // The parity is read again because OpenPortal has just raised step; a new portal therefore
    // follows the player from the same frame on.
    if (stepTimer < 1.5f && step % 2 == 1) {
        if (!Alive(currentPortal)) return;
        if (!horizontal)
            PlaceAt(currentPortal, QZVec2(p.x, upUsed ? 400.0f : -450.0f));
        else
            PlaceAt(currentPortal, QZVec2(leftUsed ? -940.0f : 940.0f, p.y));
    } else if (stepTimer > 2.25f && step % 2 == 1) {
        Strike();
    }
    // Reached at step 8, where no strike restarts the clock any more: the last hand stays for 3.5
    // seconds.
    if (stepTimer > 3.5f) End();
}

// --- Attack_Hand_Smash_D ---

Attack_Hand_Smash_D::~Attack_Hand_Smash_D() { DropUnaddedHands(); }

// One flag covers both hands, as they are added to the scene together.
void Attack_Hand_Smash_D::DropUnaddedHands() {
    if (!handsAdded) {
        delete leftHand;
        delete rightHand;
    }
    leftHand = rightHand = nullptr;
    handsAdded = false;
}

void Attack_Hand_Smash_D::Enter() {
    DropUnaddedHands();
    phaseTimer = 0.0f;
    // Cloned here but added after one second in Update, so until then they belong to this state.
    leftHand = CloneArchetype(DataNames::kLeftHandArch);
    rightHand = CloneArchetype(DataNames::kRightHandArch);
    QEZ::Scene* scene = QEZ::Scene::Current();
    GameObject* player = scene ? scene->FindObject(DataNames::kPlayerObject) : nullptr;
    playerTransform = TransformOf(player);
    PlaceAt(leftHand, QZVec2(-800.0f, 0.0f));
    PlaceAt(rightHand, QZVec2(800.0f, 0.0f));
    SetVisible(owner, false);
    SetShapePlace(owner, kAway);
    step = 0;
    clapsDone = 0;
}

// Velocities are set once per phase and carry the hands until the next call. A hand that has left
// the scene is skipped.
void Attack_Hand_Smash_D::SetVelocities(const QZVec2& left, const QZVec2& right) {
    if (Alive(leftHand)) SetVelocity(leftHand, left);
    if (Alive(rightHand)) SetVelocity(rightHand, right);
}

void Attack_Hand_Smash_D::SetTextures(const char* name) {
    if (Alive(leftHand)) SetTexture(leftHand, name);
    if (Alive(rightHand)) SetTexture(rightHand, name);
}

void Attack_Hand_Smash_D::PauseHands(bool paused) {
    if (Alive(leftHand)) SetPaused(leftHand, paused);
    if (Alive(rightHand)) SetPaused(rightHand, paused);
}

// Each of the two claps follows the player's height until 3 seconds, rests until 4, closes the
// hands for half a second, holds them for half a second and draws them back. The step counter lets
// each phase begin once and in order, even when a long frame passes several time limits.
void Attack_Hand_Smash_D::Update() {
    phaseTimer += Dt();
    const float a = phaseTimer;
    // Both claps are done and the clock has been put back to 1: the hands leave in the next frame,
    // and idle follows one second later.
    if (clapsDone == 2) {
        if (a > 1.0f && step == 1) {
            SetVelocities(QZVec2(), QZVec2());
            SendOff(leftHand, DataNames::kBossBigHandLeaveAnim);
            SendOff(rightHand, DataNames::kBossBigHandLeaveAnim);
            step = 2;
        }
        if (a > 2.0f && step == 2) {
            machine->ChangeState("Idle_D");
            Play(owner, kEnteringAnim);
            SetPaused(owner, false);
        }
        return;
    }
    if (a > 1.0f && step == 0) {
        handsAdded = true;
        if (!AddToScene(leftHand)) leftHand = nullptr;
        if (!AddToScene(rightHand)) rightHand = nullptr;
        step = 1;
        return;
    }
    // Before the hands are out there is nothing to move.
    if (step == 0) return;
    if (a < 3.0f) {
        float c = 0.0f;
        // Measured on the left hand alone; both get the same velocity and so stay level.
        const float gap = PositionOf(leftHand).y - PositionOf(playerTransform).y;
        // Within 10 units the hands stop, which keeps them from jittering around the player's
        // height at 300 units per second.
        if (std::fabs(gap) > 10.0f) c = gap > 0.0f ? -300.0f : 300.0f;
        SetVelocities(QZVec2(0.0f, c), QZVec2(0.0f, c));
    } else if (a < 4.0f) {
        SetVelocities(QZVec2(), QZVec2());
    } else if (step == 1) {
        // Half a second at 1400 covers about 700 units, so the hands go from x -800 and 800 to
        // about -100 and 100. The later phase with reversed velocities brings them back.
        SetVelocities(QZVec2(1400.0f, 0.0f), QZVec2(-1400.0f, 0.0f));
        SetTextures(DataNames::kBossBigHandAtaqueTexture);
        PauseHands(true);
        step = 2;
    } else if (a > 4.5f && step == 2) {
        SetVelocities(QZVec2(), QZVec2());
        SetTextures(DataNames::kBossBigHandChoqueTexture);
        step = 3;
    } else if (a > 5.0f && step == 3) {
        SetVelocities(QZVec2(-1400.0f, 0.0f), QZVec2(1400.0f, 0.0f));
        SetTextures(DataNames::kBossBigHandAtaqueTexture);
        step = 4;
    } else if (a > 5.5f) {
        // Back to 1 and not 0, because the hands are already in the scene; the next clap starts
        // with following the player.
        phaseTimer = 1.0f;
        SetVelocities(QZVec2(), QZVec2());
        ++clapsDone;
        step = 1;
        PauseHands(false);
    }
}

// --- Attack_Double_Team_D ---

void Attack_Double_Team_D::Enter() {
    teamTimer = -1.0f;
    shotTimer = 0.0f;
    radius = 1.0f;
    angle = 0.0f;
    // The cast cuts off the fraction, so 3.2 gives 3, and the upper bound below 4 keeps the index
    // within figures.
    realIndex = static_cast<int>(RandFloat(0.0f, 3.99f));
    SetPaused(owner, false);
    Play(owner, kEnteringAnim);
    for (int i = 0; i < 4; ++i) {
        figures[i] = nullptr;
        if (i == realIndex) continue;
        GameObject* copy = CloneArchetype(DataNames::kBossDarknessHueArch);
        if (!copy) continue;
        // Shifts each copy by its slot, from 0.05 in slot 0 to 0.2 in slot 3, so the copies differ
        // slightly from one another.
        if (auto* renderable = copy->GetComp<QEZ::Renderable>()) renderable->hslOffset[0] = i * 0.05f + 0.05f;
        if (AddToScene(copy)) figures[i] = copy;
    }
    // The real boss fills the slot left free by the loop, so movement and shooting can treat all
    // four alike.
    figures[realIndex] = owner;
    PlaceAt(owner, QZVec2(0.0f, 0.0f));
    playerTransform = PlayerByBodyTransform();
    secondPairNext = false;
    leavingStarted = false;
}

void Attack_Double_Team_D::PlaceFigures() {
    for (int i = 0; i < 4; ++i) {
        if (i != realIndex && !Alive(figures[i])) continue;
        // Slots are a quarter turn apart around the origin. At angle 0 and radius 361, slot 1
        // stands at (0, 361).
        const float a = i * kPi / 2.0f + angle;
        PlaceAt(figures[i], QZVec2(std::cos(a) * radius, std::sin(a) * radius));
    }
}

void Attack_Double_Team_D::SendAway(bool includingReal) {
    for (int i = 0; i < 4; ++i) {
        if (i == realIndex) {
            // The boss must not go through SendOff, which marks objects for removal; it just plays
            // the animation and stays in the scene.
            if (includingReal) Play(owner, kLeavingAnim);
            continue;
        }
        SendOff(figures[i], kLeavingAnim);
    }
}

// After a short start near the centre the ring widens until 4 seconds, fires until 12, shrinks
// until 15 and then leaves. The end of the leaving animation brings the boss back to its place on
// the right and to idle.
void Attack_Double_Team_D::Update() {
    const float dt = Dt();
    if (AnimEnded(this)) {
        if (leavingStarted) {
            Play(owner, kEnteringAnim);
            PlaceAt(owner, QZVec2(800.0f, 0.0f));
            machine->ChangeState("Idle_D");
            return;
        }
        Play(owner, kIdleAnim);
    }
    teamTimer += dt;
    const float t = teamTimer;
    if (t > 1.0f && t < 4.0f) {
        PlaceFigures();
        // Turns at 2 radians per second and slows evenly over the last second: at 3.5 the factor
        // is 0.5, so the speed is 1. Meanwhile the radius grows by 120 a second, from 1 to about
        // 361.
        angle -= t < 3.0f ? dt * 2.0f : dt * 2.0f * (4.0f - t);
        radius += dt * 120.0f;
    } else if (t < 12.0f) {
        // This branch also runs while t is 1 or less, so shotTimer counts there too and the first
        // pair fires at about t 0.5.
        shotTimer += dt;
        if (shotTimer > 1.5f) {
            // Slots 0 and 1 fire in turn with slots 2 and 3, one pair every 1.5 seconds. A copy
            // that has gone does not shoot.
            const int first = secondPairNext ? 2 : 0;
            const QZVec2 target = PositionOf(playerTransform);
            for (int i = first; i < first + 2; ++i) {
                if (i != realIndex && !Alive(figures[i])) continue;
                GameObject* bullet = CloneArchetype(DataNames::kDoubleTeamBulletArch);
                if (!bullet) continue;
                const QZVec2 from = PositionOf(figures[i]);
                QZVec2 direction = target - from;
                // A player standing on the figure gives no direction; the shot then stays put.
                if (direction.x != 0.0f || direction.y != 0.0f) direction.NormalizeThis();
                SetVelocity(bullet, direction * 700.0f);
                PlaceAt(bullet, from);
                AddToScene(bullet);
            }
            shotTimer = 0.0f;
            secondPairNext = !secondPairNext;
        }
        PlaceFigures();
        angle -= dt;
    } else if (t < 15.0f) {
        PlaceFigures();
        radius -= dt * 120.0f;
        angle -= dt * 2.0f;
    } else if (!leavingStarted) {
        SendAway(true);
        leavingStarted = true;
    }
}

// Covers a change of state before the figures began to leave, such as the boss's death. The copies
// go, but the boss's own animation is left to the next state.
void Attack_Double_Team_D::Exit() {
    if (!leavingStarted) SendAway(false);
}

// --- Spawn_Waves_D ---

namespace {
void PauseLevelSpawner(bool paused) {
    QEZ::Scene* scene = QEZ::Scene::Current();
    GameObject* object = scene ? scene->FindObject(DataNames::kSpawnerObject) : nullptr;
    if (auto* spawner = object ? object->GetComp<EnemySpawner>() : nullptr) spawner->Paused = paused;
}
}  // namespace

// Shared by both wave states; levelStart sets where the level clock resumes. The boss cannot be
// hit until Idle_D puts its shape back.
void Spawn_Waves_D::Enter() {
    waveTimer = 0.0f;
    SetShapePlace(owner, kAway);
    PauseLevelSpawner(false);
    QEZ::FRC::Instance()->levelTime = levelStart;
}

void Spawn_Waves_D::Update() {
    waveTimer += Dt();
    // Spawning stops at 21 seconds, which leaves 4 more to deal with the enemies already out
    // before the boss returns.
    if (waveTimer > 21.0f) PauseLevelSpawner(true);
    if (waveTimer > 25.0f) {
        machine->ChangeState("Idle_D");
        SetPaused(owner, false);
    }
}

// The end of this animation is what Idle_D waits for first, before it starts the idle one.
void Spawn_Waves_D::Exit() { Play(owner, kEnteringAnim); }

// --- Dead_D ---

void Dead_D::Enter() {
    Play(owner, DataNames::kBossDDedasfAnim);
    GameObject* player = PlayerByBody();
    if (!player) return;
    if (auto* special = player->GetComp<Ultimate_Logic>()) {
        // Past every end time, so the update ends a bubble or beam and removes it; the running
        // clock alone would leave them up. Dropping waves keep their clock, which would drop one more.
        special->timer = std::numeric_limits<float>::max();
        if (!special->wavesRunning) special->elapsed = std::numeric_limits<float>::max();
        // Called directly so that the special ends now, before the tint is cleared below.
        special->Update();
    }
    boss_steps::ClearTint(player);
}

// The boss stays frozen on the last picture of its death while the closing scene runs.
void Dead_D::Update() {
    if (!AnimEnded(this)) return;
    SetPaused(owner, true);
    machine->ChangeState("WinCinematic");
}
