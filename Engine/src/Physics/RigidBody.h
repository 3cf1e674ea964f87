#pragma once

#include "Composition/Events.h"
#include "Composition/QEZComponent.h"
#include "Physics/Collision.h"
#include "Physics/ContactMap.h"
#include "QZMath.h"

namespace QEZ {
class TransformComp;
}

// An object's motion state and collision group. Integrates once per frame from the logic
// update and reports the contacts that have ended; the physics system fills the contact maps.
class RigidBody : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    using ContactMap = QEZ::ContactMap;

    RigidBody() = default;
    // Copies every field but the contact maps, which start empty.
    RigidBody(const RigidBody& other);
    RigidBody& operator=(const RigidBody&) = delete;

    void StreamRead(QEZ::ISerializer* node) override;
    void StreamWrite(QEZ::ISerializer* node) override;
    QEZ::IComp* Clone() const override;
    void Initialize() override;
    void Update() override;
    // Leaves its partners' contact maps (they get no end event) and the logic system.
    void Shutdown() override;
    void Edit(QEZ::GameObject* object) override;

    // One Euler step of dt seconds.
    void Integrate(float dt);
    // Reports the contacts of the frame before that did not come again, then rolls the maps.
    void UpdateContacts();
    // Sets this frame's contact with `other`.
    void RecordContact(RigidBody* other, const QEZ::Contact& contact) { contacts.Set(other, contact); }

    void OnForceApply(const ::OnForceApply& event);
    void OnRotApply(const ::OnRotApply& event);
    // A body of group 4 goes at its first contact.
    void OnCollisionStarted(const QEZ::OnCollisionStarted& event);
    void OnCollisionPersisted(const QEZ::OnCollisionPersisted& event) {}
    void OnCollisionEnded(const QEZ::OnCollisionEnded& event) {}

    QEZ::TransformComp* transform = nullptr;
    ContactMap contacts;          // this frame
    ContactMap previousContacts;  // the frame before
    bool Dynamic = true;
    bool ApplyGravity = true;
    // Working copies of the transform, refreshed every update.
    QZVec2 position;
    QZVec2 scale;
    float rotation = 0.0f;
    float angularVelocity = 0.0f;  // radians per second
    QZVec2 velocity;
    // Accumulated force for the next integration, cleared by it.
    QZVec2 acceleration;
    QZVec2 gravity{0.0f, -9.8f};
    float inverseMass = 0.0f;
    float drag = 0.99f;
    // A ghost's contacts are reported but never resolved.
    bool Ghost = false;
    int group = 0;
};

// The group whose bodies destroy their object at their first contact.
constexpr int kSelfDestroyingGroup = 4;
