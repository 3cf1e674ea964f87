#pragma once
// A player with human limits for judging how hard the shipped game is. It looks at the scene at
// most once every 0.2 s of game time and acts on the look before that one (a reaction time of
// 0.2 s), presses only the game's playing keys through the same window messages a keyboard
// sends, and never writes a game field. What it reads of the scene is what a player sees: where
// things are, what hurts, what can be picked up, the boss's health bar and the charge indicators.
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "Platform/PlatformBackend.h"
#include "QZMath.h"

namespace e2e {
class TestHost;
}
namespace QEZ {
class GameObject;
}

namespace fairplay {

enum class Style {
    Careful,   // aims, dodges, collects, uses the special ability
    Standing,  // holds fire and never moves
    Pacifist,  // plays carefully but never fires
};

// One look at the scene.
struct Look {
    struct Thing {
        int id = 0;
        QZVec2 centre;
        QZVec2 half;  // half the size of the box around its shapes
        bool hurts = false;
        bool pickup = false;
        bool target = false;  // an awake enemy that shots can hurt
        bool boss = false;
    };
    int frame = 0;
    bool hasPlayer = false;
    QZVec2 player;       // the player's position
    QZVec2 bodyOffset;   // its body's centre from its position
    QZVec2 bodyHalf;     // half its body's size
    int specialUses = 0;
    // Where the player's walls let its position go.
    QZVec2 low{-1e9f, -1e9f}, high{1e9f, 1e9f};
    std::vector<Thing> things;
};

// The box around every shape of the object's collider, as (centre, half size); false without one.
bool BodyBox(const QEZ::GameObject* object, QZVec2& centre, QZVec2& half);
// Reads the current scene as the player sees it.
Look LookAtScene(int frame);

class Bot {
public:
    static constexpr int kLookFrames = 12;  // 0.2 s at 60 frames a second
    static constexpr float kStep = 15.0f;   // the player's move per frame and key

    Bot(uint32_t seed, Style style);

    // Before each frame is stepped: looks when it is time, decides on the look before, and sends
    // the key changes for this frame.
    void BeforeFrame(e2e::TestHost& host, platform::WindowHandle window, int frame);
    // Lets go of every key it holds.
    void ReleaseAll(e2e::TestHost& host, platform::WindowHandle window);

    uint32_t seed() const { return seed_; }

private:
    // Chooses where to go and whether to use the special ability from the look 0.2 s old.
    void Decide(int frame);
    float Danger(const QZVec2& from, const QZVec2& to, float lookAge) const;
    QZVec2 Reckoned() const;  // where its own moves since the look have taken the player
    void SetKey(e2e::TestHost& host, platform::WindowHandle window, int vk, bool down);

    uint32_t seed_;
    Style style_;
    std::mt19937 random_;
    Look pending_;   // the latest look, acted on at the next
    Look actedOn_;   // the look 0.2 s old that the bot acts on now
    Look before_;    // the look before it, for how things move
    std::vector<QZVec2> velocity_;  // per thing of actedOn_
    QZVec2 movedSincePending_, movedSinceActed_;  // the player's own moves since each look
    QZVec2 goal_;
    bool hasGoal_ = false;
    bool special_ = false;
    bool held_[256] = {};
    // Where the bosses' bodies have been lately, as a person remembers a boss's moves: cells of
    // the screen, fading with time.
    static constexpr int kCellsX = 32, kCellsY = 18;
    float bossTrail_[kCellsX][kCellsY] = {};
    void RememberBosses(const Look& look, const Look& earlier);
    // When each boss last appeared somewhere new, by thing id: a boss that has just come to a
    // place is about to attack from there, so its row is left alone for a while.
    std::map<int, int> bossArrived_;
    float BossTrailAt(const QZVec2& bodyCentre) const;
};

}  // namespace fairplay
