/*
 * Moves a spore in two phases by writing its rigid body's velocity. OnInitialize launches it, and
 * OnUpdate slows the rise until the vertical speed turns negative, then switches once to a steady
 * fall with a sideways swing. Without a body, neither phase does anything.
 */
#include "Components/Player/Spore.h"

#include <imgui.h>

#include "Components/Player/Shots.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Physics/RigidBody.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Bullet::Spore, Bullet::Base, "class Bullet::Spore");

namespace Bullet {

QEZ::IComp* Spore::Clone() const { return QEZ::Factory::Instance()->Clone<Spore>(this); }

bool Spore::AddDependencies() { return AddDependency<QEZ::TransformComp>() && AddDependency<RigidBody>(); }

void Spore::OnInitialize() {
    body = owner ? owner->GetComp<RigidBody>() : nullptr;
    if (owner) owner->Subscribe(this, &Spore::OnHit);
    falling = false;
    destroyOnHit = true;
    riseStartSpeed = Speed;
    if (!body) return;
    // dispersionFactor is used only here, so the spawner has to set it before initialization; it
    // is not among the values read or written below.
    body->velocity.x = dispersionFactor * DispersionSpeed;
    body->velocity.y = Speed;
}

void Spore::OnUpdate() {
    if (!body) return;
    const float dt = shots::FrameTime();
    if (!falling) {
        riseTimer += dt;
        // A rise of no length would divide by zero: such a spore falls at once.
        const bool noRise = !(TimeGoingUp > 0.0f);
        // The speed drops linearly from its starting value: with 6 and a TimeGoingUp of 2, it is 3
        // after one second and 0 after two, and the next frame makes it negative and starts the
        // fall.
        if (!noRise) body->velocity.y = riseStartSpeed - riseStartSpeed * riseTimer / TimeGoingUp;
        if (noRise || body->velocity.y < 0.0f) {
            // FallingSpeed is given as a positive number and negated here. DanglingSpeed replaces
            // the sideways drift of the launch.
            body->velocity.y = -FallingSpeed;
            body->velocity.x = DanglingSpeed;
            falling = true;
        }
        return;
    }
    swingTimer += dt;
    // Each swing lasts just over TimeDangling, as the timer restarts from zero and drops the
    // excess. With the defaults, x velocity is 1 for about a second, then -1, and so on.
    if (swingTimer > TimeDangling) {
        swingTimer = 0.0f;
        body->velocity.x = -body->velocity.x;
    }
}

void Spore::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("DanglingSpeed", &DanglingSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("TimeDangling", &TimeDangling, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("FallingSpeed", &FallingSpeed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("TimeGoingUp", &TimeGoingUp, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("DispersionSpeed", &DispersionSpeed, 0.0f, 0.0f, "%f");
}

void Spore::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("DanglingSpeed", &DanglingSpeed);
    serializer->ReadFloat("TimeDangling", &TimeDangling);
    serializer->ReadFloat("FallingSpeed", &FallingSpeed);
    serializer->ReadFloat("TimeGoingUp", &TimeGoingUp);
    serializer->ReadFloat("DispersionSpeed", &DispersionSpeed);
}

void Spore::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("DanglingSpeed", &DanglingSpeed);
    serializer->WriteFloat("TimeDangling", &TimeDangling);
    serializer->WriteFloat("FallingSpeed", &FallingSpeed);
    serializer->WriteFloat("TimeGoingUp", &TimeGoingUp);
    serializer->WriteFloat("DispersionSpeed", &DispersionSpeed);
}

}  // namespace Bullet
