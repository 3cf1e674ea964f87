#pragma once
// The engine booted once per process on ./data in its own 1920 x 1080 window, for the drawing
// benchmarks; and the minimal batched GL path they are measured against.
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

// One batched draw path with nothing else: one vertex buffer uploaded per frame, one draw per run
// of a texture, a plain shader (texture times colour), nearest sampling, alpha blending, one clear.
class ReferencePath {
public:
    ReferencePath();
    ~ReferencePath();

    // The visible renderables' quads as the graphics system would draw them now: sprites and
    // particles (text keeps its own path and is left out).
    void Capture(const std::vector<QEZ::Renderable*>& renderables);
    void Draw(const float viewProj[16]);

    size_t quads = 0;

private:
    struct Run {
        unsigned texture;
        int first, count;
    };
    void Quad(const float matrix[16], unsigned texture, const float color[4]);

    unsigned program_ = 0, vertexArray_ = 0, vertexBuffer_ = 0, sampler_ = 0;
    int viewProjLocation_ = -1;
    std::vector<QEZ::BatchVertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace bench
