#pragma once
#include <string>
#include <vector>

#include "Composition/QEZComponent.h"

class Archetype;
namespace QEZ {
class ISerializer;
template <class T>
class Resource;
}  // namespace QEZ

// Releases NumberOfEnemies enemies of one archetype at its own position, TimeBetween seconds
// apart, then removes its own object.
class Enemy_That_Spawns : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Update() override;
    void Edit(QEZ::GameObject* object) override;

    bool HUE = false;
    QEZ::Resource<::Archetype>* Archetype = nullptr;
    float timer = 0.0f;
    int spawned = 0;
    int NumberOfEnemies = 0;
    float TimeBetween = 0.0f;
};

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
