// The pruned collision pass against the plain pair loop it stands for: every dynamic collider
// against every later dynamic one and every static one, shape by shape, boxes first.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "PhysicsWorld.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"

using namespace physics_test;
using QEZ::GameObject;
using QEZ::PhySys;

namespace {

// The reference result, kept simple enough to check by eye. For each shape of a dynamic collider
// it gathers the overlapping boxes of one list, resolves those contacts, then does the same for
// the other list. Since Resolve may move bodies, this grouping decides which positions the later
// tests see, and the pruned pass has to reproduce it.
void PlainPairLoop() {
    PhySys* physics = PhySys::Instance();
    std::vector<ColliderComp*>& dynamics = physics->dynamicColliders;
    std::vector<ColliderComp*>& statics = physics->staticColliders;
    if (dynamics.size() + statics.size() < 2) return;
    const size_t dynamicEnd = dynamics.size(), staticEnd = statics.size();
    std::vector<const ColliderShape*> candidates;
    for (size_t i = 0; i < dynamicEnd; ++i) {
        ColliderComp* a = dynamics[i];
        for (size_t sa = 0; sa < a->shapes.size(); ++sa) {
            const ColliderShape& shapeA = a->shapes[sa];
            for (int list = 0; list < 2; ++list) {
                const std::vector<ColliderComp*>& others = list == 0 ? dynamics : statics;
                // Starting at i + 1 visits each pair of dynamics once, with the earlier one as the
                // first partner. Statics are all visited, but never paired with each other.
                for (size_t j = list == 0 ? i + 1 : 0; j < (list == 0 ? dynamicEnd : staticEnd); ++j) {
                    ColliderComp* b = others[j];
                    if (physics->GetPolicy(a->body->group, b->body->group) == QEZ::POLICY_IGNORE) continue;
                    // Asked again for every pair, because resolving an earlier contact may have
                    // switched off either object in the middle of the pass.
                    if (!a->owner->Active || !b->owner->Active || b->shapes.empty()) continue;
                    for (const ColliderShape& shapeB : b->shapes)
                        if (QEZ::BoxesOverlap(shapeA.GetWorldBox(), shapeB.GetWorldBox()))
                            candidates.push_back(&shapeB);
                }
                // The boxes of the whole batch were compared before any of its contacts is
                // resolved, while Collide sees the places as they are now. A candidate can
                // therefore miss after an earlier Resolve pushed the body away.
                for (const ColliderShape* shapeB : candidates) {
                    QEZ::Contact contact;
                    if (PhySys::Collide(shapeA, *shapeB, contact)) physics->Resolve(shapeA, *shapeB, contact, 0);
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

// What the pass may change: places, speeds, contact records and Active flags.
struct BodyState {
    Transform local;
    QZVec2 position, velocity;
    // Both maps have to go back, or the second run of a frame would start from the contacts left
    // by the first.
    RigidBody::ContactMap contacts, previous;
    bool active;
};

// A random scene on a grid of tens, so that many boxes touch exactly at their edges: circles,
// boxes, turned boxes and objects of two shapes, in groups that resolve, report, ignore each
// other or vanish at their first contact, some of them ghosts; a few wide static floors.
// A drifting scene mostly reports and moves slowly, so that the broad phase's near lists hold
// for several passes; a few fast bodies outrun them and a few pushed ones break them mid-pass.
class RandomScene {
public:
    RandomScene(PhysicsWorld& world, unsigned seed, int dynamics, int statics, bool drifting = false)
        : random_(seed) {
        static const int kGroups[] = {0, 1, 2, 3, 4, 6, 7, 9, 11, 13};
        for (int i = 0; i < dynamics + statics; ++i) {
            const bool dynamic = i < dynamics;
            BodySpec spec;
            // Places are multiples of 10. Scales are multiples of 20, so their halves are
            // multiples of 10 as well and the edges of unturned boxes can coincide without
            // rounding.
            spec.position = QZVec2(Grid(-40, 40) * 10.0f, Grid(-25, 25) * 10.0f);
            spec.scale = QZVec2(Grid(1, 6) * 20.0f, Grid(1, 6) * 20.0f);
            spec.group = kGroups[Grid(0, 9)];
            // One drifting body in twenty, on average, gets group 0 or 3; the others share groups
            // 1 and 11.
            if (drifting) spec.group = Grid(0, 19) == 0 ? (Grid(0, 1) ? 0 : 3) : (Grid(0, 1) ? 1 : 11);
            spec.dynamic = dynamic;
            spec.ghost = Grid(0, 9) == 0;
            std::vector<ColliderShape> shapes;
            // Two of the five outcomes fall to the default, so plain boxes are the commonest pick.
            switch (Grid(0, 4)) {
                case 0: shapes = {CircleShape()}; break;
                case 1: shapes = {BoxShape({1, 1}, Grid(0, 3) == 0 ? 0.3f : 0.0f)}; break;
                case 2: shapes = {BoxShape(), CircleShape(0.5f, {Grid(-2, 2) * 10.0f, 0.0f})}; break;
                default: shapes = {BoxShape()}; break;
            }
            // About one static in ten becomes a floor 800 to 1600 wide and 20 high, a box that
            // reaches across many smaller ones.
            if (!dynamic && Grid(0, 9) == 0) {
                spec.scale = QZVec2(Grid(40, 80) * 20.0f, 20.0f);
                shapes = {BoxShape()};
            }
            // The index makes each name unique, so an event line identifies both bodies.
            names_.push_back((dynamic ? "D" : "S") + std::to_string(i));
            GameObject* object = world.Build(names_.back().c_str(), spec, {});
            // At up to three times this per axis, an ordinary body reaches 180, a drifting one 18
            // and the one in ten fast ones 1800.
            const float speed = !drifting ? 60.0f : Grid(0, 9) == 0 ? 600.0f : 6.0f;
            world.Body(object)->velocity = dynamic ? QZVec2(Grid(-3, 3) * speed, Grid(-3, 3) * speed) : QZVec2();
            object->GetComp<ColliderComp>()->shapes = shapes;
            object->Initialize();
            objects.push_back(object);
        }
        // Required: Subscribe is given the address of each element, and a reallocation while the
        // vector grows would leave the earlier subscriptions dangling.
        listeners_.reserve(objects.size());
        for (GameObject* object : objects) {
            // Listeners point at the events member, so a RandomScene must stay where it was built;
            // a copy or move would leave them writing to the old one.
            listeners_.push_back({&events, object});
            object->Subscribe(&listeners_.back(), &EventText::Started);
            object->Subscribe(&listeners_.back(), &EventText::Persisted);
            object->Subscribe(&listeners_.back(), &EventText::Ended);
        }
    }

    std::vector<BodyState> Save() const {
        std::vector<BodyState> state;
        for (GameObject* object : objects) {
            const RigidBody* body = PhysicsWorld::Body(object);
            state.push_back({body->transform->Local, body->position, body->velocity, body->contacts,
                             body->previousContacts, object->Active});
        }
        return state;
    }
    // Matches states to bodies by index, so the state must come from Save on this same scene.
    void Restore(const std::vector<BodyState>& state) {
        for (size_t i = 0; i < objects.size(); ++i) {
            RigidBody* body = PhysicsWorld::Body(objects[i]);
            body->transform->Local = state[i].local;
            body->position = state[i].position;
            body->velocity = state[i].velocity;
            body->contacts = state[i].contacts;
            body->previousContacts = state[i].previous;
            objects[i]->Active = state[i].active;
        }
    }
    std::vector<std::string> Places() const {
        std::vector<std::string> places;
        for (GameObject* object : objects) {
            const RigidBody* body = PhysicsWorld::Body(object);
            char line[160];
            std::snprintf(line, sizeof line, "%s (%a %a) (%a %a) %zu %d", object->name.c_str(),
                          body->transform->Local.translation.x, body->transform->Local.translation.y,
                          body->velocity.x, body->velocity.y, body->contacts.size(), object->Active ? 1 : 0);
            places.push_back(line);
        }
        return places;
    }
    // Pairs of shapes whose boxes meet exactly at an edge, now.
    int EdgeTouches() const {
        int touches = 0;
        for (size_t i = 0; i < objects.size(); ++i)
            for (size_t j = i + 1; j < objects.size(); ++j)
                for (const ColliderShape& a : objects[i]->GetComp<ColliderComp>()->shapes)
                    for (const ColliderShape& b : objects[j]->GetComp<ColliderComp>()->shapes) {
                        // World boxes hold the centre in x, y and the full width and height in z,
                        // w. Edges meet when the centre distance equals half the sum of the
                        // widths: widths 40 and 60 touch at a distance of 50. The exact comparison
                        // is intended.
                        const QZVec4 p = a.GetWorldBox(), q = b.GetWorldBox();
                        const float dx = std::fabs(p.x - q.x), dy = std::fabs(p.y - q.y);
                        const bool x = dx == (p.z + q.z) * 0.5f, y = dy == (p.w + q.w) * 0.5f;
                        // Meeting on one axis counts only if the boxes also overlap or touch on
                        // the other. A pair meeting at a corner satisfies both halves but adds
                        // just 1.
                        touches += (x && dy <= (p.w + q.w) * 0.5f) || (y && dx <= (p.z + q.z) * 0.5f);
                    }
        return touches;
    }

    std::vector<GameObject*> objects;
    std::vector<std::string> events;

private:
    int Grid(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::mt19937 random_;
    std::vector<std::string> names_;
    std::vector<EventText> listeners_;
};

TEST(BroadPhase, ThePrunedPassSendsWhatThePlainPairLoopSends) {
    struct Case {
        unsigned seed;
        int dynamics, statics;
        bool drifting;
        int frames;
    };
    // The sizes cover lopsided scenes too: few dynamics among many statics, no statics at all, a
    // single dynamic. The drifting cases run 24 frames, so that near lists have time to be reused
    // and to go stale.
    for (const Case& c : {Case{1, 40, 20, false, 4}, Case{2, 120, 40, false, 4}, Case{3, 300, 60, false, 4},
                          Case{4, 8, 200, false, 4}, Case{5, 200, 0, false, 4}, Case{6, 1, 300, false, 4},
                          Case{7, 150, 30, true, 24}, Case{8, 400, 10, true, 24}}) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        PhysicsWorld world;
        QEZ::Scene scene("Main");
        QEZ::Scene* previousScene = QEZ::SceneManager::currentScene;
        QEZ::SceneManager::currentScene = &scene;
        RandomScene random(world, c.seed, c.dynamics, c.statics, c.drifting);
        if (c.dynamics > 1 && c.statics > 1) EXPECT_GT(random.EdgeTouches(), 0);

        size_t events = 0;
        std::string kinds;
        for (int frame = 0; frame < c.frames; ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            // Bodies move once per frame, before the snapshot, so both passes start from identical
            // places.
            for (GameObject* object : random.objects) PhysicsWorld::Body(object)->Update();
            const std::vector<BodyState> before = random.Save();
            random.events.clear();
            PlainPairLoop();
            const std::vector<std::string> expected = random.events;
            const std::vector<std::string> expectedPlaces = random.Places();

            // Undoes what the plain loop did, so that the pruned pass works on the same frame. Its
            // own result is kept and becomes the start of the next frame.
            random.Restore(before);
            random.events.clear();
            PhySys::Instance()->Update();
            // Compares the order of the events as well as their content, so finding the right
            // pairs in another sequence also fails.
            ASSERT_EQ(random.events, expected);
            ASSERT_EQ(random.Places(), expectedPlaces);
            events += expected.size();
            // The kind is the character after the first space, as names contain none: in "D3 P
            // S41" that is P.
            for (const std::string& e : expected) kinds += e[e.find(' ') + 1];
        }
        // The scenes exercise what they are meant to: contacts that start and persist.
        if (c.dynamics > 1) {
            EXPECT_GT(events, 10u);
            EXPECT_NE(kinds.find('S'), std::string::npos);
            EXPECT_NE(kinds.find('P'), std::string::npos);
        }
        // The objects were built by world, so the scene's lists are emptied without a flush before
        // the scene goes out of scope.
        scene.destroyList.clear();
        scene.objects.clear();
        QEZ::SceneManager::currentScene = previousScene;
    }
}

}  // namespace
