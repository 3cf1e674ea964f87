/*
 * Plays one level frame by frame with a bot and records how it went. PlayLevel resets the globals
 * that outlive a level, enters the level, then for each frame lets the bot send its keys, steps
 * the game and reads lives, bosses and the requested next level back from the scene. The helpers
 * before it judge the bosses' state, and Describe turns the finished Run into a log line. The game
 * and its globals are shared between runs, so the reset comes before the level is entered and
 * counters are taken as differences.
 */
#include "EndToEnd/FairPlay/FairPlayRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "EndToEnd/Bosses/ShippedGame.h"
#include "Components/Enemies/BossBehaviour.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Laser_Weapon.h"
#include "Composition/QEZGameObject.h"
#include "Core/FRC.h"
#include "Core/WindowManager.h"
#include "Logic/StateMachine.h"
#include "Physics/RigidBody.h"
#include "QZMath.h"
#include "Resources/Resource.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"

namespace fairplay {

namespace {

using shipped::ShippedGame;

// Every boss of the plan came and none is left standing.
bool AllBeaten(const LevelPlan& plan, const std::vector<bool>& seen) {
    for (size_t i = 0; i < plan.bosses.size(); ++i) {
        // A boss not yet seen blocks the win, so a missing object counts as beaten only after that
        // boss has been on screen.
        if (!seen[i]) return false;
        const BossBehaviour* boss = ShippedGame::Boss(plan.bosses[i]);
        if (!boss) continue;
        const std::string state = ShippedGame::StateOf(boss);
        if (!boss->dead && !boss->down && state != "Dead" && state != "WinCinematic") return false;
    }
    return true;
}

// The screen is taken as 1920 by 1080 units around the origin. Only the boss's position is tested:
// at x = 959 it is on screen, at x = 960 it is not, however far its body reaches in.
bool AwakeOnScreen(const BossBehaviour* boss) {
    if (!boss || !boss->active || !boss->owner || !boss->owner->Active) return false;
    const QZVec2 p = ShippedGame::Position(boss->owner);
    return std::fabs(p.x) < 960.0f && std::fabs(p.y) < 540.0f;
}

// The values a new game starts with, which outlive a level.
void NewGame(uint32_t seed) {
    // The last run's level goes first: its player hands its weapon levels and charges on as it
    // shuts down, which would carry them into this run.
    if (QEZ::Scene* scene = QEZ::SceneManager::currentScene) scene->Clear();
    // These are process-wide values, so they must be zeroed after the old scene is cleared and
    // before the next level is entered.
    SpecialUses = 0;
    BasicWeaponLevel = BubbleWeaponLevel = LaserWeaponLevel = 0;
    CarriedScore = 0;
    RestartFlag = false;
    QEZ::FRC* frc = QEZ::FRC::Instance();
    frc->levelTime = 0.0;
    // What the end of a run leaves: a game over's request for its screen, a win's cinematic
    // holding the player still.
    frc->pauseRequest = frc->gameOver = frc->menuMode = frc->freeze = false;
    QZSeedRandom(seed);
}

// What stood nearest the player when it was hit, for tuning by hand.
void NameNearest(double now) {
    const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
    const QEZ::GameObject* player = ShippedGame::Find("Player");
    if (!scene || !player) return;
    const QZVec2 p = ShippedGame::Position(player);
    QZVec2 pc, ph;
    BodyBox(player, pc, ph);
    std::string near;
    for (const QEZ::GameObject* object : scene->objects) {
        const auto* body = object->GetComp<RigidBody>();
        if (object == player || !body) continue;
        QZVec2 c, h;
        if (!BodyBox(object, c, h) || body->group == 0 || body->group == 1) continue;
        // The larger of the gaps along x and y, negative when the boxes overlap. With centres 100
        // apart in x, half widths 30 and 20 and overlap in y, the gap is 50, so the object is
        // listed.
        const float gap = std::max(std::fabs(c.x - pc.x) - h.x - ph.x, std::fabs(c.y - pc.y) - h.y - ph.y);
        if (gap < 60.0f)
            near += " " + (object->ArchetypeName.empty() ? object->name : object->ArchetypeName) + "(g" +
                    std::to_string(body->group) + " at " + std::to_string(int(c.x)) + "," + std::to_string(int(c.y)) + " half " +
                    std::to_string(int(h.x)) + "," + std::to_string(int(h.y)) + ")";
    }
    // Bosses are listed with their state at whatever distance, since a hit may come from an attack
    // whose body is elsewhere.
    for (const QEZ::GameObject* object : scene->objects)
        if (const auto* boss = object->GetComp<BossBehaviour>())
            near += " [" + object->name + " " + ShippedGame::StateOf(boss) + "]";
    std::printf("  hit at %.1f s, player at (%.0f, %.0f), near:%s\n", now, p.x, p.y, near.c_str());
}

}  // namespace

// Built on the first call and kept for the whole process, so the reference stays valid. Callers
// pick levels by index, so the order matters.
const std::vector<LevelPlan>& Levels() {
    static const std::vector<LevelPlan> levels = {
        {"Level_1.lvl", "Transition1_2.lvl", {"LittleDog", "BigDog"}, 420.0},
        {"Level_2.lvl", "You Win Fake.lvl", {"BossSpider"}, 420.0},
        {"Level_3.lvl", "You Win.lvl", {"Darkness"}, 420.0},
    };
    return levels;
}

const char* StyleName(Style style) {
    switch (style) {
        case Style::Careful:
            return "careful";
        case Style::Standing:
            return "standing";
        case Style::Pacifist:
            return "pacifist";
    }
    return "?";
}

Run PlayLevel(ShippedGame& game, const LevelPlan& plan, uint32_t seed, Style style, double stopAtBoss) {
    Run run;
    run.level = plan.level;
    run.seed = seed;
    run.style = style;
    std::printf("fairplay: %s seed %u (%s)\n", plan.level, seed, StyleName(style));
    std::fflush(stdout);

    game.ShieldPlayer(false);
    NewGame(seed);
    // A level that cannot be entered gives back a Run with its defaults: not finished, zero
    // seconds, no boss reached.
    if (!game.Enter(plan.level)) return run;
    const platform::WindowHandle window = QEZ::WindowManager::Instance()->mainWindow->handle;
    Bot bot(seed, style);
    std::vector<bool> bossSeen(plan.bosses.size(), false);
    // The recorder and the release counts run on through all runs of the same game; these starting
    // values are subtracted at the end.
    const size_t boxes = game.recorder.Count();
    const int stars = game.Released("StarScore.arch"), caught = game.Released("ScoreCatch.arch");
    int lives = ShippedGame::Player() ? ShippedGame::Player()->Lives : 0;
    // Game time, not wall time: 420 s is 25200 frames at 60 a second.
    const int maxFrames = static_cast<int>(plan.maxSeconds * 60.0);
    for (int frame = 0; frame < maxFrames; ++frame) {
        // Keys go in before the step so that the frame about to run sees them.
        bot.BeforeFrame(game.host, window, frame);
        game.Step();
        const double now = (frame + 1) / 60.0;
        run.seconds = now;

        const Controller* player = ShippedGame::Player();
        if (player && player->Lives < lives) {
            if (std::getenv("FAIRPLAY_VERBOSE")) NameNearest(now);
            // One entry per life, so a drop from 5 to 3 in one frame records the same time twice
            // and hits stays as long as livesLost.
            for (int i = player->Lives; i < lives; ++i) run.hits.push_back(now);
            run.livesLost += lives - player->Lives;
        }
        // Follows the count upwards too, so losing a life gained on the way is still noticed.
        // While there is no player the last count is kept.
        if (player) lives = player->Lives;

        for (size_t i = 0; i < plan.bosses.size(); ++i)
            if (!bossSeen[i] && AwakeOnScreen(ShippedGame::Boss(plan.bosses[i]))) {
                // Stays set once seen, so a boss that later leaves the screen or is removed still
                // counts as having come. Only the first arrival starts the fight's clock.
                bossSeen[i] = true;
                if (run.bossArrived < 0.0) run.bossArrived = now;
            }
        run.bossReached = run.bossArrived >= 0.0;
        if (run.bossReached && frame % 60 == 0 && std::getenv("FAIRPLAY_VERBOSE"))
            for (const char* name : plan.bosses)
                if (const BossBehaviour* boss = ShippedGame::Boss(name))
                    std::printf("  %.0f s: %s %.0f of %.0f, %s, uses %d basic %d\n", now, name, boss->health, boss->maxHealth,
                                ShippedGame::StateOf(boss).c_str(), SpecialUses, BasicWeaponLevel);
        // Recorded once, at the first frame on which all are down; play goes on until the level
        // asks for its next one.
        if (!run.bossBeaten && AllBeaten(plan, bossSeen)) {
            run.bossBeaten = true;
            run.bossSeconds = now - run.bossArrived;
        }
        const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
        // Tested before the game over, so a win and a last life lost in the same frame count as a
        // win.
        if (scene && scene->nextLevel && scene->nextLevel->name == plan.next) {
            run.finished = true;
            break;
        }
        // The next frame would open the game-over screen, which waits for a choice.
        if ((player && player->Lives <= 0) || QEZ::FRC::Instance()->gameOver) {
            run.gameOver = true;
            break;
        }
        // Counted from the first boss's arrival: with 160 and a boss that came at 100 s, play
        // stops at 260 s. A negative value turns this off.
        if (stopAtBoss >= 0.0 && run.bossReached && now - run.bossArrived >= stopAtBoss) break;
    }
    // The level may ask for its next one before the bosses read as beaten; its request is then
    // taken as their defeat, provided one was reached.
    if (run.finished && !run.bossBeaten) {
        run.bossBeaten = run.bossReached;
        run.bossSeconds = run.seconds - run.bossArrived;
    }
    // Bosses whose objects are gone add to neither sum. With 0 of 100 and 150 of 300 left, the
    // share is 150 / 400 = 0.375; with no boss object found it stays at -1.
    float health = 0.0f, most = 0.0f;
    for (const char* name : plan.bosses)
        if (const BossBehaviour* boss = ShippedGame::Boss(name)) {
            health += std::max(0.0f, boss->health);
            most += boss->maxHealth;
        }
    if (most > 0.0f) run.bossHealthLeft = health / most;
    // The window outlives the bot, so keys still held here would carry on into the next run.
    bot.ReleaseAll(game.host, window);
    run.starsDropped = game.Released("StarScore.arch") - stars;
    run.starsCollected = game.Released("ScoreCatch.arch") - caught;
    run.errorBoxes = static_cast<int>(game.recorder.Count() - boxes);
    std::printf("fairplay: %s\n", Describe(run).c_str());
    std::fflush(stdout);
    return run;
}

std::string Describe(const Run& run) {
    char line[512];
    // The string built for the beaten time is a temporary that lives until this call ends, so its
    // c_str() must not be kept beyond it.
    std::snprintf(line, sizeof line,
                  "%s seed %u %s: %s after %.1f s, %d lives lost, boss %s%s (%.0f %% health left), stars %d of %d collected",
                  run.level.c_str(), run.seed, StyleName(run.style),
                  run.finished ? "finished" : run.gameOver ? "game over" : "stopped", run.seconds, run.livesLost,
                  run.bossReached ? "reached" : "not reached",
                  run.bossBeaten ? (" and beaten in " + std::to_string(static_cast<int>(run.bossSeconds)) + " s").c_str()
                                 : "",
                  run.bossHealthLeft * 100.0f, run.starsCollected, run.starsDropped);
    std::string text = line;
    // Appended outside the fixed buffer because the number of hits has no fixed limit.
    if (!run.hits.empty()) {
        text += "; hits at";
        for (double t : run.hits) {
            char at[16];
            std::snprintf(at, sizeof at, " %.1f", t);
            text += at;
        }
    }
    return text;
}

}  // namespace fairplay
