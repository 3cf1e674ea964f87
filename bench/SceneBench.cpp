// A level load (its resource list declared and loaded, then its scene file read) for a scene of
// 500 objects with four components each, and one scene and logic update over 2,000 logic
// components.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Editor/Editor.h"
#include "Logic/Logic.h"
#include "Resources/ResourceManager.h"
#include "Scene/SceneManager.h"
#include "Utilities/ISerializer.h"
#include "Utilities/XMLSerializer.h"

namespace {

// Stand-ins for gameplay components: a logic one and two that only hold data.
class BenchLogic : public QEZ::LogicComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override { return QEZ::Factory::Instance()->Clone<BenchLogic>(this); }
    void StreamRead(QEZ::ISerializer* s) override { s->ReadFloat("Speed", &speed); }
    // Adds speed once per call, so ticks keeps a visible result of the work. Objects read from the
    // level use 0.5 from their XML; components made directly with AddComp keep the default 1.0.
    void Update() override { ticks += speed; }
    float speed = 1.0f;
    float ticks = 0.0f;
};
class BenchTag : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override { return QEZ::Factory::Instance()->Clone<BenchTag>(this); }
    void StreamRead(QEZ::ISerializer* s) override { s->ReadString("Tag", &tag); }
    std::string tag;
};
class BenchValue : public QEZ::IComp {
    QEZ_TYPE_DECL()
public:
    QEZ::IComp* Clone() const override { return QEZ::Factory::Instance()->Clone<BenchValue>(this); }
    // The keys here, like those in the other two StreamRead methods, must match the element names
    // that ObjectBody writes, or the load would no longer carry these values.
    void StreamRead(QEZ::ISerializer* s) override {
        s->ReadInt("Count", &count);
        s->ReadBool("Flag", &flag);
    }
    int count = 0;
    bool flag = false;
};
QEZ_TYPE_DEF(BenchLogic, QEZ::LogicComp, "class BenchLogic");
QEZ_TYPE_DEF(BenchTag, QEZ::IComp, "class BenchTag");
QEZ_TYPE_DEF(BenchValue, QEZ::IComp, "class BenchValue");

// Each load therefore reads 500 x 4 = 2,000 components from the scene file, besides the 20
// archetype files that the resource list names.
constexpr int kObjects = 500;
constexpr int kArchetypes = 20;

// Builds the inside of one object; WriteLevel wraps it in <root> for an archetype and in <Object>
// for a scene entry, so both share one layout. Values vary with i: for 9 the name is Object9, x is
// 9.5, the tag is tag2 (9 % 7) and the count is 9.
std::string ObjectBody(int i) {
    return "        <Name value=\"Object" + std::to_string(i) +
           "\"/>\n"
           "        <Components>\n"
           "            <QEZ::TransformComp>\n"
           "                <Local>\n"
           "                    <Translate x=\"" + std::to_string(i) + ".5\" y=\"-12.25\"/>\n"
           "                    <TranslateZ x=\"" + std::to_string(i) + ".5\" y=\"-12.25\" z=\"3\"/>\n"
           "                    <Scale x=\"64\" y=\"64\"/>\n"
           "                    <Rotate value=\"45\"/>\n"
           "                </Local>\n"
           "            </QEZ::TransformComp>\n"
           "            <BenchTag><Tag value=\"tag" + std::to_string(i % 7) + "\"/></BenchTag>\n"
           "            <BenchValue><Count value=\"" + std::to_string(i) + "\"/><Flag value=\"true\"/></BenchValue>\n"
           "            <BenchLogic><Speed value=\"0.5\"/></BenchLogic>\n"
           "        </Components>\n";
}

