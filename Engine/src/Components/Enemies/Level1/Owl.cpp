/*
 * Runs an enemy as a state machine: OnUpdate advances phaseTimer, then acts on the current phase,
 * and each change of phase sets the timer back to zero. Enter happens once; after that Aim and Run
 * alternate until runCounter is full, and Disappear, Appear, Scream and Leave lead back to Aim.
 * cycleCounter counts the finished rounds and decides when a Run becomes the last one. Horizontal
 * movement goes through SetX, which keeps both stored copies of x equal.
 */
#include "Components/Enemies/Level1/Owl.h"

#include <imgui.h>

#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/ResourceManager.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"
#include "Utilities/XMLSerializer.h"

QEZ_TYPE_DEF(Owl, Enemy, "class Owl");

namespace {

// Added once per update whatever the real frame time, so the phases count updates: an aiming_time
// of 2 takes about 120 of them.
constexpr float kFrameStep = 0.01667f;
constexpr float kEnterStep = 10.0f;
constexpr float kEnterLine = 850.0f;
// Just past kEnterLine, so that a dash closing on its target does cross the line that ends it.
// With equal values a dash landing exactly on the target would not count as over.
constexpr float kDashEnd = 851.0f;
constexpr float kLeaveLine = 851.0f;
constexpr unsigned kDashesPerCycle = 3;
constexpr float kCircleRest = 0.3f;

}  // namespace

QEZ::IComp* Owl::Clone() const { return QEZ::Factory::Instance()->Clone<Owl>(this); }

void Owl::OnInitialize() {
    transform = QEZ::TransformComp::Of(owner);
    animator = owner ? owner->GetComp<QEZ::AnimComp>() : nullptr;
}

void Owl::SetAnim(const char* name) {
    if (animator) animator->SetAnim(QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(name));
}

// A missing animation counts as one of no length.
float Owl::AnimLength(const char* name) const {
    QEZ::Resource<QEZ::Animation>* anim = QEZ::ResourceManager::Instance()->GetTyped<QEZ::Animation>(name);
    return anim && anim->Get() ? anim->Get()->duration : 0.0f;
}

void Owl::SetX(float x) {
    if (!transform) return;
    transform->Local.translation.x = x;
    transform->Local.translationZ.x = x;
}

void Owl::Flip(bool flip) {
    if (QEZ::Renderable* renderable = owner ? owner->GetComp<QEZ::Renderable>() : nullptr) renderable->FlipX = flip;
}

void Owl::FollowPlayer() {
    // Tracking is off until the first Run, so the first aim keeps its starting height. The test
    // for zero guards the division below.
    if (!tracking || !transform || aiming_time == 0.0f) return;
    RigidBody* playerBody = QEZ::PhySys::Instance()->FindPlayerBody();
    QEZ::TransformComp* player = playerBody && playerBody->owner ? playerBody->owner->GetComp<QEZ::TransformComp>() : nullptr;
    if (!player) return;
    float& y = transform->Local.translation.y;
    // Closes a share of the remaining gap that grows with the timer. With y 0, the player at 100
    // and aiming_time 2, a phaseTimer of 0.5 moves y to 25, and the next update takes about 26% of
    // the 75 left.
    y += (player->Local.translation.y - y) * phaseTimer / aiming_time;
    transform->Local.translationZ.y = y;
}

