/*
 * Moves a body once per frame and tells its object which contacts have ended. Initialize takes the
 * starting pose from the object's transform, derives the inverse mass and subscribes to force,
 * rotation and collision events. Between updates, event handlers add forces and spin, while
 * contacts gather in one map. Update then copies the transform in, integrates, compares this
 * frame's contacts with the last frame's and copies the pose back. Shutdown removes the body from
 * its partners' maps, which hold raw pointers to it.
 */
#include "Physics/RigidBody.h"

#include <imgui.h>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Logic/Logic.h"
#include "Physics/PhySys.h"
#include "Physics/PhysicsReport.h"
#include "Scene/QEZScene.h"
#include "Utilities/ISerializer.h"

QEZ_TYPE_DEF(RigidBody, QEZ::LogicComp, "class RigidBody");

// The copied transform pointer still names the source's component until Initialize looks up the
// new owner's, so a copy must be initialized before its first Update or it would move the source
// object.
RigidBody::RigidBody(const RigidBody& other)
    : QEZ::LogicComp(other),
      transform(other.transform),
      Dynamic(other.Dynamic),
      ApplyGravity(other.ApplyGravity),
      position(other.position),
      scale(other.scale),
      rotation(other.rotation),
      angularVelocity(other.angularVelocity),
      velocity(other.velocity),
      acceleration(other.acceleration),
      gravity(other.gravity),
      inverseMass(other.inverseMass),
      drag(other.drag),
      Ghost(other.Ghost),
      group(other.group) {}

QEZ::IComp* RigidBody::Clone() const { return QEZ::Factory::Instance()->Clone<RigidBody>(this); }

void RigidBody::Initialize() {
    QEZ::Logic::Instance()->AddLogicComp(this);
    transform = owner ? owner->GetComp<QEZ::TransformComp>() : nullptr;
    if (transform) {
        position = transform->Local.translation;
        scale = transform->Local.scale;
        rotation = transform->Local.rotation;
    } else {
        QEZ::ReportOncePerObject(owner ? owner->name : std::string(), __FILE__, __LINE__,
                                 "RigidBody needs a QEZ::TransformComp on its object; it moves nothing");
    }
    const float area = scale.x * scale.y;
    if (Dynamic && area == 0.0f && transform) {
        // The mass formula would divide by zero: such a body cannot be pushed, so it stays put.
        QEZ::ReportOncePerObject(owner ? owner->name : std::string(), __FILE__, __LINE__,
                                 "RigidBody with a zero scale is treated as static");
        Dynamic = false;
    }
    // Mass is the scale's area over 10000: a 200 by 100 body has mass 2 and inverse mass 0.5. Zero
    // means forces have no effect. Nothing else here sets it, so a later change of Dynamic or
    // scale leaves it as it is.
    inverseMass = Dynamic && area != 0.0f ? 1.0f / (area / 10000.0f) : 0.0f;

    if (!owner) return;
    owner->Subscribe(this, &RigidBody::OnForceApply);
    owner->Subscribe(this, &RigidBody::OnRotApply);
    // Destroying the object only disables it: the collision pass need not look at the scene again.
    owner->SubscribeInert(this, &RigidBody::OnCollisionStarted);
    owner->SubscribeInert(this, &RigidBody::OnCollisionPersisted);
    owner->SubscribeInert(this, &RigidBody::OnCollisionEnded);
}

void RigidBody::Update() {
    if (transform) {
        position = transform->Local.translation;
        scale = transform->Local.scale;
        rotation = transform->Local.rotation;
    }
    if (Dynamic) Integrate(static_cast<float>(QEZ::FRC::Instance()->dt));
    // Runs for static bodies too, as their contacts must also end and roll over.
    UpdateContacts();
    // The working copies win: whatever a contact handler wrote to these transform fields during
    // this update is overwritten here.
    if (transform) {
        transform->Local.translation = position;
        transform->Local.translationZ.x = position.x;
        transform->Local.translationZ.y = position.y;
        transform->Local.scale = scale;
        transform->Local.rotation = rotation;
    }
}

void RigidBody::Integrate(float dt) {
    // The new velocity moves the body in this same step. Drag is applied once per call, whatever
    // dt is: at drag 0.99, velocity 10 without force becomes 9.9, and a dt of 0.1 moves the body
    // 0.99.
    velocity = (velocity + acceleration * inverseMass * dt) * drag;
    position = position + velocity * dt;
    rotation = rotation + angularVelocity * dt;
    angularVelocity = angularVelocity * drag;
    // Gravity is set up for the next step, and weighs like any other force.
    acceleration = QZVec2(0.0f, 0.0f);
    if (ApplyGravity) acceleration = gravity;
}

