#include "Components/Player/Controller.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "Audio/Sound.h"
#include "Audio/SoundEmitter.h"
#include "Components/Interface/CollectiblesLogic.h"
#include "Components/Interface/Heart.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Others/TextComp.h"
#include "Components/Player/PlayerStates.h"
#include "Components/Player/Special_Ability.h"
#include "Components/Player/Weapons.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Controller, QEZ::LogicComp, "class Controller");

unsigned CarriedScore = 0;
bool RestartFlag = false;

namespace {

using QEZ::GameObject;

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
constexpr float kSqueezeInterval = 2.0f;
constexpr float kSqueezePush = 100.0f;
constexpr int kGroupHit = 2;
constexpr int kGroupShot = 4;
constexpr int kGroupCollectible = 5;
constexpr int kGroupSqueezeA = 7;
constexpr int kGroupSqueezeB = 9;
constexpr int kGroupEnemyShot = 11;
constexpr int kGroupHazard = 13;

constexpr const char* kHitSoundName = DataNames::kToviGetHitSound;
const char* const kHeartNames[Controller::kMaxLives + 1] = {nullptr, DataNames::kLive1Object, DataNames::kLive2Object,
                                                             DataNames::kLive3Object, DataNames::kLive4Object,
                                                             DataNames::kLive5Object};

QEZ::ResourceManager* Resources() { return QEZ::ResourceManager::Instance(); }

QEZ::Resource<QEZ::Animation>* AnimNamed(const char* name) { return Resources()->GetTyped<QEZ::Animation>(name); }

float AnimLength(const char* name) {
    QEZ::Resource<QEZ::Animation>* anim = AnimNamed(name);
    return anim ? anim->Get()->duration : 0.0f;
}

GameObject* FindInScene(const char* name) {
    QEZ::Scene* scene = QEZ::Scene::Current();
    return scene ? scene->FindObject(name) : nullptr;
}

void PlaceAt(QEZ::TransformComp* transform, const QZVec2& position) {
    if (!transform) return;
    transform->Local.translation = position;
    transform->Local.translationZ.x = position.x;
    transform->Local.translationZ.y = position.y;
}

// A clone of the named archetype (the default archetype for a name that is not loaded).
GameObject* CloneArchetype(const char* name) {
    QEZ::Resource<Archetype>* resource = Resources()->GetArchetype(name);
    Archetype* archetype = resource ? resource->Get() : nullptr;
    return archetype ? archetype->Clone() : nullptr;
}

// Appends and initialises; an object no scene can take would leak.
void AddToScene(GameObject* object) {
    if (!object) return;
    if (!QEZ::Scene::Current()) {
        delete object;
        return;
    }
    QEZ::Scene::AddObject(object);
}

void SetLifetime(GameObject* object, float lifetime) {
    if (AutoDestroy* autoDestroy = object ? object->GetComp<AutoDestroy>() : nullptr) autoDestroy->lifetime = lifetime;
}

// An effect object that plays the named sound once (silent when the sound is not loaded).
void PlayEffect(const char* soundName) {
    GameObject* fx = CreateFXSoundObject();
    SoundEmitter* emitter = fx ? fx->GetComp<SoundEmitter>() : nullptr;
    if (!emitter) return;
    if (QEZ::Resource<QEZ::Sound>* sound = Resources()->GetTyped<QEZ::Sound>(soundName))
        emitter->sounds.push_back(sound);
    emitter->SelectFirstSound();
    emitter->PlayOnce();
}

bool IsHitGroup(int group) {
    return group == kGroupHit || group == kGroupShot || group == kGroupEnemyShot || group == kGroupHazard;
}

}  // namespace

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
    score = shownScore = CarriedScore;
    ShowScore(score);
    hitSound = Resources()->GetTyped<QEZ::Sound>(kHitSoundName);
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

    stateMachine.Update();
    UpdateBlink(dt);
    UpdateInvulnerability(dt);
    UpdateScoreRoll();

    QEZ::Input* input = QEZ::Input::Instance();
    if (input->KeyPressed(kKeyTab) && (input->KeyTriggered(kKeyOne) || input->PadButtonTriggered(kPadBack))) {
        if (Lives >= kMaxLives) return;
        FillHeart(Lives + 1);
        ++Lives;
    }

    if (input->padConnected)
        ReadGamepad();
    else
        ReadKeyboard();

    Squeeze();
    touchingGroup7 = false;
    touchingGroup9 = false;
    squeezeTimer += dt;
}