void Owl::OnUpdate() {
    phaseTimer += kFrameStep;
    // A stopped background counts as all cycles done, so a dash under way turns into the last run
    // at once, and in other phases the next Run is the last.
    if (cycleCounter < cycleLimit && QEZ::BackgroundSystem::Instance()->stopped) cycleCounter = cycleLimit;
    const float x = transform ? transform->Local.translation.x : 0.0f;

    switch (phase) {
        case Enter:
            SetX(x - kEnterStep);
            if (x - kEnterStep < kEnterLine) {
                phase = Aim;
                phaseTimer = 0.0f;
            }
            break;
        case Aim: {
            // The third dash ends on the left with runDirection true and the sprite flipped. Both
            // are reset here, because Leave takes the owl out to the right and the next round must
            // start with a dash to the left.
            if (runCounter >= kDashesPerCycle) {
                runDirection = false;
                Flip(false);
                phaseTimer = 0.0f;
                phase = Disappear;
                runCounter = 0;
                SetAnim(kDisappearAnim);
                break;
            }
            const float aimLength = AnimLength(kAimAnim);
            // With aiming_time 2 and an aim animation of 0.5, the owl follows the player up to
            // 1.5, holds its height while the animation plays, and dashes at 2. An animation
            // longer than aiming_time leaves no time to follow.
            if (phaseTimer < aiming_time - aimLength) {
                FollowPlayer();
            } else if (phaseTimer < aiming_time) {
                SetAnim(kAimAnim);
            } else {
                ++runCounter;
                phaseTimer = 0.0f;
                phase = Run;
                SetAnim(kRunAnim);
            }
            break;
        }
        case Run: {
            const bool lastRun = cycleCounter >= cycleLimit;
            float target = runDirection ? kDashEnd : -kDashEnd;
            if (lastRun) target *= 2.0f;
            // The fraction applies to the distance still left, so the dash starts slowly and
            // speeds up: from x 850 with charge_time 0.5 the first update reaches about 793. A
            // charge_time of 0 jumps straight to the target.
            const float fraction = charge_time != 0.0f ? phaseTimer / charge_time : 1.0f;
            const float newX = x + (target - x) * fraction;
            SetX(newX);
            tracking = true;
            // The last run skips the end test and so stays in this phase. Forcing the direction
            // makes the target -1702 from the next update on, even if the dash began to the right.
            if (lastRun) {
                runDirection = false;
                break;
            }
            if ((runDirection && newX > kEnterLine) || (!runDirection && newX < -kEnterLine)) {
                phaseTimer = 0.0f;
                runDirection = !runDirection;
                phase = Aim;
                Flip(runDirection);
                SetAnim(kIdleAnim);
            }
            break;
        }
        case Disappear:
            if (phaseTimer > AnimLength(kDisappearAnim)) {
                // The jump to the middle waits until the vanishing animation is over, so it is not
                // seen halfway through. The depth in translationZ.z is kept.
                if (transform) {
                    transform->Local.translation = QZVec2(0.0f, 0.0f);
                    transform->Local.translationZ.x = 0.0f;
                    transform->Local.translationZ.y = 0.0f;
                }
                SetAnim(kAppearAnim);
                phase = Appear;
                phaseTimer = 0.0f;
            }
            break;
        case Appear:
            if (phaseTimer > AnimLength(kAppearAnim)) SetAnim(kCastingAnim);
            // Counted from the start of Appear, not from the casting animation: with 2 seconds
            // here and an appear animation of 0.6, casting shows for about 1.4.
            if (phaseTimer > prepare_cast_time) {
                phase = Scream;
                phaseTimer = 0.0f;
            }
            break;
        case Scream:
            ScreamStep();
            // The same test as in ScreamStep, which has just run with the same timer. The update
            // that leaves this phase is therefore the one that removed the wave and made the owl
            // active again.
            if (phaseTimer > AnimLength(kScreamAnim)) {
                phase = Leave;
                phaseTimer = 0.0f;
            }
            break;
        case Leave:
            SetAnim(kIdleAnim);
            SetX(x + kEnterStep);
            if (x + kEnterStep > kLeaveLine) {
                ++cycleCounter;
                phase = Aim;
                phaseTimer = 0.0f;
            }
            break;
        default: break;
    }
}

void Owl::ScreamStep() {
    SetAnim(kScreamAnim);
    QEZ::Scene* scene = QEZ::Scene::Current();
    // The wave may have been removed by a level change or by other code since the last frame.
    if (wave && !QEZ::Scene::HasObject(wave)) wave = nullptr;
    // Made on the first update of the scream, and again if the wave was lost before the scream
    // ended.
    if (!wave && scene) {
        wave = scene->CreateObject();
        if (wave) {
            QEZ::LoadObjectFromFile(wave, kWaveTemplate);
            wave->Initialize();
            if (auto* t = wave->GetComp<QEZ::TransformComp>()) {
                const QZVec2 p = transform ? transform->Local.translation : QZVec2();
                t->Local.translation = p;
                t->Local.translationZ.x = p.x;
                t->Local.translationZ.y = p.y;
            }
            if (auto* r = wave->GetComp<QEZ::Renderable>())
                r->texture = QEZ::ResourceManager::Instance()->GetTexture(kWaveTexture);
        }
    }

    const float length = AnimLength(kScreamAnim);
    const float t = length > 0.0f ? phaseTimer / length : 1.0f;
    ColliderComp* collider = owner ? owner->GetComp<ColliderComp>() : nullptr;
    // The second collider shape is the one that grows with the scream; with fewer shapes the wave
    // is still made, but at scale 0.
    ColliderShape* circle = collider && collider->shapes.size() >= 2 ? &collider->shapes[1] : nullptr;

    if (phaseTimer > length) {
        if (circle) circle->relativeScale.x = kCircleRest;
        active = true;
        if (wave && scene) scene->DestroyObject(wave);
        wave = nullptr;
        return;
    }
    // The fourth power holds the circle small for long and then opens it fast: with max_range 2 it
    // is about 0.41 at half time and 2 at the end.
    if (circle) circle->relativeScale.x = (max_range - kCircleRest) * t * t * t * t + kCircleRest;
    // An inactive enemy takes no damage, so the owl cannot be hurt until the scream ends.
    active = false;
    if (!wave) return;
    if (auto* r = wave->GetComp<QEZ::Renderable>()) r->hslOffset[1] = 5.0f * t;
    if (auto* wt = wave->GetComp<QEZ::TransformComp>()) {
        // Read after the circle got this update's scale, so the picture grows together with the
        // collider.
        const float r = circle ? circle->GetWorldSize().x : 0.0f;
        wt->Local.scale = QZVec2(2.0f * r, 2.0f * r);
        wt->Local.rotation = 10.0f * t;
    }
}

void Owl::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("aiming_time", &aiming_time, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("prepare_cast_time", &prepare_cast_time, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("max_range", &max_range, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("charge_time", &charge_time, 0.0f, 0.0f, "%f");
}

void Owl::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("aiming_time", &aiming_time);
    serializer->ReadFloat("prepare_cast_time", &prepare_cast_time);
    serializer->ReadFloat("max_range", &max_range);
    serializer->ReadFloat("charge_time", &charge_time);
}

void Owl::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("aiming_time", &aiming_time);
    serializer->WriteFloat("prepare_cast_time", &prepare_cast_time);
    serializer->WriteFloat("max_range", &max_range);
    serializer->WriteFloat("charge_time", &charge_time);
}
