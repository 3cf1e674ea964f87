// The pruned collision pass against the plain pair loop it stands for: every dynamic collider
// against every later dynamic one and every static one, shape by shape, boxes first.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Components/Enemies/Mucus.h"
#include "PhysicsWorld.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/GameplayStage.h"
#include "Utilities/XMLSerializer.h"

using namespace physics_test;
using QEZ::GameObject;
using QEZ::PhySys;

namespace {

// The pair loop as written, walking a snapshot of both lists by position: colliders that join
// during the pass wait for the next one, those that leave are skipped from then on. Shapes are
// held by position, so that a handler may add or remove shapes of any collider.
void PlainPairLoop() {
    PhySys* physics = PhySys::Instance();
    if (physics->dynamicColliders.size() + physics->staticColliders.size() < 2) return;
    const std::vector<ColliderComp*> lists[2] = {physics->dynamicColliders, physics->staticColliders};
    std::set<const ColliderComp*> listed;
    auto look = [&] {
        listed.clear();
        for (const std::vector<ColliderComp*>* list : {&physics->dynamicColliders, &physics->staticColliders})
            listed.insert(list->begin(), list->end());
    };
    look();
    auto present = [&](int list, size_t j) {
        ColliderComp* c = lists[list][j];
        return c && listed.count(c) && c->body && c->owner ? c : nullptr;
    };
    struct Candidate {
        size_t collider, shape;
    };
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < lists[0].size(); ++i) {
        for (size_t sa = 0; present(0, i) && sa < lists[0][i]->shapes.size(); ++sa) {
            for (int list = 0; list < 2; ++list) {
                ColliderComp* a = present(0, i);
                if (!a || sa >= a->shapes.size()) break;
                for (size_t j = list == 0 ? i + 1 : 0; j < lists[list].size(); ++j) {
                    ColliderComp* b = present(list, j);
                    if (!b || physics->GetPolicy(a->body->group, b->body->group) == QEZ::POLICY_IGNORE) continue;
                    if (!a->owner->Active || !b->owner->Active || b->shapes.empty()) continue;
                    for (size_t sb = 0; sb < b->shapes.size(); ++sb)
                        if (QEZ::BoxesOverlap(a->shapes[sa].GetWorldBox(), b->shapes[sb].GetWorldBox()))
                            candidates.push_back({j, sb});
                }
                for (const Candidate& candidate : candidates) {
                    a = present(0, i);
                    if (!a || sa >= a->shapes.size()) break;
                    ColliderComp* b = present(list, candidate.collider);
                    if (!b || candidate.shape >= b->shapes.size()) continue;
                    QEZ::Contact contact;
                    if (!PhySys::Collide(a->shapes[sa], b->shapes[candidate.shape], contact)) continue;
                    physics->Resolve(a->shapes[sa], b->shapes[candidate.shape], contact, 0);
                    look();  // handlers may have taken colliders away
                }
                candidates.clear();
            }
        }
    }
}

// Every collision event as text, floats in hexadecimal so that only identical values compare
// equal.
struct EventText {
    // Shared by all listeners of a scene, so the events of different objects stand in one list in
    // the order they were sent.
    std::vector<std::string>* out;
    GameObject* self;
    void Record(char kind, const QEZ::CollisionEvent& e) {
        char line[256];
        std::snprintf(line, sizeof line, "%s %c %s (%a %a) (%a %a) %a", self->name.c_str(), kind,
                      e.otherBody->owner->name.c_str(), e.contactPoint.x, e.contactPoint.y, e.normal.x, e.normal.y,
                      e.penetration);
        out->push_back(line);
    }
    void Started(const QEZ::OnCollisionStarted& e) { Record('S', e); }
    void Persisted(const QEZ::OnCollisionPersisted& e) { Record('P', e); }
    void Ended(const QEZ::OnCollisionEnded& e) { Record('E', e); }
};

