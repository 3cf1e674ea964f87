#pragma once
// The enemy kinds' animation steps: switching, pausing, lengths, and rewinding a script.
#include "Components/Others/AnimSyncrhonizer.h"

namespace QEZ {
class AnimComp;
class Animation;
class GameObject;
template <class T>
class Resource;
}  // namespace QEZ

namespace enemy_kinds {

// Switches unless the component or the animation is missing (or it is already playing).
void SwitchTo(QEZ::AnimComp* animator, QEZ::Resource<QEZ::Animation>* animation);
void SwitchTo(const QEZ::GameObject* object, QEZ::Resource<QEZ::Animation>* animation);
void PauseOnFirstFrame(QEZ::AnimComp* animator);
// A missing animation lasts no time.
float DurationOf(const QEZ::Resource<QEZ::Animation>* anim);
float PlayingDuration(const QEZ::AnimComp* animator);

// Rewinds a finished script to its first step.
template <class T>
void Restart(AnimSyncrhonizer<T>& script) {
    script.currentStep = 0;
    script.stepTime = 0.0f;
    script.finished = false;
    script.SetStep(0);
}

}  // namespace enemy_kinds
