#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"
#include "Resources/DataNames.h"

class SoundEmitter;

namespace QEZ {
class ISerializer;
}  // namespace QEZ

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