// Where every object is, how large, with which shapes, how fast, how many contacts, whether
// active and still listed.
std::vector<std::string> Places(const std::vector<GameObject*>& objects) {
    std::vector<std::string> places;
    for (GameObject* object : objects) {
        const RigidBody* body = PhysicsWorld::Body(object);
        const Transform& t = object->GetComp<QEZ::TransformComp>()->Local;
        char line[200];
        std::snprintf(line, sizeof line, "%s (%a %a) (%a %a) (%a %a) %zu %d", object->name.c_str(), t.translation.x,
                      t.translation.y, t.scale.x, t.scale.y, body->velocity.x, body->velocity.y,
                      body->contacts.size(), object->Active ? 1 : 0);
        places.push_back(line);
        const ColliderComp* collider = object->GetComp<ColliderComp>();
        const std::vector<ColliderComp*>& dynamics = PhySys::Instance()->dynamicColliders;
        const std::vector<ColliderComp*>& statics = PhySys::Instance()->staticColliders;
        places.back() += std::find(dynamics.begin(), dynamics.end(), collider) != dynamics.end() ? " d" : "";
        places.back() += std::find(statics.begin(), statics.end(), collider) != statics.end() ? " s" : "";
        for (const ColliderShape& shape : collider->shapes) places.back() += shape.type == ColliderShape::AABB ? " b" : " c";
    }
    return places;
}

// What a collision handler does to the colliders of its own object or of the other one.
enum class Change { None, MoveOther, GrowOther, ShrinkSelf, MoveSelf, AddShape, DropOthersShape, RemoveOther, Spawn };
constexpr int kChanges = 9;
using ChangeCounts = std::array<int, kChanges>;

// A random scene on a grid of tens, so that many boxes touch exactly at their edges: circles,
// boxes, turned boxes and objects of two shapes, in groups that resolve, report, ignore each
// other or vanish at their first contact, some of them ghosts; a few wide static floors.
// A drifting scene mostly reports and moves slowly, so that the broad phase's near lists hold
// for several passes; a few fast bodies outrun them and a few pushed ones break them mid-pass.
// In a changing scene some objects' handlers change colliders during the pass.
class RandomScene {
public:
    // Each change done is counted in `done`.
    RandomScene(PhysicsWorld& world, unsigned seed, int dynamics, int statics, bool drifting, bool changing,
                ChangeCounts* done)
        : world_(world), random_(seed), done_(done) {
        static const int kGroups[] = {0, 1, 2, 3, 4, 6, 7, 9, 11, 13};
        for (int i = 0; i < dynamics + statics; ++i) {
            const bool dynamic = i < dynamics;
            BodySpec spec;
            spec.position = QZVec2(Grid(-40, 40) * 10.0f, Grid(-25, 25) * 10.0f);
            spec.scale = QZVec2(Grid(1, 6) * 20.0f, Grid(1, 6) * 20.0f);
            spec.group = kGroups[Grid(0, 9)];
            if (drifting) spec.group = Grid(0, 19) == 0 ? (Grid(0, 1) ? 0 : 3) : (Grid(0, 1) ? 1 : 11);
            spec.dynamic = dynamic;
            spec.ghost = Grid(0, 9) == 0;
            std::vector<ColliderShape> shapes;
            switch (Grid(0, 4)) {
                case 0: shapes = {CircleShape()}; break;
                case 1: shapes = {BoxShape({1, 1}, Grid(0, 3) == 0 ? 0.3f : 0.0f)}; break;
                case 2: shapes = {BoxShape(), CircleShape(0.5f, {Grid(-2, 2) * 10.0f, 0.0f})}; break;
                default: shapes = {BoxShape()}; break;
            }
            if (!dynamic && Grid(0, 9) == 0) {
                spec.scale = QZVec2(Grid(40, 80) * 20.0f, 20.0f);
                shapes = {BoxShape()};
            }
            const float speed = !drifting ? 60.0f : Grid(0, 9) == 0 ? 600.0f : 6.0f;
            const QZVec2 velocity = dynamic ? QZVec2(Grid(-3, 3) * speed, Grid(-3, 3) * speed) : QZVec2();
            const Change change = changing && Grid(0, 2) == 0 ? static_cast<Change>(Grid(1, 8)) : Change::None;
            Make((dynamic ? "D" : "S") + std::to_string(i), spec, shapes, velocity, change);
        }
    }

