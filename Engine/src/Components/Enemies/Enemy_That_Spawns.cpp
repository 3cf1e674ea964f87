#include "Components/Enemies/Enemy_That_Spawns.h"

#include <imgui.h>

#include <set>
#include <string>

#include "Components/Enemies/Basic_Attack.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Resources/FilePath.h"
#include "Resources/PickResource.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(Enemy_That_Spawns, QEZ::LogicComp, "class Enemy_That_Spawns");

namespace {

using ArchetypeResource = QEZ::Resource<::Archetype>;

std::vector<const ArchetypeResource*> RepeatedSpawnsOf(const ArchetypeResource* archetype) {
    std::vector<const ArchetypeResource*> spawns;
    const ::Archetype* object = archetype ? archetype->Get() : nullptr;
    if (!object) return spawns;
    if (const auto* nest = object->GetComp<Enemy_That_Spawns>()) spawns.push_back(nest->Archetype);
    if (const auto* attack = object->GetComp<Basic_Attack>()) spawns.push_back(attack->Archetype);
    return spawns;
}

// Depth first from the path's last archetype; the path ends at `target` again on success.
bool LeadsBack(const ArchetypeResource* target, std::vector<const ArchetypeResource*>& path,
               std::set<const ArchetypeResource*>& seen) {
    for (const ArchetypeResource* next : RepeatedSpawnsOf(path.back())) {
        if (!next) continue;
        path.push_back(next);
        if (next == target) return true;
        if (seen.insert(next).second && LeadsBack(target, path, seen)) return true;
        path.pop_back();
    }
    return false;
}

}  // namespace

std::vector<std::string> SpawnCycle(const ArchetypeResource* target) {
    std::vector<std::string> names;
    if (!target) return names;
    std::vector<const ArchetypeResource*> path{target};
    std::set<const ArchetypeResource*> seen{target};
    if (!LeadsBack(target, path, seen)) return names;
    for (const ArchetypeResource* step : path) names.push_back(step->GetName());
    return names;
}

bool SpawnRunsAway(const ArchetypeResource* target) {
    const std::vector<std::string> chain = SpawnCycle(target);
    if (chain.empty()) return false;
    static std::set<std::string> reported;
    if (reported.insert(chain.front()).second) {
        std::string text;
        for (const std::string& step : chain) text += (text.empty() ? "" : " -> ") + step;
        DebugErrorIf(true, __FILE__, __LINE__, "%s: its spawns lead back to itself (%s); it spawns nothing",
                     NativePath(target->path.fullPath).c_str(), text.c_str());
    }
    return true;
}

QEZ::IComp* Enemy_That_Spawns::Clone() const { return QEZ::Factory::Instance()->Clone<Enemy_That_Spawns>(this); }

void Enemy_That_Spawns::Update() {
    timer += static_cast<float>(QEZ::FRC::Instance()->dt);
    QEZ::Scene* scene = QEZ::Scene::Current();
    if (TimeBetween <= timer && spawned < NumberOfEnemies) {
        ::Archetype* source = Archetype ? Archetype->Get() : nullptr;
        if (source && scene && !SpawnRunsAway(Archetype)) {
            QEZ::GameObject* enemy = source->Clone();
            const auto* own = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
            auto* placed = enemy->GetComp<QEZ::TransformComp>();
            if (own && placed) {
                placed->Local.translation = own->Local.translation;
                placed->Local.translationZ.x = own->Local.translation.x;
                placed->Local.translationZ.y = own->Local.translation.y;
            }
            if (HUE)
                if (auto* renderable = enemy->GetComp<QEZ::Renderable>()) renderable->hslOffset[0] = RandFloat01();
            QEZ::Scene::AddObject(enemy);
        }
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
