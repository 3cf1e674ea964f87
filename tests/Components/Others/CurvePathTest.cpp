/*
 * Tests a component that carries an object along quadratic Bezier segments whose points hold their
 * time in z. The curve function and the validity check are tried alone first; after that a body in
 * a physics world is moved by Move and Update. Points alternate between ends and controls, so
 * neighbouring segments share an end. Initialize prepares the offset and the largest time, so the
 * points must be set before it.
 */
#include <gtest/gtest.h>

#include "Components/Others/CurvePath.h"
#include "Physics/PhysicsWorld.h"

using namespace physics_test;
using QEZ::GameObject;

namespace {

// An object with a transform, a body and a path, initialised.
struct PathObject {
    // The world builds the object with its body first, since the path is refused without one, and
    // the points are set before Initialize reads them.
    explicit PathObject(PhysicsWorld& world, std::list<QZVec3> points, QZVec2 start = {10, 20}) {
        object = world.Build("Walker", {start, {10, 10}}, {BoxShape()});
        path = new CurvePath();
        path->points = std::move(points);
        EXPECT_TRUE(object->AttachComp(path));
        object->Initialize();
    }
    QZVec2 Position() const { return PhysicsWorld::Position(object); }
    GameObject* object;
    CurvePath* path;
};

// One segment with its control point halfway, so x is simply 200 times the time.
const std::list<QZVec3> kLine = {{0, 0, 0}, {100, 0, 0.5f}, {200, 0, 1}};

TEST(CurvePath, BezierPoint) {
    QZVec2 point(-1, -1);
    EXPECT_TRUE(ComputeBezierPoint({0, 0, 0}, {100, 0, 0.5f}, {200, 0, 1}, 0.5f, point));
    EXPECT_EQ(point, QZVec2(100, 0));
    EXPECT_TRUE(ComputeBezierPoint({0, 0, 0}, {0, 100, 0.5f}, {100, 0, 1}, 0.5f, point));
    EXPECT_EQ(point, QZVec2(25, 50)) << "A (0, 50), B (50, 50)";

    point = QZVec2(-1, -1);
    // The end's time already belongs to the next segment. A refusal leaves the output as it was,
    // so the caller's last point survives.
    EXPECT_FALSE(ComputeBezierPoint({0, 0, 0}, {0, 0, 0}, {200, 0, 1}, 1.0f, point)) << "at the end's time";
    EXPECT_EQ(point, QZVec2(-1, -1));
    EXPECT_TRUE(ComputeBezierPoint({0, 0, 1}, {0, 0, 1}, {100, 0, 2}, 0.0f, point)) << "before the start";
    EXPECT_EQ(point, QZVec2(100, 0)) << "extrapolated with u = -1: A (0, 0), B (-100, 0)";
    // Start and end share time 2, so there is no span to divide by; the function takes the end
    // point directly.
    EXPECT_TRUE(ComputeBezierPoint({0, 0, 2}, {50, 0, 0}, {70, 30, 2}, 1.0f, point));
    EXPECT_EQ(point, QZVec2(70, 30)) << "a segment of no duration is at its end";
}

TEST(CurvePath, Validation) {
    // A valid list has an odd count of at least three, end times that never fall, and a start not
    // noticeably below zero.
    const struct {
        std::list<QZVec3> points;
        bool valid;
    } cases[] = {
        {kLine, true},
        {{{0, 0, 0}, {0, 0, 9}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}}, true},    // end times 0, 1, 1; controls ignored
        {{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0.5f}}, false},  // 0, 1, 0.5
        {{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, false},               // even count
        {{{0, 0, 0}}, false},
        {{}, false},
        {{{0, 0, -0.000001f}, {0, 0, -5}, {0, 0, 1}}, true},  // within the allowance below zero
        {{{0, 0, -0.001f}, {0, 0, 0}, {0, 0, 1}}, false},
    };
    for (const auto& c : cases) {
        CurvePath path;
        path.points = c.points;
        EXPECT_EQ(path.Validate(), c.valid) << c.points.size() << " points";
    }
}

