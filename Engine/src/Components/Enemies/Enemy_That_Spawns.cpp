/*
 * A timed nest: Update adds up frame time, releases one clone whenever the wait is over and, once
 * the count is reached, destroys its owner. Progress lives in timer and spawned, which are not
 * written to the data, so a saved nest keeps its settings only.
 */
#include "Components/Enemies/Enemy_That_Spawns.h"

#include <imgui.h>

#include "Components/Enemies/ResourceFields.h"
#include "Components/Enemies/SpawnCycle.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/PickResource.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Enemy_That_Spawns, QEZ::LogicComp, "class Enemy_That_Spawns");

QEZ::IComp* Enemy_That_Spawns::Clone() const { return QEZ::Factory::Instance()->Clone<Enemy_That_Spawns>(this); }

void Enemy_That_Spawns::Update() {
    timer += static_cast<float>(QEZ::FRC::Instance()->dt);
    QEZ::Scene* scene = QEZ::Scene::Current();
    // The wait comes before the first enemy too: with TimeBetween 2 and NumberOfEnemies 3, enemies
    // come at about 2, 4 and 6 seconds. The nest goes on the update after the last one.
    if (TimeBetween <= timer && spawned < NumberOfEnemies) {
        ::Archetype* source = Archetype ? Archetype->Get() : nullptr;
        if (source && scene && !SpawnRunsAway(Archetype)) {
            QEZ::GameObject* enemy = source->Clone();
            // Without a transform of its own the nest leaves the enemy where the archetype puts it.
            if (const QEZ::TransformComp* own = QEZ::TransformComp::Of(owner))
                QEZ::TransformComp::Place(enemy, own->Local.translation);
            if (HUE)
                if (auto* renderable = enemy->GetComp<QEZ::Renderable>()) renderable->hslOffset[0] = RandFloat01();
            QEZ::Scene::AddObject(enemy);
        }
        // Counted even when nothing could be released, for want of an archetype or a scene, so the
        // nest still comes to its end.
        ++spawned;
        timer = 0.0f;
    } else if (spawned == NumberOfEnemies) {
        // With NumberOfEnemies 0 this is reached on the first update.
        if (scene && owner && owner->Active) scene->DestroyObject(owner);
    }
}

void Enemy_That_Spawns::Edit(QEZ::GameObject*) {
    ImGui::InputFloat("Time between the enemies", &TimeBetween);
    ImGui::InputInt("NumberOfEnemies", &NumberOfEnemies, 1, 100);
    ImGui::Checkbox("HUE ON", &HUE);
    QEZ::PickResource<::Archetype>("Enemy Archetype", Archetype);
}

void Enemy_That_Spawns::StreamRead(QEZ::ISerializer* serializer) {
    serializer->ReadInt("NumberOfEnemies", &NumberOfEnemies);
    serializer->ReadFloat("TimeBetween", &TimeBetween);
    serializer->ReadBool("HUE", &HUE);
    enemy_kinds::ReadArchOrDefault(serializer, "Archetype", &Archetype);
}

void Enemy_That_Spawns::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteInt("NumberOfEnemies", &NumberOfEnemies);
    serializer->WriteFloat("TimeBetween", &TimeBetween);
    serializer->WriteBool("HUE", &HUE);
    enemy_kinds::WriteNameOrVoid(serializer, "Archetype", Archetype);
}