    std::vector<GameObject*> objects;
    std::vector<std::string> events;
    int spawned = 0;

private:
    struct Changer {
        RandomScene* scene;
        GameObject* self;
        Change change;
        int calls = 0;
        void Started(const QEZ::OnCollisionStarted& e) { Act(e); }
        void Persisted(const QEZ::OnCollisionPersisted& e) {
            if (++calls % 3 == 0) Act(e);
        }
        void Act(const QEZ::CollisionEvent& e) {
            GameObject* other = e.otherBody->owner;
            Transform& mine = self->GetComp<QEZ::TransformComp>()->Local;
            Transform& theirs = other->GetComp<QEZ::TransformComp>()->Local;
            ColliderComp* collider = self->GetComp<ColliderComp>();
            ColliderComp* otherCollider = other->GetComp<ColliderComp>();
            const float step = static_cast<float>(calls % 5 - 2) * 15.0f;
            switch (change) {
                case Change::None: break;
                case Change::MoveOther: theirs.translation += QZVec2(step, 25.0f - step); break;
                case Change::GrowOther: theirs.scale = theirs.scale * (theirs.scale.x < 300.0f ? 1.75f : 1.0f); break;
                case Change::ShrinkSelf: mine.scale = mine.scale * 0.6f; break;
                case Change::MoveSelf: mine.translation += QZVec2(-20.0f, step); break;
                case Change::AddShape:
                    if (collider->shapes.size() < 4) {
                        collider->shapes.push_back(CircleShape(0.7f, {step * 2.0f, 10.0f}));
                        collider->shapes.back().owner = collider;
                    }
                    break;
                case Change::DropOthersShape:
                    if (!otherCollider->shapes.empty()) otherCollider->shapes.erase(otherCollider->shapes.begin());
                    break;
                case Change::RemoveOther: PhySys::Instance()->RemoveCollider(otherCollider); break;
                case Change::Spawn:
                    if (scene->spawned < 12) {
                        BodySpec spec;
                        spec.position = theirs.translation + QZVec2(30.0f, 0.0f);
                        spec.scale = QZVec2(60.0f, 60.0f);
                        spec.group = 11;
                        scene->Make("N" + std::to_string(scene->spawned++), spec, {CircleShape()}, {}, Change::None);
                    }
                    break;
            }
            ++calls;
            ++(*scene->done_)[static_cast<int>(change)];
        }
    };

    void Make(const std::string& name, const BodySpec& spec, const std::vector<ColliderShape>& shapes,
              QZVec2 velocity, Change change) {
        GameObject* object = world_.Build(name.c_str(), spec, {});
        world_.Body(object)->velocity = velocity;
        object->GetComp<ColliderComp>()->shapes = shapes;
        object->Initialize();
        objects.push_back(object);
        // Recording changes nothing: the pass may go on as if no handler had run.
        texts_.push_back({&events, object});
        object->SubscribeInert(&texts_.back(), &EventText::Started);
        object->SubscribeInert(&texts_.back(), &EventText::Persisted);
        object->SubscribeInert(&texts_.back(), &EventText::Ended);
        if (change == Change::None) return;
        changers_.push_back({this, object, change});
        object->Subscribe(&changers_.back(), &Changer::Started);
        object->Subscribe(&changers_.back(), &Changer::Persisted);
    }

