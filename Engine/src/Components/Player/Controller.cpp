/*
 * Sets the player object up and runs its update loop, turning key and pad input into fixed
 * position steps and animation-state requests. Initialize finds the components, subscribes the
 * event handlers, takes over CarriedScore and builds the state machine; Shutdown decides which
 * score is handed on. Collision handlers raise flags and request states. Update then steps the
 * machine and the timers, reads one input path, tests for a squeeze and only after that clears the
 * contact flags.
 */
#include "Components/Player/Controller.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "Audio/Sound.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/TextComp.h"
#include "Components/Player/PlayerStates.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Controller, QEZ::LogicComp, "class Controller");

unsigned CarriedScore = 0;
bool RestartFlag = false;

namespace {

// Virtual-key codes and pad buttons the player reads.
constexpr int kKeyTab = 9;
constexpr int kKeySpace = 32;
constexpr int kKeyDown = 40;
constexpr int kKeyOne = 49;
constexpr int kKeyA = 65;
constexpr int kKeyD = 68;
constexpr int kKeyS = 83;
constexpr int kKeyW = 87;
constexpr unsigned short kPadUp = 0;
constexpr unsigned short kPadDown = 1;
constexpr unsigned short kPadLeft = 2;
constexpr unsigned short kPadRight = 3;
constexpr unsigned short kPadBack = 5;
constexpr unsigned short kPadA = 12;
constexpr unsigned short kPadY = 15;

constexpr float kStep = 15.0f;
constexpr float kStickThreshold = 0.5f;
constexpr float kDragIdle = 0.7f;
constexpr float kDragMoving = 0.98f;
constexpr float kPlayerInverseMass = 50000.0f;

}  // namespace

QEZ::GameObject* Controller::FindInScene(const char* name) {
    QEZ::Scene* scene = QEZ::Scene::Current();
    return scene ? scene->FindObject(name) : nullptr;
}

// The members are listed by hand, so a new field left out here would fall back to its header
// default in a copy. The component pointers still refer to the source object's parts until
// Initialize looks them up on the copy's own owner.
Controller::Controller(const Controller& other)
    : QEZ::LogicComp(other),
      QEZ::Listener(other),
      shield(other.shield),
      invulnerable(other.invulnerable),
      touchingGroup7(other.touchingGroup7),
      touchingGroup9(other.touchingGroup9),
      animEnded(other.animEnded),
      specialLatch(other.specialLatch),
      blinking(other.blinking),
      blinkPhase(other.blinkPhase),
      tintTimer(other.tintTimer),
      clearTimer(other.clearTimer),
      tintTime(other.tintTime),
      clearTime(other.clearTime),
      blinkCount(other.blinkCount),
      blinksDone(other.blinksDone),
      Lives(other.Lives),
      body(other.body),
      transform(other.transform),
      animation(other.animation),
      Speed(other.Speed),
      canJump(other.canJump),
      invulTimer(other.invulTimer),
      squeezeTimer(other.squeezeTimer),
      InvulTime(other.InvulTime),
      hitSound(other.hitSound),
      scoreRolling(other.scoreRolling),
      shownScore(other.shownScore),
      scoreText(other.scoreText),
      score(other.score),
      scorePerPickup(other.scorePerPickup),
      scoreObject_(other.scoreObject_) {}

QEZ::IComp* Controller::Clone() const { return QEZ::Factory::Instance()->Clone<Controller>(this); }

void Controller::StreamRead(QEZ::ISerializer* node) {
    if (!node) return;
    node->ReadFloat("Speed", &Speed);
    node->ReadInt("Lives", &Lives);
    node->ReadFloat("InvulTime", &InvulTime);
}

void Controller::StreamWrite(QEZ::ISerializer* node) {
    if (!node) return;
    node->WriteFloat("Speed", &Speed);
    node->WriteInt("Lives", &Lives);
    node->WriteFloat("InvulTime", &InvulTime);
}

void Controller::Edit(QEZ::GameObject* object) {
    ImGui::InputFloat("Velocity", &Speed, 0.0f, 0.0f, "%f");
    ImGui::InputInt("EnemyLives", &Lives, 1, 100);
}

void Controller::Initialize() {
    QEZ::LogicComp::Initialize();
    stateMachine.owner = owner;
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    if (body) body->inverseMass = kPlayerInverseMass;
    animation = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    if (owner) {
        owner->Subscribe(this, &Controller::OnCollisionStarted);
        owner->Subscribe(this, &Controller::OnAnimEnded);
        owner->Subscribe(this, &Controller::OnCollisionPersisted);
    }
    scoreObject_ = FindInScene(DataNames::kScoreObject);
    scoreText = scoreObject_ ? scoreObject_->GetComp<QEZ::TextComp>() : nullptr;
    // Both counters start at the carried score, so a new level shows it at once instead of rolling
    // up from zero.
    score = shownScore = CarriedScore;
    ShowScore(score);
    hitSound = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Sound>(kHitSound);
    CreateStates();
}

