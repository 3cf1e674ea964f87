// The images of level 1's resource list through the resource manager (decoded on worker threads
// ahead of the load pass, uploaded by it), against decoding and uploading the same files one by
// one on one thread.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Graphics/GLContext.h"
#include "Graphics/QEZGfxSystem.h"
#include "Graphics/QEZTexture.h"
#include "Resources/FilePath.h"
#include "Resources/ResourceManager.h"
#include "Utilities/ISerializer.h"
#include "Utilities/XMLSerializer.h"

namespace {

constexpr const char* kLevelList = "./data/Levels/Resources/Level_1.reslist";

// A resource list's paths as the manager reads them.
class ListPaths : public QEZ::IBase {
public:
    // The key must match the element LoadStage writes into its own list.
    void StreamRead(QEZ::ISerializer* serializer) override { serializer->ReadStringVector("ResourceList", &paths); }
    std::vector<std::string> paths;
};

// The image files of a resource list, in its order.
std::vector<std::string> ImagesOf(const char* list) {
    // If nothing is read, the result is simply empty, which LoadStage turns into ok = false.
    ListPaths read;
    QEZ::LoadObjectFromFile(&read, list);
    std::vector<std::string> images;
    for (const std::string& path : read.paths)
        if (FilePath(path).extension == ".png") images.push_back(path);
    return images;
}

// A hidden window with the game's context, made once for every run.
struct LoadStage {
    // Stays false through every early return below; only the last statement of the constructor can
    // set it.
    bool ok = false;
    std::vector<std::string> images;
    std::string list;
    LoadStage() {
        const char* display = std::getenv("DISPLAY");
        // SDL_InitSubSystem returns 0 on success, and it is not reached at all when DISPLAY is
        // unset or empty.
        if (!display || !*display || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_Window* window = SDL_CreateWindow("load bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        QEZ::GLContext* context = window ? QEZ::GLContext::Create(window) : nullptr;
        if (!context) return;
        // The graphics system is given the hidden window's context before it initializes; the full
        // engine is not booted here.
        QEZ::Graphics::Instance()->UseContext(context);
        QEZ::Graphics::Instance()->Initialize();
        QEZ::ResourceManager::Instance()->Initialize();
        // The timed loop empties the manager with UnloadNonDefault, so the images must not be
        // loaded as defaults.
        QEZ::ResourceManager::Instance()->loadingDefaults = false;
        images = ImagesOf(kLevelList);
        // A list holding only the images is written to the temporary directory, so that the
        // manager loads exactly the files the reference decodes and no other kinds of resource.
        list = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/gloom_load_bench.reslist";
        std::FILE* file = std::fopen(list.c_str(), "wb");
        if (!file) return;
        std::fputs("<root><ResourceList>", file);
        for (const std::string& image : images) std::fprintf(file, "<File value=\"%s\"/>", image.c_str());
        std::fputs("</ResourceList></root>", file);
        std::fclose(file);
        ok = !images.empty();
    }
};

// Built on first use rather than at program start, then shared by both benchmarks; a failed setup
// is not tried again.
LoadStage& Stage() {
    static LoadStage stage;
    return stage;
}

void BM_ImageListLoad(benchmark::State& state) {
    LoadStage& stage = Stage();
    if (!stage.ok) {
        state.SkipWithError("needs an X display and the game's data");
        return;
    }
    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    for (auto _ : state) {
        QEZ::LoadObjectFromFile(resources, stage.list.c_str());
        state.PauseTiming();
        // Dropping the images between iterations makes the next one load them afresh instead of
        // finding them already held. FreeRetired follows the unload, and both run with the clock
        // stopped.
        resources->UnloadNonDefault();
        resources->FreeRetired();
        state.ResumeTiming();
    }
    // The number of images per iteration, not a total over the run; the reference reports the same
    // number, so the two times can be compared directly.
    state.counters["images"] = static_cast<double>(stage.images.size());
}
BENCHMARK(BM_ImageListLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageListLoadReference(benchmark::State& state) {
    LoadStage& stage = Stage();
    if (!stage.ok) {
        state.SkipWithError("needs an X display and the game's data");
        return;
    }
    // Textures are kept until the whole list is loaded, so no deletion falls inside the timed
    // part.
    std::vector<QEZ::Texture*> textures;
    for (auto _ : state) {
        for (const std::string& image : stage.images) {
            auto* texture = new QEZ::Texture();
            texture->LoadFile(FilePath(image).fullPath);
            textures.push_back(texture);
        }
        state.PauseTiming();
        for (QEZ::Texture* texture : textures) delete texture;
        // Without clearing, the next pass would delete the same pointers a second time.
        textures.clear();
        state.ResumeTiming();
    }
    state.counters["images"] = static_cast<double>(stage.images.size());
}
BENCHMARK(BM_ImageListLoadReference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
