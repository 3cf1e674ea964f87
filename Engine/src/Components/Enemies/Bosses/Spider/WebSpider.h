#pragma once
#include "Composition/QEZComponent.h"

// A small spider of the spider's fight: turns its object by half a turn every 4 s.
class WebSpider : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void Update() override;

    float turnTimer = 0.0f;
};
