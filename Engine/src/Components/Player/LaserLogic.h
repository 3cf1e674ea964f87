#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"
#include "Resources/DataNames.h"

namespace QEZ {
class GameObject;
class ISerializer;
}  // namespace QEZ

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
