/*
 * Flies a shot along a fixed direction while stretching its height. OnInitialize turns Angle into
 * a direction and looks up the components, OnUpdate uses them each frame, and the first collision
 * destroys the owner.
 */
#include "Components/Player/WaveBullet.h"

#include <imgui.h>

#include "Components/Player/Shots.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Physics/RigidBody.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Bullet::WaveBullet, Bullet::Base, "class Bullet::WaveBullet");

namespace Bullet {

QEZ::IComp* WaveBullet::Clone() const { return QEZ::Factory::Instance()->Clone<WaveBullet>(this); }

bool WaveBullet::AddDependencies() { return AddDependency<QEZ::TransformComp>() && AddDependency<RigidBody>(); }

void WaveBullet::OnInitialize() {
    direction = shots::Direction(Angle);
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    if (owner) owner->Subscribe(this, &WaveBullet::OnHit);
}

void WaveBullet::OnUpdate() {
    // The limit is tested before the step, so the last step can end a little above MaxGrowth. With
    // the default MaxGrowth of 0, a shot of positive height does not grow.
    if (transform && transform->Local.scale.y < MaxGrowth) transform->Local.scale.y += shots::FrameTime() * GrowthRate;
    // Velocity is rewritten each update, so a changed Speed takes effect at once.
    if (body) body->velocity = direction * Speed;
}

void WaveBullet::OnHit(const QEZ::OnCollisionStarted&) { shots::DestroyObject(owner); }

void WaveBullet::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("GrowthRate", &GrowthRate, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("MaxGrowth", &MaxGrowth, 0.0f, 0.0f, "%f");
    // OnUpdate uses the stored direction, not Angle, so an edited angle needs this recalculation.
    if (EditAngleInDegrees(Angle)) direction = shots::Direction(Angle);
}

void WaveBullet::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("GrowthRate", &GrowthRate);
    serializer->ReadFloat("MaxGrowth", &MaxGrowth);
    serializer->ReadFloat("Angle", &Angle);
}

void WaveBullet::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("GrowthRate", &GrowthRate);
    serializer->WriteFloat("MaxGrowth", &MaxGrowth);
    serializer->WriteFloat("Angle", &Angle);
}

}  // namespace Bullet
