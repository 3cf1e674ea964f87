/*
 * Checks how LineRenderer keeps line segments as vertex pairs in a mesh of fixed size: the
 * capacity limit, the reset on Render, and the geometry of arcs and rectangles. The tests read
 * positions straight from lineModel, and vertexCount tells how many of its leading vertices are in
 * use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Graphics/QEZLineRenderer.h"
#include "Graphics/QEZModel.h"

namespace {

using QEZ::LineRenderer;
const float kWhite[4] = {1, 1, 1, 1};

QZVec2 At(const LineRenderer& lines, int vertex) { return lines.lineModel->vertices[static_cast<size_t>(vertex)].position; }

void ExpectNear(QZVec2 actual, QZVec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(LineRenderer, HoldsAFixedCapacityPerFrame) {
    LineRenderer lines;
    ASSERT_EQ(lines.lineModel->vertices.size(), 4096u);
    EXPECT_EQ(lines.lineModel->primitive, QEZ::Model::kLines);
    // 2048 lines of two vertices fill the 4096 slots. The last one ends at y 2047, so the check of
    // vertex 4095 shows that the dropped line overwrote nothing.
    for (int i = 0; i < 2048; ++i) lines.AddLine({0, 0}, {1, float(i)}, kWhite);
    EXPECT_EQ(lines.vertexCount, 4096);
    lines.AddLine({9, 9}, {9, 9}, kWhite);
    EXPECT_EQ(lines.vertexCount, 4096) << "the 2049th line is dropped";
    EXPECT_EQ(At(lines, 4095), QZVec2(1, 2047));
    lines.Render();
    EXPECT_EQ(lines.vertexCount, 0);
    lines.AddLine({9, 9}, {8, 8}, kWhite);
    EXPECT_EQ(lines.vertexCount, 2);
    EXPECT_EQ(At(lines, 0), QZVec2(9, 9));
}

TEST(LineRenderer, ArcsRunCounterClockwiseInTwentyFourSteps) {
    LineRenderer lines;
    lines.DrawArc({10, 0}, 2.0f, 3.0f, 1.0f, kWhite);
    ASSERT_EQ(lines.vertexCount, 48);
    // The end angle 1 is below the start angle 3, so a full turn is added and the arc runs from 3
    // up to about 7.283 radians.
    const float end = 1.0f + 6.2831855f;
    ExpectNear(At(lines, 0), QZVec2(10 + 2 * std::cos(3.0f), 2 * std::sin(3.0f)));
    ExpectNear(At(lines, 47), QZVec2(10 + 2 * std::cos(end), 2 * std::sin(end)));
    // Each step starts where the one before ended: vertex 2 equals vertex 1, vertex 4 equals
    // vertex 3, and so on.
    for (int i = 1; i < 24; ++i) ExpectNear(At(lines, 2 * i), At(lines, 2 * i - 1));
}

TEST(LineRenderer, RectanglesAreFourEdgesAroundTheCentre) {
    LineRenderer lines;
    lines.DrawRect({1, 1}, {4, 2}, kWhite);
    ASSERT_EQ(lines.vertexCount, 8);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 8; ++i) {
        minX = std::min(minX, At(lines, i).x);
        maxX = std::max(maxX, At(lines, i).x);
        minY = std::min(minY, At(lines, i).y);
        maxY = std::max(maxY, At(lines, i).y);
    }
    // Centre (1, 1) and size 4 by 2 give x from 1 - 2 to 1 + 2 and y from 1 - 1 to 1 + 1.
    EXPECT_EQ(minX, -1.0f);
    EXPECT_EQ(maxX, 3.0f);
    EXPECT_EQ(minY, 0.0f);
    EXPECT_EQ(maxY, 2.0f);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(At(lines, 2 * i), At(lines, 2 * i - 1)) << "edges join";
}

TEST(LineRenderer, OrientedRectanglesTurnAboutTheirCentre) {
    LineRenderer lines;
    lines.DrawOrientedRect(5, 5, 4, 2, QZ_PI / 2, kWhite);
    ASSERT_EQ(lines.vertexCount, 8);
    // A quarter turn: the width runs along y, the height along -x.
    ExpectNear(At(lines, 0), QZVec2(5 - 1, 5 + 2));
    ExpectNear(At(lines, 2), QZVec2(5 - 1, 5 - 2));
    ExpectNear(At(lines, 4), QZVec2(5 + 1, 5 - 2));
    ExpectNear(At(lines, 6), QZVec2(5 + 1, 5 + 2));
    ExpectNear(At(lines, 7), At(lines, 0));
}

TEST(LineRenderer, ACopyHasItsOwnLineMesh) {
    LineRenderer source;
    source.AddLine({1, 2}, {3, 4}, kWhite);
    LineRenderer copy(source);
    // With a shared mesh, two renderers would overwrite each other's lines. The copy also starts
    // empty, without the line queued in the source.
    EXPECT_NE(copy.lineModel, source.lineModel);
    EXPECT_EQ(copy.vertexCount, 0);
    EXPECT_EQ(copy.lineModel->vertices.size(), 4096u);
}

}  // namespace
