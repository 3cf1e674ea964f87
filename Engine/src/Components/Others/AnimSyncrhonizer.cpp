#include "Components/Others/AnimSyncrhonizer.h"

#include "Components/Others/AnimComp.h"
#include "Components/Others/Animation.h"

void ApplyAnimSyncStep(QEZ::AnimComp* anim, QEZ::Resource<QEZ::Animation>* stepAnimation) {
    if (!anim) return;
    if (stepAnimation) {
        anim->paused = false;
        // A step whose animation is already playing lets it run on.
        anim->SetAnim(stepAnimation);
        return;
    }
    anim->paused = true;
    anim->frameIndex = 0;
    anim->timer = 0.0f;
}
