#pragma once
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
