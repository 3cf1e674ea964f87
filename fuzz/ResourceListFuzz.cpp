// Arbitrary bytes as a level's resource list, declared and loaded by the resource manager in a
// directory holding a small data tree, written back, then unloaded and freed again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Components/GameRegistry.h"
#include "Core/QEZEngine.h"
#include "FuzzSupport.h"
#include "ScratchDirectory.h"
#include "Resources/ResourceManager.h"
#include "Utilities/XMLSerializer.h"

namespace fs = std::filesystem;

namespace {

void Write(const char* path, const char* text) { std::ofstream(path) << text; }

// The files a list may name: the shipped defaults, a level, an animation, a sound that is not one.
void MakeDataTree() {
    fuzz_support::EnterScratchDirectory("reslist");
    fs::create_directories("data/Levels/Scenes");
    std::error_code error;
    fs::copy_file(GLOOM_SOURCE_DIR "/data/Images/Default.png", "data/Default.png", error);
    fs::copy_file(GLOOM_SOURCE_DIR "/data/Objects/Archetypes/Default.arch", "data/Default.arch", error);
    Write("data/Levels/Test.lvl",
          "<root><Name value=\"Test\"/><Resources value=\"./data/list.reslist\"/>"
          "<Scene value=\"./data/Levels/Scenes/Test.scene\"/></root>");
    Write("data/Walk.anim",
          "<root><Name value=\"Walk\"/><Animation><Frame><Texture value=\"Default.png\"/><Time value=\"0.5\"/>"
          "</Frame></Animation></root>");
    Write("data/Noise.wav", "RIFF");
}

void SetUp() {
    fuzz_support::InstallQuietReporter();
    GameRegistry::Install();
    QEZ::QEZEngine::RegisterTypesWithoutSystems();
    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    resources->InitLoaders();
    resources->loaders.erase(".ttf");  // fonts have a target of their own; baking writes files
    resources->loadingDefaults = false;
    MakeDataTree();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (SetUp(), true);
    (void)ready;
    if (!fuzz_support::WriteInput("list.reslist", data, size)) return 0;
    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    QEZ::LoadObjectFromFile(resources, "list.reslist");
    QEZ::XMLSerializer written(QEZ::ISerializer::eWrite);
    resources->StreamWrite(&written);
    written.WriteToFile("written.reslist");
    // As a level change does once the scene is cleared: the unloaded wrappers are freed, not
    // kept for the whole run.
    resources->UnloadNonDefault();
    resources->FreeRetired();
    return 0;
}