TEST(CurvePath, MovesByTheChangeOfTheCurvePointAndJumpsBackAtTheWrap) {
    PhysicsWorld world;
    PathObject walker(world, kLine);
    EXPECT_EQ(walker.path->offset, QZVec2(10, 20));
    EXPECT_TRUE(walker.path->running);
    EXPECT_FLOAT_EQ(walker.path->largestTime, 1.0f);

    walker.path->currentTime = 0.5f;
    walker.path->Move();
    // The start at 10 plus the curve's 100 at half time.
    EXPECT_EQ(walker.Position(), QZVec2(110, 20));
    EXPECT_EQ(walker.object->GetComp<QEZ::TransformComp>()->Local.translationZ.x, 110.0f);

    walker.path->currentTime = 0.99f;
    walker.path->Update();
    // Update moves with the time it finds and only then advances it, so the object is at 198 for
    // 0.99 s although the clock has already wrapped.
    EXPECT_NEAR(walker.Position().x, 10 + 198, 1e-3f);
    EXPECT_NEAR(walker.path->currentTime, 0.99f + 1.0f / 60 - 1.0f, 1e-6f) << "wrapped once";
    const float before = walker.Position().x;
    walker.path->Update();
    const float wrapped = 0.99f + 1.0f / 60 - 1.0f;
    // The new time is about 0.0067 s and the curve point about 1.33, so this step is roughly
    // -196.67.
    EXPECT_NEAR(walker.Position().x - before, 200 * wrapped - 198, 1e-2f) << "back near the start in one step";
    EXPECT_NEAR(walker.Position().x, 10 + 200 * wrapped, 1e-2f);

    // Other movement in the same frame adds up.
    walker.object->GetComp<QEZ::TransformComp>()->Local.translation.y += 5;
    walker.path->Update();
    // The path adds only its own change, so the 5 units added by hand stay: 20 + 5.
    EXPECT_FLOAT_EQ(walker.Position().y, 25.0f);
}

TEST(CurvePath, StandsStillPastTheLastEndUntilTheLargestTime) {
    PhysicsWorld world;
    // The segment ends at 2 s but its control point says 3, which leaves a second that no segment
    // covers.
    PathObject walker(world, {{0, 0, 0}, {50, 0, 3}, {100, 0, 2}});
    EXPECT_FLOAT_EQ(walker.path->largestTime, 3.0f) << "the control point's time counts";
    walker.path->currentTime = 1.9f;
    walker.path->Move();
    const QZVec2 at = walker.Position();
    for (float t : {2.0f, 2.5f, 2.99f}) {
        walker.path->currentTime = t;
        walker.path->Move();
        EXPECT_EQ(walker.Position(), at) << t;
    }
}

TEST(CurvePath, AnEmptyPathGetsOneStillSecondAndAnInvalidOneDoesNothing) {
    PhysicsWorld world;
    PathObject still(world, {});
    // An empty list is filled with three points at the origin, the smallest valid path.
    ASSERT_EQ(still.path->points.size(), 3u);
    EXPECT_EQ(still.path->points.back(), QZVec3(0, 0, 1));
    EXPECT_TRUE(still.path->Validate());
    // At 1/60 s each these are 1.5 s, so the clock wraps on the way and ends below 1.
    for (int i = 0; i < 90; ++i) still.path->Update();
    EXPECT_EQ(still.Position(), QZVec2(10, 20));
    EXPECT_LT(still.path->currentTime, 1.0f);

    // Four points, an even count, so the path fails validation.
    PathObject broken(world, {{0, 0, 0}, {0, 0, 0}, {100, 0, 1}, {0, 0, 0}});
    broken.path->Update();
    EXPECT_EQ(broken.path->currentTime, 0.0f) << "time does not advance";
    EXPECT_EQ(broken.Position(), QZVec2(10, 20));

    PathObject stopped(world, kLine);
    stopped.path->running = false;
    stopped.path->Update();
    EXPECT_EQ(stopped.path->currentTime, 0.0f);
}

TEST(CurvePath, NeedsATransformAndThenARigidBody) {
    PhysicsWorld world;
    world.Factory().Register<CurvePath>();
    auto* object = new GameObject();
    world.objects.push_back(object);
    // With the transform present, the first requirement is met and the single message must be
    // about the body.
    object->AttachComp(new QEZ::TransformComp());
    EXPECT_FALSE(object->AttachComp(new CurvePath()));
    EXPECT_EQ(world.recorder.Count(), 1u);
    EXPECT_TRUE(world.recorder.Saw("depends on a RigidBody component"));
    EXPECT_EQ(object->GetComp<CurvePath>(), nullptr);
}

TEST(CurvePath, ACloneCopiesThePointsAndTheState) {
    PhysicsWorld world;
    world.Factory().Register<CurvePath>();
    PathObject walker(world, kLine);
    // Moves the clock off its start, so the copy has to carry the state and not just the points.
    walker.path->currentTime = 0.25f;
    auto* copy = static_cast<CurvePath*>(walker.path->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->points, kLine);
    EXPECT_EQ(copy->currentTime, 0.25f);
    EXPECT_EQ(copy->offset, walker.path->offset);
    EXPECT_EQ(copy->owner, nullptr);
    delete copy;
}

}  // namespace
