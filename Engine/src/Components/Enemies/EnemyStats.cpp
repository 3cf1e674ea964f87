/*
 * Keeps a saved lives count and removes its object from the current scene when a collision finds
 * that count at zero. Initialize subscribes the handler, so without an owner no contact is heard.
 */
#include "Components/Enemies/EnemyStats.h"

#include <imgui.h>

#include "Components/Enemies/Enemy.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZFactory.h"
#include "Physics/RigidBody.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(EnemyStats, QEZ::LogicComp, "class EnemyStats");

QEZ::IComp* EnemyStats::Clone() const { return QEZ::Factory::Instance()->Clone<EnemyStats>(this); }

void EnemyStats::Initialize() {
    QEZ::LogicComp::Initialize();
    if (owner) owner->Subscribe(this, &EnemyStats::OnCollisionStarted);
}

void EnemyStats::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    // Emptied before the test below, so a contact with the removing group destroys the object in
    // the same call. Other contacts leave the count as it is.
    if (event.otherBody && event.otherBody->group == Enemy::kRemovingGroup) EnemyLives = 0;
    QEZ::Scene* scene = QEZ::Scene::Current();
    if (EnemyLives == 0 && scene && owner) scene->DestroyObject(owner);
}

void EnemyStats::StreamRead(QEZ::ISerializer* serializer) { serializer->ReadInt("EnemyLives", &EnemyLives); }

void EnemyStats::StreamWrite(QEZ::ISerializer* serializer) { serializer->WriteInt("EnemyLives", &EnemyLives); }

void EnemyStats::Edit(QEZ::GameObject*) { ImGui::InputInt("EnemyLives", &EnemyLives, 1, 100); }
