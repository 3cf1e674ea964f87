/*
 * Brings up the engine for the drawing benchmarks, makes their camera and texture, and times two
 * ways of drawing the graphics system's list. The engine's way is its own update; the reference
 * turns the sorted list into world-space vertices and runs, then replays the runs in order with
 * plain GL calls. Both loops end each frame with glFinish, so the time includes the rendering and
 * not just the queuing of commands. The two paths share one GL context, so the reference must put
 * back the state it changes and invalidate the engine's cached view of it. Everything here but
 * BootEngine needs a successful BootEngine first.
 */
#include "GraphicsStage.h"

#include <GL/glew.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/QEZEngine.h"
#include "Graphics/GLContext.h"
#include "Graphics/GLState.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "Resources/ResourceManager.h"
#include "Support/PixelCamera.h"

namespace bench {

bool BootEngine() {
    static const bool ok = [] {
        // An unset or empty DISPLAY ends the attempt before the engine is touched, so the
        // benchmarks can be skipped on a machine without a screen.
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return false;
        QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
        engine->Initialize();
        QEZ::QEZEngine::RegisterComponents();
        engine->PostInitialize();
        QEZ::FRC::Instance()->capFrameRate = false;
        // The sprite batch is part of the test because Build and the sprite benchmark use it
        // without a check of their own.
        return QEZ::Graphics::Instance()->HasContext() && QEZ::Graphics::Instance()->spriteBatch != nullptr;
    }();
    return ok;
}

QEZ::GameObject* MakeCamera() { return testing_support::MakePixelCamera(0, 0, kWidth, kHeight, true); }

QEZ::Resource<QEZ::Texture>* SpriteTexture() {
    static QEZ::Resource<QEZ::Texture>* wrapper = [] {
        auto* texture = new QEZ::Texture();
        texture->width = texture->height = 64;
        texture->pixels.reset(new unsigned char[64 * 64 * 4]);
        // Red grows with the column and green with the row, 4 a texel; every seventh texel is
        // transparent. Texel 130 is column 2, row 2, so red and green are both 8, and as 130 % 7
        // is 4 it is opaque.
        for (int i = 0; i < 64 * 64; ++i) {
            unsigned char* p = texture->pixels.get() + 4 * i;
            p[0] = static_cast<unsigned char>(i % 64 * 4);
            p[1] = static_cast<unsigned char>(i / 64 * 4);
            p[2] = 128;
            p[3] = (i % 7) ? 255 : 0;
        }
        texture->Upload();
        auto* resource = new QEZ::Resource<QEZ::Texture>();
        resource->SetName("Bench64.png");
        texture->SetName("Bench64.png");
        resource->SetRaw(texture);
        // Not in the resource manager: a level load with a reload would free it.
        return resource;
    }();
    return wrapper;
}

namespace {
// Positions arrive already in world space, so quads with different transforms can share one draw
// call. The three locations must match the attribute pointers set in the ReferencePath
// constructor.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 viewProj;
out vec2 fUv;
out vec4 fColor;
void main() {
    fUv = uv;
    fColor = color;
    gl_Position = viewProj * vec4(position, 1.0);
})";
const char* kPixel = R"(#version 330 core
in vec2 fUv;
in vec4 fColor;
uniform sampler2D image;
out vec4 outColor;
void main() { outColor = texture(image, fUv) * fColor; })";

unsigned Compile(unsigned kind, const char* source) {
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}
}  // namespace

