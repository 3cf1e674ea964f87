#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "Resources/DataNames.h"

namespace QEZ {
class ISerializer;
}  // namespace QEZ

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
