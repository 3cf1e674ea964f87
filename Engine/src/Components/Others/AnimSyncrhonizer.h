#pragma once
#include <vector>

#include "Core/DebugError.h"
#include "Core/FRC.h"

namespace QEZ {
class AnimComp;
class Animation;
template <class T>
class Resource;
}  // namespace QEZ

// Moves an animation component to a step's animation: unpaused, switched unless already playing;
// a step without animation pauses it on frame 0. Shared by every AnimSyncrhonizer<T>.
void ApplyAnimSyncStep(QEZ::AnimComp* anim, QEZ::Resource<QEZ::Animation>* stepAnimation);

// A script of steps that a component embeds: each step an optional animation, an optional
// condition that ends the step, and an optional action run while the step lasts.
template <class T>
class AnimSyncrhonizer {
public:
    struct Step {
        QEZ::Resource<QEZ::Animation>* animation = nullptr;
        bool (T::*condition)() = nullptr;
        void (T::*action)() = nullptr;
    };

    // The first step appended starts the script.
    void AddStep(const Step& step) {
        steps.push_back(step);
        if (steps.size() == 1) SetStep(0);
    }
    void AddStep(QEZ::Resource<QEZ::Animation>* animation, bool (T::*condition)() = nullptr,
                 void (T::*action)() = nullptr) {
        AddStep(Step{animation, condition, action});
    }

    // Nothing without an animation component or for an index outside the script.
    void SetStep(int index) {
        if (!anim || index < 0 || index >= static_cast<int>(steps.size())) return;
        stepTime = 0.0f;
        currentStep = index;
        ApplyAnimSyncStep(anim, steps[static_cast<size_t>(index)].animation);
    }

    void Update() {
        DebugAssert(owner != nullptr, __FILE__, __LINE__, "Forgot to initialize AnimSyncrhonizer");
        if (!owner || steps.empty()) return;
        stepTime += static_cast<float>(QEZ::FRC::Instance()->dt);
        const int i = currentStep;
        if (i < 0 || i >= static_cast<int>(steps.size())) return;
        // A copy: the action may rewrite the script.
        const Step step = steps[static_cast<size_t>(i)];
        const bool last = i == static_cast<int>(steps.size()) - 1;
        if (!step.condition) {
            Advance(i, last);
            if (step.action) (owner->*step.action)();
        } else if ((owner->*step.condition)()) {
            Advance(i, last);
        } else if (step.action) {
            (owner->*step.action)();
        }
    }

    QEZ::AnimComp* anim = nullptr;
    T* owner = nullptr;
    std::vector<Step> steps;
    bool finished = false;
    float stepTime = 0.0f;
    int currentStep = 0;

private:
    void Advance(int i, bool last) {
        if (last)
            finished = true;
        else
            SetStep(i + 1);
    }
};
