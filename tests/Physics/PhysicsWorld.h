/*
 * Supplies the objects, the clock and the event recording that the physics tests share. A BodySpec
 * and a list of shapes go into a PhysicsWorld, which assembles and initialises the object, keeps
 * ownership of it and steps it in frames of 1/60 second. An EventLog subscribed to an object then
 * collects what the collision pass sends it. The world sets up engine singletons and releases them
 * in its destructor, so one world should exist at a time.
 */
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Logic/Logic.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"
#include "Support/ErrorRecorder.h"

namespace physics_test {

// Tests fill this by position, as in {{0, 0}, {20, 20}, 6, false}, so the order of the fields
// matters. The default scale of 100 by 100 gives a dynamic body an inverse mass of 1.
struct BodySpec {
    QZVec2 position;
    QZVec2 scale{100.0f, 100.0f};
    int group = 6;
    bool dynamic = true;
    bool gravity = false;
    bool ghost = false;
};

// The diameter is the factor times the object's scale x: 1 with scale 20 gives a radius of 10.
inline ColliderShape CircleShape(float diameterFactor = 1.0f, QZVec2 offset = {}) {
    ColliderShape shape;
    shape.type = ColliderShape::CIRCLE;
    shape.relativeScale = QZVec2(diameterFactor, 0.0f);
    shape.relativePosition = offset;
    return shape;
}

inline ColliderShape BoxShape(QZVec2 factor = {1.0f, 1.0f}, float rotation = 0.0f) {
    ColliderShape shape;
    shape.type = ColliderShape::AABB;
    shape.relativeScale = factor;
    shape.relativeRotation = rotation;
    return shape;
}

// Objects with a transform, a rigid body and a collider, stepped frame by frame as the engine
// does: every body's logic update, then the collision pass.
class PhysicsWorld {
public:
    PhysicsWorld() {
        QEZ::Factory* factory = QEZ::Factory::Instance();
        factory->Register<QEZ::TransformComp>();
        factory->Register<RigidBody>();
        factory->Register<ColliderComp>();
        factory->Register<QEZ::GameObject>();
        QEZ::PhySys::Instance()->Initialize();
        QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    }
    // Two loops, because shutting down one object also clears it from its partners' contacts, so
    // the partners must still exist. PhySys goes after the objects, whose colliders are listed in
    // it. The Factory keeps its registrations.
    ~PhysicsWorld() {
        for (QEZ::GameObject* object : objects) object->Shutdown();
        for (QEZ::GameObject* object : objects) delete object;
        QEZ::PhySys::ReleaseInstance();
        QEZ::Logic::ReleaseInstance();
        QEZ::FRC::ReleaseInstance();
    }

    // Not initialised: fill in, then Start.
    QEZ::GameObject* Build(const char* name, const BodySpec& spec, std::initializer_list<ColliderShape> shapes) {
        auto* object = new QEZ::GameObject();
        object->name = name;
        auto* transform = new QEZ::TransformComp();
        transform->Local = Transform(spec.position, spec.scale, 0.0f);
        object->AttachComp(transform);
        auto* body = new RigidBody();
        body->Dynamic = spec.dynamic;
        body->ApplyGravity = spec.gravity;
        body->Ghost = spec.ghost;
        body->group = spec.group;
        object->AttachComp(body);
        auto* collider = new ColliderComp();
        collider->shapes.assign(shapes.begin(), shapes.end());
        object->AttachComp(collider);
        objects.push_back(object);
        return object;
    }

    // Initialising derives the inverse mass and picks the static or dynamic collider list, so the
    // spec has to be final by now.
    QEZ::GameObject* Add(const char* name, const BodySpec& spec, std::initializer_list<ColliderShape> shapes) {
        QEZ::GameObject* object = Build(name, spec, shapes);
        object->Initialize();
        return object;
    }

    void Frame() {
        // By index: a handler may add objects.
        for (size_t i = 0; i < objects.size(); ++i)
            if (RigidBody* body = objects[i]->GetComp<RigidBody>()) body->Update();
        // Runs after the updates, so overlaps are tested at the positions just integrated.
        QEZ::PhySys::Instance()->Update();
    }

    QEZ::Factory& Factory() { return *QEZ::Factory::Instance(); }

    static RigidBody* Body(QEZ::GameObject* object) { return object->GetComp<RigidBody>(); }
    static QZVec2 Position(QEZ::GameObject* object) {
        return object->GetComp<QEZ::TransformComp>()->Local.translation;
    }

    testing_support::ErrorRecorder recorder;
    // Owning: an object that a test deletes itself must be erased from here first.
    std::vector<QEZ::GameObject*> objects;
};

// Records the collision events an object receives.
class EventLog {
public:
    struct Entry {
        char kind;  // 'S'tarted, 'P'ersisted, 'E'nded
        // Kept for comparison; it does not keep the body alive.
        RigidBody* other;
        QZVec2 normal;
        float penetration;
    };

    // Subscribes by address, so the log must not move while the object can still send events.
    void Listen(QEZ::GameObject* object) {
        object->Subscribe(this, &EventLog::Started);
        object->Subscribe(this, &EventLog::Persisted);
        object->Subscribe(this, &EventLog::Ended);
    }
    void Started(const QEZ::OnCollisionStarted& e) { Record('S', e); }
    void Persisted(const QEZ::OnCollisionPersisted& e) { Record('P', e); }
    void Ended(const QEZ::OnCollisionEnded& e) { Record('E', e); }

    std::string Kinds() const {
        std::string kinds;
        for (const Entry& entry : entries) kinds += entry.kind;
        return kinds;
    }

    std::vector<Entry> entries;

private:
    void Record(char kind, const QEZ::CollisionEvent& e) {
        entries.push_back({kind, e.otherBody, e.normal, e.penetration});
    }
};

}  // namespace physics_test
