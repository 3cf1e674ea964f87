#pragma once
// One level played by the fair-play bot from its start, as a new game would begin it: five lives,
// the starting weapons, no special-ability charge, no score, the random sequence seeded.
#include <cstdint>
#include <string>
#include <vector>

#include "EndToEnd/FairPlay/FairPlayBot.h"

namespace shipped {
class ShippedGame;
}

namespace fairplay {

struct LevelPlan {
    const char* level;
    const char* next;                   // the level its win leads to
    std::vector<const char*> bosses;    // object names
    double maxSeconds;                  // of game time, the boss fight included
};

// The three playing levels.
const std::vector<LevelPlan>& Levels();

struct Run {
    std::string level;
    uint32_t seed = 0;
    Style style = Style::Careful;
    bool finished = false;   // the level asked for its next level
    bool gameOver = false;   // the last life went
    bool bossReached = false;
    bool bossBeaten = false;
    double seconds = 0.0;       // game time played
    double bossArrived = -1.0;  // when the first boss was awake on screen
    double bossSeconds = -1.0;  // from then to the last boss's defeat
    int livesLost = 0;
    std::vector<double> hits;   // when each life went
    int starsDropped = 0;
    int starsCollected = 0;
    int errorBoxes = 0;
    float bossHealthLeft = -1.0f;  // of all its bosses, as a share of their health, at the end
};

// Plays the level with a bot of the style in the game, which may have played other runs before
// (a second engine in one process loses its OpenGL context); stops at the win, the game over or
// the plan's time. A style that cannot win stops at stopAtBoss seconds into the boss fight
// (when >= 0).
Run PlayLevel(shipped::ShippedGame& game, const LevelPlan& plan, uint32_t seed, Style style,
              double stopAtBoss = -1.0);

const char* StyleName(Style style);
// One line for a log: level, seed, style and what happened.
std::string Describe(const Run& run);

}  // namespace fairplay