void RigidBody::UpdateContacts() {
    // A handler may change this map (a partner leaving): step on by key, not by iterator.
    for (auto it = previousContacts.begin(); it != previousContacts.end();) {
        RigidBody* other = it->first;
        if (contacts.count(other)) {
            ++it;
            continue;
        }
        // The event takes copies of the contact's values, since a handler may erase the entry.
        QEZ::OnCollisionEnded ended;
        ended.otherBody = other;
        ended.contactPoint = it->second.point;
        ended.normal = it->second.normal;
        ended.penetration = it->second.penetration;
        if (owner) owner->HandleEvent(ended);
        it = previousContacts.upper_bound(other);
    }
    // This frame's contacts become the ones to compare with next time. The old ones land in
    // contacts and must be cleared, or ended contacts would look current.
    previousContacts.swap(contacts);
    contacts.clear();
}

void RigidBody::Shutdown() {
    // Partners are looked up in both maps and cleaned in both: between two bodies' updates in
    // one frame one side has already rolled its maps and the other has not.
    auto leave = [this](const ContactMap& map) {
        for (const auto& entry : map) {
            RigidBody* other = entry.first;
            // Erasing itself would change the map this loop is walking.
            if (other == this) continue;
            other->contacts.erase(this);
            other->previousContacts.erase(this);
        }
    };
    leave(contacts);
    leave(previousContacts);
    contacts.clear();
    previousContacts.clear();
    if (QEZ::PhySys::HasInstance()) QEZ::PhySys::Instance()->ForgetBody(this);
    QEZ::LogicComp::Shutdown();
}

void RigidBody::OnForceApply(const ::OnForceApply& event) { acceleration += event.force; }

// Added straight to the spin, without the inverse mass that scales forces.
void RigidBody::OnRotApply(const ::OnRotApply& event) { angularVelocity += event.angularImpulse; }

void RigidBody::OnCollisionStarted(const QEZ::OnCollisionStarted& event) {
    if (group != kSelfDestroyingGroup || !owner) return;
    if (QEZ::Scene* scene = QEZ::Scene::Current()) scene->DestroyObject(owner);
}

void RigidBody::StreamRead(QEZ::ISerializer* node) {
    if (!node) return;
    node->ReadBool("Dynamic", &Dynamic);
    node->ReadBool("ApplyGravity", &ApplyGravity);
    node->ReadVec2("Vel", &velocity);
    // Acts as a force in the first step only; Integrate then replaces it with gravity or zero.
    node->ReadVec2("Acc", &acceleration);
    node->ReadFloat("AngularVel", &angularVelocity);
    node->ReadVec2("Gravity", &gravity);
    node->ReadFloat("Drag", &drag);
    node->ReadBool("Ghost", &Ghost);
    // A negative type keeps the current group, and one past the last group becomes 0.
    int type = -1;
    node->ReadInt("Type", &type);
    if (type >= QEZ::kCollisionGroupCount)
        group = 0;
    else if (type >= 0)
        group = type;
}

// Inverse mass and pose are left out because Initialize derives them again.
void RigidBody::StreamWrite(QEZ::ISerializer* node) {
    if (!node) return;
    node->WriteBool("Dynamic", &Dynamic);
    node->WriteBool("ApplyGravity", &ApplyGravity);
    node->WriteVec2("Vel", &velocity);
    node->WriteVec2("Acc", &acceleration);
    node->WriteFloat("AngularVel", &angularVelocity);
    node->WriteVec2("Gravity", &gravity);
    node->WriteFloat("Drag", &drag);
    node->WriteBool("Ghost", &Ghost);
    node->WriteInt("Type", &group);
}

void RigidBody::Edit(QEZ::GameObject* object) {
    ImGui::Checkbox("IsDynamic", &Dynamic);
    ImGui::Checkbox("Gravity", &ApplyGravity);
    ImGui::Checkbox("Ghost", &Ghost);
    // ImGui writes two floats from this address, so y must directly follow x in QZVec2.
    ImGui::DragFloat2("Velocity", &velocity.x);
    ImGui::DragFloat2("Acceleration", &acceleration.x);
    ImGui::InputFloat("Drag", &drag, 0.0f, 0.0f, "%f");
    ImGui::InputFloat("Angular Velocity", &angularVelocity, 0.0f, 0.0f, "%f");
    ImGui::InputInt("CollisionGroup", &group, 1, 100);
}
