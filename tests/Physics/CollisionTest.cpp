/*
 * Tests the collision mathematics on plain values, without a world or components. A table of shape
 * pairs goes through CollideShapes, which picks the test for the two types and fills a Contact
 * with point, normal and penetration; separate tests pin down the choice between aligned and
 * rotated box tests, and the bounding boxes. The last tests take such a normal and penetration and
 * check how CorrectPositions and ApplyImpulse divide the response between two bodies. Throughout,
 * the normal points from the first shape to the second, and swapping the arguments reverses it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "Physics/Collision.h"

using namespace QEZ;

namespace {

// Absolute tolerance for contacts: the shapes are tens of units across and turned ones go through
// sine and cosine, so exact equality would be too strict.
constexpr float kTol = 1e-3f;

// A circle keeps its radius in the x of its size and leaves y at 0, whereas a box stores full
// width and height. Mixing the two up doubles or halves a shape.
PlacedShape Circle(float x, float y, float radius) { return {SHAPE_CIRCLE, {x, y}, {radius, 0.0f}, 0.0f}; }
PlacedShape Box(float x, float y, float w, float h, float angle = 0.0f) {
    return {SHAPE_AABB, {x, y}, {w, h}, angle};
}

// Turns p about the origin by angle in radians, taking (1, 0) to (0, 1) for a quarter turn. The
// expected corner is worked out with this rather than with the code under test.
QZVec2 Rotated(QZVec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// One pair of shapes and its expected contact. For a miss, point, normal and penetration are
// placeholders that are not compared.
struct NarrowCase {
    const char* name;
    PlacedShape a, b;
    bool hit;
    QZVec2 point, normal;
    float penetration;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// NarrowCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.name; }

class NarrowPhase : public testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowPhase, FindsTheContactWithTheNormalFromFirstToSecond) {
    const NarrowCase& c = GetParam();
    Contact contact;
    ASSERT_EQ(CollideShapes(c.a, c.b, contact), c.hit);
    // After a miss there is no contact to compare.
    if (!c.hit) return;
    EXPECT_NEAR(contact.point.x, c.point.x, kTol);
    EXPECT_NEAR(contact.point.y, c.point.y, kTol);
    EXPECT_NEAR(contact.normal.x, c.normal.x, kTol);
    EXPECT_NEAR(contact.normal.y, c.normal.y, kTol);
    EXPECT_NEAR(contact.penetration, c.penetration, kTol);
    EXPECT_NEAR(contact.normal.Length(), 1.0f, 1e-5f);
}

const float kHalfPi = QZ_PI / 2.0f;
// About 70.71, so a diamond centred at x = 90 has its left corner at 19.29 and reaches 30.71 past
// a square's face at x = 50.
const float kDiag = 50.0f * std::sqrt(2.0f);  // half diagonal of a 100 square

// Worked examples. Corner: the box point nearest to (55, 30) is (50, 25), at distance 7.07, so
// radius 10 leaves a depth of 2.93. Centre inside: (10, 20) is 5 below the top, plus radius 5
// gives 10; (-30, 5) is 20 from both the left and the top, and the tie goes to x. Crossing boxes:
// the overlap is 50 + 10 - 3 = 57 in x and 10 + 50 - 2 = 58 in y, so the smaller one, x, gives the
// normal. Concentric circles have no direction between them and fall back to (0, 1).
INSTANTIATE_TEST_SUITE_P(
    Shapes, NarrowPhase,
    testing::Values(
        // Circles
        NarrowCase{"circles overlapping", Circle(0, 0, 10), Circle(15, 0, 10), true, {10, 0}, {1, 0}, 5},
        NarrowCase{"circles just touching", Circle(0, 0, 10), Circle(20, 0, 10), false, {}, {}, 0},
        NarrowCase{"circles on one centre", Circle(3, 4, 10), Circle(3, 4, 5), true, {3, 14}, {0, 1}, 15},
        // Box first, circle second: the normal points from the box to the circle.
        NarrowCase{"circle beside a box face", Box(0, 0, 100, 50), Circle(60, 0, 20), true, {50, 0}, {1, 0}, 10},
        NarrowCase{"circle at a box corner", Box(0, 0, 100, 50), Circle(55, 30, 10), true, {50, 25},
                   {std::sqrt(0.5f), std::sqrt(0.5f)}, 10.0f - std::sqrt(50.0f)},
        NarrowCase{"circle centre inside, nearer the top", Box(0, 0, 100, 50), Circle(10, 20, 5), true, {10, 20},
                   {0, 1}, 10},
        NarrowCase{"circle centre inside, left half", Box(0, 0, 100, 50), Circle(-30, 5, 5), true, {-30, 5},
                   {-1, 0}, 25},
        NarrowCase{"circle centre on the box outline", Box(0, 0, 100, 50), Circle(50, 0, 5), true, {50, 0},
                   {1, 0}, 5},
        NarrowCase{"circle centre on the bottom edge", Box(0, 0, 100, 50), Circle(10, -25, 5), true, {10, -25},
                   {0, -1}, 5},
        NarrowCase{"circle clear of a box", Box(0, 0, 100, 50), Circle(75, 0, 20), false, {}, {}, 0},
        // Circle first: the same contact with the normal reversed.
        NarrowCase{"circle then box", Circle(60, 0, 20), Box(0, 0, 100, 50), true, {50, 0}, {-1, 0}, 10},
        // Rotated boxes: a 100 by 50 box turned a quarter is 50 wide and 100 tall.
        NarrowCase{"circle above a turned box", Box(0, 0, 100, 50, kHalfPi), Circle(0, 60, 20), true, {0, 50},
                   {0, 1}, 10},
        NarrowCase{"circle above a turned box off the origin", Box(100, 0, 100, 50, kHalfPi),
                   Circle(100, 60, 20), true, {100, 50}, {0, 1}, 10},
        NarrowCase{"circle beside a turned box misses", Box(0, 0, 100, 50, kHalfPi), Circle(40, 0, 10), false,
                   {}, {}, 0},
        NarrowCase{"circle then turned box", Circle(0, 60, 20), Box(0, 0, 100, 50, kHalfPi), true, {0, 50},
                   {0, -1}, 10},
        // Axis-aligned boxes
        NarrowCase{"corner of B inside A", Box(0, 0, 100, 100), Box(80, 70, 100, 100), true, {30, 20}, {1, 0},
                   20},
        NarrowCase{"only a corner of A inside B", Box(0, 0, 20, 20), Box(10, 45, 100, 100), true, {10, 10},
                   {0, 1}, 15},
        NarrowCase{"crossing boxes use the midpoint", Box(0, 0, 100, 20), Box(3, 2, 20, 100), true, {1.5f, 1},
                   {1, 0}, 57},
        NarrowCase{"equal boxes on one centre, wide", Box(5, 5, 100, 50), Box(5, 5, 100, 50), true, {5, 5},
                   {0, -1}, 50},
        NarrowCase{"equal boxes on one centre, tall", Box(5, 5, 50, 100), Box(5, 5, 50, 100), true, {5, 5},
                   {-1, 0}, 50},
        NarrowCase{"boxes edge to edge", Box(0, 0, 100, 100), Box(100, 0, 100, 100), false, {}, {}, 0},
        // Rotated boxes: the diamond's left corner reaches 30.7 into the square.
        NarrowCase{"square and diamond", Box(0, 0, 100, 100), Box(90, 0, 100, 100, QZ_PI / 4), true,
                   {90 - kDiag, 0}, {1, 0}, 50 - (90 - kDiag)},
        NarrowCase{"turned square and diamond", Box(0, 0, 100, 100, kHalfPi), Box(90, 0, 100, 100, QZ_PI / 4),
                   true, {90 - kDiag, 0}, {1, 0}, 50 - (90 - kDiag)},
        NarrowCase{"diamond first", Box(90, 0, 100, 100, QZ_PI / 4), Box(0, 0, 100, 100, kHalfPi), true,
                   {90 - kDiag, 0}, {-1, 0}, 50 - (90 - kDiag)},
        NarrowCase{"turned boxes apart", Box(0, 0, 100, 100, 0.3f), Box(200, 0, 100, 100, QZ_PI / 4), false, {},
                   {}, 0}),
    [](const testing::TestParamInfo<NarrowCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and names
        // must be unique, so two cases may not differ in punctuation alone. The cast is needed
        // because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(NarrowPhase, AnAxisSharedByBothBoxesCountsAsTheSecondBoxs) {
    // Same angle and width: A's first axis equals B's, so the point is A's corner nearest to B.
    const float angle = 0.5f;
    const QZVec2 axis(std::cos(angle), std::sin(angle));
    Contact contact;
    // The centres lie 80 apart along the shared axis and each half width is 50, so the depth is 50
    // + 50 - 80 = 20.
    ASSERT_TRUE(ObbVsObb(Box(0, 0, 100, 100, angle), Box(80 * axis.x, 80 * axis.y, 100, 100, angle), contact));
    // A's two corners on the side facing B are equally near to it; the test fixes which of them is
    // reported.
    const QZVec2 corner = Rotated({50, 50}, angle);
    EXPECT_NEAR(contact.point.x, corner.x, kTol);
    EXPECT_NEAR(contact.point.y, corner.y, kTol);
    EXPECT_NEAR(contact.normal.x, axis.x, 1e-5f);
    EXPECT_NEAR(contact.normal.y, axis.y, 1e-5f);
    EXPECT_NEAR(contact.penetration, 20.0f, kTol);
}

TEST(NarrowPhase, BoxesTurnedLessThanTheThresholdAreTestedAsAxisAligned) {
    EXPECT_TRUE(IsAxisAligned(1e-6f));
    EXPECT_TRUE(IsAxisAligned(-1e-6f));
    EXPECT_FALSE(IsAxisAligned(1e-4f));
    // The sign must not matter, and the limit lies between 1e-6 and 1e-5 radians.
    EXPECT_FALSE(IsAxisAligned(-1e-5f));

    // On one centre the axis-aligned test gives the centre, the rotated one a corner.
    Contact aligned;
    ASSERT_TRUE(CollideShapes(Box(0, 0, 100, 50), Box(0, 0, 100, 50, 1e-6f), aligned));
    EXPECT_EQ(aligned.point, QZVec2(0, 0));
    EXPECT_EQ(aligned.normal, QZVec2(0, -1));

    Contact rotated;
    ASSERT_TRUE(CollideShapes(Box(0, 0, 100, 50), Box(0, 0, 100, 50, 1e-4f), rotated));
    // A corner of this box is 55.9 from the centre, the root of 50 squared plus 25 squared, so a
    // length above 50 proves that the rotated test ran.
    EXPECT_GT(rotated.point.Length(), 50.0f);
}

TEST(NarrowPhase, BoundingBoxesOfCirclesAndTurnedBoxes) {
    const QZVec4 circle = BoundingBox(Circle(3, 4, 32));
    EXPECT_EQ(circle, QZVec4(3, 4, 64, 64));

    const QZVec4 turned = BoundingBox(Box(0, 0, 100, 50, kHalfPi));
    EXPECT_NEAR(turned.z, 50.0f, 1e-3f);
    EXPECT_NEAR(turned.w, 100.0f, 1e-3f);

    const QZVec4 diamond = BoundingBox(Box(0, 0, 100, 100, QZ_PI / 4));
    EXPECT_NEAR(diamond.z, 2 * kDiag, 1e-3f);

    // The half widths add up to 10, so centres 9.9 apart overlap and centres exactly 10 apart do
    // not.
    EXPECT_TRUE(BoxesOverlap({0, 0, 10, 10}, {9.9f, 0, 10, 10}));
    EXPECT_FALSE(BoxesOverlap({0, 0, 10, 10}, {10, 0, 10, 10})) << "touching edges do not overlap";
    EXPECT_FALSE(BoxesOverlap({0, 0, 10, 10}, {0, -10, 10, 10}));
}

// Each body moves along the normal by the penetration times its part of the summed inverse mass, A
// backwards and B forwards. Inverse mass 0 marks a body that can't be moved.
TEST(ContactResolution, CorrectionIsSharedByInverseMass) {
    Contact contact;
    contact.normal = {1, 0};
    contact.penetration = 5;

    QZVec2 a(0, 0), b(15, 0);
    CorrectPositions(a, b, 1.0f, 0.0f, contact);  // against a static body
    EXPECT_EQ(a, QZVec2(-5, 0));
    EXPECT_EQ(b, QZVec2(15, 0));

    a = {0, 0};
    b = {15, 0};
    // The sum is 5, so A moves 5 * 1/5 = 1 to the left and B moves 5 * 4/5 = 4 to the right.
    CorrectPositions(a, b, 1.0f, 4.0f, contact);  // the lighter one moves four times as far
    EXPECT_NEAR(a.x, -1.0f, 1e-5f);
    EXPECT_NEAR(b.x, 19.0f, 1e-5f);

    a = {0, 0};
    b = {15, 0};
    // With a sum of zero the shares are undefined, so both positions must stay as they were.
    CorrectPositions(a, b, 0.0f, 0.0f, contact);
    EXPECT_EQ(a, QZVec2(0, 0));
    EXPECT_EQ(b, QZVec2(15, 0));
}

TEST(ContactResolution, ImpulseActsWhetherTheBodiesApproachOrSeparate) {
    const QZVec2 normal(1, 0);
    struct Case {
        QZVec2 velocityA, velocityB;
        float inverseA, inverseB;
        QZVec2 expectedA, expectedB;
    };
    // With vn the velocity of B relative to A along the normal, j = -1.1 * vn / (inverseA +
    // inverseB). A side's velocity then changes by j times its share of the inverse mass times its
    // inverse mass. First row: j = 11 / 2 = 5.5, and 5.5 * 0.5 * 1 = 2.75 is taken from A and
    // given to B.
    const Case cases[] = {
        // vn = -10: j = 5.5, each side takes half of it, times its inverse mass.
        {{10, 0}, {0, 0}, 1, 1, {7.25f, 0}, {2.75f, 0}},
        // Separating at vn = 10 still gets j = -5.5: pulled back towards each other.
        {{-10, 0}, {0, 0}, 1, 1, {-7.25f, 0}, {-2.75f, 0}},
        // Against a static body the moving side keeps only its share: j = 11, A takes all of it.
        {{10, 0}, {0, 0}, 1, 0, {-1, 0}, {0, 0}},
        // Inverse mass 2 against 2: j = 11/4, each side takes 11/4 * 0.5 * 2.
        {{10, 0}, {0, 0}, 2, 2, {7.25f, 0}, {2.75f, 0}},
        // Tangential motion is untouched.
        {{0, 7}, {0, -3}, 1, 1, {0, 7}, {0, -3}},
        // Below the threshold nothing changes.
        {{5e-6f, 0}, {0, 0}, 1, 1, {5e-6f, 0}, {0, 0}},
        // Both immovable: no division by zero.
        {{10, 0}, {0, 0}, 0, 0, {10, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // ApplyImpulse changes the velocities in place, so it works on copies and the case keeps
        // its starting values.
        QZVec2 a = c.velocityA, b = c.velocityB;
        ApplyImpulse(a, b, c.inverseA, c.inverseB, normal);
        EXPECT_NEAR(a.x, c.expectedA.x, 1e-5f) << c.velocityA.x << " " << c.inverseA << " " << c.inverseB;
        EXPECT_NEAR(a.y, c.expectedA.y, 1e-5f);
        EXPECT_NEAR(b.x, c.expectedB.x, 1e-5f) << c.velocityA.x << " " << c.inverseA << " " << c.inverseB;
        EXPECT_NEAR(b.y, c.expectedB.y, 1e-5f);
    }
}

}  // namespace
