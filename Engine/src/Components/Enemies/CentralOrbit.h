#pragma once
#include <vector>

#include "Components/Enemies/Enemy.h"
#include "Resources/DataNames.h"

class Orbitals;

// Glides in, follows its curve path and keeps up to OrbitsNum orbiters circling it while it
// throws feathers; drifts away after 20 seconds and goes after 25.
class CentralOrbit : public Enemy {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kOrbiterArchetype = DataNames::kEnemyOrbitalArch;
    static constexpr const char* kFeatherArchetype = DataNames::kFeatherBulletArch;
    static constexpr const char* kIdleAnim = DataNames::kCentralOrbitalIdleAnim;
    static constexpr const char* kAttackAnim = DataNames::kCentralOrbitalAttackAnim;

    CentralOrbit() = default;
    // The slots stay empty: the copy makes its own at OnInitialize.
    CentralOrbit(const CentralOrbit& other);

    QEZ::IComp* Clone() const override;
    void OnInitialize() override;
    void OnUpdate() override;
    void OnShutdown() override;
    void EditExtra(ImGuiContext* context) override;
    void StreamReadExtra(QEZ::ISerializer* serializer) override;
    void StreamWriteExtra(QEZ::ISerializer* serializer) override;

    void SpawnOrbiter();
    void Attack();
    void OnAnimEnded(const QEZ::OnAnimEnded& event);

    float Initial_Rigidness = 5.0f;
    float TimeToSpawn = 5.0f;
    double age = 0.0;
    int OrbitsNum = 4;
    // Each orbiter takes a slot and an object; more than this many would not fit around it.
    static constexpr int kMaxOrbiters = 64;
    std::vector<Orbitals*> slots;
    int shotsPerPhase = 3;
    bool spawnPhase = false;
    double cycleTimer = 0.0;
    int shotsFired = 0;

private:
    void SwitchAnim(const char* name);
};
