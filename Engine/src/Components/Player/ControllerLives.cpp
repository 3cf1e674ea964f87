// The controller's hits, lives and hearts, the pickups it applies and the end of the game.
#include "Components/Player/Controller.h"

#include "Audio/SoundEmitter.h"
#include "Components/Interface/CollectiblesLogic.h"
#include "Components/Interface/Heart.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Shots.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/AutoDestroy.h"
#include "Logic/StateMachine.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Scene/Spawning.h"

namespace {

using QEZ::GameObject;

constexpr float kSqueezeInterval = 2.0f;
constexpr float kSqueezePush = 100.0f;
constexpr int kGroupHit = 2;
constexpr int kGroupShot = 4;
constexpr int kGroupCollectible = 5;
constexpr int kGroupSqueezeA = 7;
constexpr int kGroupSqueezeB = 9;
constexpr int kGroupEnemyShot = 11;
constexpr int kGroupHazard = 13;

// Indexed by life number, with slot 0 unused. Raising kMaxLives without adding a name here would
// leave a null name in the last slot.
const char* const kHeartNames[Controller::kMaxLives + 1] = {nullptr, DataNames::kLive1Object, DataNames::kLive2Object,
                                                             DataNames::kLive3Object, DataNames::kLive4Object,
                                                             DataNames::kLive5Object};

QEZ::Resource<QEZ::Animation>* AnimNamed(const char* name) {
    return QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(name);
}

float AnimLength(const char* name) {
    QEZ::Resource<QEZ::Animation>* anim = AnimNamed(name);
    return anim ? anim->Get()->duration : 0.0f;
}

// Changes an AutoDestroy the object already has and does nothing without one, whereas
// shots::SetLifetime adds the component.
void SetLifetime(GameObject* object, float lifetime) {
    if (AutoDestroy* autoDestroy = object ? object->GetComp<AutoDestroy>() : nullptr) autoDestroy->lifetime = lifetime;
}

bool IsHitGroup(int group) {
    return group == kGroupHit || group == kGroupShot || group == kGroupEnemyShot || group == kGroupHazard;
}

}  // namespace

// Alternates tinted and clear phases. With the defaults of 0.2 seconds and blinkCount 5, a blink
// that starts tinted ends with its sixth tinted phase, because blinksDone must exceed the count:
// six tints and five clears, a little over 2.2 seconds.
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

