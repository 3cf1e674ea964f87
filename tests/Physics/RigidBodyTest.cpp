/*
 * Checks a single rigid body: how it integrates gravity, forces and spin, how its inverse mass
 * follows from the object's scale, and how it is read, written and copied. The motion tests call
 * Update directly and leave out the collision pass, so the expected numbers follow from the 1/60
 * second step and the drag of 0.99 alone. The file tests use bodies without any object, fed from a
 * small XML document. The tests about contacts run whole frames.
 */
#include <gtest/gtest.h>

#include "PhysicsWorld.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using namespace physics_test;
using QEZ::GameObject;
using QEZ::ISerializer;
using QEZ::XMLSerializer;

namespace {

TEST(RigidBody, GravityActsFromTheSecondFrameScaledByInverseMass) {
    PhysicsWorld world;
    BodySpec spec;
    spec.gravity = true;
    GameObject* object = world.Add("Faller", spec, {BoxShape()});
    RigidBody* body = PhysicsWorld::Body(object);
    ASSERT_FLOAT_EQ(body->inverseMass, 1.0f);

    // The first update leaves the velocity alone and just stores gravity as the acceleration for
    // the next one.
    body->Update();
    EXPECT_EQ(body->velocity, QZVec2(0, 0)) << "gravity is only set up";
    EXPECT_EQ(body->acceleration, QZVec2(0, -9.8f));
    body->Update();
    // Acceleration is added first, then drag applies: -9.8 / 60 = -0.1633, times 0.99 is -0.1617.
    // The position then moves by this new velocity, about -0.0027.
    EXPECT_NEAR(body->velocity.y, -9.8f / 60 * 0.99f, 1e-6f);
    EXPECT_NEAR(body->velocity.y, -0.1617f, 1e-4f);
    EXPECT_NEAR(PhysicsWorld::Position(object).y, body->velocity.y / 60, 1e-7f) << "moved by the new velocity";
    EXPECT_EQ(object->GetComp<QEZ::TransformComp>()->Local.translationZ.y, PhysicsWorld::Position(object).y);
}

TEST(RigidBody, ForcesAndSpinGoThroughTheEventsAndTheInverseMass) {
    PhysicsWorld world;
    GameObject* object = world.Add("Small", {{0, 0}, {50, 50}}, {BoxShape()});
    RigidBody* body = PhysicsWorld::Body(object);
    // The reference is 100 by 100: 10000 / 2500 = 4.
    EXPECT_FLOAT_EQ(body->inverseMass, 4.0f) << "a 50 by 50 object";

    OnForceApply push;
    push.force = QZVec2(0, 60);
    object->HandleEvent(push);
    // Forces add up until the next step: 60 twice makes 120, and 120 * 4 / 60 * 0.99 = 7.92.
    object->HandleEvent(push);
    OnRotApply spin;
    spin.angularImpulse = 6.0f;
    object->HandleEvent(spin);
    body->Update();
    EXPECT_NEAR(body->velocity.y, (120 * 4.0f / 60) * 0.99f, 1e-5f);
    EXPECT_EQ(body->acceleration, QZVec2(0, 0)) << "cleared by the step, no gravity";
    // Unlike the position, the rotation uses the spin from before drag: 6 / 60 = 0.1, while the
    // spin itself drops to 5.94. The impulse is not scaled by the inverse mass of 4.
    EXPECT_NEAR(object->GetComp<QEZ::TransformComp>()->Local.rotation, 6.0f / 60, 1e-6f) << "the old spin";
    EXPECT_NEAR(body->angularVelocity, 6.0f * 0.99f, 1e-6f);
}

TEST(RigidBody, StaticBodiesDoNotIntegrate) {
    PhysicsWorld world;
    BodySpec spec;
    spec.dynamic = false;
    spec.gravity = true;
    GameObject* object = world.Add("Floor", spec, {BoxShape()});
    RigidBody* body = PhysicsWorld::Body(object);
    // A dynamic body would move 100 * 0.99 / 60 = 1.65 in its first step. The second update is
    // there because gravity would act from then on.
    body->velocity = QZVec2(100, 0);
    body->Update();
    body->Update();
    EXPECT_EQ(body->inverseMass, 0.0f);
    EXPECT_EQ(PhysicsWorld::Position(object), QZVec2(0, 0));
}

TEST(RigidBody, ADynamicBodyWithoutSizeIsTreatedAsStaticAndReportedOnce) {
    PhysicsWorld world;
    // One zero side is enough, as the area is then zero and gives no usable inverse mass.
    GameObject* first = world.Add("Flat", {{0, 0}, {100, 0}}, {BoxShape()});
    GameObject* second = world.Add("Flat", {{0, 0}, {0, 0}}, {BoxShape()});
    // Both objects share a name, and one report covers the two.
    EXPECT_EQ(world.recorder.Count(), 1u);
    EXPECT_TRUE(world.recorder.Saw("zero scale"));
    for (GameObject* object : {first, second}) {
        RigidBody* body = PhysicsWorld::Body(object);
        EXPECT_FALSE(body->Dynamic);
        EXPECT_EQ(body->inverseMass, 0.0f);
    }
    // Dynamic was switched off before the colliders chose their list, so both are filed as static.
    EXPECT_EQ(QEZ::PhySys::Instance()->StaticColliders().size(), 2u);
}

TEST(RigidBody, WithoutATransformItIsReportedOnceAndMovesNothing) {
    PhysicsWorld world;
    // Assembled by hand because Build attaches a transform to whatever it makes; listing it in the
    // world still gets it deleted.
    auto* object = new GameObject();
    object->name = "Loose";
    auto* body = new RigidBody();
    object->AttachComp(body);
    world.objects.push_back(object);
    object->Initialize();
    body->velocity = QZVec2(60, 0);
    body->Update();
    // Initialisation and the update both run without the transform, yet a single report comes out.
    EXPECT_EQ(world.recorder.Count(), 1u);
    EXPECT_TRUE(world.recorder.Saw("needs a QEZ::TransformComp"));
    EXPECT_EQ(body->inverseMass, 0.0f);
}

// Parses a body element from a temporary file. The root is declared before ok because members
// initialise in that order and loading needs a finished serializer.
struct Loaded {
    explicit Loaded(const std::string& body)
        : root(ISerializer::eRead),
          ok(root.LoadFile(testing_support::WriteTempFile("body.xml", "<RigidBody>" + body + "</RigidBody>").c_str())) {}
    XMLSerializer root;
    bool ok;
};

// Groups 0 to 13 are valid. Too large a number falls back to 0, whereas a negative or absent one
// keeps the old value; starting from 7 tells the two outcomes apart.
TEST(RigidBody, CollisionGroupFromTheFile) {
    const struct {
        const char* type;
        int before, expected;
    } cases[] = {
        {"<Type value=\"5\"/>", 7, 5},
        {"<Type value=\"13\"/>", 7, 13},
        {"<Type value=\"14\"/>", 7, 0},
        {"<Type value=\"99\"/>", 7, 0},
        {"<Type value=\"-1\"/>", 7, 7},
        {"", 7, 7},
    };
    for (const auto& c : cases) {
        Loaded file(c.type);
        ASSERT_TRUE(file.ok);
        RigidBody body;
        body.group = c.before;
        body.StreamRead(&file.root);
        EXPECT_EQ(body.group, c.expected) << c.type;
    }
}

TEST(RigidBody, KeysRoundTripAndMissingKeysKeepTheirValues) {
    Loaded file(
        "<Dynamic value=\"false\"/><Vel x=\"1\" y=\"2\"/><AngularVel value=\"0.5\"/>"
        "<Drag value=\"0.7\"/><Ghost value=\"true\"/>");
    ASSERT_TRUE(file.ok);
    RigidBody body;
    body.StreamRead(&file.root);
    EXPECT_FALSE(body.Dynamic);
    // The file has no key for gravity or its switch, so both keep what the constructor gave them.
    EXPECT_TRUE(body.ApplyGravity);
    EXPECT_EQ(body.velocity, QZVec2(1, 2));
    EXPECT_EQ(body.gravity, QZVec2(0, -9.8f));
    EXPECT_FLOAT_EQ(body.angularVelocity, 0.5f);
    EXPECT_FLOAT_EQ(body.drag, 0.7f);
    EXPECT_TRUE(body.Ghost);

    // Neither value came from the file, so finding them in the copy shows that they were written.
    body.acceleration = QZVec2(3, 4);
    body.group = 11;
    XMLSerializer out(ISerializer::eWrite);
    ISerializer* node = out.BeginNode("RigidBody");
    body.StreamWrite(node);
    const std::string path = testing_support::TempDir() + "/written.xml";
    ASSERT_TRUE(out.WriteToFile(path.c_str()));
    XMLSerializer back(ISerializer::eRead);
    ASSERT_TRUE(back.LoadFile(path.c_str()));
    RigidBody copy;
    // In the written file the body's node lies one level below the root, whereas Loaded has it as
    // the root itself.
    copy.StreamRead(back.FirstChild("RigidBody"));
    EXPECT_EQ(copy.Dynamic, false);
    EXPECT_EQ(copy.velocity, body.velocity);
    EXPECT_EQ(copy.acceleration, body.acceleration);
    EXPECT_FLOAT_EQ(copy.drag, body.drag);
    EXPECT_EQ(copy.Ghost, true);
    EXPECT_EQ(copy.group, 11);
}

TEST(RigidBody, ACopyStartsWithoutContacts) {
    PhysicsWorld world;
    GameObject* a = world.Add("A", {{0, 0}, {20, 20}, 0}, {CircleShape()});
    world.Add("B", {{15, 0}, {20, 20}, 2}, {CircleShape()});
    world.Frame();
    RigidBody* body = PhysicsWorld::Body(a);
    // Changed after the frame, so that matching values in the copy must come from this body and
    // not from construction.
    body->velocity = QZVec2(5, 6);
    body->group = 9;
    ASSERT_FALSE(body->contacts.empty());

    RigidBody* copy = static_cast<RigidBody*>(body->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), &RigidBody::TYPE);
    EXPECT_TRUE(copy->contacts.empty());
    EXPECT_TRUE(copy->previousContacts.empty());
    EXPECT_EQ(copy->velocity, QZVec2(5, 6));
    EXPECT_EQ(copy->group, 9);
    EXPECT_EQ(copy->owner, nullptr);
    // The copy belongs to no object, so the test has to delete it.
    delete copy;
}

