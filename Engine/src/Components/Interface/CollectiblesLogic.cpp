/*
 * Draws a pickup toward the player and takes it out of the scene on contact with the removing
 * group. Initialize subscribes to collisions and finds the player once, so a pickup set up while
 * there is no player body stays still. Update measures the distance, latches the attraction and
 * sets the body's velocity. Removal comes only through the collision event, not from reaching a
 * distance in Update.
 */
#include "Components/Interface/CollectiblesLogic.h"

#include <imgui.h>

#include <algorithm>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(CollectiblesLogic, QEZ::LogicComp, "class CollectiblesLogic");

QEZ::IComp* CollectiblesLogic::Clone() const { return QEZ::Factory::Instance()->Clone<CollectiblesLogic>(this); }

void CollectiblesLogic::Initialize() {
    QEZ::LogicComp::Initialize();
    if (owner) owner->Subscribe(this, &CollectiblesLogic::OnCollisionStarted);
    RigidBody* body = QEZ::PhySys::HasInstance() ? QEZ::PhySys::Instance()->FindPlayerBody() : nullptr;
    player = body ? body->owner : nullptr;
}

void CollectiblesLogic::Shutdown() { QEZ::LogicComp::Shutdown(); }

void CollectiblesLogic::Update() {
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    // Without a player (none in the level, or gone) the pickup stays where it is.
    if (!transform || !player || !QEZ::Scene::HasObject(player)) return;
    const QEZ::TransformComp* playerTransform = player->GetComp<QEZ::TransformComp>();
    if (!playerTransform) return;

    // Points from the player to the pickup, which is why the velocity below is negated.
    offset = transform->Local.translation - playerTransform->Local.translation;
    const float d = offset.Length();
    // The flag is never cleared here, so a pickup once attracted keeps chasing after the player
    // leaves MaxRange.
    if (d < MaxRange) attracted = true;
    if (!attracted) return;

    // Counted per update, not by elapsed time: after 60 attracted updates it has risen from 1 to
    // about 8.
    acceleration += kAccelerationStep;
    // On the player's very spot there is no direction to pull in: the pickup keeps its velocity
    // until the contact takes it.
    if (d == 0.0f) return;
    // Keeps the strongest pull reached, so it does not weaken as the player moves away. With
    // SpeedRatio 200, a distance of 50 gives 4, and at 100 the factor stays 4 instead of falling
    // to 2.
    pullFactor = std::max(pullFactor, SpeedRatio / d);
    offset = offset / d;
    if (RigidBody* body = owner->GetComp<RigidBody>()) body->velocity = offset * (-pullFactor * acceleration);
}

void CollectiblesLogic::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    if (!event.otherBody || event.otherBody->group != kRemovingGroup) return;
    if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(owner);
}

void CollectiblesLogic::StreamRead(QEZ::ISerializer* serializer) {
    // Read into a copy, so a value outside 0 to 4 leaves the current type in place.
    int readType = type;
    serializer->ReadInt("TypeOfTheCollectible", &readType);
    if (ValidType(readType)) type = readType;
    serializer->ReadFloat("SpeedRatio", &SpeedRatio);
    serializer->ReadFloat("MaxRange", &MaxRange);
}

void CollectiblesLogic::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteInt("TypeOfTheCollectible", &type);
    serializer->WriteFloat("SpeedRatio", &SpeedRatio);
    serializer->WriteFloat("MaxRange", &MaxRange);
}

void CollectiblesLogic::Edit(QEZ::GameObject*) {
    int edited = type;
    if (ImGui::InputInt("CollectibleType", &edited, 1, 100) && ValidType(edited)) type = edited;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("NULL = 0\nLifeUp = 1\nUpgrade = 2\nManaFull = 3\nScore = 4");
    ImGui::InputFloat("Speed Ratio", &SpeedRatio);
    ImGui::InputFloat("Max Range", &MaxRange);
}
