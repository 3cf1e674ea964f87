// One collision pass per frame over N moving circles among 50 static boxes, against Box2D
// stepping the same scene normally (1/60 s, continuous collision off) and timing its collide and
// broad phase with its own profile. Both sides only find and report contacts: our pairs are in
// groups that report without resolving, Box2D's contacts are disabled before its solver sees
// them. The bodies then move exactly alike on both sides and meet the same partners, so the
// contact counts match and the figures compare the same work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZFactory.h"
#include "Logic/Logic.h"
#include "Physics/ColliderComp.h"
#include "Physics/PhySys.h"
#include "Physics/RigidBody.h"

#ifdef GLOOM_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

namespace {

constexpr int kStaticBoxes = 50;
// Circles report their contacts with each other and with the boxes, without resolving them.
constexpr int kCircleGroup = 11;
constexpr int kBoxGroup = 1;
constexpr float kStep = 1.0f / 60.0f;
// The circles turn back every two seconds, so that they stay on the screen however long it runs.
constexpr int kStepsPerLeg = 120;

struct Circle {
    QZVec2 at, velocity;
    float diameter;
};
struct Box {
    QZVec2 centre, size;
    float angle;
};
struct Layout {
    std::vector<Circle> circles;
    std::vector<Box> boxes;
};

// A 1920 by 1080 screen: circles 16 to 32 across moving at 30 to 60 units a second, boxes 60 to
// 240 by 20 to 60, one in five turned.
Layout MakeLayout(int circles) {
    QZSeedRandom(20240611u);
    Layout layout;
    for (int i = 0; i < circles; ++i) {
        Circle c;
        c.at = QZVec2(RandFloat(-960, 960), RandFloat(-540, 540));
        const float angle = RandFloat(0.0f, 6.2831853f), speed = RandFloat(30.0f, 60.0f);
        c.velocity = QZVec2(std::cos(angle) * speed, std::sin(angle) * speed);
        c.diameter = RandFloat(16, 32);
        layout.circles.push_back(c);
    }
    for (int i = 0; i < kStaticBoxes; ++i) {
        Box b;
        b.centre = QZVec2(RandFloat(-960, 960), RandFloat(-540, 540));
        b.size = QZVec2(RandFloat(60, 240), RandFloat(20, 60));
        b.angle = i % 5 == 0 ? RandFloat(-0.6f, 0.6f) : 0.0f;
        layout.boxes.push_back(b);
    }
    return layout;
}

QEZ::GameObject* MakeObject(QZVec2 at, QZVec2 scale, float angle, bool dynamic, int group, int shapeType) {
    auto* object = new QEZ::GameObject();
    auto* transform = new QEZ::TransformComp();
    transform->Local = Transform(at, scale, angle);
    object->AttachComp(transform);
    auto* body = new RigidBody();
    body->Dynamic = dynamic;
    body->ApplyGravity = false;
    body->drag = 1.0f;
    body->group = group;
    object->AttachComp(body);
    auto* collider = new ColliderComp();
    ColliderShape shape;
    shape.type = shapeType;
    collider->shapes.push_back(shape);
    object->AttachComp(collider);
    object->Initialize();
    return object;
}

void BM_PhysicsPass(benchmark::State& state) {
    const Layout layout = MakeLayout(static_cast<int>(state.range(0)));
    QEZ::Factory::Instance()->Register<RigidBody>();
    QEZ::Factory::Instance()->Register<ColliderComp>();
    QEZ::PhySys* physics = QEZ::PhySys::Instance();
    physics->Initialize();
    QEZ::FRC::Instance()->dt = kStep;

    std::vector<QEZ::GameObject*> objects;
    std::vector<RigidBody*> circles;
    for (const Circle& c : layout.circles) {
        objects.push_back(MakeObject(c.at, QZVec2(c.diameter, c.diameter), 0.0f, true, kCircleGroup,
                                     ColliderShape::CIRCLE));
        circles.push_back(objects.back()->GetComp<RigidBody>());
        circles.back()->velocity = c.velocity;
    }
    for (const Box& b : layout.boxes)
        objects.push_back(MakeObject(b.centre, b.size, b.angle, false, kBoxGroup, ColliderShape::AABB));

    int64_t steps = 0, contacts = 0;
    for (auto _ : state) {
        // The bodies' own frame update moves them, as the logic system does before physics.
        if (steps > 0 && steps % kStepsPerLeg == 0)
            for (RigidBody* body : circles) body->velocity = body->velocity * -1.0f;
        for (RigidBody* body : circles) body->Update();
        const auto start = std::chrono::steady_clock::now();
        physics->Update();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++steps;
        // Touching pairs: circle pairs are in both bodies' records, circle and box in one.
        int64_t records = 0;
        for (RigidBody* body : circles)
            for (const auto& entry : body->contacts) records += entry.first->Dynamic ? 1 : 2;
        contacts += records / 2;
    }
    state.counters["contacts"] = steps ? static_cast<double>(contacts) / steps : 0.0;

    for (QEZ::GameObject* object : objects) object->Shutdown();
    for (QEZ::GameObject* object : objects) delete object;
    QEZ::PhySys::ReleaseInstance();
    QEZ::Logic::ReleaseInstance();
    QEZ::FRC::ReleaseInstance();
}
BENCHMARK(BM_PhysicsPass)->Arg(100)->Arg(500)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

#ifdef GLOOM_HAVE_BOX2D

// Box2D likes bodies of about a metre: 100 screen units to the metre.
constexpr float kMetre = 100.0f;

// Contacts are found, updated and reported, but never solved.
class ReportOnly : public b2ContactListener {
public:
    void PreSolve(b2Contact* contact, const b2Manifold*) override { contact->SetEnabled(false); }
};

void BM_PhysicsPassReference(benchmark::State& state) {
    const Layout layout = MakeLayout(static_cast<int>(state.range(0)));
    b2World world(b2Vec2(0.0f, 0.0f));
    world.SetContinuousPhysics(false);
    ReportOnly listener;
    world.SetContactListener(&listener);

    std::vector<b2Body*> circles;
    for (const Circle& c : layout.circles) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(c.at.x / kMetre, c.at.y / kMetre);
        def.linearVelocity.Set(c.velocity.x / kMetre, c.velocity.y / kMetre);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = c.diameter * 0.5f / kMetre;
        body->CreateFixture(&shape, 1.0f);
        circles.push_back(body);
    }
    for (const Box& b : layout.boxes) {
        b2BodyDef def;
        def.position.Set(b.centre.x / kMetre, b.centre.y / kMetre);
        def.angle = b.angle;
        b2Body* body = world.CreateBody(&def);
        // Box2D's polygons carry a skin of b2_polygonRadius: the box inside it is that much smaller.
        b2PolygonShape shape;
        shape.SetAsBox(b.size.x * 0.5f / kMetre - b2_polygonRadius, b.size.y * 0.5f / kMetre - b2_polygonRadius);
        body->CreateFixture(&shape, 0.0f);
    }

    int64_t steps = 0, contacts = 0;
    for (auto _ : state) {
        if (steps > 0 && steps % kStepsPerLeg == 0)
            for (b2Body* body : circles) body->SetLinearVelocity(-body->GetLinearVelocity());
        world.Step(kStep, 8, 3);
        const b2Profile& profile = world.GetProfile();
        state.SetIterationTime((profile.collide + profile.broadphase) / 1000.0);
        ++steps;
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) contacts += c->IsTouching();
    }
    state.counters["contacts"] = steps ? static_cast<double>(contacts) / steps : 0.0;
}
BENCHMARK(BM_PhysicsPassReference)->Arg(100)->Arg(500)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

#endif

}  // namespace
