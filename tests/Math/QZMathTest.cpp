/*
 * Pins down the conventions of the QZMath value types: defaults, angle range, results for
 * zero-length vectors, transform order, matrix layout and the seeded random source. The tests
 * build their values on the spot and compare exactly where the arithmetic allows it, within a
 * small tolerance elsewhere. Only the random test uses shared state, the global generator, so it
 * reseeds before it draws.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QZMath.h"

TEST(QZMath, DefaultsAreZeroVectorsAndUnitScale) {
    EXPECT_EQ(QZVec2(), QZVec2(0.0f, 0.0f));
    EXPECT_EQ(QZVec3(), QZVec3(0.0f, 0.0f, 0.0f));
    const Transform t;
    EXPECT_EQ(t.scale, QZVec2(1.0f, 1.0f));
    EXPECT_EQ(t.translation, QZVec2());
    EXPECT_EQ(t.rotation, 0.0f);
    EXPECT_EQ(Transform3D().scale, QZVec3(1.0f, 1.0f, 1.0f));
}

TEST(QZMath, AngleIsAtan2InHalfOpenRange) {
    // std::atan2 gives -pi for y = -0.0f and a negative x. Expecting +pi in that row holds
    // GetAngle to the range above -pi up to and including pi.
    const struct {
        QZVec2 v;
        float angle;
    } cases[] = {
        {{1, 0}, 0.0f},          {{0, 1}, QZ_PI / 2},   {{-1, 0}, QZ_PI},
        {{-1, -0.0f}, QZ_PI},    {{0, -1}, -QZ_PI / 2}, {{0, 0}, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.v.GetAngle(), c.angle, 1e-6f) << c.v.x << "," << c.v.y;
    QZVec2 v;
    v.FromAngle(QZ_PI / 3);
    EXPECT_NEAR(v.GetAngle(), QZ_PI / 3, 1e-6f);
    EXPECT_NEAR(v.Length(), 1.0f, 1e-6f);
}

TEST(QZMath, ZeroVectorsStayFinite) {
    EXPECT_EQ(QZVec2().Normalize(), QZVec2());
    QZVec2 zero;
    EXPECT_EQ(zero.NormalizeThis(), QZVec2());
    EXPECT_EQ(QZVec2(3, 4).Project(QZVec2()), QZVec2());
    EXPECT_EQ(QZVec2(3, 4).Normalize(), QZVec2(0.6f, 0.8f));
    // Dot product 6 over squared length 4 is 1.5, and 1.5 * (2, 0) is (3, 0).
    EXPECT_EQ(QZVec2(3, 4).Project(QZVec2(2, 0)), QZVec2(3, 0));
    EXPECT_FLOAT_EQ(QZVec2(1, 1).Distance(QZVec2(4, 5)), 5.0f);
    EXPECT_EQ(QZVec2(1, 0).Perp().Dot(QZVec2(1, 0)), 0.0f);
}

TEST(QZMath, TransformMapsTheUnitBoxToItsCorners) {
    const Transform t(QZVec2(10, 20), QZVec2(4, 2), QZ_PI / 2);
    const QZVec2 corner = t.GetMatrix() * QZVec2(0.5f, 0.5f);
    // Scaled to (2, 1), rotated a quarter turn to (-1, 2), moved by (10, 20).
    EXPECT_NEAR(corner.x, 9.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 22.0f, 1e-5f);
    EXPECT_EQ(t.translationZ, QZVec3(10, 20, 0));
}

TEST(QZMath, MatricesAreRowMajorWithTranslationInTheLastColumn) {
    const QZMtx44 m = QZMtx44::Translate(1, 2, 3);
    EXPECT_EQ(m.m[3], 1.0f);
    EXPECT_EQ(m.m[7], 2.0f);
    EXPECT_EQ(m.m[11], 3.0f);
    // The right-hand factor applies first: (1, 0) turns to (-1, 0), then moves by (5, 6) to (4,
    // 6).
    const QZMtx44 lifted(QZMtx33::Translate(5, 6) * QZMtx33::RotRad(QZ_PI));
    const QZVec3 p = lifted * QZVec3(1, 0, 7);
    EXPECT_NEAR(p.x, 4.0f, 1e-5f);
    EXPECT_NEAR(p.y, 6.0f, 1e-5f);
    EXPECT_EQ(p.z, 7.0f);  // z passes through
    const QZMtx44 ortho = QZMtx44::OrthoProjGL(1920, 1080, 0, 100);
    // Half of 1920 x 1080 lands on the clip-space edges, so the origin is the view's centre.
    const QZVec3 edge = ortho * QZVec3(960, -540, 0);
    EXPECT_NEAR(edge.x, 1.0f, 1e-6f);
    EXPECT_NEAR(edge.y, -1.0f, 1e-6f);
}

TEST(QZMath, RandomSequenceIsSeedableAndInRange) {
    QZSeedRandom(42);
    const int first = QZRand();
    const float f = RandFloat(-2.0f, 3.0f);
    QZSeedRandom(42);
    EXPECT_EQ(QZRand(), first);
    EXPECT_EQ(RandFloat(-2.0f, 3.0f), f);
    for (int i = 0; i < 1000; ++i) {
        const int r = QZRand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, QZ_RAND_MAX);
        const float u = RandFloat01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        const QZVec2 v = QZVec2::Random(QZVec2(1, 10), QZVec2(2, 20));
        ASSERT_TRUE(v.x >= 1 && v.x <= 2 && v.y >= 10 && v.y <= 20);
    }
}
