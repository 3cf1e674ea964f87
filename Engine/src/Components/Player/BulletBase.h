#pragma once
#include "Composition/Events.h"
#include "Composition/QEZComponent.h"

struct ImGuiContext;

namespace QEZ {
class GameObject;
class ISerializer;
}  // namespace QEZ

namespace Bullet {

// Base of the bullets enemies fire. Joins the logic system itself and hands the per-kind
// behaviour to the hooks. Abstract: each kind clones itself.
class Base : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    void StreamRead(QEZ::ISerializer* serializer) override;
    void StreamWrite(QEZ::ISerializer* serializer) override;
    QEZ::IComp* Clone() const override = 0;
    void Initialize() override;
    void Update() override;
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    virtual void OnInitialize() {}
    virtual void OnUpdate() {}
    virtual void OnShutdown() {}
    virtual void EditExtra(ImGuiContext* context) {}
    virtual void StreamReadExtra(QEZ::ISerializer* serializer) {}
    virtual void StreamWriteExtra(QEZ::ISerializer* serializer) {}

    void OnCollisionStarted(const QEZ::OnCollisionStarted& event);

    float Damage = 1.0f;
    float Speed = 0.0f;
    bool IsEnemy = true;  // not saved: only the inspector changes it
    bool destroyOnHit = true;
    QEZ::GameObject* shooter = nullptr;  // set by the firing enemy

protected:
    // The angle field shown in degrees; true when it was changed.
    static bool EditAngleInDegrees(float& angle);
};

}  // namespace Bullet