void Controller::CreateStates() {
    // A second Initialize builds the machine afresh instead of keeping the old states.
    stateMachine.DeleteStates();
    stateMachine.owner = owner;
    stateMachine.AddState(new Idle_Tovi());
    stateMachine.AddState(new Shoot_Tovi());
    stateMachine.AddState(new Move_Left_Tovi());
    stateMachine.AddState(new Move_Right_Tovi());
    stateMachine.AddState(new Move_Up_Tovi());
    stateMachine.AddState(new Move_Down_Tovi());
    stateMachine.AddState(new Damage_Tovi());
    stateMachine.AddState(new Ult_Tovi());
    stateMachine.AddState(new Idle_Boss_Level_Tovi());
    stateMachine.SetInitialState("Idle_Tovi");
}

// Chooses the score the next Initialize starts from. Entering with 500 and leaving with 800 hands
// on 800; with RestartFlag set, CarriedScore stays at the 500 this level began with; with no lives
// left it becomes 0 whatever the flag says.
void Controller::Shutdown() {
    if (Lives <= 0)
        CarriedScore = 0;
    else if (!RestartFlag)
        CarriedScore = score;
    RestartFlag = false;
    QEZ::LogicComp::Shutdown();
}

void Controller::Update() {
    animEnded = false;
    QEZ::FRC* frc = QEZ::FRC::Instance();
    if (frc->menuMode) return;
    const float dt = static_cast<float>(frc->dt);

    // The machine steps before input is read, so state requests made by the readers below come
    // after this update's step.
    stateMachine.Update();
    UpdateBlink(dt);
    UpdateInvulnerability(dt);
    UpdateScoreRoll();

    QEZ::Input* input = QEZ::Input::Instance();
    // Holding Tab and hitting 1 or the pad's back button grants a life. FillHeart gets the number
    // of the new life before the count changes: with 3 lives heart 4 fills, then Lives becomes 4.
    if (input->KeyPressed(kKeyTab) && (input->KeyTriggered(kKeyOne) || input->PadButtonTriggered(kPadBack))) {
        if (Lives >= kMaxLives) return;
        FillHeart(Lives + 1);
        ++Lives;
    }

    // One reader runs per update, but ReadGamepad checks the keyboard keys too, so they keep
    // working with a pad connected.
    if (input->padConnected)
        ReadGamepad();
    else
        ReadKeyboard();

    // Squeeze has to see the contact flags before they are cleared; the collision handlers raise
    // them again while the contacts last.
    Squeeze();
    touchingGroup7 = false;
    touchingGroup9 = false;
    squeezeTimer += dt;
}

// The shown score climbs by 10 per update, capped at the real one. Going from 0 to 100 takes ten
// updates; the eleventh finds both equal and stops the roll.
void Controller::UpdateScoreRoll() {
    if (!scoreRolling) return;
    if (shownScore == score) scoreRolling = false;
    shownScore = std::min(score, shownScore + 10u);
    ShowScore(shownScore);
}

void Controller::ShowScore(unsigned value) {
    // HasObject is asked before the text is touched, because scoreText belongs to an object that
    // may have left the scene since Initialize cached it.
    if (!scoreText || !QEZ::Scene::HasObject(scoreObject_)) return;
    char text[32];
    std::snprintf(text, sizeof text, "Score : %u", value);
    scoreText->SetText(text);
}

bool Controller::SpecialActive() const {
    const Ultimate_Logic* special = owner ? owner->GetComp<Ultimate_Logic>() : nullptr;
    return special && special->active;
}

// Only the pending state is examined, not the current one: with Damage_Tovi waiting in next, a
// request for Move_Left_Tovi is dropped, while with nothing pending it goes through.
void Controller::GuardedRequest(const char* state) {
    if (State* next = stateMachine.next)
        if (next->name == "Damage_Tovi" || next->name == "Ult_Tovi") return;
    stateMachine.ChangeState(state);
}

void Controller::FollowSpecialAbility() {
    const bool active = SpecialActive();
    // The latch is released only once the ability is no longer active, so holding the down key
    // through one activation requests Ult_Tovi once.
    if (!active) specialLatch = false;
    if (QEZ::Input::Instance()->KeyPressed(kKeyDown) && active && !specialLatch) {
        stateMachine.ChangeState("Ult_Tovi");
        specialLatch = true;
    }
}

// The offset is applied as it is, not scaled by the frame time. While firing, Shoot_Tovi is
// requested in place of moveState, so the player moves and shoots without asking for the movement
// state.
void Controller::MoveStep(float dx, float dy, const char* moveState, bool firing) {
    if (firing) stateMachine.ChangeState("Shoot_Tovi");
    if (transform) {
        QZVec2 position = transform->Local.translation;
        position.x += dx;
        position.y += dy;
        QEZ::TransformComp::Place(owner, position);
    }
    if (!firing) GuardedRequest(moveState);
}

