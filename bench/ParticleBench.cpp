// One particle-heavy frame: 30 emitters with full pools of 100 particles, at 1920 x 1080, through
// the graphics system's real draw path and by the reference path; and the same emitters advanced
// without drawing.
#include <GL/glew.h>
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
#include "GraphicsStage.h"

namespace {

using bench::kHeight;
using bench::kWidth;
constexpr int kEmitters = 30;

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

// The frames of the emitters drawn by the engine, or their quads by the reference path.
void ParticleFrames(benchmark::State& state, bool reference) {
    if (!bench::BootEngine()) return state.SkipWithError("no display or no OpenGL 3.3 context");
    bench::DrawListsOfOwn own;
    QEZ::FRC::Instance()->dt = 1.0 / 60.0;
    std::unique_ptr<QEZ::GameObject> eye(bench::MakeCamera());
    std::vector<ParticleEmitter*> emitters;
    auto objects = MakeEmitters(emitters);
    if (reference) {
        QEZ::Graphics::Instance()->SortRenderables();
        bench::ReferenceFrames(state, eye->GetComp<QEZ::Camera>());
    } else {
        bench::EngineFrames(state);
    }
    int live = 0;
    for (const ParticleEmitter* emitter : emitters) live += emitter->activeCount;
    state.counters["particles"] = live;
    for (auto& object : objects) object->Shutdown();
    eye->Shutdown();
}

void BM_ParticleFrame(benchmark::State& state) { ParticleFrames(state, false); }
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same emitters, stepped the same way, their quads drawn by the reference path.
void BM_ParticleFrameReference(benchmark::State& state) { ParticleFrames(state, true); }
BENCHMARK(BM_ParticleFrameReference)->Unit(benchmark::kMillisecond)->UseRealTime();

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