    int Grid(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    PhysicsWorld& world_;
    std::mt19937 random_;
    std::deque<EventText> texts_;
    std::deque<Changer> changers_;
    ChangeCounts* done_;
};

// Pairs of shapes whose boxes meet exactly at an edge, now.
int EdgeTouches(const std::vector<GameObject*>& objects) {
    int touches = 0;
    for (size_t i = 0; i < objects.size(); ++i)
        for (size_t j = i + 1; j < objects.size(); ++j)
            for (const ColliderShape& a : objects[i]->GetComp<ColliderComp>()->shapes)
                for (const ColliderShape& b : objects[j]->GetComp<ColliderComp>()->shapes) {
                    const QZVec4 p = a.GetWorldBox(), q = b.GetWorldBox();
                    const float dx = std::fabs(p.x - q.x), dy = std::fabs(p.y - q.y);
                    const bool x = dx == (p.z + q.z) * 0.5f, y = dy == (p.w + q.w) * 0.5f;
                    touches += (x && dy <= (p.w + q.w) * 0.5f) || (y && dx <= (p.z + q.z) * 0.5f);
                }
    return touches;
}

// Each frame's events and the places after it, stepping the world as the engine does with the
// plain pair loop or with the pass.
struct Frames {
    std::vector<std::vector<std::string>> events, places;
};

template <class Build>
Frames Play(int frames, bool plain, const Build& build) {
    PhysicsWorld world;
    QEZ::Scene scene("Main");
    QEZ::Scene* previousScene = QEZ::SceneManager::currentScene;
    QEZ::SceneManager::currentScene = &scene;
    Frames out;
    {
        auto made = build(world);
        std::vector<GameObject*>& objects = made->objects;
        for (int frame = 0; frame < frames; ++frame) {
            for (size_t i = 0; i < objects.size(); ++i) PhysicsWorld::Body(objects[i])->Update();
            made->events.clear();
            plain ? PlainPairLoop() : PhySys::Instance()->Update();
            out.events.push_back(made->events);
            out.places.push_back(Places(objects));
        }
        // The destroyed objects belong to the world.
        scene.destroyList.clear();
        scene.objects.clear();
    }
    QEZ::SceneManager::currentScene = previousScene;
    return out;
}

void ExpectSameFrames(const Frames& pass, const Frames& plain) {
    ASSERT_EQ(pass.events.size(), plain.events.size());
    for (size_t frame = 0; frame < plain.events.size(); ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ASSERT_EQ(pass.events[frame], plain.events[frame]);
        ASSERT_EQ(pass.places[frame], plain.places[frame]);
    }
}

TEST(BroadPhase, ThePrunedPassSendsWhatThePlainPairLoopSends) {
    struct Case {
        unsigned seed;
        int dynamics, statics;
        bool drifting, changing;
        int frames;
    };
    const Case cases[] = {
        {1, 40, 20, false, false, 4},   {2, 120, 40, false, false, 4}, {3, 300, 60, false, false, 4},
        {4, 8, 200, false, false, 4},   {5, 200, 0, false, false, 4},  {6, 1, 300, false, false, 4},
        {7, 150, 30, true, false, 24},  {8, 400, 10, true, false, 24},
        // Handlers that move, grow, shrink, add and remove colliders mid-pass.
        {9, 40, 20, false, true, 6},    {10, 120, 40, false, true, 6}, {11, 150, 30, true, true, 24},
        {12, 300, 20, true, true, 12},
    };
    ChangeCounts done{};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        int touches = 0;
        auto build = [&](PhysicsWorld& world) {
            auto scene =
                std::make_unique<RandomScene>(world, c.seed, c.dynamics, c.statics, c.drifting, c.changing, &done);
            touches = EdgeTouches(scene->objects);
            return scene;
        };
        const Frames plain = Play(c.frames, true, build);
        const Frames pass = Play(c.frames, false, build);
        ASSERT_NO_FATAL_FAILURE(ExpectSameFrames(pass, plain));
        if (c.dynamics > 1 && c.statics > 1) {
            EXPECT_GT(touches, 0);
        }

        // The scenes exercise what they are meant to: contacts that start and persist.
        size_t events = 0;
        std::string kinds;
        for (const std::vector<std::string>& frame : plain.events) {
            events += frame.size();
            for (const std::string& e : frame) kinds += e[e.find(' ') + 1];
        }
        if (c.dynamics > 1) {
            EXPECT_GT(events, 10u);
            EXPECT_NE(kinds.find('S'), std::string::npos);
            EXPECT_NE(kinds.find('P'), std::string::npos);
        }
    }
    for (int change = 1; change < kChanges; ++change) EXPECT_GT(done[change], 0) << "change " << change;
}

