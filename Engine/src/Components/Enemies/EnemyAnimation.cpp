/*
 * Null-tolerant steps through which the enemy kinds change, pause and measure animations. The
 * object overload of SwitchTo looks up the AnimComp and hands over to the other one, so both share
 * a single null check.
 */
#include "Components/Enemies/EnemyAnimation.h"

#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"
#include "Composition/QEZGameObject.h"

namespace enemy_kinds {

void SwitchTo(QEZ::AnimComp* animator, QEZ::Resource<QEZ::Animation>* animation) {
    if (animator && animation) animator->SetAnim(animation);
}

void SwitchTo(const QEZ::GameObject* object, QEZ::Resource<QEZ::Animation>* animation) {
    SwitchTo(object ? object->GetComp<QEZ::AnimComp>() : nullptr, animation);
}

void PauseOnFirstFrame(QEZ::AnimComp* animator) {
    if (!animator) return;
    animator->paused = true;
    animator->frameIndex = 0;
    animator->timer = 0.0f;
}

float DurationOf(const QEZ::Resource<QEZ::Animation>* anim) {
    const QEZ::Animation* a = anim ? anim->Get() : nullptr;
    return a ? a->duration : 0.0f;
}

// Measures the animation the component holds now, whereas DurationOf measures a given resource.
float PlayingDuration(const QEZ::AnimComp* animator) {
    const QEZ::Animation* a = animator ? animator->GetAnimation() : nullptr;
    return a ? a->duration : 0.0f;
}

}  // namespace enemy_kinds
