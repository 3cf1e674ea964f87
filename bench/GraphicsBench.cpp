// Frames of the graphics system at 1920 x 1080 against the minimal batched GL path drawing the
// same quads in the same run: N textured 64 x 64 sprites, and level 1 as loaded from ./data.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZEngine.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZRenderable.h"
#include "GraphicsStage.h"
#include "Resources/Resource.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"

namespace {

using bench::kHeight;
using bench::kWidth;

// N sprites at random places and depths, all of one texture, with a camera over the window.
std::vector<std::unique_ptr<QEZ::GameObject>> MakeSprites(int count) {
    std::vector<std::unique_ptr<QEZ::GameObject>> objects;
    objects.emplace_back(bench::MakeCamera());
    // The fixed seed gives the engine's run and the reference's run the same positions and depths
    // for a given count, so the two times compare like with like.
    QZSeedRandom(7);
    for (int i = 0; i < count; ++i) {
        auto* object = new QEZ::GameObject();
        auto* transform = new QEZ::TransformComp();
        // Half a sprite, 32, is kept off each edge: x runs from -928 to 928 and y from -508 to
        // 508, so no sprite is cut by the window's border.
        const QZVec2 at(RandFloat(-kWidth / 2 + 32, kWidth / 2 - 32), RandFloat(-kHeight / 2 + 32, kHeight / 2 - 32));
        transform->Local.translation = at;
        transform->Local.translationZ = {at.x, at.y, static_cast<float>(QZRand() % 20)};
        transform->Local.scale = {64, 64};
        object->AttachComp(transform);
        auto* renderable = new QEZ::Renderable();
        renderable->texture = bench::SpriteTexture();
        object->AttachComp(renderable);
        object->Initialize();
        objects.emplace_back(object);
    }
    return objects;
}

void Shutdown(std::vector<std::unique_ptr<QEZ::GameObject>>& objects) {
    for (auto& object : objects) object->Shutdown();
}

void BM_SpriteFrame(benchmark::State& state) {
    if (!bench::BootEngine()) return state.SkipWithError("no display or no OpenGL 3.3 context");
    // Made before the sprites, so that they join emptied lists, and destroyed after them, so that
    // a loaded level's lists return only once the sprites are gone.
    bench::DrawListsOfOwn own;
    auto objects = MakeSprites(static_cast<int>(state.range(0)));
    const unsigned draws = QEZ::Graphics::Instance()->spriteBatch->drawCalls;
    bench::EngineFrames(state);
    // EngineFrames draws one untimed frame before its loop, hence the + 1: 400 draws over 99
    // iterations come to 4 a frame.
    state.counters["draws_per_frame"] =
        double(QEZ::Graphics::Instance()->spriteBatch->drawCalls - draws) / double(state.iterations() + 1);
    Shutdown(objects);
}
// Wall time is what counts here: rendering on the driver's threads would not show in the CPU time
// of the benchmark's own thread.
BENCHMARK(BM_SpriteFrame)->Arg(1000)->Arg(3000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpriteFrameReference(benchmark::State& state) {
    if (!bench::BootEngine()) return state.SkipWithError("no display or no OpenGL 3.3 context");
    bench::DrawListsOfOwn own;
    auto objects = MakeSprites(static_cast<int>(state.range(0)));
    // ReferenceFrames draws its untimed first frame before its loop sorts anything, so the new
    // sprites are put in order here.
    QEZ::Graphics::Instance()->SortRenderables();
    bench::ReferenceFrames(state, QEZ::Graphics::Instance()->cameras.front());
    Shutdown(objects);
}
BENCHMARK(BM_SpriteFrameReference)->Arg(1000)->Arg(3000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Level 1 loaded once, then a second of play so that its first enemies and effects are out.
bool Level1() {
    // The outcome is kept for the process, failure included: both level benchmarks share one
    // loaded level, and a failed load is not tried again.
    static const bool ok = [] {
        if (!bench::BootEngine()) return false;
        QEZ::Scene* scene = QEZ::SceneManager::currentScene;
        if (!scene || !scene->ChangeLevel("Level_1.lvl", true)) return false;
        // The level is looked for after each frame, for at most 600 frames, so a load that never
        // completes ends in a skip and not in a hang.
        for (int frame = 0; frame < 600; ++frame) {
            QEZ::QEZEngine::Frame();
            if (scene->currentLevel && scene->currentLevel->name == "Level_1.lvl") {
                for (int more = 0; more < 60; ++more) QEZ::QEZEngine::Frame();
                // BM_Level1FrameReference takes cameras.front(), which needs a list that is not
                // empty.
                return !QEZ::Graphics::Instance()->cameras.empty();
            }
        }
        return false;
    }();
    return ok;
}

void BM_Level1Frame(benchmark::State& state) {
    if (!Level1()) return state.SkipWithError("level 1 did not load");
    bench::EngineFrames(state);
    // The whole list is counted, hidden renderables too, whereas the reference's "quads" counts
    // one for each visible sprite and each active particle.
    state.counters["renderables"] = static_cast<double>(QEZ::Graphics::Instance()->renderables.size());
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Level1FrameReference(benchmark::State& state) {
    if (!Level1()) return state.SkipWithError("level 1 did not load");
    bench::ReferenceFrames(state, QEZ::Graphics::Instance()->cameras.front());
}
BENCHMARK(BM_Level1FrameReference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
