/*
 * An enemy that turns towards the player and steps closer only while the step stays near its web.
 * OnInitialize finds the player and spawns the web once; OnUpdate only checks that both are still
 * alive, and makes no step when either is gone.
 */
#include "Components/Enemies/Guardian.h"

#include <imgui.h>

#include <cmath>

#include "Components/Enemies/EnemyMotion.h"
#include "Components/Enemies/EnemyShots.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Logic/AutoDestroy.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"
#include "Scene/Spawning.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Guardian, Enemy, "class Guardian");

using namespace enemy_kinds;

namespace {
constexpr float kWebLifetime = 25.0f;
}

QEZ::IComp* Guardian::Clone() const { return QEZ::Factory::Instance()->Clone<Guardian>(this); }

void Guardian::OnInitialize() {
    transform = QEZ::TransformComp::Of(owner);
    RigidBody* body = QEZ::PhySys::Instance()->FindPlayerBody();
    player = body ? body->owner : nullptr;

    web = CloneAt(QEZ::ResourceManager::Instance()->GetArchetype(DataNames::kEnemySpiderWebArch),
                  PositionOf(transform));
    // The web's lifetime also limits the chase, since OnUpdate needs a live web to move.
    if (AutoDestroy* lifetime = web ? web->GetComp<AutoDestroy>() : nullptr) lifetime->lifetime = kWebLifetime;
    QEZ::AddToScene(web);
    if (!QEZ::Alive(web)) web = nullptr;
    webTransform = QEZ::TransformComp::Of(web);
}

void Guardian::OnUpdate() {
    transform = QEZ::TransformComp::Of(owner);
    if (!transform || !QEZ::Alive(player)) return;
    const QEZ::TransformComp* playerTransform = QEZ::TransformComp::Of(player);
    if (!playerTransform) return;
    const QZVec2 own = PositionOf(transform);
    // Points from the player to the guardian, which is why the step below subtracts it. With the
    // guardian at (100, 0) and the player at (0, 0) it is (1, 0), and the step lowers x.
    direction = (own - PositionOf(playerTransform)).Normalize();
    transform->Local.rotation = direction.GetAngle() - kHalfPi;
    const QZVec2 candidate = own - direction * (Speed * FrameTime());
    // The rotation is already set here, so a guardian without its web still faces the player.
    if (!QEZ::Alive(web) || !webTransform) return;
    const QZVec2 w = PositionOf(webTransform);
    // The whole step is dropped when either axis would reach MaxRange: at range 200 and a web at
    // (0, 0), (199, 50) is taken and (200, 50) is not.
    if (std::fabs(candidate.x - w.x) < MaxRange && std::fabs(candidate.y - w.y) < MaxRange)
        SetPosition(transform, candidate);
}

void Guardian::EditExtra(ImGuiContext*) {
    ImGui::InputFloat("Speed", &Speed, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Max Range", &MaxRange, 0.0f, 0.0f, "%f");
}

void Guardian::StreamReadExtra(QEZ::ISerializer* serializer) {
    serializer->ReadFloat("Speed", &Speed);
    serializer->ReadFloat("MaxRange", &MaxRange);
}

void Guardian::StreamWriteExtra(QEZ::ISerializer* serializer) {
    serializer->WriteFloat("Speed", &Speed);
    serializer->WriteFloat("MaxRange", &MaxRange);
}
