/*
 * Works as a timed spawner: Update adds up the frame time and, whenever TimeBetween is reached,
 * clones the archetype, places the clone on the spawner and hands it to the scene. Once the count
 * is used up, the spawner asks the scene to destroy its own object. The other methods carry the
 * settings to the inspector and the data file, while timer and spawned are run-time state that is
 * not saved.
 */
#include "Components/Enemies/Enemy_That_Spawns.h"

#include <imgui.h>

#include <string>

#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Editor/PickResource.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Enemy_That_Spawns, QEZ::LogicComp, "class Enemy_That_Spawns");

QEZ::IComp* Enemy_That_Spawns::Clone() const { return QEZ::Factory::Instance()->Clone<Enemy_That_Spawns>(this); }

void Enemy_That_Spawns::Update() {
    timer += static_cast<float>(QEZ::FRC::Instance()->dt);
    QEZ::Scene* scene = QEZ::Scene::Current();
    // The first enemy also waits. With NumberOfEnemies 3 and TimeBetween 2, enemies appear at
    // about 2, 4 and 6 seconds, and the update after the third takes the other branch.
    if (TimeBetween <= timer && spawned < NumberOfEnemies) {
        ::Archetype* source = Archetype ? Archetype->Get() : nullptr;
        if (source && scene) {
            QEZ::GameObject* enemy = source->Clone();
            const auto* own = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
            auto* placed = enemy->GetComp<QEZ::TransformComp>();
            if (own && placed) {
                // The position must be set before AddObject, since an enemy such as SpiralMovement
                // reads its starting point while it initialises.
                placed->Local.translation = own->Local.translation;
                placed->Local.translationZ.x = own->Local.translation.x;
                placed->Local.translationZ.y = own->Local.translation.y;
            }
            if (HUE)
                if (auto* renderable = enemy->GetComp<QEZ::Renderable>()) renderable->hslOffset[0] = RandFloat01();
            QEZ::Scene::AddObject(enemy);
        }
        // A turn counts even when there was no archetype or scene to spawn from, so the spawner
        // still comes to its end.
        ++spawned;
        timer = 0.0f;
    } else if (spawned == NumberOfEnemies) {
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
    std::string name;
    serializer->ReadString("Archetype", &name);
    Archetype = QEZ::ResourceManager::Instance()->GetArchetype(name.c_str());
}

void Enemy_That_Spawns::StreamWrite(QEZ::ISerializer* serializer) {
    serializer->WriteInt("NumberOfEnemies", &NumberOfEnemies);
    serializer->WriteFloat("TimeBetween", &TimeBetween);
    serializer->WriteBool("HUE", &HUE);
    const std::string name = Archetype ? Archetype->GetName() : std::string("VOID");
    serializer->WriteString("Archetype", &name);
}
