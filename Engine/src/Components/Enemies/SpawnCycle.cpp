/*
 * Finds out whether an archetype's repeated spawns lead back to itself. SpawnCycle walks the
 * archetypes depth first and returns the chain of names; SpawnRunsAway turns that into a yes or no
 * and reports each chain once.
 */
#include "Components/Enemies/SpawnCycle.h"

#include <set>

#include "Components/Enemies/Basic_Attack.h"
#include "Components/Enemies/Enemy_That_Spawns.h"
#include "Composition/Archetype.h"
#include "Core/DebugError.h"
#include "Resources/FilePath.h"
#include "Resources/ResourceManager.h"

namespace {

using ArchetypeResource = QEZ::Resource<::Archetype>;

// Gives at most two successors; an entry can be null when a component names no archetype, and
// LeadsBack skips those.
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
        // Tested before seen, because the target is in that set from the start and would otherwise
        // be passed over.
        if (next == target) return true;
        // Following each archetype once is what ends the search when the spawns loop without
        // touching the target, as in A to B to C to B.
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
    // The set outlives the call, so later calls for the same name skip the message but still
    // return true.
    if (reported.insert(chain.front()).second) {
        std::string text;
        for (const std::string& step : chain) text += (text.empty() ? "" : " -> ") + step;
        DebugErrorIf(true, __FILE__, __LINE__, "%s: its spawns lead back to itself (%s); it spawns nothing",
                     NativePath(target->path.fullPath).c_str(), text.c_str());
    }
    return true;
}

