// One collision pass over a scene of dynamic circles among static boxes, every pair in groups
// that resolve, against Box2D's broad and narrow phase on the same scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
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
constexpr int kCircleGroup = 6;  // resolves with every group
constexpr int kBoxGroup = 0;

struct Circle {
    QZVec2 at[2];  // the two places it alternates between, frame by frame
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

// A 1920 by 1080 screen: circles 16 to 32 across, boxes 60 to 240 by 20 to 60, one in five
// turned. Between two frames each circle moves by up to 20 in each direction.
Layout MakeLayout(int circles) {
    QZSeedRandom(20240611u);
    Layout layout;
    for (int i = 0; i < circles; ++i) {
        Circle c;
        c.at[0] = QZVec2(RandFloat(-960, 960), RandFloat(-540, 540));
        c.at[1] = c.at[0] + QZVec2(RandFloat(-20, 20), RandFloat(-20, 20));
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

void BM_PhySysPass(benchmark::State& state) {
    const Layout layout = MakeLayout(static_cast<int>(state.range(0)));
    QEZ::Factory::Instance()->Register<RigidBody>();
    QEZ::Factory::Instance()->Register<ColliderComp>();
    QEZ::PhySys* physics = QEZ::PhySys::Instance();
    physics->Initialize();

    std::vector<QEZ::GameObject*> objects;
    std::vector<RigidBody*> circles;
    for (const Circle& c : layout.circles) {
        objects.push_back(MakeObject(c.at[0], QZVec2(c.diameter, c.diameter), 0.0f, true, kCircleGroup,
                                     ColliderShape::CIRCLE));
        circles.push_back(objects.back()->GetComp<RigidBody>());
    }
    for (const Box& b : layout.boxes)
        objects.push_back(MakeObject(b.centre, b.size, b.angle, false, kBoxGroup, ColliderShape::AABB));

    size_t frame = 0;
    int64_t contacts = 0;
    for (auto _ : state) {
        // Back to one of the two layouts, as if the bodies had moved since the last pass.
        const int which = static_cast<int>(frame++ & 1);
        for (size_t i = 0; i < circles.size(); ++i) {
            Transform& local = circles[i]->transform->Local;
            local.translation = layout.circles[i].at[which];
            circles[i]->velocity = QZVec2();
        }
        physics->ClearContacts();
        physics->Update();
    }
    // Touching pairs of the last pass, each counted once.
    for (RigidBody* body : circles)
        for (const auto& entry : body->contacts) contacts += entry.first->Dynamic ? 1 : 2;
    state.counters["contacts"] = static_cast<double>(contacts / 2);

    for (QEZ::GameObject* object : objects) object->Shutdown();
    for (QEZ::GameObject* object : objects) delete object;
    QEZ::PhySys::ReleaseInstance();
    QEZ::Logic::ReleaseInstance();
}
BENCHMARK(BM_PhySysPass)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

#ifdef GLOOM_HAVE_BOX2D

// Box2D likes bodies of about a metre: 100 screen units to the metre.
constexpr float kMetre = 100.0f;

class CountingListener : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++begun; }
    int64_t begun = 0;
};

void BM_Box2DBroadAndNarrowPhase(benchmark::State& state) {
    const Layout layout = MakeLayout(static_cast<int>(state.range(0)));
    b2World world(b2Vec2(0.0f, 0.0f));
    CountingListener listener;
    world.SetContactListener(&listener);

    std::vector<b2Body*> circles;
    for (const Circle& c : layout.circles) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(c.at[0].x / kMetre, c.at[0].y / kMetre);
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
        b2PolygonShape shape;
        shape.SetAsBox(b.size.x * 0.5f / kMetre, b.size.y * 0.5f / kMetre);
        body->CreateFixture(&shape, 0.0f);
    }

    // The step's collision part alone: move the proxies, find new pairs, update every contact.
    auto& contacts = const_cast<b2ContactManager&>(world.GetContactManager());
    size_t frame = 0;
    for (auto _ : state) {
        const int which = static_cast<int>(frame++ & 1);
        for (size_t i = 0; i < circles.size(); ++i) {
            const QZVec2 at = layout.circles[i].at[which];
            circles[i]->SetTransform(b2Vec2(at.x / kMetre, at.y / kMetre), 0.0f);
        }
        contacts.FindNewContacts();
        contacts.Collide();
    }
    int64_t touching = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
    state.counters["contacts"] = static_cast<double>(touching);
}
BENCHMARK(BM_Box2DBroadAndNarrowPhase)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

#endif

}  // namespace
