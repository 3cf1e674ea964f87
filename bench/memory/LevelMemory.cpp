// Peak resident memory of the game in each level. For every level named (by default level 1
// and the two boss levels), a child process boots the engine as the game does, enters the level
// with its resources and plays five seconds of frames, and prints its peak resident set as the
// system measured it; then it enters the level twice more, as a player restarting it would, and
// prints what it holds after that.
//
// Usage: gloom_level_memory [level file name...]   (run from the repository root, with a display)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Components/GameRegistry.h"
#include "Core/FRC.h"
#include "Core/QEZEngine.h"
#include "Resources/Resource.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"

namespace {

constexpr int kFrames = 300;
constexpr int kReentries = 2;

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1048576.0);
}

// Changes to the level with its resources and plays on in it.
bool Enter(const std::string& level) {
    QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    if (!scene || !scene->ChangeLevel(level.c_str(), true)) {
        std::fprintf(stderr, "%s is not a level the game can change to\n", level.c_str());
        return false;
    }
    QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
    for (int i = 0; i < kFrames && engine->running; ++i) QEZ::QEZEngine::Frame();
    scene = QEZ::SceneManager::currentScene;
    const bool there = scene && scene->currentLevel && scene->currentLevel->name == level;
    if (!there) std::fprintf(stderr, "%s did not stay current for %d frames\n", level.c_str(), kFrames);
    return there;
}

int PlayLevel(const std::string& level) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    GameRegistry::Install();
    QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
    engine->Initialize();
    QEZ::QEZEngine::RegisterComponents();
    engine->PostInitialize();
    // As fast as the machine goes: the frames only have to happen.
    QEZ::FRC::Instance()->capFrameRate = false;
    engine->running = true;
    QEZ::QEZEngine::StartGame();
    QEZ::QEZEngine::Frame();  // enters the first splash screen
    if (!Enter(level)) return 3;
    const double peak = PeakMiB();
    for (int i = 0; i < kReentries; ++i)
        if (!Enter(level)) return 3;
    std::printf("%s\t%.1f\t%.1f\n", level.c_str(), peak, ResidentMiB());
    // The process ends here: its figures are taken, a tidy shutdown adds nothing.
    std::fflush(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> levels(argv + 1, argv + argc);
    if (levels.empty()) levels = {"Level_1.lvl", "Level_2.lvl", "Level_3.lvl"};
    int failures = 0;
    std::printf("level\tpeak resident MiB\tresident after %d more entries MiB\n", kReentries);
    for (const std::string& level : levels) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) _exit(PlayLevel(level));
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child) {
            std::fprintf(stderr, "could not run %s\n", level.c_str());
            ++failures;
            continue;
        }
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        failures += ok ? 0 : 1;
        if (!ok) std::printf("%s\t%.1f\t(failed)\n", level.c_str(), usage.ru_maxrss / 1024.0);
    }
    return failures ? 1 : 0;
}
