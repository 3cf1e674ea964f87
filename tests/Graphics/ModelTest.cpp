/*
 * Tests Model on two levels: DrawRange as plain arithmetic, and the mesh objects on a real context
 * through GLTest. The GL tests fill the vertex list on the CPU, upload it and then ask GL itself
 * about buffer sizes, contents and lifetimes. The CPU list and the uploaded buffer can differ in
 * length.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include "Graphics/QEZModel.h"
#include "Support/GLContext.h"

namespace {

using QEZ::Model;
using testing_support::GLTest;

// One call of DrawRange and its expected result. last is inclusive, so 2 to 5 makes 4 vertices;
// count and baseVertex are compared only when draws is true.
struct RangeCase {
    int vertexCount, first, last;
    bool draws;
    int count, baseVertex;
};

TEST(ModelDrawRange, ClampsAndRejectsRanges) {
    const RangeCase cases[] = {
        {6, -1, -1, true, 6, 0},   // the whole list
        {6, 2, 10, true, 4, 2},    // last clamped: vertices 2 to 5
        {6, 5, 5, true, 1, 5},
        {6, 3, 2, false, 0, 0},    // last before first
        {6, 6, 8, false, 0, 0},    // first past the end
        {0, -1, -1, false, 0, 0},  // empty model
        {6, -1, 3, false, 0, 0},   // a lone -1 is not "everything"
    };
    for (const RangeCase& c : cases) {
        int count = 0, base = 0;
        SCOPED_TRACE(testing::Message() << c.vertexCount << " " << c.first << " " << c.last);
        ASSERT_EQ(Model::DrawRange(c.vertexCount, c.first, c.last, count, base), c.draws);
        if (c.draws) {
            EXPECT_EQ(count, c.count);
            EXPECT_EQ(base, c.baseVertex);
        }
    }
}

class ModelGL : public GLTest {};

TEST_F(ModelGL, UnitQuadIsTwoCounterClockwiseTriangles) {
    Model quad;
    quad.MakeUnitQuad();
    ASSERT_EQ(quad.vertices.size(), 6u);
    EXPECT_EQ(quad.uploadedCount, 6);
    EXPECT_EQ(quad.primitive, Model::kTriangles);
    for (int t = 0; t < 2; ++t) {
        const QZVec2 a = quad.vertices[3 * t].position, b = quad.vertices[3 * t + 1].position,
                     c = quad.vertices[3 * t + 2].position;
        // The cross product of two edges that start at a; it is positive when a, b, c turn
        // counter-clockwise. For (0,0), (1,0), (0,1) it is 1 * 1 - 0 * 0 = 1.
        EXPECT_GT((b - a).x * (c - a).y - (b - a).y * (c - a).x, 0.0f) << "triangle " << t;
    }
    // v runs upwards: the top edge samples the image's top row.
    EXPECT_EQ(quad.vertices[0].position, QZVec2(-0.5f, 0.5f));
    EXPECT_EQ(quad.vertices[0].uv, QZVec2(0.0f, 1.0f));
    EXPECT_EQ(quad.vertices[5].uv, QZVec2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(quad.vertices[5].color[2], 1.0f);
}

TEST_F(ModelGL, OwnsItsObjectsAndCopiesGetTheirOwn) {
    unsigned sourceBuffers[3];
    Model* source = new Model();
    source->MakeUnitQuad();
    Model copy(*source);
    // The GL names are saved now because the source's fields cannot be read after the delete.
    sourceBuffers[0] = source->vertexArray;
    sourceBuffers[1] = source->vertexBuffer;
    sourceBuffers[2] = source->indexBuffer;
    EXPECT_NE(copy.vertexArray, source->vertexArray);
    EXPECT_NE(copy.vertexBuffer, source->vertexBuffer);
    EXPECT_EQ(copy.uploadedCount, 6);
    delete source;
    EXPECT_FALSE(glIsVertexArray(sourceBuffers[0]));
    EXPECT_FALSE(glIsBuffer(sourceBuffers[1]));
    EXPECT_FALSE(glIsBuffer(sourceBuffers[2]));
    // If the copy shared the source's GL objects, they would have gone with it.
    EXPECT_TRUE(glIsVertexArray(copy.vertexArray));
    EXPECT_TRUE(glIsBuffer(copy.vertexBuffer));
}

TEST_F(ModelGL, MeshesPastSixteenBitIndicesDoNotWrap) {
    Model big;
    // 65536 vertices use indices 0 to 65535, the most that 16 bits hold. One more needs index
    // 65536, which would wrap to 0, so the indices grow to 4 bytes each.
    big.vertices.resize(65537);
    big.UploadToGPU();
    EXPECT_TRUE(big.wideIndices);
    GLint size = 0;
    // The index buffer binding is part of the vertex array's state, so binding the vertex array
    // selects the buffer queried next.
    glBindVertexArray(big.vertexArray);
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindVertexArray(0);
    EXPECT_EQ(size, 65537 * 4);

    Model small;
    small.vertices.resize(65536);
    small.UploadToGPU();
    EXPECT_FALSE(small.wideIndices);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ModelGL, UpdateVerticesStaysInsideTheUploadedBuffer) {
    Model lines{Model::LineKind{}};
    lines.vertices.resize(4);
    lines.UploadToGPU();
    lines.vertices.resize(8);  // not on the GPU
    lines.vertices[3].position = {7.0f, 9.0f};
    // Asks for 100 vertices where the CPU list has 8 and the buffer 4. Writing beyond the buffer
    // would raise GL_INVALID_VALUE, which the next check would catch.
    lines.UpdateVertices(100);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    float readBack[2] = {};
    glBindBuffer(GL_ARRAY_BUFFER, lines.vertexBuffer);
    // Vertex 3 is the last one inside the buffer. Reading two floats from its start yields the
    // position only while position is the first member of Vertex.
    glGetBufferSubData(GL_ARRAY_BUFFER, 3 * sizeof(QEZ::Vertex), sizeof readBack, readBack);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_FLOAT_EQ(readBack[0], 7.0f);
    EXPECT_FLOAT_EQ(readBack[1], 9.0f);
}

}  // namespace