TEST(RigidBody, AGroupFourBodyDestroysItsObjectAtItsFirstContact) {
    PhysicsWorld world;
    QEZ::Scene scene("Main");
    QEZ::Scene* previous = QEZ::SceneManager::currentScene;
    QEZ::SceneManager::currentScene = &scene;

    // Built without initialising, so that the objects are in the scene's list before they are
    // initialised.
    GameObject* spark = world.Build("Spark", {{0, 0}, {20, 20}, 4}, {CircleShape()});
    GameObject* player = world.Build("Player", {{15, 0}, {20, 20}, 3}, {CircleShape()});
    GameObject* wall = world.Build("Wall", {{-15, 0}, {20, 20}, 0}, {CircleShape()});  // 4 and 0: ignored
    for (GameObject* object : {spark, player, wall}) {
        scene.objects.push_back(object);
        object->Initialize();
    }
    world.Frame();
    // The object goes inactive at once, while its deletion waits in the scene's list. The player,
    // its partner in the contact, is untouched.
    EXPECT_FALSE(spark->Active);
    ASSERT_EQ(scene.destroyList.size(), 1u);
    EXPECT_EQ(scene.destroyList[0], spark);
    EXPECT_TRUE(player->Active);

    // The world deletes these objects, and the scene is destroyed before it, so the scene gives up
    // its pointers first.
    scene.objects.clear();
    scene.destroyList.clear();
    QEZ::SceneManager::currentScene = previous;
}

}  // namespace
