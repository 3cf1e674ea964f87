// Whole game frames in real play on the shipped data: level 1's waves and each boss fight, in the
// game's full-screen 1920 x 1080 window with every system the game's loop runs. Each frame's time
// holds the engine's frame (input, scenes, audio, logic, physics, drawing, the swap) and a
// glFinish, so the software renderer's work is inside it; the frame cap is off, so nothing waits.
//
// The clock moves exactly 1/60 s a frame, as the game's movement does per frame anyway, so every
// run plays the same fight. The player is steered by keys (fire held, moving round the screen)
// and stays hittable; its lives are topped up between frames so a fight never ends in game over,
// and its shots do no harm once a boss is up, so each fight lasts until every attack was seen.
// A boss runs its own choice of attacks; any attack it has not chosen after kNaturalSeconds is
// ordered, as the boss's own machine would change to it. Loading the level is outside the timing.
// peak_rss_MiB is the process's peak resident set from the level's load to the fight's end: run
// one case a process (--benchmark_filter) for a figure that earlier cases cannot raise.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Others/EnemySpawner.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Composition/Archetype.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/QEZEngine.h"
#include "Core/WindowManager.h"
#include "EndToEnd/EngineBoot.h"
#include "EndToEnd/TestHost.h"
#include "Graphics/ParticleEmitter.h"
#include "Graphics/QEZGfxSystem.h"
#include "Logic/StateMachine.h"
#include "Platform/Platform.h"
#include "QZMath.h"
#include "Resources/Resource.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"

namespace {

constexpr double kBudget = 1.0 / 60.0;
constexpr int kSpace = 32;
// Up, right, down, left, each held for kMoveFrames.
constexpr int kMoveKeys[] = {'W', 'D', 'S', 'A'};
constexpr int kMoveFrames = 40;
constexpr int kNaturalSeconds = 90;
constexpr int kLongestLevelSeconds = 120;
constexpr size_t kSlowFramesShown = 20;
constexpr int kOrderedStateFrames = 60 * 30;

struct Plan {
    const char* name;
    const char* level;
    // Object names of the fight's bosses; none: level play for playSeconds.
    std::vector<const char*> bosses;
    int playSeconds;
};

// Neither an entrance nor the ending is an attack: they are not ordered.
bool Ordered(const std::string& state) {
    return state != "Dead" && state != "WinCinematic" && state.rfind("Enter_", 0) != 0;
}

// The game, booted once for the process on the fixed-clock host; it stays up until exit.
class Game {
public:
    static Game* Get() {
        static Game* game = [] {
            const char* display = std::getenv("DISPLAY");
            if (!display || !*display) return static_cast<Game*>(nullptr);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
            auto* booted = new Game();
            return QEZ::Graphics::Instance()->HasContext() ? booted : nullptr;
        }();
        return game;
    }

    // Changes to the level with its resources, as the title's Start does for a new game (level
    // clock, powers and weapon levels back to zero), and steps until it is current.
    bool Enter(const char* level) {
        ReleaseKeys();
        QEZ::FRC::Instance()->levelTime = 0.0;
        SpecialUses = 0;
        BubbleWeaponLevel = BasicWeaponLevel = LaserWeaponLevel = 0;
        QEZ::Scene* scene = QEZ::SceneManager::currentScene;
        if (!scene || !scene->ChangeLevel(level, true)) return false;
        for (int i = 0; i < 600; ++i) {
            Frame();
            if (CurrentLevel() == level && Find("Player")) return true;
        }
        return false;
    }

