#pragma once
#include <list>

#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"

class Archetype;
namespace QEZ {
class Animation;
class ISerializer;
class Sound;
template <class T>
class Resource;
}  // namespace QEZ

// Gives a simple or path enemy a shooting pattern: a rate of fire, an optional attack animation
// with a wind-up, an attack sound and one of three volley shapes.
class Basic_Attack : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    enum Type : int { Single = 0, FromPositions = 1, AlongAngles = 2 };

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Edit(QEZ::GameObject* object) override;

    void OnAnimEnded(const QEZ::OnAnimEnded& event);
    void Volley();

    QEZ::Resource<::Archetype>* Archetype = nullptr;
    QEZ::Resource<QEZ::Sound>* AttackSound = nullptr;
    QEZ::Resource<QEZ::Animation>* AttackAnim = nullptr;
    QZVec2 Offset;
    float attackTimer = 0.0f;
    float RateofFire = 0.0f;
    bool Boleana = false;
    float Speed = 0.0f;  // units per second
    std::list<QZVec3> Positions;
    std::list<float> Angles;  // radians
    int AttackType = Single;
    float AttackOffset = 0.0f;
    bool animationStarted = false;

private:
    bool EnemyActive() const;
};
