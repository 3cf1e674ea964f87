#pragma once
// The engine booted once per process on ./data in its own 1920 x 1080 window, for the drawing
// benchmarks; and the minimal batched GL path they are measured against.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "Graphics/SpriteBatch.h"

namespace QEZ {
class Camera;
class GameObject;
class Renderable;
template <class T>
class Resource;
class Texture;
}  // namespace QEZ

namespace bench {

constexpr int kWidth = 1920, kHeight = 1080;

// False without a display or a GL 3.3 context; the engine stays up until the process ends.
bool BootEngine();

// An orthographic camera over the whole window, one world unit per pixel.
QEZ::GameObject* MakeCamera();

// A 64 x 64 texture with some transparent texels, as sprites have; the benchmark owns it.
QEZ::Resource<QEZ::Texture>* SpriteTexture();

// While alive, the graphics system draws only what is made meanwhile; the lists it held before
// (a loaded level's) come back afterwards.
class DrawListsOfOwn {
public:
    DrawListsOfOwn();
    ~DrawListsOfOwn();

private:
    std::vector<QEZ::Renderable*> renderables_;
    std::vector<QEZ::Camera*> cameras_;
};

// The best simple batched path for the same quads, without the engine's generality: each frame
// the visible renderables' quads (sprites and particles; text is drawn by its own code in its
// place, as the engine draws it) are rebuilt from their transforms, emitters stepped as drawing steps them, into one vertex
// buffer of four corners a quad over a fixed index buffer; one draw per run of texture, blending
// and sampling; a plain texture-times-colour shader; blending only where a quad is translucent;
// nearest sampling where a quad maps one texel per pixel on the pixel grid, the filtered picture
// elsewhere; and no clear where the first opaque quads cover the viewport.
class ReferencePath {
public:
    ReferencePath();
    ~ReferencePath();

    // One frame into the back buffer through a camera whose viewport is the window's size.
    void Frame(const std::vector<QEZ::Renderable*>& renderables, const QEZ::Camera& camera);

    size_t quads = 0;

private:
    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];
    };
    struct Run {
        unsigned texture;
        bool blend, nearest;
        int first, count;
        QEZ::Renderable* own;  // set for a renderable drawn by its own code
    };
    void Build(const std::vector<QEZ::Renderable*>& renderables);
    void Quad(const float matrix[16], const QEZ::Texture& texture, const float color[4], bool blend, bool nearest);
    // Whether the quad placed by the matrix maps the texture one texel per pixel on the pixel grid.
    bool Exact(const float matrix[16], const QEZ::Texture& texture) const;
    // Whether the first opaque quads paint every pixel of the window.
    bool Covered() const;

    unsigned program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, sampler_ = 0;
    int viewProjLocation_ = -1;
    size_t indexedQuads_ = 0;
    const float* viewProj_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<QEZ::SpriteBatch::PixelRect> cover_;
    bool covering_ = true;
};

// The engine's frames: sort, pulse, every camera pass, swap; each waits for llvmpipe's threads.
void EngineFrames(benchmark::State& state);
// The same quads by the reference path with the camera's view, then the same swap and wait.
void ReferenceFrames(benchmark::State& state, const QEZ::Camera* camera);

}  // namespace bench
