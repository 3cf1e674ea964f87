// One frame of N textured 64 x 64 sprites through the real renderable path, at 1920 x 1080.
#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Graphics/GLContext.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "Resources/ResourceManager.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

template <class T>
QEZ::Resource<T>* Register(const char* name, T* asset) {
    auto* wrapper = new QEZ::Resource<T>();
    wrapper->SetName(name);
    asset->SetName(name);
    wrapper->SetRaw(asset);
    QEZ::ResourceManager::Instance()->resources[name] = wrapper;
    return wrapper;
}

// The window, its context and the default programs, made once for every run.
struct Stage {
    SDL_Window* window = nullptr;
    QEZ::GLContext* context = nullptr;
    QEZ::Resource<QEZ::Texture>* sprite = nullptr;
    bool ok = false;

    Stage() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("graphics bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? QEZ::GLContext::Create(window) : nullptr;
        if (!context) return;
        QEZ::Graphics* graphics = QEZ::Graphics::Instance();
        graphics->UseContext(context);
        graphics->Initialize();
        auto* vertex = new QEZ::Shader();
        vertex->LoadFile("./data/Shaders/VertexTransform.vert");
        Register("VertexTransform.vert", vertex);
        auto* pixel = new QEZ::Shader();
        pixel->LoadFile("./data/Shaders/TextureMap.frag");
        Register("TextureMap.frag", pixel);
        auto* line = new QEZ::Shader();
        line->LoadFile("./data/Shaders/Line.frag");
        Register("Line.frag", line);
        Register("TextureMap.shader", new QEZ::ShaderProgram());
        Register("Line.shader", new QEZ::ShaderProgram());
        auto* quad = new QEZ::Model();
        quad->MakeUnitQuad();
        Register("Quad.model", quad);
        auto* texture = new QEZ::Texture();
        texture->width = texture->height = 64;
        texture->pixels.reset(new unsigned char[64 * 64 * 4]);
        for (int i = 0; i < 64 * 64; ++i) {
            unsigned char* p = texture->pixels.get() + 4 * i;
            p[0] = static_cast<unsigned char>(i % 64 * 4);
            p[1] = static_cast<unsigned char>(i / 64 * 4);
            p[2] = 128;
            p[3] = (i % 7) ? 255 : 0;  // some transparency, as sprites have
        }
        texture->Upload();
        sprite = Register("Sprite.png", texture);
        Register("Default.png", new QEZ::Texture());
        graphics->PostInitialize();
        ok = true;
    }
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

void BM_SpriteFrame(benchmark::State& state) {
    Stage& stage = TheStage();
    if (!stage.ok) {
        state.SkipWithError("no display or no OpenGL 3.3 context");
        return;
    }
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    std::vector<std::unique_ptr<QEZ::GameObject>> objects;
    auto* eye = new QEZ::GameObject();
    auto* eyeTransform = new QEZ::TransformComp3D();
    eyeTransform->Local.translation = {0, 0, 100};
    eye->AttachComp(eyeTransform);
    auto* camera = new QEZ::Camera();
    eye->AttachComp(camera);
    eye->Initialize();
    camera->ViewRect = {kWidth, kHeight};
    camera->VPPos = {0, 0};
    camera->VPRect = {kWidth, kHeight};
    camera->ClearBG = true;
    objects.emplace_back(eye);

    const int count = static_cast<int>(state.range(0));
    QZSeedRandom(7);
    for (int i = 0; i < count; ++i) {
        auto* object = new QEZ::GameObject();
        auto* transform = new QEZ::TransformComp();
        const QZVec2 at(RandFloat(-kWidth / 2 + 32, kWidth / 2 - 32), RandFloat(-kHeight / 2 + 32, kHeight / 2 - 32));
        transform->Local.translation = at;
        transform->Local.translationZ = {at.x, at.y, static_cast<float>(QZRand() % 20)};
        transform->Local.scale = {64, 64};
        object->AttachComp(transform);
        auto* renderable = new QEZ::Renderable();
        renderable->texture = stage.sprite;
        object->AttachComp(renderable);
        object->Initialize();
        objects.emplace_back(object);
    }
    graphics->Update();
    glFinish();
    for (auto _ : state) {
        graphics->Update();
        // llvmpipe rasterises on its own threads: wait for the frame to be done.
        glFinish();
    }
    state.counters["sprites"] = count;
    state.counters["per_sprite"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    for (auto& object : objects) object->Shutdown();
}
BENCHMARK(BM_SpriteFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
