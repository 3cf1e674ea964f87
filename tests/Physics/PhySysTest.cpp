/*
 * Checks the collision pass: which pairs are tested, when contacts start, persist and end, how
 * overlapping bodies are pushed apart, and what happens when a handler destroys, spawns or removes
 * something mid-pass. A typical test fills a PhysicsWorld, attaches an EventLog to the objects of
 * interest, steps whole frames and compares the log's string of kinds. Bodies keep the current and
 * the previous frame's contacts in two maps, so results depend on frames running in full: body
 * updates first, then the pass. Pairs are walked in the order of adding, which several tests rely
 * on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsWorld.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"

using namespace physics_test;
using QEZ::GameObject;
using QEZ::PhySys;

namespace {

// Groups 0 and 2 only report; 3 and 0 resolve; 6 resolves with everything.
constexpr int kReportA = 0, kReportB = 2, kPlayer = 3, kWall = 0;

TEST(PhySys, ContactsStartPersistAndEndAFrameLate) {
    PhysicsWorld world;
    // Scale 20 gives both circles a radius of 10. At 15 apart they overlap by 10 + 10 - 15 = 5,
    // the layout many tests here share.
    GameObject* mover = world.Add("Mover", {{0, 0}, {20, 20}, kReportA}, {CircleShape()});
    GameObject* post = world.Add("Post", {{15, 0}, {20, 20}, kReportB, false}, {CircleShape()});
    EventLog moverLog, postLog;
    moverLog.Listen(mover);
    postLog.Listen(post);

    world.Frame();
    EXPECT_EQ(moverLog.Kinds(), "S");
    EXPECT_EQ(postLog.Kinds(), "S");
    EXPECT_EQ(moverLog.entries[0].other, PhysicsWorld::Body(post));
    EXPECT_EQ(postLog.entries[0].other, PhysicsWorld::Body(mover));

    // Both groups just report, so nothing was pushed and the overlap is still there for a second
    // frame.
    world.Frame();
    EXPECT_EQ(moverLog.Kinds(), "SP");
    EXPECT_EQ(postLog.Kinds(), "SP");

    // Apart from the third frame on: nothing that frame, the end in the next one, for the
    // static body as well.
    mover->GetComp<QEZ::TransformComp>()->Local.translation = QZVec2(-100, 0);
    // The pair is now 115 apart, but the contact of frame two is not yet reported as over.
    world.Frame();
    EXPECT_EQ(moverLog.Kinds(), "SP");
    EXPECT_EQ(postLog.Kinds(), "SP");
    world.Frame();
    EXPECT_EQ(moverLog.Kinds(), "SPE");
    EXPECT_EQ(postLog.Kinds(), "SPE");
    EXPECT_EQ(moverLog.entries[2].other, PhysicsWorld::Body(post));
    // Still the 5 measured in frame two, not a value for the present distance.
    EXPECT_FLOAT_EQ(moverLog.entries[2].penetration, 5.0f) << "the end carries the last record";
    // The end is sent once; a further frame adds nothing.
    world.Frame();
    EXPECT_EQ(moverLog.Kinds(), "SPE");
}

TEST(PhySys, ResolvedPairIsPushedApartByInverseMass) {
    PhysicsWorld world;
    // The post is static with inverse mass 0, so the mover takes the whole overlap of 5 and goes
    // from 0 to -5, against the normal, which points from the mover to the other body.
    GameObject* mover = world.Add("Mover", {{0, 0}, {20, 20}, kPlayer}, {CircleShape()});
    GameObject* post = world.Add("Post", {{15, 0}, {20, 20}, kWall, false}, {CircleShape()});
    EventLog log;
    log.Listen(mover);

    world.Frame();
    EXPECT_EQ(PhysicsWorld::Position(mover), QZVec2(-5, 0));
    // The push has to reach three copies of the position: the transform's 2D translation, its
    // version with depth, and the body's own.
    EXPECT_EQ(mover->GetComp<QEZ::TransformComp>()->Local.translationZ.x, -5.0f);
    EXPECT_EQ(PhysicsWorld::Body(mover)->position, QZVec2(-5, 0));
    EXPECT_EQ(PhysicsWorld::Position(post), QZVec2(15, 0));
    ASSERT_EQ(log.Kinds(), "S");
    EXPECT_EQ(log.entries[0].normal, QZVec2(1, 0));
    EXPECT_FLOAT_EQ(log.entries[0].penetration, 5.0f);
}

TEST(PhySys, ReportOnlyPairsAndGhostsAreToldButNotMoved) {
    struct Case {
        const char* what;
        int groupA, groupB;
        bool ghostA, ghostB;
    };
    // Groups 3 and 0 would resolve; one ghost on either side is enough to turn that into a mere
    // report.
    const Case cases[] = {
        {"policy 1", kReportA, kReportB, false, false},
        {"ghost first", kPlayer, kWall, true, false},
        {"ghost second", kPlayer, kWall, false, true},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        BodySpec a{{0, 0}, {20, 20}, c.groupA};
        a.ghost = c.ghostA;
        BodySpec b{{15, 0}, {20, 20}, c.groupB};
        b.ghost = c.ghostB;
        GameObject* first = world.Add("A", a, {CircleShape()});
        GameObject* second = world.Add("B", b, {CircleShape()});
        // Moving towards the partner, so a resolved pair would pass on an impulse. One step moves
        // it 30 * 0.99 / 60 = 0.495 and the circles still overlap.
        PhysicsWorld::Body(first)->velocity = QZVec2(30, 0);
        EventLog logA, logB;
        logA.Listen(first);
        logB.Listen(second);

        world.Frame();
        EXPECT_EQ(logA.Kinds(), "S") << c.what;
        EXPECT_EQ(logB.Kinds(), "S") << c.what;
        EXPECT_NEAR(PhysicsWorld::Position(first).x, 30 * 0.99f / 60, 1e-5f) << c.what << ": integrated only";
        EXPECT_EQ(PhysicsWorld::Position(second), QZVec2(15, 0)) << c.what;
        EXPECT_EQ(PhysicsWorld::Body(second)->velocity, QZVec2(0, 0)) << c.what << ": no impulse";
        world.Frame();
        EXPECT_EQ(logA.Kinds(), "SP") << c.what;
    }
}

TEST(PhySys, StaticCollidersNeverMeetEachOther) {
    PhysicsWorld world;
    // Group 6 resolves with everything and the boxes overlap by 90, so being static on both sides
    // is the one reason for silence.
    GameObject* a = world.Add("A", {{0, 0}, {100, 100}, 6, false}, {BoxShape()});
    GameObject* b = world.Add("B", {{10, 0}, {100, 100}, 6, false}, {BoxShape()});
    EventLog logA, logB;
    logA.Listen(a);
    logB.Listen(b);
    world.Frame();
    world.Frame();
    EXPECT_EQ(logA.Kinds(), "");
    EXPECT_EQ(logB.Kinds(), "");
    EXPECT_TRUE(PhysicsWorld::Body(a)->contacts.empty());
    EXPECT_EQ(PhysicsWorld::Position(a), QZVec2(0, 0));
}

TEST(PhySys, IgnoredGroupsAndOutOfRangeGroupsAreNotTested) {
    for (int other : {4, 14, -3}) {  // 0 with 4 is ignored; the others are no groups at all
        PhysicsWorld world;
        // Both bodies are dynamic, so the group alone keeps the pair from being tested. The group
        // is set directly on the body, past the range check that reading from a file applies.
        GameObject* a = world.Add("A", {{0, 0}, {100, 100}, 0}, {BoxShape()});
        world.Add("B", {{10, 0}, {100, 100}, other}, {BoxShape()});
        EventLog log;
        log.Listen(a);
        world.Frame();
        EXPECT_EQ(log.Kinds(), "") << other;
        EXPECT_EQ(PhysicsWorld::Position(a), QZVec2(0, 0)) << other;
    }
}

TEST(PhySys, ABodyTouchingTwoWallsIsCorrectedTwiceInListOrder) {
    PhysicsWorld world;
    // Half sizes of 50 + 50 against a distance of 90 give an overlap of 10 on x. Once the mover is
    // at (-10, 0), the box above overlaps by 90 on x and 10 on y, and the smaller axis wins.
    GameObject* mover = world.Add("Mover", {{0, 0}, {100, 100}, kPlayer}, {BoxShape()});
    GameObject* right = world.Add("Right", {{90, 0}, {100, 100}, kWall, false}, {BoxShape()});
    GameObject* above = world.Add("Above", {{0, 90}, {100, 100}, kWall, false}, {BoxShape()});
    EventLog log;
    log.Listen(mover);
    world.Frame();
    // Out of the right wall by 10, then out of the one above by 10 from the corrected place.
    EXPECT_EQ(PhysicsWorld::Position(mover), QZVec2(-10, -10));
    ASSERT_EQ(log.Kinds(), "SS");
    EXPECT_EQ(log.entries[0].other, PhysicsWorld::Body(right));
    EXPECT_EQ(log.entries[1].other, PhysicsWorld::Body(above));
    EXPECT_EQ(log.entries[1].normal, QZVec2(0, 1));
}

TEST(PhySys, ABodyPushedByOnePairIsTestedWhereItNowIsByTheRest) {
    PhysicsWorld world;
    // Heavy, with a small circle: it barely moves, the ball takes almost all of the push.
    world.Add("Pusher", {{0, 0}, {200, 200}, 6}, {CircleShape(0.1f)});
    GameObject* catcher = world.Add("Catcher", {{35, 0}, {20, 20}, 6}, {CircleShape()});
    GameObject* ball = world.Add("Ball", {{15, 0}, {20, 20}, 6}, {CircleShape()});
    EventLog log;
    log.Listen(catcher);
    world.Frame();
    // The ball started just touching the catcher; pushed towards it, it overlaps in this pass.
    ASSERT_EQ(log.Kinds(), "S");
    EXPECT_EQ(log.entries[0].other, PhysicsWorld::Body(ball));
}

TEST(PhySys, EveryShapePairSendsItsOwnEvent) {
    PhysicsWorld world;
    // The second circle sits at x 5, 10 away from B, so both circles overlap B's single one.
    GameObject* a = world.Add("A", {{0, 0}, {20, 20}, kReportA}, {CircleShape(), CircleShape(1, {5, 0})});
    world.Add("B", {{15, 0}, {20, 20}, kReportB}, {CircleShape()});
    EventLog log;
    log.Listen(a);
    world.Frame();
    EXPECT_EQ(log.Kinds(), "SS");
    // Contacts are keyed by the other body, so two touching shape pairs share one entry although
    // they send two events.
    EXPECT_EQ(PhysicsWorld::Body(a)->contacts.size(), 1u);
    world.Frame();
    EXPECT_EQ(log.Kinds(), "SSPP");
}

TEST(PhySys, AnObjectDestroyedInAHandlerIsSkippedForTheRestOfThePass) {
    PhysicsWorld world;
    QEZ::Scene scene("Main");
    QEZ::Scene* previous = QEZ::SceneManager::currentScene;
    QEZ::SceneManager::currentScene = &scene;

    // Added first, so its pairs come first: with First, then with Second. Those two are 20 apart,
    // which is touching and no contact, so any event in their logs must come from the bullet.
    GameObject* bullet = world.Add("Bullet", {{0, 0}, {20, 20}, kReportA}, {CircleShape()});
    GameObject* first = world.Add("First", {{10, 0}, {20, 20}, kReportB}, {CircleShape()});
    GameObject* second = world.Add("Second", {{-10, 0}, {20, 20}, kReportB}, {CircleShape()});

    struct Vanish {
        GameObject* self;
        // Destruction is deferred to the scene's list, so the bullet's memory stays valid for the
        // rest of the pass.
        void On(const QEZ::OnCollisionStarted&) { QEZ::Scene::Current()->DestroyObject(self); }
    } vanish{bullet};
    bullet->Subscribe(&vanish, &Vanish::On);
    EventLog firstLog, secondLog;
    firstLog.Listen(first);
    secondLog.Listen(second);

    world.Frame();
    EXPECT_EQ(firstLog.Kinds(), "S") << "the bullet's handler runs first, its partner is still told";
    EXPECT_EQ(secondLog.Kinds(), "") << "the bullet had already gone";
    EXPECT_FALSE(PhysicsWorld::Body(second)->contacts.count(PhysicsWorld::Body(bullet)));
    EXPECT_EQ(scene.destroyList.size(), 1u);

    // The world still owns the bullet and deletes it; the scene, destroyed before the world, must
    // not hold it as well.
    scene.destroyList.clear();
    QEZ::SceneManager::currentScene = previous;
}

TEST(PhySys, CollidersSpawnedByAHandlerJoinFromTheNextPass) {
    PhysicsWorld world;
    GameObject* a = world.Add("A", {{0, 0}, {20, 20}, kReportA}, {CircleShape()});
    world.Add("B", {{15, 0}, {20, 20}, kReportB}, {CircleShape()});

    struct Spawner {
        PhysicsWorld* world;
        std::vector<GameObject*> spawned;
        void On(const QEZ::OnCollisionStarted&) {
            // The second frame brings 200 more starts; without this check each would spawn another
            // batch.
            if (!spawned.empty()) return;
            // Enough to make the lists grow while the pass walks them.
            for (int i = 0; i < 200; ++i)
                spawned.push_back(world->Add("Drop", {{5, 0}, {20, 20}, kReportB, i % 2 == 0}, {CircleShape()}));
        }
    } spawner{&world, {}};
    a->Subscribe(&spawner, &Spawner::On);
    EventLog log;
    log.Listen(a);

    world.Frame();
    ASSERT_EQ(spawner.spawned.size(), 200u);
    EXPECT_EQ(log.Kinds(), "S") << "the drops wait for the next pass";
    // Even values of i are dynamic: 100 of them plus A and B make 102, the odd ones make 100
    // static.
    EXPECT_EQ(PhySys::Instance()->DynamicColliders().size(), 102u);
    EXPECT_EQ(PhySys::Instance()->StaticColliders().size(), 100u);

    world.Frame();
    const std::string kinds = log.Kinds();
    // One start from the first frame plus one for each drop, 5 away from A; B, already known, is
    // the single persisted contact.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 'S'), 201);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 'P'), 1);
}

TEST(PhySys, AColliderRemovedDuringThePassLeavesTheWalkIntact) {
    PhysicsWorld world;
    GameObject* a = world.Add("A", {{0, 0}, {20, 20}, kReportA}, {CircleShape()});
    GameObject* b = world.Add("B", {{15, 0}, {20, 20}, kReportB}, {CircleShape()});
    GameObject* c = world.Add("C", {{-15, 0}, {20, 20}, kReportB}, {CircleShape()});
    // D meets A alone: it is about 21.2 from B and from C, beyond the 20 at which circles touch.
    GameObject* d = world.Add("D", {{0, 15}, {20, 20}, kReportB}, {CircleShape()});

    // B's handler takes C's collider away at once (the editor's way, not the scene's).
    struct Remover {
        GameObject* victim;
        void On(const QEZ::OnCollisionStarted&) {
            // The pair of A and B comes before that of A and C, so C loses its collider before its
            // turn.
            if (ColliderComp* collider = victim->GetComp<ColliderComp>()) victim->RemoveComp(collider, true);
        }
    } remover{c};
    b->Subscribe(&remover, &Remover::On);
    EventLog logA, logC, logD;
    logA.Listen(a);
    logC.Listen(c);
    logD.Listen(d);

    world.Frame();
    EXPECT_EQ(logA.Kinds(), "SS") << "with B and with D";
    EXPECT_EQ(logC.Kinds(), "");
    EXPECT_EQ(logD.Kinds(), "S");
    EXPECT_EQ(PhySys::Instance()->DynamicColliders().size(), 3u);
}

TEST(PhySys, ShutdownLeavesThePartnersWithoutAnEndEvent) {
    PhysicsWorld world;
    GameObject* a = world.Add("A", {{0, 0}, {20, 20}, kReportA}, {CircleShape()});
    GameObject* b = world.Add("B", {{15, 0}, {20, 20}, kReportB}, {CircleShape()});
    RigidBody* bodyB = PhysicsWorld::Body(b);
    EventLog log;
    log.Listen(b);
    world.Frame();
    world.Frame();
    ASSERT_EQ(log.Kinds(), "SP");

    // B's logic update has rolled its maps; A's has not yet when A goes.
    bodyB->Update();
    a->Shutdown();
    // The world's destructor shuts down and deletes whatever is listed, so A has to leave the list
    // before it is deleted here.
    world.objects.erase(world.objects.begin());
    delete a;
    EXPECT_TRUE(bodyB->contacts.empty());
    EXPECT_TRUE(bodyB->previousContacts.empty());
    EXPECT_EQ(PhySys::Instance()->DynamicColliders().size(), 1u);

    world.Frame();
    world.Frame();
    EXPECT_EQ(log.Kinds(), "SP");
}

TEST(PhySys, ARigidBodyRemovedFromItsObjectTakesItsColliderOutOfThePass) {
    PhysicsWorld world;
    GameObject* a = world.Add("A", {{0, 0}, {20, 20}, kReportA}, {CircleShape()});
    GameObject* b = world.Add("B", {{15, 0}, {20, 20}, kReportB}, {CircleShape()});
    EventLog log;
    log.Listen(b);
    // The collider stays attached and still overlaps B; without a body it takes no part, and the
    // player lookup has to cope with it.
    a->RemoveComp(PhysicsWorld::Body(a), true);
    world.Frame();
    EXPECT_EQ(log.Kinds(), "");
    EXPECT_EQ(PhySys::Instance()->FindPlayerBody(), nullptr);
}

TEST(PhySys, ListsPlayerLookupAndClearing) {
    PhysicsWorld world;
    world.Add("Wall", {{0, 0}, {20, 20}, kPlayer, false}, {CircleShape()});
    GameObject* enemy = world.Add("Enemy", {{500, 0}, {20, 20}, 2}, {CircleShape()});
    GameObject* player = world.Add("Player", {{15, 0}, {20, 20}, kPlayer}, {CircleShape()});
    GameObject* second = world.Add("Second", {{900, 0}, {20, 20}, kPlayer}, {CircleShape()});
    PhySys* physics = PhySys::Instance();
    // The result is the first dynamic body of group 3 in list order, so Second comes up once
    // Player's collider is gone.
    EXPECT_EQ(physics->FindPlayerBody(), PhysicsWorld::Body(player)) << "a static body of group 3 is no player";

    ColliderComp* collider = enemy->GetComp<ColliderComp>();
    physics->AddCollider(collider);
    EXPECT_EQ(physics->DynamicColliders().size(), 3u) << "added once only";
    PhysicsWorld::Body(enemy)->Dynamic = false;
    physics->AddCollider(collider);
    // The wall is still the one static entry: a later change of Dynamic does not move a collider
    // already listed.
    EXPECT_EQ(physics->StaticColliders().size(), 1u) << "the list is chosen once";

    world.Frame();
    ASSERT_FALSE(PhysicsWorld::Body(player)->contacts.empty());
    physics->ClearContacts();
    EXPECT_TRUE(PhysicsWorld::Body(player)->contacts.empty());
    EXPECT_TRUE(PhysicsWorld::Body(player)->previousContacts.empty());

    physics->RemoveCollider(player->GetComp<ColliderComp>());
    EXPECT_EQ(physics->FindPlayerBody(), PhysicsWorld::Body(second));
    // Removing a collider that is no longer listed changes nothing; Enemy and Second remain.
    physics->RemoveCollider(player->GetComp<ColliderComp>());
    EXPECT_EQ(physics->DynamicColliders().size(), 2u);
}

}  // namespace
