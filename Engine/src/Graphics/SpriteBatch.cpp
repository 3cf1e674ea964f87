#include "Graphics/SpriteBatch.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "Graphics/CheckGLError.h"
#include "Graphics/GLContext.h"
#include "Graphics/GLState.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"

namespace QEZ {

namespace {
// Nearest sampling gives linear filtering's pixels only while every texel centre lands on a pixel
// centre. On llvmpipe a 16 x 16 texture of full contrast drawn 1/2000 pixel off the grid still
// gives the same pixels, 1/1000 pixel off changes channels by one step. The size and the place may
// each be off by this much, in pixels, so that together they stay under 1/2000.
constexpr float kTexelTolerance = 1.0f / 4096.0f;
// Corners this close to the near or far plane, in clip units, may be clipped: they cover nothing.
constexpr float kDepthMargin = 1.0e-4f;
// Pixel centres must lie this far inside a covering rectangle: edges exactly on a centre depend
// on the rasteriser's tie rule.
constexpr float kCoverMargin = 0.01f;

// Corners the batch may write once: the batch vertex takes only position and uv from the mesh.
bool SameCorner(const Vertex& a, const Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y;
}

bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

// The positions of the ".model" unit quad, the only mesh whose cover is worked out.
bool IsUnitQuad(const Model& mesh) {
    if (mesh.vertices.size() != 6) return false;
    for (const Vertex& v : mesh.vertices)
        if (std::fabs(v.position.x) != 0.5f || std::fabs(v.position.y) != 0.5f) return false;
    // Two triangles over the square: they share one diagonal and nothing else.
    const auto& v = mesh.vertices;
    auto same = [](const Vertex& a, const Vertex& b) { return a.position.x == b.position.x && a.position.y == b.position.y; };
    for (int t = 0; t < 6; t += 3)
        if (same(v[t], v[t + 1]) || same(v[t], v[t + 2]) || same(v[t + 1], v[t + 2])) return false;
    const Vertex* shared[2] = {nullptr, nullptr};
    int count = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 3; j < 6; ++j)
            if (same(v[i], v[j]) && count < 2) shared[count++] = &v[i];
    return count == 2 && shared[0]->position.x != shared[1]->position.x &&
           shared[0]->position.y != shared[1]->position.y;
}
}  // namespace

SpriteBatch* SpriteBatch::Create(ShaderProgram* replaced, ShaderProgram* full, ShaderProgram* plain) {
    if (!HasGLContext() || !replaced || !full || !plain || !full->linked || !plain->linked) return nullptr;
    return new SpriteBatch(replaced, full, plain);
}

SpriteBatch::SpriteBatch(ShaderProgram* replaced, ShaderProgram* full, ShaderProgram* plain)
    : replaced_(replaced), full_(full), plain_(plain) {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Two layouts over the one buffer: with the colour offsets, and without them for the plain
    // program, which reads none (a quarter fewer bytes a corner to write, upload and fetch).
    glGenVertexArrays(2, vertexArrays_);
    for (int layout = 0; layout < 2; ++layout) {
        glBindVertexArray(vertexArrays_[layout]);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        const GLsizei stride = static_cast<GLsizei>(sizeof(float) * (layout == kPlainLayout ? kPlainFloats : kFullFloats));
        const auto at = [](size_t floats) { return reinterpret_cast<void*>(sizeof(float) * floats); };
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(3));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(5));
        for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
        if (layout != kPlainLayout) {
            glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, at(9));
            glEnableVertexAttribArray(3);
        }
        // The vertex array holds the index buffer binding.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    }
    glBindVertexArray(0);
    glstate::Invalidate();
    // Sampler state replaces the texture's own while bound, wrap included.
    glGenSamplers(1, &nearestSampler_);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    QEZ_CHECK_GL();
}

