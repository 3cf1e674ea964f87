/*
 * Shows one heart as a still picture between animations, with the end-of-animation event only
 * raising a flag that the next Update turns into the resting picture.
 */
#include "Components/Interface/Heart.h"

#include "Components/Others/AnimComp.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/ResourceManager.h"

QEZ_TYPE_DEF(Heart, QEZ::LogicComp, "class Heart");

QEZ::IComp* Heart::Clone() const { return QEZ::Factory::Instance()->Clone<Heart>(this); }

void Heart::Initialize() {
    QEZ::LogicComp::Initialize();
    if (owner) owner->Subscribe(this, &Heart::OnAnimEnded);
    // Starts on the full picture whatever the full flag holds.
    Rest(kFullTexture);
}

void Heart::Shutdown() { QEZ::LogicComp::Shutdown(); }

void Heart::Rest(const char* textureName) {
    if (!owner) return;
    if (QEZ::AnimComp* anim = owner->GetComp<QEZ::AnimComp>()) {
        anim->paused = true;
        anim->frameIndex = 0;
        anim->timer = 0.0f;
    }
    if (QEZ::Renderable* renderable = owner->GetComp<QEZ::Renderable>())
        renderable->texture = QEZ::ResourceManager::Instance()->GetTexture(textureName);
}

void Heart::OnAnimEnded(const QEZ::OnAnimEnded&) { animEnded = true; }

void Heart::Update() {
    if (!animEnded) return;
    // Cleared first so each ending is handled once; the full flag is read here, not when the event
    // arrives.
    animEnded = false;
    Rest(full ? kFullTexture : kEmptyTexture);
}
