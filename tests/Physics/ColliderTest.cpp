/*
 * Exercises a ColliderComp from attachment to file: which shapes it ends up with, the world boxes
 * it computes from its object's transform, its place in the lists of the PhySys singleton, and its
 * XML form. The PhysicsWorld fixture sets up the objects and records the messages that one test
 * counts. The file tests run without a world: ReadAndWrite loads a component from a temporary
 * file, writes it back and leaves the output where the round-trip test picks it up.
 */
#include <gtest/gtest.h>

#include "PhysicsWorld.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using namespace physics_test;
using QEZ::GameObject;
using QEZ::ISerializer;
using QEZ::XMLSerializer;

namespace {

TEST(Collider, WithoutShapesItGetsOneBoxTheSizeOfItsObject) {
    PhysicsWorld world;
    // The empty third argument asks for no shapes, so the one found below was added during set-up.
    GameObject* object = world.Add("Crate", {{10, 20}, {64, 32}}, {});
    ColliderComp* collider = object->GetComp<ColliderComp>();
    ASSERT_EQ(collider->shapes.size(), 1u);
    const ColliderShape& shape = collider->shapes[0];
    EXPECT_EQ(shape.type, ColliderShape::AABB);
    EXPECT_EQ(shape.relativePosition, QZVec2(0, 0));
    EXPECT_EQ(shape.relativeScale, QZVec2(1, 1));
    EXPECT_EQ(shape.relativeRotation, 0.0f);
    EXPECT_EQ(shape.owner, collider);
    // A world box holds the centre in x and y and the full width and height in z and w, so scale
    // (1, 1) gives back the object's own 64 by 32.
    EXPECT_EQ(shape.GetWorldBox(), QZVec4(10, 20, 64, 32));
    EXPECT_EQ(collider->body, PhysicsWorld::Body(object));
    EXPECT_EQ(QEZ::PhySys::Instance()->DynamicColliders().size(), 1u);
}

TEST(Collider, WorldSizesAndBoxes) {
    PhysicsWorld world;
    GameObject* object = world.Add("Thing", {{100, 50}, {64, 32}},
                                   {CircleShape(1.0f), CircleShape(0.5f, {10, -10}), BoxShape({1.0f, 2.0f})});
    auto& shapes = object->GetComp<ColliderComp>()->shapes;
    EXPECT_EQ(shapes[0].GetWorldSize(), QZVec2(32, 0)) << "radius in x";
    // Radius 32 gives a 64 by 64 box. The next circle has half the scale, hence a box of 32, and
    // its offset (10, -10) is simply added to the centre (100, 50).
    EXPECT_EQ(shapes[0].GetWorldBox(), QZVec4(100, 50, 64, 64));
    EXPECT_EQ(shapes[1].GetWorldBox(), QZVec4(110, 40, 32, 32)) << "offset neither turned nor scaled";
    // Box scales multiply per axis: 64 * 1.0 and 32 * 2.0.
    EXPECT_EQ(shapes[2].GetWorldSize(), QZVec2(64, 64));

    // A 100 by 50 box turned a quarter by the object and by the shape.
    GameObject* turned = world.Add("Turned", {{0, 0}, {100, 50}}, {BoxShape()});
    // The rotation changes after set-up and the next call must already see it, so a box cached at
    // initialisation would fail here.
    turned->GetComp<QEZ::TransformComp>()->Local.rotation = QZ_PI / 2;
    QZVec4 box = turned->GetComp<ColliderComp>()->shapes[0].GetWorldBox();
    EXPECT_NEAR(box.z, 50.0f, 1e-3f);
    EXPECT_NEAR(box.w, 100.0f, 1e-3f);
    turned->GetComp<QEZ::TransformComp>()->Local.rotation = QZ_PI / 4;
    // Object and shape angles add up: two turns of 45 degrees swap width and height just as the
    // single turn of 90 did.
    turned->GetComp<ColliderComp>()->shapes[0].relativeRotation = QZ_PI / 4;
    box = turned->GetComp<ColliderComp>()->shapes[0].GetWorldBox();
    EXPECT_NEAR(box.z, 50.0f, 1e-3f);
    EXPECT_NEAR(box.w, 100.0f, 1e-3f);
}

TEST(Collider, WithoutABodyOrATransformItStaysOutOfThePass) {
    PhysicsWorld world;
    // Both objects carry the same name and lack a body, so the second one must add no message of
    // its own.
    for (int i = 0; i < 2; ++i) {
        auto* object = new GameObject();
        object->name = "Loose";
        object->AttachComp(new QEZ::TransformComp());
        object->AttachComp(new ColliderComp());
        world.objects.push_back(object);
        object->Initialize();
    }
    EXPECT_EQ(world.recorder.Count(), 1u) << "once per object name";
    EXPECT_TRUE(world.recorder.Saw("needs a RigidBody"));
    EXPECT_TRUE(QEZ::PhySys::Instance()->DynamicColliders().empty());
    EXPECT_TRUE(QEZ::PhySys::Instance()->StaticColliders().empty());
    // No check follows: the frame just has to run through with colliders that are in neither list.
    world.Frame();
}

// Reads the given child nodes into a component that already holds the shapes in before, hands the
// result out through shapes and returns the text written back. It uses EXPECT because GoogleTest's
// ASSERT macros need a function that returns void.
std::string ReadAndWrite(const std::string& components, std::vector<ColliderShape>* shapes,
                         std::vector<ColliderShape> before = {}) {
    XMLSerializer in(ISerializer::eRead);
    EXPECT_TRUE(in.LoadFile(testing_support::WriteTempFile("collider.xml", "<ColliderComp>" + components +
                                                                              "</ColliderComp>")
                                .c_str()));
    ColliderComp collider;
    collider.shapes = before;
    collider.StreamRead(&in);
    *shapes = collider.shapes;

    XMLSerializer out(ISerializer::eWrite);
    collider.StreamWrite(out.BeginNode("ColliderComp"));
    // The name is fixed, so each call overwrites the last output. ShapesRoundTrip relies on its
    // own call having filled this file.
    const std::string path = testing_support::TempDir() + "/collider_out.xml";
    EXPECT_TRUE(out.WriteToFile(path.c_str()));
    return testing_support::ReadWholeFile(path);
}

TEST(Collider, ShapesFromTheFile) {
    std::vector<ColliderShape> shapes;
    ReadAndWrite(
        "<Other/>"
        "<Collider><Shape value=\"AABB\"/><rPos x=\"1\" y=\"2\"/><rScl x=\"3\" y=\"4\"/><rRot value=\"0.5\"/></Collider>"
        "<Collider><Shape value=\"aabb\"/><rScl value=\"0.75\"/></Collider>"
        "<Anything><rPos x=\"5\" y=\"6\"/></Anything>",
        &shapes, {BoxShape({9, 9})});
    ASSERT_EQ(shapes.size(), 4u) << "after the one held, from the first Collider on, whatever the later names";
    EXPECT_EQ(shapes[0].relativeScale, QZVec2(9, 9));
    EXPECT_EQ(shapes[1].type, ColliderShape::AABB);
    EXPECT_EQ(shapes[1].relativePosition, QZVec2(1, 2));
    EXPECT_EQ(shapes[1].relativeScale, QZVec2(3, 4));
    EXPECT_FLOAT_EQ(shapes[1].relativeRotation, 0.5f);
    EXPECT_EQ(shapes[2].type, ColliderShape::CIRCLE) << "lower case is not AABB";
    EXPECT_FLOAT_EQ(shapes[2].relativeScale.x, 0.75f);
    EXPECT_EQ(shapes[3].type, ColliderShape::CIRCLE) << "no Shape at all";
    EXPECT_EQ(shapes[3].relativePosition, QZVec2(5, 6));
    EXPECT_EQ(shapes[3].relativeScale, QZVec2(1, 1)) << "rScl missing: the default stays";
}

TEST(Collider, ShapesRoundTrip) {
    std::vector<ColliderShape> shapes;
    const std::string written = ReadAndWrite(
        "<Collider><Shape value=\"AABB\"/><rPos x=\"1\" y=\"2\"/><rScl x=\"3\" y=\"4\"/><rRot value=\"0.5\"/></Collider>"
        "<Collider><Shape value=\"CIRCLE\"/><rPos x=\"-1\" y=\"0\"/><rScl value=\"0.25\"/><rRot value=\"0\"/></Collider>",
        &shapes);
    EXPECT_NE(written.find("<Shape value=\"CIRCLE\"/>"), std::string::npos) << written;
    // Floats are written with six decimals. The numbers used here survive that exactly, so the
    // comparisons below can use EXPECT_EQ.
    EXPECT_NE(written.find("<rScl value=\"0.250000\"/>"), std::string::npos) << written;

    XMLSerializer back(ISerializer::eRead);
    ASSERT_TRUE(back.LoadFile((testing_support::TempDir() + "/collider_out.xml").c_str()));
    ColliderComp again;
    again.StreamRead(back.FirstChild("ColliderComp"));
    ASSERT_EQ(again.shapes.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(again.shapes[i].type, shapes[i].type);
        EXPECT_EQ(again.shapes[i].relativePosition, shapes[i].relativePosition);
        EXPECT_EQ(again.shapes[i].relativeScale.x, shapes[i].relativeScale.x);
        EXPECT_EQ(again.shapes[i].relativeRotation, shapes[i].relativeRotation);
    }
}

}  // namespace
