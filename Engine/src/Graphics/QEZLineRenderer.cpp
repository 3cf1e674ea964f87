/*
 * Queues coloured line segments as vertex pairs in one mesh sized at construction; Render then
 * uploads the used part, draws it in one call and sets the count back to zero. The arc and
 * rectangle helpers break their shapes into AddLine calls, so its capacity check covers them too.
 * vertexCount is the shared state and stays even, two per line.
 */
#include "Graphics/QEZLineRenderer.h"

#include <GL/glew.h>

#include <cmath>

#include "Graphics/CheckGLError.h"
#include "Graphics/GLContext.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZShader.h"

namespace QEZ {

QEZ_TYPE_DEF(LineRenderer, Renderable, "class QEZ::LineRenderer");

namespace {
constexpr int kArcSegments = 24;
constexpr float kTwoPi = 6.2831855f;
}  // namespace

LineRenderer::LineRenderer() { BuildLineModel(); }

LineRenderer::LineRenderer(const LineRenderer& other) : Renderable(other), MaxLines(other.MaxLines) {
    BuildLineModel();
}

LineRenderer::~LineRenderer() { delete lineModel; }

// MaxLines must keep its value after this: AddLine checks against it, not against the mesh size.
// Uploading the blank vertices reserves the GPU buffer that UpdateVertices later rewrites.
void LineRenderer::BuildLineModel() {
    lineModel = new Model(Model::LineKind{});
    lineModel->vertices.resize(static_cast<size_t>(2 * MaxLines));
    lineModel->UploadToGPU();
}

void LineRenderer::Initialize() { InitializeRenderable(); }

void LineRenderer::AddLine(QZVec2 from, QZVec2 to, const float color[4]) {
    if (!lineModel || vertexCount >= 2 * MaxLines) return;
    Vertex& a = lineModel->vertices[static_cast<size_t>(vertexCount)];
    Vertex& b = lineModel->vertices[static_cast<size_t>(vertexCount) + 1];
    a.position = from;
    b.position = to;
    for (int i = 0; i < 4; ++i) a.color[i] = b.color[i] = color[i];
    vertexCount += 2;
}

void LineRenderer::DrawArc(QZVec2 center, float radius, float from, float to, const float color[4]) {
    // An arc from 4.71 to 0 becomes 4.71 to 6.28, a quarter turn in steps of about 0.065.
    if (from > to) to += kTwoPi;
    const float step = (to - from) / kArcSegments;
    float angle = from;
    for (int i = 0; i < kArcSegments; ++i) {
        const QZVec2 a = center + QZVec2(std::cos(angle), std::sin(angle)) * radius;
        const QZVec2 b = center + QZVec2(std::cos(angle + step), std::sin(angle + step)) * radius;
        AddLine(a, b, color);
        angle += step;
    }
}

void LineRenderer::DrawRect(QZVec2 center, QZVec2 size, const float color[4]) {
    const QZVec2 h = size * 0.5f;
    const QZVec2 bl = center - h, tr = center + h;
    const QZVec2 br(tr.x, bl.y), tl(bl.x, tr.y);
    AddLine(bl, br, color);
    AddLine(br, tr, color);
    AddLine(tr, tl, color);
    AddLine(tl, bl, color);
}

void LineRenderer::DrawOrientedRect(float x, float y, float width, float height, float angle, const float color[4]) {
    QZVec2 dir;
    dir.FromAngle(angle);
    const QZVec2 u = dir * (width * 0.5f);
    const QZVec2 v = dir.Perp() * (height * 0.5f);
    const QZVec2 c(x, y);
    const QZVec2 corners[4] = {c + u + v, c - u + v, c - u - v, c + u - v};
    // Corners run round the outline, so neighbours form edges; the modulo joins the last corner
    // back to corner 0.
    for (int i = 0; i < 4; ++i) AddLine(corners[i], corners[(i + 1) % 4], color);
}

void LineRenderer::Render() {
    if (!lineModel) return;
    if (ShaderProgram* program = GetProgram(); program && HasGLContext()) {
        program->Use();
        const QZMtx44 identity;
        glUniformMatrix4fv(program->uniforms.mtxModel, 1, GL_TRUE, identity.m);
        QEZ_CHECK_GL_DRAW();
    }
    if (vertexCount > 0) {
        // Takes the last index, not a count: three lines give vertexCount 6 and the range 0 to 5.
        lineModel->UpdateVertices(vertexCount - 1);
        lineModel->Draw(0, vertexCount - 1);
    }
    vertexCount = 0;
}

}  // namespace QEZ
