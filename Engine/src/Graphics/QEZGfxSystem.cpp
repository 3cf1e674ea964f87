/*
 * Runs frames on one OpenGL context: sorts the draw list by depth, advances the lightness pulse,
 * draws a pass per enabled camera and swaps the buffers. Initialize makes the context and
 * registers the types; PostInitialize must follow, as it links the default programs before
 * building the line renderer and sprite batch on them. In a pass, visible renderables are first
 * offered to the batch, and one it declines draws itself once pending sprites are out. Depth
 * testing stays off, so list order decides what covers what. The camera and renderable lists hold
 * borrowed pointers.
 */
#include "Graphics/QEZGfxSystem.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>

#include "Composition/TransformComp.h"
#include "Core/DebugError.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "Core/WindowManager.h"
#include "Graphics/CheckGLError.h"
#include "Graphics/GLContext.h"
#include "Graphics/GLState.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZLineRenderer.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "Platform/Platform.h"
#include "Resources/DataNames.h"
#include "Resources/ResourceManager.h"

namespace QEZ {

QEZ_TYPE_DEF(Graphics, ISystem, "class QEZ::Graphics");
QEZ_SYSTEM_DEF(Graphics)

namespace {
constexpr int kShiftKey = 16;
constexpr int kCtrlKey = 17;
// 1/60, taken off the pulse timer once per Update whatever the real frame time was, so the pulse
// runs slower when frames do.
constexpr float kPulseStep = 0.016666668f;
// Counts camera passes over the whole process, so that a program's record of the pass it got
// its view-projection in never matches a pass of a later graphics system.
unsigned gPassCounter = 0;

template <class T>
T* LoadedAsset(const char* name) {
    Resource<T>* resource = ResourceManager::Instance()->GetTyped<T>(name);
    return resource ? resource->Get() : nullptr;
}

}  // namespace

Graphics::~Graphics() {
    // The default line renderer's mesh and the batch's buffers must go before their context.
    delete defaultLineRenderer;
    defaultLineRenderer = nullptr;
    spriteBatch.reset();
    renderables.clear();
    cameras.clear();
    currentCamera = nullptr;
    if (ownsContext) delete context;
    context = nullptr;
}

// Returns true even when no context could be made; the creators are still registered and the
// drawing code tests context for null.
bool Graphics::Initialize() {
    const bool ok = InitOpenGL();
    DebugErrorIf(!ok, __FILE__, __LINE__, "OpenGL Failed to initialize");
    RegisterCreators();
    return true;
}

void Graphics::RegisterCreators() {
    Factory* factory = Factory::Instance();
    factory->Register<Texture>();
    factory->Register<Model>();
    factory->Register<Shader>();
    factory->Register<ShaderProgram>();
    factory->Register<Renderable>();
    factory->Register<LineRenderer>();
    factory->Register<Camera>();
}

// Can be called again: an existing context is kept, and a failed attempt leaves context null. A
// window from SetWindow is preferred to the window manager's main window.
bool Graphics::InitOpenGL() {
    if (context) return true;
    SDL_Window* window = targetWindow;
    const Window* main = WindowManager::Instance()->mainWindow;
    if (!window && main) window = static_cast<SDL_Window*>(platform::NativeWindow(main->handle));
    if (!window) return false;
    context = GLContext::Create(window);
    if (!context) return false;
    ownsContext = true;
    if (!GLEW_VERSION_3_3) {
        char text[128], title[64];
        std::snprintf(text, sizeof text, "OpenGL %d.%d is not supported! Please download latest GPU drivers!", 3, 3);
        std::snprintf(title, sizeof title, "OpenGL %d.%d Not Supported", 3, 3);
        GetErrorReporter().Report(title, text);
        delete context;
        context = nullptr;
        return false;
    }
    SetGlobalState();
    return true;
}

void Graphics::SetGlobalState() {
    if (!HasGLContext()) return;
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(0.0, 1.0);
    QEZ_CHECK_GL();
}

void Graphics::UseContext(GLContext* shared) {
    if (ownsContext) delete context;
    context = shared;
    ownsContext = false;
    if (context) {
        context->MakeCurrent();
        SetGlobalState();
    }
}

bool Graphics::PostInitialize() {
    CreateDefaultShaders();
    currentCamera = nullptr;
    defaultLineRenderer = Factory::Instance()->Create<LineRenderer>();
    if (defaultLineRenderer)
        defaultLineRenderer->shader = ResourceManager::Instance()->GetTyped<ShaderProgram>(DataNames::kLineShader);
    spriteBatch.reset(SpriteBatch::Create(LoadedAsset<ShaderProgram>(DataNames::kTextureMapShader),
                                          LoadedAsset<ShaderProgram>(DataNames::kBatchShader),
                                          LoadedAsset<ShaderProgram>(DataNames::kBatchPlainShader)));
    return true;
}

void Graphics::CreateDefaultShaders() {
    Shader* vertex = LoadedAsset<Shader>(DataNames::kVertexTransformVert);
    const char* programs[3][2] = {
        {DataNames::kLineShader, DataNames::kLineFrag},
        {DataNames::kTextureMapShader, DataNames::kTextureMapFrag},
        {DataNames::kVertexColorShader, DataNames::kVertexColorFrag},
    };
    // The programs share one vertex shader and add their own fragment shader. Without its fragment
    // shader a program is not linked.
    for (const auto& entry : programs) {
        ShaderProgram* program = LoadedAsset<ShaderProgram>(entry[0]);
        if (!program) continue;
        if (vertex) program->SetShader(vertex);
        if (Shader* pixel = LoadedAsset<Shader>(entry[1])) {
            program->SetShader(pixel);
            program->Link();
        }
    }
}

void Graphics::Update() {
    SortRenderables();
    UpdatePulse();
    Render();
}

namespace {
// Walks over the draw list touch thousands of renderables and transforms scattered over the heap,
// each a cache miss. Asking for each renderable some steps ahead, and for its transform once the
// renderable has come in, overlaps the misses instead of waiting for them one by one.
constexpr size_t kFetchRenderableAhead = 16, kFetchTransformAhead = 8;
constexpr size_t kCacheLine = 64;

void Fetch(const char* at) {
#if defined(__x86_64__) || defined(__i386__)
    // GCC drops __builtin_prefetch here as dead code; the instruction itself it keeps.
    asm volatile("prefetcht0 %0" : : "m"(*at));
#else
    __builtin_prefetch(at);
#endif
}

// bytes must not be zero. The last fetch catches the tail of a span that starts inside a line: 100
// bytes beginning at byte 60 of a line reach a third line, while offsets 0 and 64 touch just the
// first two.
void FetchSpan(const void* at, size_t bytes) {
    const char* first = static_cast<const char*>(at);
    for (size_t offset = 0; offset < bytes; offset += kCacheLine) Fetch(first + offset);
    Fetch(first + bytes - 1);
}

void FetchAhead(const std::vector<Renderable*>& list, size_t i) {
    if (i + kFetchRenderableAhead < list.size()) FetchSpan(list[i + kFetchRenderableAhead], sizeof(Renderable));
    // Reading the transform pointer touches a renderable requested eight steps earlier at distance
    // 16, so it has had time to arrive. With 20 entries, step 4 asks for no further renderable,
    // but still for the transform of entry 12.
    if (i + kFetchTransformAhead < list.size()) {
        const Renderable* r = list[i + kFetchTransformAhead];
        if (r->transform) FetchSpan(&r->transform->Local, sizeof(r->transform->Local));
        if (r->transform3D) FetchSpan(&r->transform3D->Local, sizeof(r->transform3D->Local));
    }
}
}  // namespace

// Stops testing at the first pair out of order, so a list already sorted costs one walk and no
// sort. Depths 2, 1, 2 fail at i = 1, give keys (2,0), (1,1), (2,2), and end as old entries 1, 0,
// 2.
void Graphics::SortRenderables() {
    const size_t n = renderables.size();
    bool sorted = true;
    for (size_t i = 1; i < n && sorted; ++i) {
        FetchAhead(renderables, i);
        sorted = renderables[i - 1]->Depth() <= renderables[i]->Depth();
    }
    if (sorted) return;
    // Depth first, list position second: a stable order without the allocation of stable_sort.
    sortKeys_.clear();
    for (size_t i = 0; i < n; ++i) sortKeys_.emplace_back(renderables[i]->Depth(), static_cast<uint32_t>(i));
    std::sort(sortKeys_.begin(), sortKeys_.end());
    sortScratch_.assign(renderables.begin(), renderables.end());
    for (size_t i = 0; i < n; ++i) renderables[i] = sortScratch_[sortKeys_[i].second];
}

void Graphics::UpdatePulse() {
    const Input* input = Input::Instance();
    // Holding the chord restarts the pulse on each Update, so it plays out after release.
    if (input->keyStates[kShiftKey] != 0 && input->keyStates[kCtrlKey] != 0) {
        pulseTimer = 10.0f;
        pulseDuration = 10.0f;
        pulseActive = true;
    }
    if (!pulseActive) return;
    pulseTimer -= kPulseStep;
    const float half = pulseDuration * 0.5f;
    // Lightness falls from 0 to -1 over the first half and climbs back over the second. With
    // duration 10, half is 5: timer 7.5 gives -0.5, timer 5 gives -1, and timer 2.5 gives phase
    // -1.5 and lightness -2 + 1.5 = -0.5. A zero duration skips the division.
    const float phase = half != 0.0f ? (pulseTimer - pulseDuration) / half : 0.0f;
    globalHSL[2] = pulseTimer >= half ? phase : -2.0f - phase;
    if (pulseTimer < 0.0f) pulseActive = false;
}

void Graphics::ClientArea(int& width, int& height) const {
    width = height = 0;
    if (const Window* main = WindowManager::Instance()->mainWindow) {
        width = static_cast<int>(main->clientSize.x);
        height = static_cast<int>(main->clientSize.y + (main->fullscreen ? kFullscreenExtraHeight : 0));
    } else if (context) {
        // A window handed over without the window manager (tools, tests).
        context->DrawableSize(width, height);
    }
}

void Graphics::Render() {
    DrawFrame();
    if (overlay && context) overlay();
    Present();
}

namespace {
// Opaque sprites looked at for a cover before giving up on skipping a clear.
constexpr size_t kMaxCoverRects = 8;

// Colour only: the depth test stays off for the whole run, so depth is never read or written and
// clearing it would only cost fill.
void ClearColour(const float colour[4]) {
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
}
}  // namespace

SpriteBatch* Graphics::BeginPass(Camera* camera, QZMtx44& viewProj, unsigned pass) {
    // viewProj is filled in even when null is returned, because renderables that draw themselves
    // still need it.
    viewProj = camera->GetProjectionMatrix() * camera->GetViewMatrix();
    if (!batching || !spriteBatch) return nullptr;
    spriteBatch->Begin(viewProj, pass, static_cast<int>(camera->VPRect.x), static_cast<int>(camera->VPRect.y));
    return spriteBatch.get();
}

// Walks visible renderables in drawing order and gives up at the first without an opaque
// rectangle, since uncleared pixels could show through it. In an 800 by 600 viewport, a left half
// 400 wide is not enough, and an opaque right half after it returns true. A false result merely
// costs a clear.
bool Graphics::FirstDrawCoversViewport(Camera* camera) {
    QZMtx44 viewProj;
    // Pass 0 lies outside the numbers DrawFrame hands out, which start at 1, so this trial setup
    // is not taken for a drawing pass.
    SpriteBatch* batch = BeginPass(camera, viewProj, 0);
    if (!batch) return false;
    const int width = static_cast<int>(camera->VPRect.x), height = static_cast<int>(camera->VPRect.y);
    coverRects_.clear();
    for (Renderable* renderable : renderables) {
        if (!renderable->Visible) continue;
        SpriteBatch::PixelRect rect;
        if (!renderable->OpaqueRect(*batch, rect)) return false;
        coverRects_.push_back(rect);
        if (SpriteBatch::CoverEveryPixel(coverRects_, width, height)) return true;
        if (coverRects_.size() == kMaxCoverRects) return false;
    }
    return false;
}

void Graphics::ClearWindow(int width, int height) {
    const auto first = std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return c->Enabled; });
    // ClearBG counts as painted because DrawFrame then clears that viewport itself, or finds it
    // covered.
    const bool painted = first != cameras.end() && ((*first)->ClearBG || FirstDrawCoversViewport(*first));
    if (!painted) {
        ClearColour(kBackgroundColor);
        return;
    }
    // Only the strips around the first camera's viewport.
    const Camera* camera = *first;
    const int x0 = std::max(0, static_cast<int>(camera->VPPos.x)), y0 = std::max(0, static_cast<int>(camera->VPPos.y));
    const int x1 = std::min(width, static_cast<int>(camera->VPPos.x) + static_cast<int>(camera->VPRect.x));
    const int y1 = std::min(height, static_cast<int>(camera->VPPos.y) + static_cast<int>(camera->VPRect.y));
    if (x0 >= x1 || y0 >= y1) {
        ClearColour(kBackgroundColor);
        return;
    }
    // Strips below, above, left and right of the viewport. A 600 by 500 viewport at (100, 50) in
    // an 800 by 600 window leaves 800 by 50 at y 0 and y 550, and 100 by 500 at x 0 and x 700. A
    // viewport filling the window leaves nothing to clear.
    const int strips[4][4] = {
        {0, 0, width, y0}, {0, y1, width, height - y1}, {0, y0, x0, y1 - y0}, {x1, y0, width - x1, y1 - y0}};
    glEnable(GL_SCISSOR_TEST);
    for (const auto& strip : strips) {
        if (strip[2] <= 0 || strip[3] <= 0) continue;
        glScissor(strip[0], strip[1], strip[2], strip[3]);
        ClearColour(kBackgroundColor);
    }
    glDisable(GL_SCISSOR_TEST);
}

