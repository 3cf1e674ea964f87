// The fair-play bot's full measure: ten seeds per level by default, each level played from its
// start with the careful bot, and the two players who must lose (one who stands and fires, one
// who never fires), written as a results file with every figure and the seeds behind it.
//
//   gloom_fairplay [--seeds N] [--first S] [--level Level_1.lvl] [--only-careful] [--out FILE]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "EndToEnd/Bosses/ShippedGame.h"
#include "EndToEnd/FairPlay/FairPlayRun.h"

namespace {

using fairplay::Run;
using fairplay::Style;

// Takes its own copy because sorting reorders the list, and the caller's lists stay in seed order.
// An odd count gives the middle value, an even count the mean of the two middle ones: 2, 4, 8, 10
// gives (4 + 8) / 2 = 6. The empty check comes first because n / 2 - 1 would wrap around at zero.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Median with the extremes in brackets, so 3, 1, 2 reads "2.0 (1.0-3.0)". An empty list, such as
// fight times when no boss was beaten, gives "-" before the minimum and maximum are dereferenced.
std::string Spread(const std::vector<double>& values) {
    if (values.empty()) return "-";
    char text[96];
    std::snprintf(text, sizeof text, "%.1f (%.1f-%.1f)", Median(values),
                  *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
    return text;
}

std::string Seeds(const std::vector<Run>& runs) {
    std::string text;
    for (const Run& run : runs) text += (text.empty() ? "" : " ") + std::to_string(run.seed);
    return text;
}

}  // namespace

// Exits with 0 when every target held, 1 when one was missed or the results file could not be
// opened, and 2 for a bad argument or no display.
int main(int argc, char** argv) {
    int seeds = 10;
    uint32_t first = 1;
    std::string onlyLevel, out;
    bool onlyCareful = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that takes a value must have one after it: as the last argument it fails the i
        // + 1 test and falls through to the unknown argument branch.
        if (arg == "--seeds" && i + 1 < argc) seeds = std::atoi(argv[++i]);
        else if (arg == "--first" && i + 1 < argc) first = static_cast<uint32_t>(std::atoi(argv[++i]));
        else if (arg == "--level" && i + 1 < argc) onlyLevel = argv[++i];
        else if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--only-careful") onlyCareful = true;
        else {
            std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    // Set before the game object exists, so that SDL finds them when it starts. The last argument
    // 0 keeps a value the caller has already put in the environment. The second setting stops SDL
    // from catching interrupt signals, so Ctrl+C still ends a long run.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "needs an X display\n");
        return 2;
    }

    shipped::ShippedGame game;
    std::string report;
    // Each line goes both to the report kept for --out and to the console, flushed at once so that
    // progress shows during long runs even through a pipe.
    auto line = [&](const std::string& text) {
        report += text + "\n";
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    };
    // Only ever combined with "and" below, so one missed target in one level decides the final
    // verdict and the exit code.
    bool allHeld = true;
    for (const fairplay::LevelPlan& plan : fairplay::Levels()) {
        if (!onlyLevel.empty() && onlyLevel != plan.level) continue;
        std::vector<Run> careful;
        // Seeds are consecutive: --first 5 --seeds 3 plays 5, 6 and 7. The losing players below
        // use the same seeds, so their runs can be set beside these.
        for (int s = 0; s < seeds; ++s) careful.push_back(fairplay::PlayLevel(game, plan, first + s, Style::Careful));
        int finished = 0, boxes = 0;
        std::vector<double> lost, fight, hitsPerMinute, seconds, starShare;
        int dropped = 0, collected = 0;
        for (const Run& run : careful) {
            finished += run.finished;
            boxes += run.errorBoxes;
            lost.push_back(run.livesLost);
            seconds.push_back(run.seconds);
            // Lives lost over minutes played: 6 lives in 180 seconds is 2.0.
            hitsPerMinute.push_back(run.livesLost / (run.seconds / 60.0));
            // Only beaten bosses give a fight time, so this list can be shorter than the list of
            // runs.
            if (run.bossBeaten) fight.push_back(run.bossSeconds);
            dropped += run.starsDropped;
            collected += run.starsCollected;
            // Runs that dropped no stars are left out, which also avoids dividing by zero.
            if (run.starsDropped > 0) starShare.push_back(100.0 * run.starsCollected / run.starsDropped);
        }
        double meanLost = 0.0;
        for (double l : lost) meanLost += l;
        // With --seeds 0 the divisor is 1 and the mean stays 0, which then misses the target of at
        // least one life lost.
        meanLost /= std::max<size_t>(1, lost.size());
        line("## " + std::string(plan.level) + " (seeds " + Seeds(careful) + ")");
        line("");
        char text[512];
        std::snprintf(text, sizeof text, "- careful bot finished %d of %zu; lives lost mean %.1f, median %s", finished,
                      careful.size(), meanLost, Spread(lost).c_str());
        line(text);
        line("- boss fight seconds (beaten runs), median (min-max): " + Spread(fight));
        line("- hits a minute, median (min-max): " + Spread(hitsPerMinute));
        line("- game seconds played, median (min-max): " + Spread(seconds));
        // The first percentage pools all runs, the second is the median of the runs' own shares.
        // They can differ: 10 of 10 and 0 of 30 pool to 25 %, but their median is 50 %.
        std::snprintf(text, sizeof text, "- stars collected %d of %d dropped (%.0f %%); per seed %% median (min-max): %s",
                      collected, dropped, dropped ? 100.0 * collected / dropped : 0.0, Spread(starShare).c_str());
        line(text);
        std::snprintf(text, sizeof text, "- error boxes: %d", boxes);
        line(text);
        // Three targets: at least 80 % of runs finished, at least one life lost on average (a
        // level that costs nothing fails too), and half the dropped stars collected, if any
        // dropped. Whole-number products avoid rounding: 8 of 10 gives 80 >= 80, while 2 of 3
        // gives 20 < 24.
        const bool held = finished * 10 >= 8 * static_cast<int>(careful.size()) && meanLost >= 1.0 &&
                          (dropped == 0 || collected * 2 >= dropped);
        // Each beaten fight must last 45 to 150 seconds; one outside fails the level even if the
        // median is fine. No beaten fights leaves this true.
        bool fightsHeld = true;
        for (double f : fight) fightsHeld = fightsHeld && f >= 45.0 && f <= 150.0;
        allHeld = allHeld && held && fightsHeld;
        line("");
        line("| seed | result | seconds | lives lost | boss fight s | stars |");
        line("| --- | --- | --- | --- | --- | --- |");
        for (const Run& run : careful) {
            // The fight time is cut to whole seconds, so 61.9 shows as 61. The temporary string
            // behind c_str() lives until this call ends.
            std::snprintf(text, sizeof text, "| %u | %s | %.1f | %d | %s | %d/%d |", run.seed,
                          run.finished ? "finished" : run.gameOver ? "game over" : "stopped", run.seconds,
                          run.livesLost, run.bossBeaten ? std::to_string(static_cast<int>(run.bossSeconds)).c_str() : "-",
                          run.starsCollected, run.starsDropped);
            line(text);
        }
        line("");
        // The careful bot's targets are already counted here, so with --only-careful the verdict
        // rests on them alone.
        if (onlyCareful) continue;
        // Who must lose: standing still with fire held loses every life before the first boss,
        // and never firing never beats a boss.
        if (plan.level == std::string("Level_1.lvl")) {
            std::vector<Run> standing;
            int before = 0;
            for (int s = 0; s < seeds; ++s) {
                standing.push_back(fairplay::PlayLevel(game, plan, first + s, Style::Standing));
                // A run counts only if it ended in game over without reaching the boss; all of
                // them must, for the target to hold.
                before += standing.back().gameOver && !standing.back().bossReached;
            }
            std::vector<double> when;
            for (const Run& run : standing) when.push_back(run.seconds);
            std::snprintf(text, sizeof text,
                          "- standing with fire held: all lives lost before the dogs in %d of %zu (seeds %s); "
                          "game over at s, median (min-max): %s",
                          before, standing.size(), Seeds(standing).c_str(), Spread(when).c_str());
            line(text);
            allHeld = allHeld && before == static_cast<int>(standing.size());
        }
        std::vector<Run> pacifist;
        int beaten = 0;
        for (int s = 0; s < seeds; ++s) {
            pacifist.push_back(fairplay::PlayLevel(game, plan, first + s, Style::Pacifist, 160.0));
            beaten += pacifist.back().bossBeaten;
        }
        std::snprintf(text, sizeof text, "- never firing: boss beaten in %d of %zu (seeds %s)", beaten,
                      pacifist.size(), Seeds(pacifist).c_str());
        line(text);
        // A single boss beaten without firing fails the whole measure.
        allHeld = allHeld && beaten == 0;
        line("");
    }
    line(allHeld ? "Every target held." : "Some target did not hold.");
    // The file is written only after the last level, so an interrupted run leaves its results on
    // the console alone.
    if (!out.empty()) {
        FILE* file = std::fopen(out.c_str(), "w");
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            return 1;
        }
        std::fputs(report.c_str(), file);
        std::fclose(file);
    }
    return allHeld ? 0 : 1;
}
