/*
 * Declares the cannon as a nested class of the wagon, with the settings it loads and the links it
 * finds or is given at run time.
 */
#pragma once
#include "Components/Enemies/BandWagon.h"
#include "Components/Others/AnimSyncrhonizer.h"
#include "Composition/QEZComponent.h"

namespace QEZ {
class Animation;
class Renderable;
class TransformComp;
}  // namespace QEZ

// The turret on a wagon: rides along, aims at the player within its range and fires when asked.
class BandWagon::Cannon : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    bool AddDependencies() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    // Script steps.
    void Aim();
    void Fire();
    bool FireRequested();
    bool AttackPlayed();

    QEZ::TransformComp* transform = nullptr;
    // Set by the wagon after cloning and nulled when the wagon shuts down; not owned.
    BandWagon* wagon = nullptr;
    QEZ::TransformComp* playerTransform = nullptr;
    QEZ::Renderable* renderable = nullptr;
    QEZ::Resource<QEZ::Animation>* AttackAnim = nullptr;
    QEZ::Resource<Archetype>* BulletArch = nullptr;
    // Raised by the wagon, cleared by Fire.
    bool fire = false;
    float BulletSpawnOffset = 0.0f;
    AnimSyncrhonizer<Cannon> script;
    // Lower aiming limit in radians, used with maxangle while the cannon is below y = 0.
    float minangle = 0.0f;
    float maxangle = 0.0f;
    // Looked up in Initialize; SeesPlayer checks that it still lives before its transform is used.
    QEZ::GameObject* player = nullptr;

private:
    bool SeesPlayer() const;
};