void Graphics::DrawFrame() {
    if (defaultLineRenderer && !context) defaultLineRenderer->vertexCount = 0;
    // Without a context nothing may touch GL.
    if (!context) return;
    context->MakeCurrent();
    // The overlay or other code may have changed GL state without glstate knowing, so its record
    // is dropped before the first cached call.
    glstate::Invalidate();
    int width = 0, height = 0;
    ClientArea(width, height);
    // With culling off, sprites mirrored by a negative scale, whose winding flips, still show.
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, width, height);
    ClearWindow(width, height);
    // glClear ignores the viewport but obeys the scissor box, so this test keeps each camera's
    // clear inside its own rectangle.
    glEnable(GL_SCISSOR_TEST);
    QEZ_CHECK_GL();

    // Index walks: a camera or renderable may leave the lists during a pass.
    for (size_t c = 0; c < cameras.size(); ++c) {
        Camera* camera = cameras[c];
        if (!camera->Enabled) continue;
        const GLint x = static_cast<GLint>(camera->VPPos.x), y = static_cast<GLint>(camera->VPPos.y);
        const GLsizei w = static_cast<GLsizei>(camera->VPRect.x), h = static_cast<GLsizei>(camera->VPRect.y);
        glViewport(x, y, w, h);
        QEZ_CHECK_GL();
        glScissor(x, y, w, h);
        QEZ_CHECK_GL();
        if (camera->ClearBG && !FirstDrawCoversViewport(camera)) {
            ClearColour(camera->VPColor);
            QEZ_CHECK_GL();
        }
        currentCamera = camera;
        camera->Update();
        const unsigned pass = ++gPassCounter;
        QZMtx44 viewProj;
        // The cover test may have left the batch set up for pass 0, so it begins anew here, with
        // matrices read after the camera's Update.
        SpriteBatch* batch = BeginPass(camera, viewProj, pass);

        for (size_t i = 0; i < renderables.size(); ++i) {
            FetchAhead(renderables, i);
            Renderable* renderable = renderables[i];
            if (!renderable->Visible) continue;
            if (batch && renderable->RenderBatched(*batch)) continue;
            // What is pending goes first: the list order is the drawing order.
            if (batch) batch->Suspend();
            ShaderProgram* program = renderable->GetProgram();
            if (program) program->SetViewProj(viewProj, pass);
            renderable->Render();
            // Subclasses drawn by their own code may change GL state behind the cache.
            if (renderable->GetType() != &Renderable::TYPE) glstate::Invalidate();
        }
        if (batch) batch->Suspend();
        // Pending sprites were flushed just above, so lines land on top. LineRenderer::Render
        // empties its mesh, so a later camera's pass draws just the lines added since.
        if (defaultLineRenderer) {
            if (ShaderProgram* program = defaultLineRenderer->GetProgram()) {
                program->SetViewProj(viewProj, pass);
                defaultLineRenderer->Render();
            }
        }
    }
    // Drops lines that no pass consumed, for example with every camera disabled; otherwise they
    // would pile up across frames until the mesh is full.
    if (defaultLineRenderer) defaultLineRenderer->vertexCount = 0;
    glDisable(GL_SCISSOR_TEST);
}

