#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Core/ISystem.h"
#include "Graphics/SpriteBatch.h"
#include "QZMath.h"

struct SDL_Window;

namespace QEZ {

class Renderable;
class Camera;
class LineRenderer;
class GLContext;

// Owns the OpenGL context of the main window, the cameras and the draw list, and draws one
// frame per Update: depth sort, lightness pulse, every enabled camera's pass, buffer swap.
class Graphics : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(Graphics)
public:
    Graphics() = default;
    ~Graphics() override;

    bool Initialize() override;
    bool PostInitialize() override;
    void Update() override;
    // The seven graphics types, without a context (Initialize calls it too).
    static void RegisterCreators();

    // Creates the context on the main window (or the window handed over with SetWindow).
    bool InitOpenGL();
    // The window the context is made on while the platform layer offers none.
    void SetWindow(SDL_Window* window) { targetWindow = window; }
    // Draws into a context made elsewhere, which the system does not delete.
    void UseContext(GLContext* shared);
    void CreateDefaultShaders();
    // Blending, culling and depth settings every frame relies on.
    void SetGlobalState();

    // One frame: the passes, then the buffer swap.
    void Render();
    // The passes alone, leaving the frame in the back buffer.
    void DrawFrame();
    void Present();

    // Stable by the depth of each renderable's transform; equal depths keep list order.
    void SortRenderables();
    // Starts the lightness pulse on the Shift+Ctrl chord and advances a running one.
    void UpdatePulse();

    void AddRenderable(Renderable* renderable);
    void RemoveRenderable(Renderable* renderable);
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);

    void DrawLine(QZVec2 from, QZVec2 to, const float color[4]);
    void DrawRect(float x, float y, float width, float height, const float color[4]);

    // The main window's drawable area: its client size (taller in full screen where the
    // platform's window outgrows the screen).
    void ClientArea(int& width, int& height) const;

    void SetSwapInterval(int interval);
    bool HasContext() const { return context != nullptr; }

    float worldScale = 1.0f;
    float globalHSL[3] = {0.0f, 0.0f, 0.0f};
    float pulseTimer = 0.0f;
    float pulseDuration = 0.0f;
    bool pulseActive = false;
    std::vector<Renderable*> renderables;
    std::vector<Camera*> cameras;
    Camera* currentCamera = nullptr;
    LineRenderer* defaultLineRenderer = nullptr;
    // Set from construction, so the start of the game requests no swap interval.
    bool vSync = true;
    // Drawn over the finished frame before the swap (the editor's GUI); null when none.
    void (*overlay)() = nullptr;

    GLContext* context = nullptr;
    bool ownsContext = false;
    SDL_Window* targetWindow = nullptr;

    // Sprites sharing their state are drawn in runs; off, each renderable draws itself (the path
    // the runs must match).
    bool batching = true;
    // Made by PostInitialize when the batched sprite programs are loaded.
    std::unique_ptr<SpriteBatch> spriteBatch;

private:
    // The pass's view-projection and the batch set up for it (null when not batching).
    SpriteBatch* BeginPass(Camera* camera, QZMtx44& viewProj, unsigned pass);
    // Whether the pass's first drawn renderables paint every pixel of its viewport opaque, which
    // makes a clear under them redundant.
    bool FirstDrawCoversViewport(Camera* camera);
    // The window's clear, only where the first camera does not paint the window anyway.
    void ClearWindow(int width, int height);
    std::vector<SpriteBatch::PixelRect> coverRects_;

    // Reused by the depth sort.
    std::vector<std::pair<float, uint32_t>> sortKeys_;
    std::vector<Renderable*> sortScratch_;
};

// Pink shown where no camera draws: (231, 161, 176) / 255, alpha 0.
constexpr float kBackgroundColor[4] = {0.90588236f, 0.6313726f, 0.6901961f, 0.0f};

}  // namespace QEZ
