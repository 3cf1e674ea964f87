#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"

namespace QEZ {
class GameObject;
class ISerializer;
}  // namespace QEZ

// A lives counter: a contact with group 8 empties it, and an empty counter removes its object at
// the next contact of any kind.
class EnemyStats : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Edit(QEZ::GameObject* object) override;

    void OnCollisionStarted(const QEZ::OnCollisionStarted& event);

    int EnemyLives = 3;
};