void Graphics::Present() {
    if (context) context->SwapBuffers();
}

// A second entry for the same pointer would draw it twice per pass, so duplicates are ignored.
void Graphics::AddRenderable(Renderable* renderable) {
    if (!renderable) return;
    if (std::find(renderables.begin(), renderables.end(), renderable) == renderables.end())
        renderables.push_back(renderable);
}

void Graphics::RemoveRenderable(Renderable* renderable) {
    auto it = std::find(renderables.begin(), renderables.end(), renderable);
    // erase keeps the order of the rest, on which equal depths rely; swapping with the last entry
    // would disturb it.
    if (it != renderables.end()) renderables.erase(it);
}

void Graphics::AddCamera(Camera* camera) {
    if (!camera) return;
    if (std::find(cameras.begin(), cameras.end(), camera) == cameras.end()) cameras.push_back(camera);
}

void Graphics::RemoveCamera(Camera* camera) {
    auto it = std::find(cameras.begin(), cameras.end(), camera);
    if (it != cameras.end()) cameras.erase(it);
    if (currentCamera == camera) currentCamera = nullptr;
}

void Graphics::DrawLine(QZVec2 from, QZVec2 to, const float color[4]) {
    DebugErrorIf(!defaultLineRenderer, __FILE__, __LINE__, "no default line renderer");
    if (!defaultLineRenderer) return;
    // Scaled when queued, so a later change of worldScale does not move lines already added: with
    // scale 2, (1, 3) is stored as (2, 6).
    defaultLineRenderer->AddLine(from * worldScale, to * worldScale, color);
}

void Graphics::DrawRect(float x, float y, float width, float height, const float color[4]) {
    DebugErrorIf(!defaultLineRenderer, __FILE__, __LINE__, "no default line renderer");
    if (!defaultLineRenderer) return;
    defaultLineRenderer->DrawRect(QZVec2(x, y) * worldScale, QZVec2(width, height) * worldScale, color);
}

void Graphics::SetSwapInterval(int interval) {
    if (context) context->SetSwapInterval(interval);
}

}  // namespace QEZ
