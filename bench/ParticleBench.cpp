// One particle-heavy frame: 30 emitters with full pools of 100 particles, at 1920 x 1080, through
// the graphics system's real draw path; and the same emitters advanced without drawing.
#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Graphics/GLContext.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZModel.h"
#include "Graphics/QEZShader.h"
#include "Graphics/QEZTexture.h"
#include "Resources/ResourceManager.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kEmitters = 30;

template <class T>
void Register(const char* name, T* asset) {
    auto* wrapper = new QEZ::Resource<T>();
    wrapper->SetName(name);
    asset->SetName(name);
    wrapper->SetRaw(asset);
    QEZ::ResourceManager::Instance()->resources[name] = wrapper;
}

// A context and the sprite program. Reuses what another benchmark of this binary has set up: GL
// objects of one context are no use in another.
struct Stage {
    bool ok = false;

    Stage() {
        QEZ::Graphics* graphics = QEZ::Graphics::Instance();
        QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
        if (graphics->HasContext() && resources->GetResource("TextureMap.shader")) {
            ok = true;
            return;
        }
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_Window* window =
            SDL_CreateWindow("particle bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        QEZ::GLContext* context = window ? QEZ::GLContext::Create(window) : nullptr;
        if (!context) return;
        graphics->UseContext(context);
        graphics->Initialize();
        auto* vertex = new QEZ::Shader();
        vertex->LoadFile("./data/Shaders/VertexTransform.vert");
        Register("VertexTransform.vert", vertex);
        for (const char* stage : {"TextureMap", "Line"}) {
            auto* pixel = new QEZ::Shader();
            pixel->LoadFile(std::string("./data/Shaders/") + stage + ".frag");
            Register((std::string(stage) + ".frag").c_str(), pixel);
            Register((std::string(stage) + ".shader").c_str(), new QEZ::ShaderProgram());
        }
        auto* quad = new QEZ::Model();
        quad->MakeUnitQuad();
        Register("Quad.model", quad);
        auto* white = new QEZ::Texture();
        white->width = white->height = 1;
        white->pixels.reset(new unsigned char[4]{255, 255, 255, 255});
        white->Upload();
        Register("Default.png", white);
        graphics->PostInitialize();
        ok = true;
    }
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

// Emitters spread over the screen, each filled to its 100 particles, which live for the whole run.
std::vector<std::unique_ptr<QEZ::GameObject>> MakeEmitters(std::vector<ParticleEmitter*>& emitters) {
    std::vector<std::unique_ptr<QEZ::GameObject>> objects;
    QZSeedRandom(11);
    for (int i = 0; i < kEmitters; ++i) {
        auto* object = new QEZ::GameObject();
        auto* transform = new QEZ::TransformComp();
        const QZVec2 at(RandFloat(-kWidth / 2 + 100, kWidth / 2 - 100), RandFloat(-kHeight / 2 + 100, kHeight / 2 - 100));
        transform->Local.translation = at;
        transform->Local.translationZ = {at.x, at.y, 0.0f};
        object->AttachComp(transform);
        auto* emitter = new ParticleEmitter();
        emitter->properties.mMaxActiveCount = ParticleEmitter::kPoolSize;
        emitter->properties.mEmitRate = -1;
        emitter->properties.mLifeTimeRangeMin = emitter->properties.mLifeTimeRangeMax = 1.0e6f;
        emitter->properties.mEmitShapeSize = {80.0f, 80.0f};
        emitter->properties.mEmitShapeFill = true;
        object->AttachComp(emitter);
        object->Initialize();
        emitters.push_back(emitter);
        objects.emplace_back(object);
    }
    return objects;
}

void BM_ParticleFrame(benchmark::State& state) {
    if (!TheStage().ok) {
        state.SkipWithError("no display or no OpenGL 3.3 context");
        return;
    }
    QEZ::Graphics* graphics = QEZ::Graphics::Instance();
    QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    auto eye = std::make_unique<QEZ::GameObject>();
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

    std::vector<ParticleEmitter*> emitters;
    auto objects = MakeEmitters(emitters);
    graphics->Update();
    glFinish();
    int live = 0;
    for (const ParticleEmitter* emitter : emitters) live += emitter->activeCount;
    for (auto _ : state) {
        graphics->Update();
        // llvmpipe rasterises on its own threads: wait for the frame to be done.
        glFinish();
    }
    // Most of the frame is llvmpipe taking a new fragment-stage constant block for every particle's
    // own colour; sprites of one colour do not pay it.
    state.counters["particles"] = live;
    for (auto& object : objects) object->Shutdown();
    eye->Shutdown();
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The simulation alone: the same 3,000 particles aged one frame, no GL.
void BM_ParticleStep(benchmark::State& state) {
    std::vector<ParticleEmitter*> emitters;
    auto objects = MakeEmitters(emitters);
    for (ParticleEmitter* emitter : emitters) emitter->Step(1.0f / 60.0f);
    for (auto _ : state)
        for (ParticleEmitter* emitter : emitters) emitter->Step(1.0f / 60.0f);
    state.counters["particles"] = static_cast<double>(kEmitters * ParticleEmitter::kPoolSize);
    for (auto& object : objects) object->Shutdown();
}
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond);

}  // namespace