ReferencePath::ReferencePath() {
    program_ = glCreateProgram();
    const unsigned vertex = Compile(GL_VERTEX_SHADER, kVertex), pixel = Compile(GL_FRAGMENT_SHADER, kPixel);
    glAttachShader(program_, vertex);
    glAttachShader(program_, pixel);
    glLinkProgram(program_);
    // A shader still attached to a program is only marked for deletion; GL frees it along with the
    // program, so the destructor has no shaders to delete.
    glDeleteShader(vertex);
    glDeleteShader(pixel);
    viewProjLocation_ = glGetUniformLocation(program_, "viewProj");
    glGenVertexArrays(1, &vertexArray_);
    // Bound before the buffers because it records the attribute pointers, the vertex buffer each
    // one reads and the index buffer; Frame then needs only this one binding to draw.
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    for (unsigned i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    // A bound sampler object overrides the texture's own filtering, so a run can be drawn with
    // nearest sampling while the engine's texture parameters stay untouched.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

ReferencePath::~ReferencePath() {
    glDeleteSamplers(1, &sampler_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

namespace {
// Window pixel of a point of the unit quad placed by the matrix, and its clip depth.
void ToPixel(const float m[16], const float viewProj[16], float x, float y, float out[3]) {
    // The matrices are row-major, with the translation in elements 3, 7 and 11. There is no
    // division by w, so this holds for orthographic views. With v[0] = 2/1920 and v[1], v[2] and
    // v[3] zero, a 64-wide quad centred on x = 100 has its left corner at 68, which lands on pixel
    // 1028.
    const float wx = m[0] * x + m[1] * y + m[3], wy = m[4] * x + m[5] * y + m[7], wz = m[8] * x + m[9] * y + m[11];
    const float* v = viewProj;
    out[0] = (v[0] * wx + v[1] * wy + v[2] * wz + v[3] + 1.0f) * 0.5f * kWidth;
    out[1] = (v[4] * wx + v[5] * wy + v[6] * wz + v[7] + 1.0f) * 0.5f * kHeight;
    out[2] = v[8] * wx + v[9] * wy + v[10] * wz + v[11];
}

bool Whole(float value) { return std::fabs(value - std::round(value)) <= 1.0f / 4096.0f; }
}  // namespace

// Zero m[1] and m[4] rule out rotation and skew; a whole first corner and a size equal to the
// texture's then put the opposite corner on the grid too. Sizes are compared without sign, so
// mirrored quads pass. A first corner at 1028.5 fails, and the quad is drawn filtered.
bool ReferencePath::Exact(const float m[16], const QEZ::Texture& texture) const {
    float lo[3], hi[3];
    ToPixel(m, viewProj_, -0.5f, -0.5f, lo);
    ToPixel(m, viewProj_, 0.5f, 0.5f, hi);
    return m[1] == 0.0f && m[4] == 0.0f && Whole(lo[0]) && Whole(lo[1]) &&
           std::fabs(std::fabs(hi[0] - lo[0]) - float(texture.width)) <= 1.0f / 4096.0f &&
           std::fabs(std::fabs(hi[1] - lo[1]) - float(texture.height)) <= 1.0f / 4096.0f;
}

void ReferencePath::Quad(const float m[16], const QEZ::Texture& texture, const float color[4], bool blend,
                         bool nearest) {
    if (covering_) {
        float lo[3], hi[3];
        ToPixel(m, viewProj_, -0.5f, -0.5f, lo);
        ToPixel(m, viewProj_, 0.5f, 0.5f, hi);
        // Only an unbroken row of opaque, axis-aligned quads from the start of the frame can
        // replace the clear. The first quad that fails, or the ninth in the row, ends the
        // collecting until Build resets it; the rectangles gathered so far still count.
        covering_ = !blend && m[1] == 0.0f && m[4] == 0.0f && std::fabs(lo[2]) < 1.0f && cover_.size() < 8;
        if (covering_)
            cover_.push_back({std::fmin(lo[0], hi[0]), std::fmin(lo[1], hi[1]), std::fmax(lo[0], hi[0]),
                              std::fmax(lo[1], hi[1])});
    }
    const int first = static_cast<int>(6 * quads);
    // Only the last run can be extended, as joining an earlier one would change the drawing order.
    // Quads with textures A, A, B, A give three runs, with first 0, 12, 18 and count 12, 6, 6.
    if (runs_.empty() || runs_.back().own || runs_.back().texture != texture.id || runs_.back().blend != blend ||
        runs_.back().nearest != nearest)
        runs_.push_back({texture.id, blend, nearest, first, 0, nullptr});
    const float corner[4][4] = {{-0.5f, -0.5f, 0, 0}, {0.5f, -0.5f, 1, 0}, {-0.5f, 0.5f, 0, 1}, {0.5f, 0.5f, 1, 1}};
    for (const auto& c : corner) {
        Vertex v;
        v.position[0] = m[0] * c[0] + m[1] * c[1] + m[3];
        v.position[1] = m[4] * c[0] + m[5] * c[1] + m[7];
        v.position[2] = m[8] * c[0] + m[9] * c[1] + m[11];
        v.uv[0] = c[2];
        v.uv[1] = c[3];
        for (int i = 0; i < 4; ++i) v.color[i] = color[i];
        vertices_.push_back(v);
    }
    runs_.back().count += 6;
    ++quads;
}

void ReferencePath::Build(const std::vector<QEZ::Renderable*>& renderables) {
    vertices_.clear();
    runs_.clear();
    cover_.clear();
    covering_ = true;
    quads = 0;
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    const QEZ::ShaderProgram* sprites = graphics->spriteBatch->Replaces();
    for (QEZ::Renderable* r : renderables) {
        // Hidden emitters are passed over before their Update, so their particles stand still in
        // this path.
        if (!r->Visible) continue;
        QEZ::Texture* texture = r->GetTexture();
        const bool sprite = texture && r->GetProgram() == sprites;
        auto* emitter = sprite ? dynamic_cast<ParticleEmitter*>(r) : nullptr;
        if (!sprite || (!emitter && r->GetType() != &QEZ::Renderable::TYPE)) {
            // Text and the like: drawn by their own code in their place, as any path must.
            if (r->GetProgram()) runs_.push_back({0, false, false, 0, 0, r});
            // Its own code may leave pixels bare or blend with what lies beneath, so quads after
            // it are no longer collected as cover.
            covering_ = false;
            continue;
        }
        if (emitter) {
            // Building has a side effect: each call moves the particles one step, so it must run
            // exactly once a frame.
            emitter->Update();
            for (const Particle* p : emitter->active) {
                const QZMtx44 m = ParticleEmitter::ParticleMatrix(*p, graphics->worldScale);
                Quad(m.m, *texture, p->color, QEZ::SpriteBatch::NeedsBlend(texture, p->color[3]), false);
            }
        } else {
            const QZMtx44 m = r->ModelMatrix();
            Quad(m.m, *texture, r->modulationColor, QEZ::SpriteBatch::NeedsBlend(texture, r->modulationColor[3]),
                 Exact(m.m, *texture));
        }
    }
}

bool ReferencePath::Covered() const { return QEZ::SpriteBatch::CoverEveryPixel(cover_, kWidth, kHeight); }

void ReferencePath::Frame(const std::vector<QEZ::Renderable*>& renderables, const QEZ::Camera& camera) {
    const QZMtx44 viewProjMatrix = camera.GetProjectionMatrix() * camera.GetViewMatrix();
    const float* viewProj = viewProjMatrix.m;
    // The pointer borrows a matrix local to this call. Quad and Exact read it, so it must be set
    // before Build and not be used after Frame returns.
    viewProj_ = viewProj;
    Build(renderables);
    // The camera's viewport of the window's size, perhaps moved up or down: the rows it leaves
    // keep the window's clear colour, and its own clear is needed only where the quads leave a gap.
    const int x = static_cast<int>(camera.VPPos.x), y = static_cast<int>(camera.VPPos.y);
    glEnable(GL_SCISSOR_TEST);
    const float* pink = QEZ::kBackgroundColor;
    glClearColor(pink[0], pink[1], pink[2], pink[3]);
    if (y != 0) {
        // GL counts rows from the bottom. With y = 40 the strip is rows 0 to 39; with y = -40 it
        // starts at 1080 - 40 = 1040 and reaches the top.
        glScissor(0, y > 0 ? 0 : kHeight + y, kWidth, std::abs(y));
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glViewport(x, y, kWidth, kHeight);
    // glClear ignores the viewport and obeys the scissor, so this keeps the camera's clear off the
    // strip painted above.
    glScissor(x, y, kWidth, kHeight);
    if (!Covered()) {
        glClearColor(camera.VPColor[0], camera.VPColor[1], camera.VPColor[2], camera.VPColor[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    // GL_TRUE makes GL transpose the row-major matrix into the column order the shader expects.
    glUniformMatrix4fv(viewProjLocation_, 1, GL_TRUE, viewProj);
    glBindVertexArray(vertexArray_);
    // The index pattern does not depend on the frame, so the buffer only ever grows: after 5000
    // quads, a frame of 1000 uses its first 6000 indices. Quad 1 is written as 4, 5, 6, 6, 5, 7.
    // The upload goes to the index buffer of the vertex array bound just above.
    if (quads > indexedQuads_) {
        // Two triangles over the four corners of each quad, written once for the largest frame.
        std::vector<uint32_t> indices;
        indices.reserve(6 * quads);
        for (uint32_t q = 0; q < quads; ++q)
            for (uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(4 * q + corner);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        indexedQuads_ = quads;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Giving the buffer new storage each frame lets the driver avoid waiting for draws that still
    // read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (const Run& run : runs_) {
        if (run.own) {
            // Drawn as the engine draws it: blended, with the texture's own filtering.
            glEnable(GL_BLEND);
            glBindSampler(0, 0);
            // The engine's cache knows nothing of the direct GL calls made here; left as it was,
            // it could skip a binding that the renderable needs.
            QEZ::glstate::Invalidate();
            QEZ::ShaderProgram* program = run.own->GetProgram();
            program->Use();
            glUniformMatrix4fv(program->uniforms.mtxViewProj, 1, GL_TRUE, viewProj);
            run.own->Render();
            // The renderable's code may leave another program and vertex array bound, and the runs
            // that follow rely on these two.
            glUseProgram(program_);
            glBindVertexArray(vertexArray_);
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, run.texture);
        if (run.blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        glBindSampler(0, run.nearest ? sampler_ : 0);
        // The last argument is a byte offset into the index buffer: a run starting at index 12
        // begins at byte 48.
        glDrawElements(GL_TRIANGLES, run.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(sizeof(uint32_t) * run.first));
    }
    glBindSampler(0, 0);
    glEnable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // The engine's own path keeps a cache of this state.
    QEZ::glstate::Invalidate();
}

void EngineFrames(benchmark::State& state) {
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    // One frame outside the timing takes the first-use costs, and glFinish keeps its leftover work
    // out of the first measured iteration.
    graphics->Update();
    glFinish();
    for (auto _ : state) {
        graphics->Update();
        glFinish();
    }
}

void ReferenceFrames(benchmark::State& state, const QEZ::Camera* camera) {
    ReferencePath reference;
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    // The untimed frame also fills the index buffer and grows the vectors, so the timed frames
    // mostly reuse them.
    reference.Frame(graphics->renderables, *camera);
    glFinish();
    for (auto _ : state) {
        // The engine's update sorts as well, so the sort belongs inside the reference's timed
        // loop.
        graphics->SortRenderables();
        reference.Frame(graphics->renderables, *camera);
        graphics->Present();
        glFinish();
    }
    // Build restarts the count each frame, so this is the last frame's number and not a sum.
    state.counters["quads"] = static_cast<double>(reference.quads);
}

// The members start out empty, so swapping them in empties the engine's lists and keeps the old
// ones here without copying.
DrawListsOfOwn::DrawListsOfOwn() {
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    renderables_.swap(graphics->renderables);
    cameras_.swap(graphics->cameras);
}

// What is still in the engine's lists now is dropped as bare pointers, not deleted; the objects
// must be shut down and freed by their owner.
DrawListsOfOwn::~DrawListsOfOwn() {
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    renderables_.swap(graphics->renderables);
    cameras_.swap(graphics->cameras);
}

}  // namespace bench
