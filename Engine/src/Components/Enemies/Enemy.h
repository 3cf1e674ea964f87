#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"

class Archetype;
struct ImGuiContext;

namespace QEZ {
class GameObject;
class ISerializer;
template <class T>
class Resource;
}  // namespace QEZ

// What an enemy leaves behind when it dies; stored as a plain int in the data.
enum class PowerUpType : int {
    Null = 0,
    LifeUp = 1,
    Upgrade = 2,
    ManaFull = 3,
    Score = 4,
    Troll = 5,
};

// The archetype dropped for a power-up type, or null when the type drops nothing.
const char* DropArchetypeName(int powerUpType);

// Makes its object an enemy: health, activation, the hit blink, an optional companion object
// and the drop on death. The kinds derive from it and fill the hooks.
class Enemy : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    Enemy() = default;
    // Copies every field, the companion reference included.
    Enemy(const Enemy& other) = default;
    Enemy& operator=(const Enemy&) = delete;

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override = 0;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    virtual void OnInitialize() {}
    virtual void OnUpdate() {}
    virtual void OnShutdown() {}
    virtual void EditExtra(ImGuiContext* context) {}
    virtual void StreamReadExtra(QEZ::ISerializer* serializer) {}
    virtual void StreamWriteExtra(QEZ::ISerializer* serializer) {}

    // The one way the game damages an enemy. Only an active, living enemy is hurt.
    void TakeDamage(float damage);
    // Spawns what the power-up type names at the enemy's position.
    void DropPowerUp();
    void OnCollisionStarted(const QEZ::OnCollisionStarted& event);

    // The owner's position, or (0, 0) without a transform.
    QZVec2 Position() const;

    // A contact with this group removes an active enemy, and any enemy whose own group is 9.
    static constexpr int kRemovingGroup = 8;

    bool active = false;
    float health = 10.0f;
    float maxHealth = 10.0f;
    int powerUpType = 0;
    bool dead = false;
    float damage = 1.0f;  // inspector only, not saved
    float speed = 0.0f;
    bool blinking = false;
    bool brightPhase = false;
    float dimTimer = 0.0f;
    float brightTimer = 0.0f;
    float dimTime = 0.07f;
    float brightTime = 0.07f;
    unsigned blinkCountLimit = 2;
    unsigned blinkCount = 0;
    int enemyType = 0;  // kept in 0..3
    bool spawnArchetype = false;
    QEZ::Resource<Archetype>* spawnArch = nullptr;
    QEZ::GameObject* companion = nullptr;
    QZVec2 spawnOffset;

private:
    void UpdateBlink(float dt);
    // The boss path of a death; false when the death is a normal one.
    bool HandleBossDeath();
};
