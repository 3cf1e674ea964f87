#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"

namespace QEZ {
class GameObject;
class ISerializer;
}  // namespace QEZ

// Put on the objects the darkness's attacks create: plays the next animation of its sequence at
// each end of an animation, and removes its object at the end of the animation once told to.
class Darkness_Hands : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    enum Kind : int { TentacleHand = 0, Laser = 1, Copy = 2, BigHand = 3 };

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Edit(QEZ::GameObject* object) override;

    void OnAnimEnded(const QEZ::OnAnimEnded& event);

    // Plays the object's leave animation and has it go when that ends; nothing for an object no
    // longer in the scene.
    static void SendOff(QEZ::GameObject* object, const char* leaveAnim);

    int step = 0;
    bool trigger = false;
    bool remove = false;
    // Objects without the key play nothing of their own.
    int AttackType = -1;
};
