#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"

namespace QEZ {
class GameObject;
class ISerializer;
}  // namespace QEZ

// A web of the spider's fight: releases S_counter small spiders one after the other from one end,
// fades out after 23.5 s and removes its object at 25.5 s.
class Web_Boss : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Edit(QEZ::GameObject* object) override;

    // The web's own animation plays once and stays on its last step.
    void OnAnimEnded(const QEZ::OnAnimEnded& event);

    bool Horizontal = false;
    int S_counter = 0;  // a web whose data lacks the key releases nothing
    float releaseTimer = -0.3f;
    float lifeTimer = 0.0f;
    float alpha = 1.0f;

private:
    void ReleaseSpider();
};
