#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "QZMath.h"

namespace QEZ {
class GameObject;
class ISerializer;
class TransformComp;
}  // namespace QEZ

// Makes its object a pickup of one kind. Once the player comes within MaxRange it flies to the
// player with a pull that grows every frame; the player applies the kind when it touches it.
class CollectiblesLogic : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    // "TypeOfTheCollectible" values.
    enum Type : int { kNull = 0, kLifeUp = 1, kUpgrade = 2, kManaFull = 3, kScore = 4 };
    static constexpr float kAccelerationStep = 0.116666675f;  // per frame
    // A body of this group removes the pickup.
    static constexpr int kRemovingGroup = 8;

    CollectiblesLogic() = default;
    CollectiblesLogic(const CollectiblesLogic& other) = default;
    CollectiblesLogic& operator=(const CollectiblesLogic&) = delete;

    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    void OnCollisionStarted(const QEZ::OnCollisionStarted& event);

    static bool ValidType(int value) { return value >= kNull && value <= kScore; }

    int type = kNull;
    QEZ::GameObject* player = nullptr;
    QZVec2 offset;
    QEZ::TransformComp* transform = nullptr;
    float pullFactor = 0.0f;
    float SpeedRatio = 0.0f;
    float MaxRange = 0.0f;
    bool attracted = false;
    float acceleration = 1.0f;
};