// Ends the protection after InvulTime seconds and resets the timer for the next hit. Update calls
// this after UpdateBlink, so the normal colour wins on the update where it expires; a blink still
// in its tinted phase colours the object again on the following one.
void Controller::UpdateInvulnerability(float dt) {
    if (!invulnerable) return;
    invulTimer += dt;
    if (invulTimer >= InvulTime) {
        invulnerable = false;
        invulTimer = 0.0f;
        SetTint(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// Hurts a player who touches bodies of groups 7 and 9 at once. More than 2 seconds must have
// passed since the last squeeze, so a lasting contact costs one life per interval and not one per
// update.
void Controller::Squeeze() {
    if (!touchingGroup7 || !touchingGroup9 || squeezeTimer <= kSqueezeInterval) return;
    PlayHitSound();
    stateMachine.ChangeState("Damage_Tovi");
    if (transform) {
        QZVec2 position = transform->Local.translation;
        // Pushes the player 100 to the right and 100 towards height zero: a y of 250 becomes 150
        // and -250 becomes -150. A y of exactly 0 goes up to 100.
        position.x += kSqueezePush;
        position.y += position.y > 0.0f ? -kSqueezePush : kSqueezePush;
        QEZ::TransformComp::Place(owner, position);
    }
    // The heart goes first because its number is the life being lost; after the decrement Lives
    // would name the one below.
    EmptyHeart(Lives);
    --Lives;
    squeezeTimer = 0.0f;
    invulnerable = true;
}

void Controller::PlayHitSound() {
    GameObject* fx = CreateFXSoundObject();
    SoundEmitter* emitter = fx ? fx->GetComp<SoundEmitter>() : nullptr;
    if (!emitter) return;
    if (hitSound) emitter->sounds.push_back(hitSound);
    emitter->SelectSound(kHitSound);
    emitter->PlayOnce();
}

// Pickups and squeeze flags are handled ahead of the protection test, so a shielded or
// invulnerable player still collects. A hit costs one life and sets invulnerable, which keeps
// further contacts from costing more until the timer ends.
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
            // The effect takes its place and look from the pickup, so it is made before the pickup
            // is destroyed.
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
        // Bodies of groups 4 and 11 are used up by the hit; those of groups 2 and 13 stay in the
        // scene.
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

// Score pickups get a popup with the pickup's own scale, texture and hue; other types get the
// bubble burst, its lifetime set to the length of its animation. Without a transform or an
// archetype there is no effect.
void Controller::SpawnPickupEffect(GameObject* pickup, int type) {
    const QEZ::TransformComp* pickupTransform = pickup->GetComp<QEZ::TransformComp>();
    if (!pickupTransform) return;
    const Transform& local = pickupTransform->Local;
    if (type == kScore) {
        GameObject* popup = QEZ::CloneArchetype(DataNames::kScoreCatchArch);
        if (!popup) return;
        QEZ::TransformComp::Place(popup, local.translation);
        QEZ::TransformComp* popupTransform = QEZ::TransformComp::Of(popup);
        if (popupTransform) popupTransform->Local.scale = local.scale;
        const QEZ::Renderable* from = pickup->GetDerivedComp<QEZ::Renderable>();
        QEZ::Renderable* to = popup->GetDerivedComp<QEZ::Renderable>();
        if (from && to) {
            to->texture = from->texture;
            to->hslOffset[0] = from->hslOffset[0];
        }
        QEZ::AddToScene(popup);
        return;
    }
    GameObject* burst = QEZ::CloneArchetype(DataNames::kPowerUpBubbleDestroyArch);
    if (!burst) return;
    QEZ::TransformComp::Place(burst, local.translation);
    QEZ::AddToScene(burst);
    SetLifetime(burst, AnimLength(DataNames::kBubbleDestroyAnim));
}

// Tells what hit the player by the name of the animation on that object; with an animation other
// than these two no explosion appears.
void Controller::SpawnFireExplosion(GameObject* other) {
    const QEZ::AnimComp* otherAnim = other->GetComp<QEZ::AnimComp>();
    if (!otherAnim || !otherAnim->animation) return;
    const std::string& animName = otherAnim->animation->GetName();
    const bool fireBall = animName == DataNames::kFireBallAnim;
    const bool tnt = animName == DataNames::kPTntIdleAnim;
    if (!fireBall && !tnt) return;
    const QEZ::TransformComp* otherTransform = other->GetComp<QEZ::TransformComp>();
    if (!otherTransform) return;
    GameObject* explosion = QEZ::CloneArchetype(DataNames::kFireExplosionArch);
    if (!explosion) return;
    const Transform& local = otherTransform->Local;
    // Shifted left by a third of the object's width: 90 wide at x 300 puts the explosion at x 270.
    QEZ::TransformComp::Place(explosion, QZVec2(local.translation.x - local.scale.x / 3.0f, local.translation.y));
    QEZ::TransformComp* explosionTransform = QEZ::TransformComp::Of(explosion);
    // The width alone sets a square size, with 80 added in the tnt case: an object 60 wide gives
    // 60 by 60, or 140 by 140 for tnt.
    const float size = local.scale.x + (tnt ? 80.0f : 0.0f);
    if (explosionTransform) explosionTransform->Local.scale = QZVec2(size, size);
    SetLifetime(explosion, AnimLength(DataNames::kFireExplosionAnim));
    QEZ::AddToScene(explosion);
}

// Hides the first heart, which EmptyHeart leaves alone, and drops weapon levels and special uses
// to zero. The steps are plain assignments, so running it again on a further contact at zero lives
// adds nothing up.
void Controller::GameOver() {
    if (GameObject* firstHeart = FindInScene(kHeartNames[1]))
        if (QEZ::Renderable* renderable = firstHeart->GetDerivedComp<QEZ::Renderable>()) renderable->Visible = false;
    if (owner) {
        if (Basic_Weapon* basic = owner->GetComp<Basic_Weapon>()) basic->level = 0;
        if (Bubble_Weapon* bubble = owner->GetComp<Bubble_Weapon>()) bubble->level = 0;
        if (Laser_Weapon* laser = owner->GetComp<Laser_Weapon>()) laser->level = 0;
        if (Ultimate_Logic* special = owner->GetComp<Ultimate_Logic>()) special->uses = 0;
    }
    // The final score stays readable here until Shutdown, which sets CarriedScore to 0 when no
    // lives are left.
    CarriedScore = score;
    QEZ::FRC* frc = QEZ::FRC::Instance();
    frc->pauseRequest = true;
    frc->gameOver = true;
}

// Update clears both flags near its end, and the started event marks only the beginning of a
// contact, so a lasting one is reported again here. Without this, two contacts begun in different
// updates would not count as a squeeze. Group -1 stands for no body and matches neither.
void Controller::OnCollisionPersisted(const QEZ::OnCollisionPersisted& event) {
    const int group = event.otherBody ? event.otherBody->group : -1;
    if (group == kGroupSqueezeA) touchingGroup7 = true;
    if (group == kGroupSqueezeB) touchingGroup9 = true;
}

void Controller::OnAnimEnded(const QEZ::OnAnimEnded& event) { animEnded = true; }

// Applies the effect only; OnCollisionStarted shows the burst or popup and destroys the pickup.
// The two power-up kinds are announced through the dispatcher, so this class does not name who
// reacts.
void Controller::PickUp(int type) {
    switch (type) {
        case kLifeUp:
            shots::PlayEffect(DataNames::kLifeUpSound);
            if (Lives < kMaxLives) {
                FillHeart(Lives + 1);
                ++Lives;
            }
            break;
        case kUpgrade:
            EventDispatcher::Instance()->Trigger(OnPowerUpUpgrade());
            shots::PlayEffect(DataNames::kPowerUpSound);
            break;
        case kManaFull:
            EventDispatcher::Instance()->Trigger(OnPowerUpPicked());
            shots::PlayEffect(DataNames::kUltimateReadySound);
            break;
        case kScore:
            // The real score jumps at once, by 100 with the default, while UpdateScoreRoll lets
            // the shown number follow.
            score += static_cast<unsigned>(scorePerPickup);
            scoreRolling = true;
            break;
        default:
            break;
    }
}

// Numbers outside 2 to 5 are ignored, so a caller need not check them first. A heart without an
// AnimComp is left as it is, and its full flag does not change either.
void Controller::FillHeart(int life) {
    if (life < 2 || life > kMaxLives) return;
    GameObject* heart = FindInScene(kHeartNames[life]);
    QEZ::AnimComp* anim = heart ? heart->GetComp<QEZ::AnimComp>() : nullptr;
    if (!anim) return;
    anim->SetAnim(AnimNamed(DataNames::kHeartWinAnim));
    anim->paused = false;
    if (Heart* shown = heart->GetComp<Heart>()) shown->full = true;
}

// Expects the life being lost, before the decrement. For the last life it does nothing; GameOver
// hides that heart instead.
void Controller::EmptyHeart(int life) {
    if (life < 2 || life > kMaxLives) return;
    GameObject* heart = FindInScene(kHeartNames[life]);
    QEZ::AnimComp* anim = heart ? heart->GetComp<QEZ::AnimComp>() : nullptr;
    if (!anim) return;
    anim->SetAnim(AnimNamed(DataNames::kHeartLoseAnim));
    anim->paused = false;
    if (Heart* shown = heart->GetComp<Heart>()) shown->full = false;
}
