#pragma once
#include <list>

#include "Composition/Events.h"
#include "Composition/QEZComponent.h"

// Turns a moving object into a burst: after a delay the object stops, its animation starts and
// volleys of small balls leave in fixed directions; the first wrap of the animation removes it.
class Explosion : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Edit(QEZ::GameObject* object) override;

    void OnAnimEnded(const QEZ::OnAnimEnded& event);
    void FireVolley();

    std::list<float> Angles;  // radians, one ball per angle in every volley
    int BallCounter = 3;      // volleys
    int volleysFired = 0;
    float T_B_Balls = 0.2f;   // seconds between volleys
    float Offset = 0.5f;      // seconds from the first update to the burst
    float Speed = 400.0f;
    float timer = 0.0f;
    bool started = false;
};
