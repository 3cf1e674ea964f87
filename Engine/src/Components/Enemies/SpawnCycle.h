#pragma once
#include <string>
#include <vector>

class Archetype;
namespace QEZ {
template <class T>
class Resource;
}  // namespace QEZ

// Components that clone an archetype again and again by themselves, and the field naming it: an
// archetype that leads back to itself through these would multiply without end. The data checker
// follows the same fields in the files.
struct RepeatedSpawnField {
    const char* component;
    const char* key;
};
inline constexpr RepeatedSpawnField kRepeatedSpawnFields[] = {
    {"Enemy_That_Spawns", "Archetype"},
    {"Basic_Attack", "Archetype"},
};

// The archetype names from `target` back to itself through those components ("A.arch",
// "B.arch", "A.arch"), or empty when its spawns end.
std::vector<std::string> SpawnCycle(const QEZ::Resource<::Archetype>* target);
// True when spawning `target` would run away; the first time for each archetype this is
// reported, naming its file and the chain.
bool SpawnRunsAway(const QEZ::Resource<::Archetype>* target);
