/*
 * Gives enemy bullets their shared life cycle: registration with the logic system, the common
 * saved fields, the inspector layout and removal on contact. Each public step does the common work
 * and then calls a hook, which a bullet kind overrides to add its own part.
 */
#include "Components/Player/BulletBase.h"

#include <imgui.h>

#include "Components/Player/Shots.h"
#include "Composition/QEZGameObject.h"
#include "Logic/Logic.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Bullet::Base, QEZ::IComp, "class Bullet::Base");

namespace Bullet {

namespace {

constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

// The angle is written back only after an edit, so merely showing the field does not round the
// stored radians through degrees.
bool Base::EditAngleInDegrees(float& angle) {
    float degrees = angle * kDegreesPerRadian;
    if (!ImGui::InputFloat("Angle", &degrees, 0.0f, 0.0f, "%f")) return false;
    angle = degrees * kRadiansPerDegree;
    return true;
}

void Base::StreamRead(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    serializer->ReadFloat("Damage", &Damage);
    serializer->ReadFloat("Speed", &Speed);
    StreamReadExtra(serializer);
}

void Base::StreamWrite(QEZ::ISerializer* serializer) {
    if (!serializer) return;
    serializer->WriteFloat("Damage", &Damage);
    serializer->WriteFloat("Speed", &Speed);
    StreamWriteExtra(serializer);
}

// OnInitialize comes last, so a kind's hook runs when the bullet is already registered and
// listening for collisions.
void Base::Initialize() {
    QEZ::Logic::Instance()->AddLogicComp(this);
    if (owner) owner->Subscribe(this, &Base::OnCollisionStarted);
    OnInitialize();
}

void Base::Update() { OnUpdate(); }

void Base::Shutdown() {
    QEZ::Logic::Instance()->RemoveLogicComp(this);
    OnShutdown();
}

void Base::Edit(QEZ::GameObject* object) {
    if (ImGui::TreeNode("Common")) {
        ImGui::InputFloat("Damage", &Damage, 0.0f, 0.0f, "%f");
        ImGui::InputFloat("Speed", &Speed, 0.0f, 0.0f, "%f");
        ImGui::Checkbox("IsEnemy", &IsEnemy);
        ImGui::TreePop();
    }
    if (ImGui::TreeNode("Custom")) {
        EditExtra(ImGui::GetCurrentContext());
        ImGui::TreePop();
    }
}

// Touching the bounds removes the bullet even when destroyOnHit is false.
void Base::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    if (!IsEnemy) shots::TriggerEnemyHitted();
    if (destroyOnHit || shots::OtherGroup(event) == shots::kBoundsGroup) shots::DestroyObject(owner);
}

}  // namespace Bullet
