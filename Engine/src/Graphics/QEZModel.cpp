/*
 * Keeps a vertex list on the CPU and mirrors it into a vertex array with sequential indices, from
 * which Draw issues one indexed call. Constructors create the GL names, UploadToGPU allocates and
 * fills the buffers, and UpdateVertices can then rewrite the start of the vertex data.
 * uploadedCount ties the steps together: updates and draws are clamped to it, so they stay within
 * what the GPU holds. Without a context the GL steps return early and the model remains a plain
 * vertex list.
 */
#include "Graphics/QEZModel.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Core/QEZFactory.h"
#include "Graphics/CheckGLError.h"
#include "Graphics/GLContext.h"
#include "Graphics/GLState.h"
#include "Resources/FilePath.h"

namespace QEZ {

QEZ_TYPE_DEF(Model, IBase, "class QEZ::Model");

namespace {
// 16-bit indices reach vertex 65535; larger meshes switch to 32-bit indices.
constexpr size_t kMaxShortIndexedVertices = 65536;
}  // namespace

Model::Model() { CreateGLObjects(); }

Model::Model(LineKind) : primitive(kLines) { CreateGLObjects(); }

Model::Model(const Model& other)
    : IBase(other), primitive(other.primitive), vertices(other.vertices), fillMode(other.fillMode) {
    // Handles start at zero rather than being copied, so two destructors never delete the same
    // names.
    CreateGLObjects();
    if (other.uploadedCount > 0) UploadToGPU();
}

Model::~Model() {
    if (!HasGLContext()) return;
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    // Deleting a bound vertex array resets the binding and frees its name for reuse, so a
    // remembered binding could wrongly match a later model.
    glstate::Invalidate();
}

void Model::CreateGLObjects() {
    // Only the constructors call this, so a model made before the context exists keeps zero
    // handles and UploadToGPU ignores it.
    if (!HasGLContext()) return;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glstate::Invalidate();
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    QEZ_CHECK_GL();
}

// Needs the vertex array and vertex buffer bound, since the pointer calls record the buffer in the
// array. Offsets are 0, 8 and 16 within the 32-byte stride.
void Model::SetVertexLayout() {
    if (!HasGLContext()) return;
    const GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
}

void Model::UploadToGPU() {
    if (!vertexArray || !HasGLContext()) return;
    const size_t n = vertices.size();
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    QEZ_CHECK_GL();
    SetVertexLayout();
    // 65536 vertices end at index 65535 and still fit 16 bits; 65537 need the wide kind.
    wideIndices = n > kMaxShortIndexedVertices;
    if (wideIndices) {
        std::vector<uint32_t> indices(n);
        for (size_t i = 0; i < n; ++i) indices[i] = static_cast<uint32_t>(i);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    } else {
        std::vector<uint16_t> indices(n);
        for (size_t i = 0; i < n; ++i) indices[i] = static_cast<uint16_t>(i);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(uint16_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    QEZ_CHECK_GL();
    uploadedCount = static_cast<int>(n);
    // The vertex array is unbound first because it stores the index buffer binding; unbinding that
    // buffer earlier would detach it from the model.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glstate::Invalidate();
}

void Model::UpdateVertices(int last) {
    if (last < 0 || vertices.empty() || !HasGLContext()) return;
    // Only what the GPU buffer holds can be rewritten.
    last = std::min({last, static_cast<int>(vertices.size()) - 1, uploadedCount - 1});
    if (last < 0) return;
    glstate::BindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>((last + 1) * sizeof(Vertex)), vertices.data());
    QEZ_CHECK_GL_DRAW();
}

bool Model::DrawRange(int vertexCount, int first, int last, int& count, int& baseVertex) {
    if (first == -1 && last == -1) {
        first = 0;
        last = vertexCount - 1;
    }
    // With 6 vertices, (2, 10) is cut to 2..5, giving count 4 and base 2, while (6, 7) draws
    // nothing. An empty mesh turns -1, -1 into 0..-1 and is refused here.
    if (last < first || first >= vertexCount || first < 0) return false;
    last = std::min(last, vertexCount - 1);
    count = last - first + 1;
    baseVertex = first;
    return true;
}

void Model::Draw(int first, int last) {
    if (!HasGLContext()) return;
    const GLenum mode = primitive == kLines ? GL_LINES : primitive == kTriangles ? GL_TRIANGLES : GL_NONE;
    if (mode == GL_NONE) return;
    // Vertices appended after the upload are not on the GPU and are not drawn.
    const int n = std::min(static_cast<int>(vertices.size()), uploadedCount);
    int count = 0, baseVertex = 0;
    if (!DrawRange(n, first, last, count, baseVertex)) return;
    glstate::BindVertexArray(vertexArray);
    glstate::PolygonFill(fillMode);
    // Reads indices from the start of the buffer and adds baseVertex: count 4 with base 2 turns
    // 0..3 into vertices 2..5.
    glDrawElementsBaseVertex(mode, count, wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr, baseVertex);
    QEZ_CHECK_GL_DRAW();
}

void Model::MakeUnitQuad() {
    struct Corner {
        float x, y, u, v, r, g, b;
    };
    // Both triangles run counter-clockwise and share the diagonal from top left to bottom right.
    static const Corner kQuad[6] = {
        {-0.5f, 0.5f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f}, {-0.5f, -0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
        {0.5f, -0.5f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f}, {-0.5f, 0.5f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
        {0.5f, -0.5f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f},
    };
    primitive = kTriangles;
    vertices.clear();
    for (const Corner& c : kQuad) {
        Vertex v;
        v.position = {c.x, c.y};
        v.uv = {c.u, c.v};
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = 1.0f;
        vertices.push_back(v);
    }
    UploadToGPU();
}

IBase* Model::LoadFromFile(const FilePath& path) {
    Model* model = Factory::Instance()->Create<Model>(path.FileName().c_str());
    if (model) model->MakeUnitQuad();
    return model;
}

}  // namespace QEZ