    // One frame of the game, timed from its input to the end of its drawing: the engine's frame
    // order system by system, as its loop runs it, each system's share kept in `split`
    // (the glFinish counted with the graphics system, which swapped).
    double Frame() {
        host.AdvanceClock(e2e::TestHost::kFrameTicks);
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        QEZ::QEZEngine::CheckQuitKeys();
        const QEZ::QEZEngine::Order order = QEZ::QEZEngine::FrameOrder();
        split.resize(order.count);
        auto last = start;
        for (size_t i = 0; i < order.count; ++i) {
            QEZ::ISystem* system = order.steps[i].get();
            system->Update();
            if (system == QEZ::Graphics::Instance()) glFinish();
            const auto now = Clock::now();
            split[i] = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        return std::chrono::duration<double>(last - start).count();
    }

    // The player's keys for the coming frame: fire held, one move key at a time in turn.
    void Drive(int frame, bool harmless) {
        QEZ::GameObject* player = Find("Player");
        if (!player) return;
        if (auto* controller = player->GetComp<Controller>())
            if (controller->Lives < Controller::kMaxLives) controller->Lives = Controller::kMaxLives;
        if (harmless)
            if (auto* weapon = player->GetComp<Basic_Weapon>()) weapon->SetAllDamage(0.0f);
        Hold(kSpace, true);
        const int move = kMoveKeys[(frame / kMoveFrames) % 4];
        for (int key : kMoveKeys) Hold(key, key == move);
    }

    void ReleaseKeys() {
        for (auto& held : held_)
            if (held.second) host.KeyUp(Window(), held.first);
        held_.clear();
    }

    static std::string CurrentLevel() {
        const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
        return scene && scene->currentLevel ? scene->currentLevel->name : std::string();
    }

    static QEZ::GameObject* Find(const char* name) {
        QEZ::Scene* scene = QEZ::SceneManager::currentScene;
        return scene ? scene->FindObject(name) : nullptr;
    }

    static BossBehaviour* Boss(const char* name) {
        QEZ::GameObject* object = Find(name);
        return object && object->Active ? object->GetComp<BossBehaviour>() : nullptr;
    }

    e2e::TestHost host;
    testing_support::ErrorRecorder recorder;
    std::vector<double> split;  // seconds per system of the last frame, in frame order

private:
    Game() : previous_(platform::SetBackend(&host)) {
        e2e::BootEngine();
        Frame();  // the first splash screen
    }

    static platform::WindowHandle Window() {
        const QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
        return window ? window->handle : platform::kNoWindow;
    }

    void Hold(int key, bool down) {
        bool& held = held_[key];
        if (held == down) return;
        held = down;
        if (down)
            host.KeyDown(Window(), key);
        else
            host.KeyUp(Window(), key);
    }

    platform::Backend* previous_;
    std::map<int, bool> held_;
};

// The process's peak resident set starts again from what it holds now (the heap trimmed first, so
// a case run after another starts near what it needs).
void RestartPeakMemory() {
    platform::ReturnFreeMemory();
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

struct Summary {
    double median = 0.0, p99 = 0.0, worst = 0.0;
    long over = 0;
};

Summary Summarise(std::vector<double> times) {
    Summary summary;
    const size_t n = times.size();
    if (n == 0) return summary;
    std::sort(times.begin(), times.end());
    summary.median = times[n / 2];
    summary.p99 = times[std::min(n - 1, (n * 99 + 99) / 100 - 1)];
    summary.worst = times.back();
    summary.over = std::count_if(times.begin(), times.end(), [](double t) { return t > kBudget; });
    return summary;
}

// Frame times and the load they were drawn under, as a whole and by what was going on (a boss's
// state, or ten seconds of a level's waves).
struct Record {
    std::vector<double> times;
    std::vector<double> systems;  // summed seconds per system
    double worst = 0.0;
    std::vector<double> worstSplit;  // the slowest frame's seconds per system
    std::map<std::string, std::vector<double>> phases;
    size_t peakObjects = 0, peakRenderables = 0, peakParticles = 0;
    double objects = 0.0, renderables = 0.0, particles = 0.0;

    void Add(double seconds, const std::vector<double>& split, const std::vector<std::string>& during) {
        if (seconds > worst) {
            worst = seconds;
            worstSplit = split;
        }
        times.push_back(seconds);
        systems.resize(split.size());
        for (size_t i = 0; i < split.size(); ++i) systems[i] += split[i];
        for (const std::string& phase : during) phases[phase].push_back(seconds);
        const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
        const size_t objectCount = scene ? scene->objects.size() : 0;
        const auto& drawn = QEZ::Graphics::Instance()->renderables;
        size_t particleCount = 0;
        for (const QEZ::Renderable* renderable : drawn)
            if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(renderable))
                particleCount += static_cast<size_t>(emitter->activeCount);
        peakObjects = std::max(peakObjects, objectCount);
        peakRenderables = std::max(peakRenderables, drawn.size());
        peakParticles = std::max(peakParticles, particleCount);
        objects += static_cast<double>(objectCount);
        renderables += static_cast<double>(drawn.size());
        particles += static_cast<double>(particleCount);
    }

    void Report(benchmark::State& state, const char* name) const {
        const size_t n = times.size();
        if (n == 0) return;
        double total = 0.0;
        for (double t : times) total += t;
        const Summary all = Summarise(times);
        state.SetIterationTime(total);
        state.counters["frames"] = static_cast<double>(n);
        state.counters["median_ms"] = all.median * 1e3;
        state.counters["p99_ms"] = all.p99 * 1e3;
        state.counters["worst_ms"] = all.worst * 1e3;
        state.counters["over_16.7ms"] = static_cast<double>(all.over);
        state.counters["objects"] = objects / static_cast<double>(n);
        state.counters["objects_peak"] = static_cast<double>(peakObjects);
        state.counters["renderables"] = renderables / static_cast<double>(n);
        state.counters["renderables_peak"] = static_cast<double>(peakRenderables);
        state.counters["particles_peak"] = static_cast<double>(peakParticles);

        // The breakdown goes to standard error, beside the table.
        const QEZ::QEZEngine::Order order = QEZ::QEZEngine::FrameOrder();
        std::fprintf(stderr, "%s: mean ms per system:", name);
        for (size_t i = 0; i < systems.size() && i < order.count; ++i)
            std::fprintf(stderr, " %s %.2f", order.steps[i].label, systems[i] * 1e3 / static_cast<double>(n));
        std::fprintf(stderr, "\n%s: the worst frame's ms per system:", name);
        for (size_t i = 0; i < worstSplit.size() && i < order.count; ++i)
            std::fprintf(stderr, " %s %.2f", order.steps[i].label, worstSplit[i] * 1e3);
        // Where the slow frames fall: the same frames in every run point at the game, frames
        // scattered differently each run at the machine.
        std::fprintf(stderr, "\n%s: the first frames over 1/60 s (frame: ms):", name);
        for (size_t i = 0, shown = 0; i < n && shown < kSlowFramesShown; ++i)
            if (times[i] > kBudget) {
                std::fprintf(stderr, " %zu: %.1f", i, times[i] * 1e3);
                ++shown;
            }
        std::fprintf(stderr, "\n%-44s %7s %8s %8s %8s %6s\n", "  during", "frames", "median", "p99", "worst", "over");
        for (const auto& phase : phases) {
            const Summary part = Summarise(phase.second);
            std::fprintf(stderr, "  %-42s %7zu %8.2f %8.2f %8.2f %6ld\n", phase.first.c_str(), phase.second.size(),
                         part.median * 1e3, part.p99 * 1e3, part.worst * 1e3, part.over);
        }
    }
};

// The states each boss has been in, and those it still has to show.
class Seen {
public:
    void Look(const std::vector<const char*>& bosses) {
        for (const char* name : bosses) {
            const BossBehaviour* boss = Game::Boss(name);
            if (!boss) continue;
            std::set<std::string>& visited = visited_[name];
            if (boss->machine.current) visited.insert(boss->machine.current->name);
        }
    }

