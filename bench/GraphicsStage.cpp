/*
 * Sets up what the drawing benchmarks share: a booted engine, a camera, a test texture, a way to
 * set the engine's draw lists aside, and a plain GL path to compare with. BootEngine must have
 * succeeded before the rest is used, since textures, buffers and shaders need its GL context. In
 * the reference path, Capture turns renderables into world-space vertices grouped by texture, and
 * Draw uploads and draws them as often as wanted without looking at the renderables again. Capture
 * and DrawListsOfOwn both work on the lists of the one Graphics instance.
 */
#include "GraphicsStage.h"

#include <GL/glew.h>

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
#include "Graphics/QEZTexture.h"
#include "Resources/ResourceManager.h"
#include "Support/PixelCamera.h"

namespace bench {

bool BootEngine() {
    // The static holds the outcome of the one attempt, so later calls neither boot again nor retry
    // after a failure.
    static const bool ok = [] {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return false;
        QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
        engine->Initialize();
        QEZ::QEZEngine::RegisterComponents();
        engine->PostInitialize();
        // With the cap on, a measured frame would include time spent waiting for the next one.
        QEZ::FRC::Instance()->capFrameRate = false;
        // The benchmarks and Capture use spriteBatch without a null check, so its presence is part
        // of success.
        return QEZ::Graphics::Instance()->HasContext() && QEZ::Graphics::Instance()->spriteBatch != nullptr;
    }();
    return ok;
}

QEZ::GameObject* MakeCamera() { return testing_support::MakePixelCamera(0, 0, kWidth, kHeight, true); }

QEZ::Resource<QEZ::Texture>* SpriteTexture() {
    // Made on the first call and kept for the rest of the process; callers share the pointer and
    // must not delete it.
    static QEZ::Resource<QEZ::Texture>* wrapper = [] {
        auto* texture = new QEZ::Texture();
        texture->width = texture->height = 64;
        texture->pixels.reset(new unsigned char[64 * 64 * 4]);
        // Red grows with the column and green with the row, four per texel, so both end at 252.
        // Every seventh texel is transparent: i = 70 is column 6, row 1, giving red 24, green 4
        // and alpha 0.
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
// Positions arrive already in world space, so there is no model matrix. The three locations must
// match the attribute pointers set in the ReferencePath constructor.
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
    // A shader deleted while attached is only marked; GL frees it along with the program.
    glDeleteShader(vertex);
    glDeleteShader(pixel);
    viewProjLocation_ = glGetUniformLocation(program_, "viewProj");
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The buffer has to be bound before the attribute pointers are set, because each pointer
    // records the buffer bound at that time.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizei stride = sizeof(QEZ::BatchVertex);
    // The offsets follow BatchVertex: three position floats take 12 bytes, two uv floats bring it
    // to 20, and four colour floats follow. A change to that struct must be carried over here.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
    for (unsigned i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    glBindVertexArray(0);
    // A bound sampler object overrides the filter and wrap settings of the texture itself, so
    // every run is sampled alike.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

ReferencePath::~ReferencePath() {
    glDeleteSamplers(1, &sampler_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

// Moves a unit square centred on the origin through a row-major matrix, whose translation sits in
// elements 3, 7 and 11. With scale 64, no rotation and x translation 100, the corners land at x =
// 68 and x = 132.
void ReferencePath::Quad(const float m[16], unsigned texture, const float color[4]) {
    // Only the latest run is compared, so textures in the order A, A, B, A give three runs.
    // Merging the last A into the first would change the draw order, which blending depends on.
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, static_cast<int>(vertices_.size()), 0});
    const float corner[6][4] = {{-0.5f, 0.5f, 0, 1}, {-0.5f, -0.5f, 0, 0}, {0.5f, -0.5f, 1, 0},
                                {-0.5f, 0.5f, 0, 1}, {0.5f, -0.5f, 1, 0},  {0.5f, 0.5f, 1, 1}};
    for (const auto& c : corner) {
        QEZ::BatchVertex v{};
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

void ReferencePath::Capture(const std::vector<QEZ::Renderable*>& renderables) {
    vertices_.clear();
    runs_.clear();
    quads = 0;
    const float worldScale = QEZ::Graphics::Instance()->worldScale;
    for (QEZ::Renderable* r : renderables) {
        QEZ::Texture* texture = r->GetTexture();
        // Anything drawn with a program other than the one the sprite batch replaces is left out,
        // as are hidden or untextured renderables.
        if (!r->Visible || !texture || r->GetProgram() != QEZ::Graphics::Instance()->spriteBatch->Replaces()) continue;
        // An emitter gives one quad per active particle, all in its texture. Other renderables
        // must match the base TYPE exactly, so derived kinds with a TYPE of their own are skipped.
        if (auto* emitter = dynamic_cast<ParticleEmitter*>(r)) {
            for (const Particle* p : emitter->active)
                Quad(ParticleEmitter::ParticleMatrix(*p, worldScale).m, texture->id, p->color);
        } else if (r->GetType() == &QEZ::Renderable::TYPE) {
            Quad(r->ModelMatrix().m, texture->id, r->modulationColor);
        }
    }
}

void ReferencePath::Draw(const float viewProj[16]) {
    // glClear obeys the scissor rectangle, so a leftover one would leave part of the window
    // uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    // GL_TRUE has GL transpose the matrix, which is stored by rows.
    glUniformMatrix4fv(viewProjLocation_, 1, GL_TRUE, viewProj);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Giving the buffer new storage each frame lets the driver avoid waiting for draws that still
    // read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QEZ::BatchVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindSampler(0, sampler_);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    // Left bound, the sampler would go on overriding the settings of textures the engine draws
    // from unit 0.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    // The engine's own path keeps a cache of this state.
    QEZ::glstate::Invalidate();
}

DrawListsOfOwn::DrawListsOfOwn() {
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    // The members start empty, so the swap leaves the graphics system with empty lists.
    renderables_.swap(graphics->renderables);
    cameras_.swap(graphics->cameras);
}

DrawListsOfOwn::~DrawListsOfOwn() {
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    // Objects made meanwhile should be gone by now: whatever pointers the lists still hold are
    // swapped into the members and dropped, without deleting what they point to.
    renderables_.swap(graphics->renderables);
    cameras_.swap(graphics->cameras);
}

}  // namespace bench