// The level's files in a directory of their own; returns the resource list and the scene file.
struct Files {
    std::string list, scene;
};
// Writes the level anew on each call: an existing directory is accepted and opening the streams
// truncates older files. The list and scene streams are closed by their destructors on return, so
// the caller finds complete files.
Files WriteLevel() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gloom_scene_bench";
    std::filesystem::create_directories(dir);
    std::ofstream list(dir / "Bench.reslist");
    list << "<root>\n    <ResourceList>\n";
    for (int i = 0; i < kArchetypes; ++i) {
        const std::string arch = (dir / ("Bench" + std::to_string(i) + ".arch")).string();
        // The temporary stream closes at the end of this statement, so only the list stays open
        // across the loop.
        std::ofstream(arch) << "<root>\n" << ObjectBody(i) << "</root>\n";
        list << "        <File value=\"" << arch << "\"/>\n";
    }
    list << "    </ResourceList>\n</root>\n";
    std::ofstream scene(dir / "Bench.scene");
    scene << "<root>\n";
    for (int i = 0; i < kObjects; ++i) scene << "    <Object>\n" << ObjectBody(i) << "    </Object>\n";
    scene << "</root>\n";
    return {(dir / "Bench.reslist").string(), (dir / "Bench.scene").string()};
}

// Runs at the start of both benchmarks. The component types have to be registered before a scene
// naming them is read or a component is added.
void StartSystems() {
    QEZ::ResourceManager::Instance()->Initialize();
    // Turned off once Initialize is done, so that the level's own resources are not loaded as
    // defaults; the load loop counts on UnloadNonDefault to drop them.
    QEZ::ResourceManager::Instance()->loadingDefaults = false;
    QEZ::SceneManager::Instance()->Initialize();
    QEZ::Factory* factory = QEZ::Factory::Instance();
    factory->Register<BenchLogic>();
    factory->Register<BenchTag>();
    factory->Register<BenchValue>();
    QEZ::Editor::Instance()->play = true;
}

// Clears the scene first, while the managers and the factory still exist, and releases the factory
// last. The library may call a benchmark function several times in one process, so each call has
// to undo its StartSystems.
void StopSystems() {
    QEZ::SceneManager::currentScene->Clear();
    QEZ::SceneManager::ReleaseInstance();
    QEZ::Logic::ReleaseInstance();
    QEZ::ResourceManager::ReleaseInstance();
    QEZ::Factory::ReleaseInstance();
}

void BM_LevelLoad500Objects(benchmark::State& state) {
    const Files files = WriteLevel();
    StartSystems();
    QEZ::ResourceManager* resources = QEZ::ResourceManager::Instance();
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the previous pass is kept off the clock. Objects go before the resources they
        // may use, and FreeRetired comes after the unload so that it covers what that retired. On
        // the first pass the scene has no level in it yet.
        scene->Clear();
        resources->UnloadNonDefault();
        resources->FreeRetired();
        state.ResumeTiming();
        // Resources come first, as in a real level change, so they are in place when the scene is
        // read.
        QEZ::LoadObjectFromFile(resources, files.list.c_str());
        QEZ::LoadObjectFromFile(scene, files.scene.c_str());
    }
    // Clearing happens at the start of a pass, so the last load is still present here: 500 when
    // every object was read. It must be taken before StopSystems empties the scene.
    state.counters["objects"] = static_cast<double>(scene->objects.size());
    StopSystems();
}
BENCHMARK(BM_LevelLoad500Objects)->Unit(benchmark::kMillisecond);

void BM_SceneAndLogicUpdate2000(benchmark::State& state) {
    StartSystems();
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    for (int i = 0; i < 2000; ++i) {
        // The scene creates the objects, and clearing it in StopSystems is the only cleanup. Each
        // object has a single component, which is attached before Initialize.
        QEZ::GameObject* object = scene->CreateObject();
        object->AddComp<BenchLogic>();
        object->Initialize();
    }
    QEZ::SceneManager* scenes = QEZ::SceneManager::Instance();
    QEZ::Logic* logic = QEZ::Logic::Instance();
    for (auto _ : state) {
        scenes->Update();
        logic->Update();
    }
    // Counted from the logic system's own list rather than from the loop bound, so a component
    // that failed to reach it would show as a figure below 2,000.
    state.counters["components"] = static_cast<double>(logic->components.size());
    StopSystems();
}
BENCHMARK(BM_SceneAndLogicUpdate2000)->Unit(benchmark::kMicrosecond);

}  // namespace