    // The first attack of a boss still to be shown, or empty.
    std::string Missing(const char* name) const {
        const BossBehaviour* boss = Game::Boss(name);
        if (!boss) return {};
        const auto found = visited_.find(name);
        for (const State* state : boss->machine.states)
            if (Ordered(state->name) && (found == visited_.end() || !found->second.count(state->name)))
                return state->name;
        return {};
    }

    size_t Count() const {
        size_t count = 0;
        for (const auto& boss : visited_) count += boss.second.size();
        return count;
    }

private:
    std::map<std::string, std::set<std::string>> visited_;
};

bool AllUp(const std::vector<const char*>& bosses) {
    for (const char* name : bosses)
        if (!Game::Boss(name)) return false;
    return true;
}

void Fight(benchmark::State& state, const Plan& plan) {
    Game* game = Game::Get();
    if (!game) return state.SkipWithError("no display or no OpenGL 3.3 context");
    for (auto _ : state) {
        RestartPeakMemory();
        // Each case plays the same fight whichever cases ran before it.
        QZSeedRandom(1);
        if (!game->Enter(plan.level)) return state.SkipWithError("the level did not become current");
        const size_t boxes = game->recorder.Count();
        Record record;
        Seen seen;
        int frame = 0;
        std::vector<std::string> during;
        bool recording = plan.bosses.empty();
        auto play = [&] {
            game->Drive(frame++, recording && !plan.bosses.empty());
            during.clear();
            for (const char* name : plan.bosses)
                if (const BossBehaviour* boss = Game::Boss(name))
                    if (boss->machine.current) during.push_back(std::string(name) + " " + boss->machine.current->name);
            if (plan.bosses.empty()) {
                char span[32];
                const int from = static_cast<int>(QEZ::FRC::Instance()->levelTime / 10.0) * 10;
                std::snprintf(span, sizeof span, "level time %02d-%02d s", from, from + 10);
                during.push_back(span);
            }
            const double seconds = game->Frame();
            if (recording) record.Add(seconds, game->split, during);
            seen.Look(plan.bosses);
        };
        if (plan.bosses.empty()) {
            while (frame < plan.playSeconds * 60) play();
        } else {
            // The level is played up to the fight: the waves, or the boss's hidden start, bring
            // it on with the background where the level's strip ends.
            while (frame < 60 * kLongestLevelSeconds && !AllUp(plan.bosses)) play();
            if (!AllUp(plan.bosses)) return state.SkipWithError("the bosses never came");
            recording = true;
            const int natural = frame + 60 * kNaturalSeconds;
            auto missing = [&] {
                for (const char* name : plan.bosses)
                    if (!seen.Missing(name).empty()) return true;
                return false;
            };
            while (frame < natural && missing()) play();
            // What the bosses did not choose themselves, each run from its order to its end.
            for (const char* name : plan.bosses)
                for (std::string next = seen.Missing(name); !next.empty(); next = seen.Missing(name)) {
                    BossBehaviour* boss = Game::Boss(name);
                    boss->machine.ChangeState(next);
                    play();
                    for (int i = 0; i < kOrderedStateFrames && Game::Boss(name) && boss->machine.current &&
                                    boss->machine.current->name == next;
                         ++i)
                        play();
                    if (!Game::Boss(name)) break;
                    if (seen.Missing(name) == next) break;  // refused: the machine has no way in
                }
            // What the last attack released plays out.
            for (int i = 0; i < 60 * 3; ++i) play();
            state.counters["boss_states"] = static_cast<double>(seen.Count());
        }
        game->ReleaseKeys();
        record.Report(state, plan.name);
        state.counters["peak_rss_MiB"] = PeakMemoryMiB();
        state.counters["error_boxes"] = static_cast<double>(game->recorder.Count() - boxes);
    }
}

void BM_GameFrame(benchmark::State& state, Plan plan) { Fight(state, plan); }

// Level 1 from its start to just before the dogs come: the waves in full play.
BENCHMARK_CAPTURE(BM_GameFrame, Level1, Plan{"Level1", "Level_1.lvl", {}, 80})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GameFrame, Dogs, Plan{"Dogs", "Level_1.lvl", {"LittleDog", "BigDog"}, 0})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GameFrame, Spider, Plan{"Spider", "Level_2.lvl", {"BossSpider"}, 0})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GameFrame, Darkness, Plan{"Darkness", "Level_3.lvl", {"Darkness"}, 0})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