SpriteBatch::~SpriteBatch() {
    if (!HasGLContext()) return;
    glBindSampler(0, 0);
    glDeleteSamplers(1, &nearestSampler_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(2, vertexArrays_);
    glstate::Invalidate();
}

void SpriteBatch::Begin(const QZMtx44& viewProj, unsigned pass, int viewportWidth, int viewportHeight) {
    vertices_.clear();
    indices_.clear();
    lastTexelTest_ = TexelTest();
    corners_ = Corners();
    viewProj_ = viewProj;
    pass_ = pass;
    halfViewport_[0] = 0.5f * static_cast<float>(viewportWidth);
    halfViewport_[1] = 0.5f * static_cast<float>(viewportHeight);
    const float* m = viewProj.m;
    affineView_ = m[12] == 0.0f && m[13] == 0.0f && m[14] == 0.0f && m[15] == 1.0f;
    // Whatever drew since the last pass may have changed these.
    glBlend_ = -1;
    glNearest_ = -1;
}

bool SpriteBatch::Accepts(const Model& mesh, const Texture* texture) {
    return texture && texture->id && mesh.primitive == Model::kTriangles && mesh.fillMode == 0 &&
           !mesh.vertices.empty() && mesh.vertices.size() % 3 == 0 &&
           static_cast<size_t>(mesh.uploadedCount) == mesh.vertices.size();
}

bool SpriteBatch::NeedsBlend(const Texture* texture, float alpha) { return !(texture && texture->opaque && alpha >= 1.0f); }

bool SpriteBatch::ToPixels(const QZMtx44& matrix, float x, float y, float out[2], float* depth) const {
    if (!affineView_) return false;
    const float* a = matrix.m;
    const float wx = a[0] * x + a[1] * y + a[3], wy = a[4] * x + a[5] * y + a[7], wz = a[8] * x + a[9] * y + a[11];
    const float* v = viewProj_.m;
    const float cx = v[0] * wx + v[1] * wy + v[2] * wz + v[3];
    const float cy = v[4] * wx + v[5] * wy + v[6] * wz + v[7];
    out[0] = (cx + 1.0f) * halfViewport_[0];
    out[1] = (cy + 1.0f) * halfViewport_[1];
    if (depth) *depth = v[8] * wx + v[9] * wy + v[10] * wz + v[11];
    return true;
}

bool SpriteBatch::TexelScale(const Model& mesh, const QZMtx44& matrix, const Texture& texture,
                             float originFromFirst[2]) const {
    if (mesh.vertices.size() < 3 || texture.width == 0 || texture.height == 0) return false;
    float s[3][2];
    for (int i = 0; i < 3; ++i)
        if (!ToPixels(matrix, mesh.vertices[i].position.x, mesh.vertices[i].position.y, s[i])) return false;
    const QZVec2 t0 = mesh.vertices[0].uv, t1 = mesh.vertices[1].uv, t2 = mesh.vertices[2].uv;
    const float du1 = t1.x - t0.x, dv1 = t1.y - t0.y, du2 = t2.x - t0.x, dv2 = t2.y - t0.y;
    const float det = du1 * dv2 - du2 * dv1;
    if (std::fabs(det) < 1.0e-12f) return false;
    // Pixels per unit of u and of v: the triangle's edges in pixels over its edges in uv.
    float perU[2], perV[2];
    for (int k = 0; k < 2; ++k) {
        const float e1 = s[1][k] - s[0][k], e2 = s[2][k] - s[0][k];
        perU[k] = (e1 * dv2 - e2 * dv1) / det;
        perV[k] = (e2 * du1 - e1 * du2) / det;
        originFromFirst[k] = -(perU[k] * t0.x + perV[k] * t0.y);
    }
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    return Near(std::fabs(perU[0]), w, kTexelTolerance) && Near(perU[1], 0.0f, kTexelTolerance) &&
           Near(perV[0], 0.0f, kTexelTolerance) && Near(std::fabs(perV[1]), h, kTexelTolerance);
}

bool SpriteBatch::OnPixelGrid(const Model& mesh, const QZMtx44& matrix, const float originFromFirst[2]) const {
    // With one texel per pixel, texel centres fall on pixel centres exactly when a texel corner,
    // the texture's uv origin, falls on a pixel corner.
    float first[2];
    if (!ToPixels(matrix, mesh.vertices[0].position.x, mesh.vertices[0].position.y, first)) return false;
    for (int k = 0; k < 2; ++k) {
        const float origin = first[k] + originFromFirst[k];
        if (!Near(origin, std::round(origin), kTexelTolerance)) return false;
    }
    return true;
}

bool SpriteBatch::OneTexelPerPixel(const Model& mesh, const QZMtx44& matrix, const Texture& texture) const {
    float originFromFirst[2];
    return TexelScale(mesh, matrix, texture, originFromFirst) && OnPixelGrid(mesh, matrix, originFromFirst);
}

bool SpriteBatch::CachedOneTexelPerPixel(const Model& mesh, const QZMtx44& matrix, const Texture& texture) {
    // Within a pass the scale test depends only on the mesh, the matrix's linear part and the
    // texture's size; the place on the pixel grid is tested for each sprite.
    const float* a = matrix.m;
    const float linear[6] = {a[0], a[1], a[4], a[5], a[8], a[9]};
    TexelTest& last = lastTexelTest_;
    if (!(last.mesh == &mesh && last.width == texture.width && last.height == texture.height &&
          std::equal(linear, linear + 6, last.linear))) {
        last.mesh = &mesh;
        last.width = texture.width;
        last.height = texture.height;
        std::copy(linear, linear + 6, last.linear);
        last.result = TexelScale(mesh, matrix, texture, last.originFromFirst);
    }
    return last.result && OnPixelGrid(mesh, matrix, last.originFromFirst);
}

bool SpriteBatch::FilledRect(const Model& mesh, const QZMtx44& matrix, PixelRect& out) const {
    if (!IsUnitQuad(mesh)) return false;
    float corner[4][2];
    const float local[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        // A quad with every corner between the near and far planes is drawn whole; one behind the
        // camera or beyond its far plane is clipped, in part or all.
        float depth = 0.0f;
        if (!ToPixels(matrix, local[i][0], local[i][1], corner[i], &depth) || std::fabs(depth) > 1.0f - kDepthMargin)
            return false;
    }
    float lo[2] = {corner[0][0], corner[0][1]}, hi[2] = {corner[0][0], corner[0][1]};
    for (const auto& c : corner)
        for (int k = 0; k < 2; ++k) {
            lo[k] = std::fmin(lo[k], c[k]);
            hi[k] = std::fmax(hi[k], c[k]);
        }
    // Axis-aligned: every corner on the bounds.
    for (const auto& c : corner)
        for (int k = 0; k < 2; ++k)
            if (!Near(c[k], lo[k], 1.0e-3f) && !Near(c[k], hi[k], 1.0e-3f)) return false;
    out = {lo[0], lo[1], hi[0], hi[1]};
    return true;
}

namespace {
// The pixel centres i + 0.5 strictly inside [lo, hi] by the margin, as a half-open index range.
void CentresInside(float lo, float hi, int& first, int& end) {
    first = static_cast<int>(std::floor(lo + kCoverMargin - 0.5f)) + 1;
    end = static_cast<int>(std::ceil(hi - kCoverMargin - 0.5f));
}
}  // namespace

bool SpriteBatch::CoverEveryPixel(const std::vector<PixelRect>& rects, int width, int height) {
    if (width <= 0 || height <= 0) return true;
    struct Span {
        int first, end;
    };
    std::vector<Span> columns(rects.size()), rows(rects.size());
    std::vector<int> cuts = {0};
    for (size_t i = 0; i < rects.size(); ++i) {
        CentresInside(rects[i].x0, rects[i].x1, columns[i].first, columns[i].end);
        CentresInside(rects[i].y0, rects[i].y1, rows[i].first, rows[i].end);
        cuts.push_back(columns[i].first);
        cuts.push_back(columns[i].end);
    }
    // Between two cuts the same rectangles hold every column: test one column per stretch.
    for (int column : cuts) {
        if (column < 0 || column >= width) continue;
        std::vector<Span> spans;
        for (size_t i = 0; i < rects.size(); ++i)
            if (columns[i].first <= column && column < columns[i].end) spans.push_back(rows[i]);
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
        int reach = 0;
        for (const Span& span : spans) {
            if (span.first > reach) break;
            reach = std::max(reach, span.end);
        }
        if (reach < height) return false;
    }
    return true;
}

void SpriteBatch::Add(const Model& mesh, const QZMtx44& matrix, const Texture& texture, const float color[4],
                      const float hsl[3], bool blend, bool mayUseNearest) {
    StartRun(mesh, texture, hsl, blend, mayUseNearest && CachedOneTexelPerPixel(mesh, matrix, texture));
    AddPlaced(matrix, color);
}

void SpriteBatch::StartRun(const Model& mesh, const Texture& texture, const float hsl[3], bool blend, bool nearest) {
    State state;
    state.program = (hsl[0] == 0.0f && hsl[1] == 0.0f && hsl[2] == 0.0f) ? plain_ : full_;
    state.texture = texture.id;
    state.blend = blend;
    state.nearest = nearest;
    if (!indices_.empty() && !(state == pending_)) Flush();
    pending_ = state;
    for (int i = 0; i < 3; ++i) hsl_[i] = hsl[i];
    if (corners_.mesh != &mesh) FindCorners(mesh);
}

void SpriteBatch::FindCorners(const Model& mesh) {
    // Corners the mesh's triangles share (a quad's diagonal) are written once and indexed, so the
    // rasteriser's vertex stage transforms four corners of a quad rather than six.
    Corners& c = corners_;
    c.mesh = &mesh;
    c.source = mesh.vertices.data();
    c.count = mesh.vertices.size();
    c.shared = c.count <= kMaxSharedMesh;
    c.unique = c.count;
    if (!c.shared) return;
    const Vertex* corner[kMaxSharedMesh];
    c.unique = 0;
    for (size_t i = 0; i < c.count; ++i) {
        size_t j = 0;
        while (j < c.unique && !SameCorner(*corner[j], c.source[i])) ++j;
        if (j == c.unique) {
            corner[c.unique] = &c.source[i];
            c.corner[c.unique++] = {c.source[i].position.x, c.source[i].position.y, c.source[i].uv.x, c.source[i].uv.y};
        }
        c.slot[i] = static_cast<uint32_t>(j);
    }
}

namespace {
// One corner: position, texture coordinates, tint, and with the full layout the colour offsets.
template <size_t kFloats>
void WriteCorner(float* out, const float* a, float x, float y, float u, float v, const float color[4],
                 const float hsl[3]) {
    out[0] = a[0] * x + a[1] * y + a[3];
    out[1] = a[4] * x + a[5] * y + a[7];
    out[2] = a[8] * x + a[9] * y + a[11];
    out[3] = u;
    out[4] = v;
    for (int i = 0; i < 4; ++i) out[5 + i] = color[i];
    for (size_t i = 9; i < kFloats; ++i) out[i] = hsl[i - 9];
}
}  // namespace

void SpriteBatch::AddPlaced(const QZMtx44& matrix, const float color[4]) {
    if (pending_.program == plain_)
        Place<kPlainFloats>(matrix, color);
    else
        Place<kFullFloats>(matrix, color);
}

template <size_t kFloats>
void SpriteBatch::Place(const QZMtx44& matrix, const float color[4]) {
    const Corners& c = corners_;
    const uint32_t base = static_cast<uint32_t>(vertices_.size() / kFloats);
    uint32_t* index = indices_.Extend(c.count);
    float* out = vertices_.Extend(c.unique * kFloats);
    const float* a = matrix.m;
    if (c.shared) {
        for (size_t k = 0; k < c.unique; ++k, out += kFloats) {
            const Corner& v = c.corner[k];
            WriteCorner<kFloats>(out, a, v.x, v.y, v.u, v.v, color, hsl_);
        }
        for (size_t i = 0; i < c.count; ++i) index[i] = base + c.slot[i];
        return;
    }
    for (size_t k = 0; k < c.count; ++k, out += kFloats) {
        const Vertex& v = c.source[k];
        WriteCorner<kFloats>(out, a, v.position.x, v.position.y, v.uv.x, v.uv.y, color, hsl_);
        index[k] = base + static_cast<uint32_t>(k);
    }
}

void SpriteBatch::ApplyState() {
    const bool plain = pending_.program == plain_;
    (plain ? plain_ : full_)->SetViewProj(viewProj_, pass_);
    glstate::BindVertexArray(vertexArrays_[plain ? kPlainLayout : kFullLayout]);
    glstate::PolygonFill(0);
    glstate::BindTexture2D(pending_.texture);
    if (glBlend_ != static_cast<int>(pending_.blend)) {
        if (pending_.blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        glBlend_ = pending_.blend;
    }
    if (glNearest_ != static_cast<int>(pending_.nearest)) {
        glBindSampler(0, pending_.nearest ? nearestSampler_ : 0);
        glNearest_ = pending_.nearest;
    }
}

void SpriteBatch::Flush() {
    if (indices_.empty()) return;
    ApplyState();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // New storage each time: the rasteriser may still read the previous run's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
    vertices_.clear();
    indices_.clear();
    QEZ_CHECK_GL_DRAW();
}

void SpriteBatch::Suspend() {
    Flush();
    // What draws next by its own code may change a mesh.
    corners_ = Corners();
    if (glBlend_ != 1) {
        glEnable(GL_BLEND);
        glBlend_ = 1;
    }
    if (glNearest_ != 0) {
        glBindSampler(0, 0);
        glNearest_ = 0;
    }
}

}  // namespace QEZ