void Controller::UpdateBlink(float dt) {
    if (!blinking) return;
    if (!blinkPhase) {
        tintTimer += dt;
        SetTint(255.0f, 0.75f, 0.75f, 1.0f);
        if (tintTimer > tintTime) {
            ++blinksDone;
            tintTimer = 0.0f;
            blinkPhase = true;
            SetTint(1.0f, 1.0f, 1.0f, 1.0f);
            if (blinksDone > blinkCount) {
                blinking = false;
                blinksDone = 0;
            }
        }
    } else {
        clearTimer += dt;
        if (clearTimer > clearTime) {
            blinkPhase = false;
            clearTimer = 0.0f;
        }
    }
}

void Controller::UpdateInvulnerability(float dt) {
    if (!invulnerable) return;
    invulTimer += dt;
    if (invulTimer >= InvulTime) {
        invulnerable = false;
        invulTimer = 0.0f;
        SetTint(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void Controller::UpdateScoreRoll() {
    if (!scoreRolling) return;
    if (shownScore == score) scoreRolling = false;
    shownScore = std::min(score, shownScore + 10u);
    ShowScore(shownScore);
}

void Controller::ShowScore(unsigned value) {
    if (!scoreText || !QEZ::Scene::HasObject(scoreObject_)) return;
    char text[32];
    std::snprintf(text, sizeof text, "Score : %u", value);
    scoreText->SetText(text);
}

bool Controller::SpecialActive() const {
    const Ultimate_Logic* special = owner ? owner->GetComp<Ultimate_Logic>() : nullptr;
    return special && special->active;
}

void Controller::GuardedRequest(const char* state) {
    if (State* next = stateMachine.next)
        if (next->name == "Damage_Tovi" || next->name == "Ult_Tovi") return;
    stateMachine.ChangeState(state);
}

void Controller::FollowSpecialAbility() {
    const bool active = SpecialActive();
    if (!active) specialLatch = false;
    if (QEZ::Input::Instance()->KeyPressed(kKeyDown) && active && !specialLatch) {
        stateMachine.ChangeState("Ult_Tovi");
        specialLatch = true;
    }
}

void Controller::MoveStep(float dx, float dy, const char* moveState, bool firing) {
    if (firing) stateMachine.ChangeState("Shoot_Tovi");
    if (transform) {
        QZVec2 position = transform->Local.translation;
        position.x += dx;
        position.y += dy;
        PlaceAt(transform, position);
    }
    if (!firing) GuardedRequest(moveState);
}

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
        const State* current = stateMachine.current;
        if (!current || current->name != "Shoot_Tovi") GuardedRequest("Idle_Tovi");
        return;
    }
    if (body) body->drag = kDragMoving;
    if (space) GuardedRequest("Shoot_Tovi");
    if (a) MoveStep(-kStep, 0.0f, "Move_Left_Tovi", space);
    if (d) MoveStep(kStep, 0.0f, "Move_Right_Tovi", space);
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
    if (input->PadButtonPressed(kPadY) && SpecialActive()) {
        stateMachine.ChangeState("Ult_Tovi");
        specialLatch = true;
    }

    const bool w = input->KeyPressed(kKeyW), a = input->KeyPressed(kKeyA);
    const bool s = input->KeyPressed(kKeyS), d = input->KeyPressed(kKeyD);
    const bool space = input->KeyPressed(kKeySpace);
    const QZVec2 stick = input->rawLeftStick;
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

void Controller::Squeeze() {
    if (!touchingGroup7 || !touchingGroup9 || squeezeTimer <= kSqueezeInterval) return;
    PlayHitSound();
    stateMachine.ChangeState("Damage_Tovi");
    if (transform) {
        QZVec2 position = transform->Local.translation;
        position.x += kSqueezePush;
        position.y += position.y > 0.0f ? -kSqueezePush : kSqueezePush;
        PlaceAt(transform, position);
    }
    EmptyHeart(Lives);
    --Lives;
    squeezeTimer = 0.0f;
    invulnerable = true;
}

void Controller::SetTint(float r, float g, float b, float a) {
    QEZ::Renderable* renderable = owner ? owner->GetDerivedComp<QEZ::Renderable>() : nullptr;
    if (!renderable) return;
    renderable->modulationColor[0] = r;
    renderable->modulationColor[1] = g;
    renderable->modulationColor[2] = b;
    renderable->modulationColor[3] = a;
}

void Controller::PlayHitSound() {
    GameObject* fx = CreateFXSoundObject();
    SoundEmitter* emitter = fx ? fx->GetComp<SoundEmitter>() : nullptr;
    if (!emitter) return;
    if (hitSound) emitter->sounds.push_back(hitSound);
    emitter->SelectSound(kHitSoundName);
    emitter->PlayOnce();
}

void Controller::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    if (QEZ::FRC::Instance()->menuMode) return;
    RigidBody* otherBody = event.otherBody;
    GameObject* other = otherBody ? otherBody->owner : nullptr;
    if (!other) return;
    const int group = otherBody->group;

    if (other->name == "Platform") canJump = true;

    // A body of the pickup group without a pickup component is not a pickup: it is left alone.
    if (group == kGroupCollectible)
        if (const CollectiblesLogic* pickup = other->GetComp<CollectiblesLogic>()) {
            PickUp(pickup->type);
            SpawnPickupEffect(other, pickup->type);
            if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(other);
        }

    if (group == kGroupSqueezeA) touchingGroup7 = true;
    if (group == kGroupSqueezeB) touchingGroup9 = true;

    if (invulnerable || shield) return;

    if (IsHitGroup(group)) {
        blinking = true;
        const bool shot = group == kGroupShot || group == kGroupEnemyShot;
        if (shot)
            if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(other);
        stateMachine.ChangeState("Damage_Tovi");
        PlayHitSound();
        EmptyHeart(Lives);
        --Lives;
        if (Weapon_Logic* weapons = owner ? owner->GetComp<Weapon_Logic>() : nullptr) weapons->Downgrade();
        invulnerable = true;
        if (shot) SpawnFireExplosion(other);
    }

    // A squeeze can take the last life without ending the game; the next contact ends it, and
    // one at or below zero lives must too, or the player could no longer lose.
    if (Lives <= 0) GameOver();
}

void Controller::SpawnPickupEffect(GameObject* pickup, int type) {
    const QEZ::TransformComp* pickupTransform = pickup->GetComp<QEZ::TransformComp>();
    if (!pickupTransform) return;
    const Transform& local = pickupTransform->Local;
    if (type == kScore) {
        GameObject* popup = CloneArchetype(DataNames::kScoreCatchArch);
        if (!popup) return;
        QEZ::TransformComp* popupTransform = popup->GetComp<QEZ::TransformComp>();
        PlaceAt(popupTransform, local.translation);
        if (popupTransform) popupTransform->Local.scale = local.scale;
        const QEZ::Renderable* from = pickup->GetDerivedComp<QEZ::Renderable>();
        QEZ::Renderable* to = popup->GetDerivedComp<QEZ::Renderable>();
        if (from && to) {
            to->texture = from->texture;
            to->hslOffset[0] = from->hslOffset[0];
        }
        AddToScene(popup);
        return;
    }
    GameObject* burst = CloneArchetype(DataNames::kPowerUpBubbleDestroyArch);
    if (!burst) return;
    PlaceAt(burst->GetComp<QEZ::TransformComp>(), local.translation);
    AddToScene(burst);
    SetLifetime(burst, AnimLength(DataNames::kBubbleDestroyAnim));
}

void Controller::SpawnFireExplosion(GameObject* other) {
    const QEZ::AnimComp* otherAnim = other->GetComp<QEZ::AnimComp>();
    if (!otherAnim || !otherAnim->animation) return;
    const std::string& animName = otherAnim->animation->GetName();
    const bool fireBall = animName == DataNames::kFireBallAnim;
    const bool tnt = animName == DataNames::kPTntIdleAnim;
    if (!fireBall && !tnt) return;
    const QEZ::TransformComp* otherTransform = other->GetComp<QEZ::TransformComp>();
    if (!otherTransform) return;
    GameObject* explosion = CloneArchetype(DataNames::kFireExplosionArch);
    if (!explosion) return;
    const Transform& local = otherTransform->Local;
    QEZ::TransformComp* explosionTransform = explosion->GetComp<QEZ::TransformComp>();
    PlaceAt(explosionTransform, QZVec2(local.translation.x - local.scale.x / 3.0f, local.translation.y));
    const float size = local.scale.x + (tnt ? 80.0f : 0.0f);
    if (explosionTransform) explosionTransform->Local.scale = QZVec2(size, size);
    SetLifetime(explosion, AnimLength(DataNames::kFireExplosionAnim));
    AddToScene(explosion);
}

void Controller::GameOver() {
    if (GameObject* firstHeart = FindInScene(kHeartNames[1]))
        if (QEZ::Renderable* renderable = firstHeart->GetDerivedComp<QEZ::Renderable>()) renderable->Visible = false;
    if (owner) {
        if (Basic_Weapon* basic = owner->GetComp<Basic_Weapon>()) basic->level = 0;
        if (Bubble_Weapon* bubble = owner->GetComp<Bubble_Weapon>()) bubble->level = 0;
        if (Laser_Weapon* laser = owner->GetComp<Laser_Weapon>()) laser->level = 0;
        if (Ultimate_Logic* special = owner->GetComp<Ultimate_Logic>()) special->uses = 0;
    }
    CarriedScore = score;
    QEZ::FRC* frc = QEZ::FRC::Instance();
    frc->pauseRequest = true;
    frc->gameOver = true;
}

void Controller::OnCollisionPersisted(const QEZ::OnCollisionPersisted& event) {
    const int group = event.otherBody ? event.otherBody->group : -1;
    if (group == kGroupSqueezeA) touchingGroup7 = true;
    if (group == kGroupSqueezeB) touchingGroup9 = true;
}

void Controller::OnAnimEnded(const QEZ::OnAnimEnded& event) { animEnded = true; }

void Controller::PickUp(int type) {
    switch (type) {
        case kLifeUp:
            PlayEffect(DataNames::kLifeUpSound);
            if (Lives < kMaxLives) {
                FillHeart(Lives + 1);
                ++Lives;
            }
            break;
        case kUpgrade:
            EventDispatcher::Instance()->Trigger(OnPowerUpUpgrade());
            PlayEffect(DataNames::kPowerUpSound);
            break;
        case kManaFull:
            EventDispatcher::Instance()->Trigger(OnPowerUpPicked());
            PlayEffect(DataNames::kUltimateReadySound);
            break;
        case kScore:
            score += static_cast<unsigned>(scorePerPickup);
            scoreRolling = true;
            break;
        default:
            break;
    }
}

void Controller::FillHeart(int life) {
    if (life < 2 || life > kMaxLives) return;
    GameObject* heart = FindInScene(kHeartNames[life]);
    QEZ::AnimComp* anim = heart ? heart->GetComp<QEZ::AnimComp>() : nullptr;
    if (!anim) return;
    anim->SetAnim(AnimNamed(DataNames::kHeartWinAnim));
    anim->paused = false;
    if (Heart* shown = heart->GetComp<Heart>()) shown->full = true;
}

void Controller::EmptyHeart(int life) {
    if (life < 2 || life > kMaxLives) return;
    GameObject* heart = FindInScene(kHeartNames[life]);
    QEZ::AnimComp* anim = heart ? heart->GetComp<QEZ::AnimComp>() : nullptr;
    if (!anim) return;
    anim->SetAnim(AnimNamed(DataNames::kHeartLoseAnim));
    anim->paused = false;
    if (Heart* shown = heart->GetComp<Heart>()) shown->full = false;
}