// Blobs of the shipped mucus merge inside the pass: the first to hear of a contact doubles its
// own scale and destroys the other, and the grown blob meets a box beside it in the same pass.
struct MucusScene {
    MucusScene(PhysicsWorld& world) {
        struct Blob {
            const char* name;
            QZVec2 at, velocity;
        };
        for (const Blob& b : {Blob{"B0", {0, 0}, {30, 0}}, Blob{"B1", {34, 0}, {-30, 0}}, Blob{"B2", {90, 0}, {-60, 0}}}) {
            auto* object = new GameObject();
            QEZ::LoadObjectFromFile(object, "./data/Objects/Archetypes/Troll_Mucus.arch");
            object->name = b.name;
            Transform& t = object->GetComp<QEZ::TransformComp>()->Local;
            t.translation = b.at;
            t.scale = QZVec2(40.0f, 40.0f);
            world.objects.push_back(object);
            object->Initialize();
            Mucus* mucus = object->GetComp<Mucus>();
            mucus->released = true;
            mucus->pathTime = 1.0f;  // at the end of its path: only its body moves it
            PhysicsWorld::Body(object)->velocity = b.velocity;
            objects.push_back(object);
        }
        BodySpec box;
        box.position = QZVec2(-40.0f, 0.0f);
        box.scale = QZVec2(20.0f, 20.0f);
        box.group = 1;
        box.dynamic = false;
        objects.push_back(world.Add("Box", box, {BoxShape()}));
        texts_.reserve(objects.size());
        for (GameObject* object : objects) {
            texts_.push_back({&events, object});
            object->SubscribeInert(&texts_.back(), &EventText::Started);
            object->SubscribeInert(&texts_.back(), &EventText::Persisted);
        }
    }
    std::vector<GameObject*> objects;
    std::vector<std::string> events;

private:
    std::vector<EventText> texts_;
};

TEST(BroadPhase, MergingMucusBlobsOfTheShippedDataGrowWithinThePass) {
    testing_support::GameplayStage stage;
    QEZ::Factory::Instance()->Register<Mucus>();
    auto build = [](PhysicsWorld& world) { return std::make_unique<MucusScene>(world); };
    const Frames plain = Play(40, true, build);
    const Frames pass = Play(40, false, build);
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrames(pass, plain));

    auto has = [](const std::vector<std::string>& frame, const std::string& start) {
        return std::any_of(frame.begin(), frame.end(), [&](const std::string& e) { return e.rfind(start, 0) == 0; });
    };
    int merged = -1, grownAgain = -1;
    for (size_t f = 0; f < pass.events.size(); ++f) {
        if (merged < 0 && has(pass.events[f], "B0 S B1")) merged = static_cast<int>(f);
        if (grownAgain < 0 && has(pass.events[f], "B0 S B2")) grownAgain = static_cast<int>(f);
    }
    ASSERT_GE(merged, 0);
    EXPECT_TRUE(has(pass.events[merged], "B0 S Box")) << "the grown blob meets the box in the pass it grew";
    EXPECT_GT(grownAgain, merged);
    // The blob that merged twice is four times its size; the others are gone.
    const std::string& last = pass.places.back()[0];
    char size[64];
    std::snprintf(size, sizeof size, "(%a %a)", 160.0f, 160.0f);
    EXPECT_NE(last.find(size), std::string::npos) << last;
    EXPECT_NE(pass.places.back()[1].find(" 0 d"), std::string::npos) << pass.places.back()[1];
    EXPECT_NE(pass.places.back()[2].find(" 0 d"), std::string::npos) << pass.places.back()[2];
}

}  // namespace
