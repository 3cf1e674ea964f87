/*
 * Adds up frame time and, once more than 4 s have gathered, turns the owner's transform by pi and
 * starts the count again, with or without a transform.
 */
#include "Components/Enemies/Bosses/Spider/WebSpider.h"

#include "Components/Enemies/Bosses/BossSteps.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"

QEZ_TYPE_DEF(WebSpider, QEZ::LogicComp, "class WebSpider");

QEZ::IComp* WebSpider::Clone() const { return QEZ::Factory::Instance()->Clone<WebSpider>(this); }

void WebSpider::Update() {
    turnTimer += boss_steps::FrameTime();
    if (turnTimer <= 4.0f) return;
    if (QEZ::TransformComp* transform = QEZ::TransformComp::Of(owner)) transform->Local.rotation += 3.1415927f;
    turnTimer = 0.0f;
}
