#pragma once
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <memory>
#include <vector>

#include "QZMath.h"

namespace QEZ {

class Model;
class ShaderProgram;
class Texture;
struct Vertex;

// A grow-only array whose new elements are left unset, for buffers refilled whole every frame
// (a vector would clear each element before it is written).
template <class T>
class StreamArray {
public:
    // Room for n more elements at the end; returns the first.
    T* Extend(size_t n) {
        if (size_ + n > capacity_) {
            const size_t capacity = std::max(2 * capacity_, size_ + n);
            std::unique_ptr<T[]> grown(new T[capacity]);
            std::copy(items_.get(), items_.get() + size_, grown.get());
            items_ = std::move(grown);
            capacity_ = capacity;
        }
        T* first = items_.get() + size_;
        size_ += n;
        return first;
    }
    const T* data() const { return items_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }

private:
    std::unique_ptr<T[]> items_;
    size_t size_ = 0, capacity_ = 0;
};

// Draws runs of sprites that share a program, texture, blending and filtering with one call
// from one streaming vertex buffer and its index buffer. Meshes are transformed on the CPU; the run is drawn when the
// state changes, before a renderable drawn by its own code, and at the end of a camera pass, so
// the drawing order stays that of the list. Stands in for one program (the textured sprite
// program) with two of its own: the full one, and a plain one for sprites whose colour offsets
// are all zero.
class SpriteBatch {
public:
    // Null unless all three programs are linked.
    static SpriteBatch* Create(ShaderProgram* replaced, ShaderProgram* full, ShaderProgram* plain);
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;
    ~SpriteBatch();

    // The program whose renderables the batch draws.
    const ShaderProgram* Replaces() const { return replaced_; }

    // Starts a camera pass: its view-projection and the viewport size in pixels.
    void Begin(const QZMtx44& viewProj, unsigned pass, int viewportWidth, int viewportHeight);
    // Whether Add takes the mesh with the texture: a filled triangle mesh as uploaded and a
    // loaded texture (a draw without one keeps what was bound before, which only a draw of its
    // own reproduces).
    static bool Accepts(const Model& mesh, const Texture* texture);
    // Appends an accepted mesh placed by the matrix, tinted and shifted. Nearest sampling is used
    // where allowed and the texture maps one texel to one pixel.
    void Add(const Model& mesh, const QZMtx44& matrix, const Texture& texture, const float color[4],
             const float hsl[3], bool blend, bool mayUseNearest);
    // Starts or continues the run of one mesh and state for AddPlaced (many placements of one
    // mesh, such as an emitter's particles, test the state and the mesh's corners once).
    void StartRun(const Model& mesh, const Texture& texture, const float hsl[3], bool blend, bool nearest);
    // Appends the mesh of the last StartRun or Add placed by the matrix, in that run's state.
    void AddPlaced(const QZMtx44& matrix, const float color[4]);
    // Draws what is pending.
    void Flush();
    // Draws what is pending and leaves the GL state as drawing by each renderable expects it.
    void Suspend();

    // Whether a texture drawn with this alpha must be blended.
    static bool NeedsBlend(const Texture* texture, float alpha);
    // True when the mesh, placed by the matrix, maps its texture one texel to one pixel with every
    // texel centre on a pixel centre: there nearest sampling gives linear filtering's pixels.
    bool OneTexelPerPixel(const Model& mesh, const QZMtx44& matrix, const Texture& texture) const;
    // The same, remembering the last answer for the next sprite of the pass.
    bool CachedOneTexelPerPixel(const Model& mesh, const QZMtx44& matrix, const Texture& texture);
    // A rectangle of viewport pixels (lower-left origin), edges at fractional positions.
    struct PixelRect {
        float x0, y0, x1, y1;
    };
    // The rectangle the mesh, placed by the matrix, fills; false unless the mesh is the unit quad,
    // lands axis-aligned and lies between the camera's near and far planes.
    bool FilledRect(const Model& mesh, const QZMtx44& matrix, PixelRect& out) const;
    // Whether the rectangles together hold the centre of every pixel of a width x height area.
    static bool CoverEveryPixel(const std::vector<PixelRect>& rects, int width, int height);

    // Draw calls issued since construction (for tests and benchmarks).
    unsigned drawCalls = 0;

private:
    struct State {
        const ShaderProgram* program = nullptr;
        unsigned texture = 0;
        bool blend = true;
        bool nearest = false;
        bool operator==(const State& o) const {
            return program == o.program && texture == o.texture && blend == o.blend && nearest == o.nearest;
        }
    };

    SpriteBatch(ShaderProgram* replaced, ShaderProgram* full, ShaderProgram* plain);
    // Viewport-pixel position of a mesh point (and its clip depth, -1 to 1 between the near and far
    // planes); false for a projection with perspective.
    bool ToPixels(const QZMtx44& matrix, float x, float y, float out[2], float* depth = nullptr) const;
    // Whether the mesh maps one texel to one pixel, and where the texture's uv origin lies from
    // the mesh's first corner, in pixels.
    bool TexelScale(const Model& mesh, const QZMtx44& matrix, const Texture& texture, float originFromFirst[2]) const;
    // Whether that uv origin lands on a pixel corner.
    bool OnPixelGrid(const Model& mesh, const QZMtx44& matrix, const float originFromFirst[2]) const;
    void ApplyState();
    void FindCorners(const Model& mesh);
    // AddPlaced for a layout of kFloats floats a corner.
    template <size_t kFloats>
    void Place(const QZMtx44& matrix, const float color[4]);

    ShaderProgram* replaced_;
    ShaderProgram* full_;
    ShaderProgram* plain_;
    // Corners are position, texture coordinates and tint, then the colour offsets in the full layout.
    static constexpr size_t kPlainFloats = 9, kFullFloats = 12;
    static constexpr int kFullLayout = 0, kPlainLayout = 1;
    unsigned vertexArrays_[2] = {0, 0};
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned nearestSampler_ = 0;

    QZMtx44 viewProj_;
    unsigned pass_ = 0;
    float halfViewport_[2] = {0.0f, 0.0f};
    bool affineView_ = false;

    // The pending run's corners in its program's layout.
    StreamArray<float> vertices_;
    StreamArray<uint32_t> indices_;
    // The last scale test: sprites of one size and mesh come in long runs.
    struct TexelTest {
        const Model* mesh = nullptr;
        float linear[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        unsigned width = 0, height = 0;
        bool result = false;
        float originFromFirst[2] = {0.0f, 0.0f};
    } lastTexelTest_;
    // The corners of the run's mesh, each written once, and which corner each vertex uses; meshes
    // up to kMaxSharedMesh vertices have their shared corners found.
    static constexpr size_t kMaxSharedMesh = 6;
    struct Corner {
        float x, y, u, v;
    };
    struct Corners {
        const Model* mesh = nullptr;
        const Vertex* source = nullptr;
        size_t count = 0, unique = 0;
        bool shared = false;
        Corner corner[kMaxSharedMesh];
        uint32_t slot[kMaxSharedMesh];
    } corners_;
    float hsl_[3] = {0.0f, 0.0f, 0.0f};
    State pending_;
    // The state GL holds; blending and sampler are unknown until first set.
    unsigned boundTexture_ = 0;
    int glBlend_ = -1;
    int glNearest_ = -1;
};

}  // namespace QEZ
