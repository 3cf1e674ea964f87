#pragma once
#include "Composition/QEZComponent.h"

// Destroys its object a given time after it started updating. The code that adds it sets the
// lifetime; nothing of it is stored in object files.
class AutoDestroy : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override;
    void Update() override;

    float timer = 0.0f;  // seconds since the first update
    float lifetime = 0.01f;
};