// A jump needs a fresh press of W and a platform contact since the last jump. The push travels as
// an event through the owner; with the default Speed of 100 it is 10000 upwards. Clearing canJump
// blocks another jump until OnCollisionStarted meets an object named Platform.
void Controller::Jump() {
    if (!QEZ::Input::Instance()->KeyTriggered(kKeyW) || !canJump) return;
    OnForceApply force;
    force.force = QZVec2(0.0f, Speed * 100.0f);
    if (owner) owner->HandleEvent(force);
    canJump = false;
}

void Controller::ReadKeyboard() {
    QEZ::Input* input = QEZ::Input::Instance();
    FollowSpecialAbility();
    const bool w = input->KeyPressed(kKeyW), a = input->KeyPressed(kKeyA);
    const bool s = input->KeyPressed(kKeyS), d = input->KeyPressed(kKeyD);
    const bool space = input->KeyPressed(kKeySpace);
    if (!w && !a && !s && !d && !space) {
        if (body) body->drag = kDragIdle;
        // Idle is not requested over a current Shoot_Tovi, so letting go of the keys does not cut
        // that state short from here.
        const State* current = stateMachine.current;
        if (!current || current->name != "Shoot_Tovi") GuardedRequest("Idle_Tovi");
        return;
    }
    if (body) body->drag = kDragMoving;
    if (space) GuardedRequest("Shoot_Tovi");
    if (a) MoveStep(-kStep, 0.0f, "Move_Left_Tovi", space);
    if (d) MoveStep(kStep, 0.0f, "Move_Right_Tovi", space);
    // Under gravity W means a jump and S does nothing; without it both keys move the object up and
    // down.
    if (body && body->ApplyGravity) {
        Jump();
    } else {
        if (w) MoveStep(0.0f, kStep, "Move_Up_Tovi", space);
        if (s) MoveStep(0.0f, -kStep, "Move_Down_Tovi", space);
    }
}

void Controller::ReadGamepad() {
    QEZ::Input* input = QEZ::Input::Instance();
    FollowSpecialAbility();
    // This request does not look at the latch but sets it, so a down key held during the same
    // activation adds no request of its own.
    if (input->PadButtonPressed(kPadY) && SpecialActive()) {
        stateMachine.ChangeState("Ult_Tovi");
        specialLatch = true;
    }

    const bool w = input->KeyPressed(kKeyW), a = input->KeyPressed(kKeyA);
    const bool s = input->KeyPressed(kKeyS), d = input->KeyPressed(kKeyD);
    const bool space = input->KeyPressed(kKeySpace);
    const QZVec2 stick = input->rawLeftStick;
    // Values from -0.5 to 0.5, both ends included, count as idle; the moves below need a value
    // strictly beyond them.
    const bool stickIdle = stick.x >= -kStickThreshold && stick.x <= kStickThreshold &&
                           stick.y >= -kStickThreshold && stick.y <= kStickThreshold;
    if (!w && !a && !s && !d && !space && !input->PadButtonPressed(kPadRight) && !input->PadButtonPressed(kPadUp) &&
        !input->PadButtonPressed(kPadDown) && !input->PadButtonPressed(kPadA) &&
        !input->PadButtonPressed(kPadLeft) && stickIdle) {
        if (body) body->drag = kDragIdle;
        GuardedRequest("Idle_Tovi");
        return;
    }
    if (body) body->drag = kDragMoving;

    const bool firing = input->PadButtonPressed(kPadA) || space;
    if (stick.x < -kStickThreshold || a) MoveStep(-kStep, 0.0f, "Move_Left_Tovi", firing);
    if (stick.x > kStickThreshold || d) MoveStep(kStep, 0.0f, "Move_Right_Tovi", firing);
    if (stick.y > kStickThreshold || w) MoveStep(0.0f, kStep, "Move_Up_Tovi", firing);
    if (stick.y < -kStickThreshold || s) MoveStep(0.0f, -kStep, "Move_Down_Tovi", firing);

    if (space || input->PadButtonPressed(kPadA)) GuardedRequest("Shoot_Tovi");

    if (input->PadButtonPressed(kPadLeft) || a) MoveStep(-kStep, 0.0f, "Move_Left_Tovi", firing);
    if (input->PadButtonPressed(kPadRight) || d) MoveStep(kStep, 0.0f, "Move_Right_Tovi", firing);
    if (body && body->ApplyGravity) {
        Jump();
    } else {
        if (input->PadButtonPressed(kPadUp) || w) MoveStep(0.0f, kStep, "Move_Up_Tovi", firing);
        if (input->PadButtonPressed(kPadDown) || s) MoveStep(0.0f, -kStep, "Move_Down_Tovi", firing);
    }
}

// The renderable is found through its base type, so a derived kind is tinted too; without one the
// call does nothing. Four ones are what UpdateBlink and UpdateInvulnerability pass to end a tint.
void Controller::SetTint(float r, float g, float b, float a) {
    QEZ::Renderable* renderable = owner ? owner->GetDerivedComp<QEZ::Renderable>() : nullptr;
    if (!renderable) return;
    renderable->modulationColor[0] = r;
    renderable->modulationColor[1] = g;
    renderable->modulationColor[2] = b;
    renderable->modulationColor[3] = a;
}
