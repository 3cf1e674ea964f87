#pragma once
#include <list>

#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"
#include "Resources/DataNames.h"

class Archetype;
class RigidBody;
class SoundEmitter;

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

// A small bubble released by a burst; flies with the velocity its parent gave its body.
class SmallBubbleLogic : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kFireworks = DataNames::kBubbleFireworksSmallArch;

    explicit SmallBubbleLogic(float speed = 0.0f, float angle = 0.0f) : Speed(speed), Angle(angle) {}

    void StreamRead(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;

    void OnCollisionStarted(const QEZ::OnCollisionStarted& event);
    void OnCollisionPersisted(const QEZ::OnCollisionPersisted& event) {}
    void OnCollisionEnded(const QEZ::OnCollisionEnded& event) {}

    float Damage = 0.0f;  // set by the parent bubble
    float Scale = 0.0f;
    float Speed;
    float Angle;
};

// The bubble gun's special ability: a big bubble that sits on the player and damages what it
// overlaps, every frame.
class BigBubbleLogic : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kSentence = DataNames::kBubbleUltimateSentenceSound;
    static constexpr const char* kLoopSound = DataNames::kUltBubblesSound;

    explicit BigBubbleLogic(float speed = 0.0f, float angle = 0.0f) : Speed(speed), Angle(angle) {}

    void StreamRead(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;

    void OnCollisionStarted(const QEZ::OnCollisionStarted& event) {}
    void OnCollisionPersisted(const QEZ::OnCollisionPersisted& event);
    void OnCollisionEnded(const QEZ::OnCollisionEnded& event) {}

    SoundEmitter* soundEmitter = nullptr;
    QZVec2 direction;
    float Scale = 0.0f;
    float Speed;
    float Angle;
    float Damage = 0.0f;  // set by the special ability
    int Level = 0;
    float timer = 0.0f;
};

// The laser's special ability: a beam held at an offset from the player, with cycling colours,
// that damages what it overlaps and shrinks away after Time.
class LaserLogic : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    static constexpr const char* kSentence = DataNames::kLaserUltimateSentenceSound;
    static constexpr const char* kBeamSound = DataNames::kUltLaserSound;
    static constexpr float kShrinkTime = 2.0f;

    explicit LaserLogic(float speed = 0.0f, float angle = 0.0f) : Speed(speed), Angle(angle) {}

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Edit(QEZ::GameObject* object) override;

    void OnCollisionStarted(const QEZ::OnCollisionStarted& event) {}
    void OnCollisionPersisted(const QEZ::OnCollisionPersisted& event);
    void OnCollisionEnded(const QEZ::OnCollisionEnded& event) {}

    QZVec2 direction;
    QZVec2 offset;  // from the player, set by the special ability
    QZVec2 startScale;
    float Speed;
    float Angle;
    float Damage = 0.0f;
    float Time = 0.0f;  // when the beam starts to shrink
    float Total_Time = 0.0f;
    float HueSpeed = 0.0f;  // hue change per frame
    float timer = 0.0f;
    int Bullet_Type = 0;
};

// The position of the scene object "Player"; false when there is none.
bool FindPlayerPosition(QZVec2& out);
