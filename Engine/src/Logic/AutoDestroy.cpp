#include "Logic/AutoDestroy.h"

#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Scene/QEZScene.h"

QEZ_TYPE_DEF(AutoDestroy, QEZ::LogicComp, "class AutoDestroy");

QEZ::IComp* AutoDestroy::Clone() const { return QEZ::Factory::Instance()->Clone<AutoDestroy>(this); }

void AutoDestroy::Update() {
    timer += static_cast<float>(QEZ::FRC::Instance()->dt);
    if (timer <= lifetime || !owner) return;
    // Repeated until the scene flushes the object; the scene keeps one entry for it.
    if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(owner);
}
