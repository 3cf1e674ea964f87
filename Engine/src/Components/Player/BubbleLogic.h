#pragma once
#include <list>

#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"
#include "Resources/DataNames.h"

class Archetype;
class RigidBody;

namespace QEZ {
class GameObject;
class ISerializer;
template <class T>
class Resource;
}  // namespace QEZ

// The bubble gun's shot: flies straight and, on its first enemy hit, bursts into fireworks and
// small bubbles.
class BubbleLogic : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kShotSound = DataNames::kBubbleShotSound;
    static constexpr const char* kHitSound = DataNames::kBubbleHittSound;
    static constexpr const char* kFireworks = DataNames::kBubbleFireworksArch;

    explicit BubbleLogic(float speed = 0.0f) : Speed(speed) {}

    void StreamRead(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;

    void OnCollisionStarted(const QEZ::OnCollisionStarted& event);
    void OnCollisionPersisted(const QEZ::OnCollisionPersisted& event) {}
    void OnCollisionEnded(const QEZ::OnCollisionEnded& event) {}

    RigidBody* body = nullptr;
    // Set by the burst, so that a second contact in the same frame does not burst again.
    bool hit = false;
    QZVec2 direction;
    float Scale = 0.0f;
    float Angle = 0.0f;  // radians
    float Speed;
    std::list<float> splitAngles;
    QEZ::Resource<Archetype>* smallBubble = nullptr;
    float Damage = 0.0f;

private:
    void Burst(QEZ::GameObject* other);
};
