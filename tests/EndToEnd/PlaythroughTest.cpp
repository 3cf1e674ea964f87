// The whole game played through on the shipped data, in process, with a fixed clock: the title
// menu, Start, the three levels to their bosses and the bosses' defeats, the win screen, the
// credits and back to the title. The test keeps the player alive, steers it to the enemy nearest
// on its right and sets how hard its shots hit; enemies, bosses and levels run as shipped.
//
// Each boss is left to run through every state of its fight before the shots may hurt it; the
// darkness is then hurt a fifth of its health a shot, so that its two calls of enemy waves come.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Enemies/Enemy.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Controller.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZEngine.h"
#include "EndToEnd/GameSession.h"
#include "Graphics/QEZCamera.h"
#include "Graphics/QEZRenderable.h"
#include "Logic/StateMachine.h"
#include "Physics/RigidBody.h"
#include "Resources/Resource.h"
#include "Scene/QEZScene.h"
#include "Scene/SceneManager.h"
#include "Support/ErrorRecorder.h"
#include "Support/Sanitized.h"

namespace {

constexpr int kSpace = 32;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
// Right of the display's corner wall, so the player reaches the whole height of the screen.
constexpr float kPlayerX = -20.0f;
constexpr float kStrongShot = 1000.0f;

const char* const kWaveFiles[] = {"./data/Objects/Enemy_Spawner.info", "./data/Objects/Enemy_Spawner_2.info",
                                  "./data/Objects/Enemy_Spawner_3.info"};

// Every archetype the three wave files name.
std::set<std::string> WaveArchetypes() {
    std::set<std::string> names;
    for (const char* file : kWaveFiles) {
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile(file) != tinyxml2::XML_SUCCESS) continue;
        const tinyxml2::XMLElement* waves = doc.RootElement() ? doc.RootElement()->FirstChildElement("Waves") : nullptr;
        for (const auto* wave = waves ? waves->FirstChildElement() : nullptr; wave; wave = wave->NextSiblingElement())
            for (const auto* entry = wave->FirstChildElement(); entry; entry = entry->NextSiblingElement())
                if (const auto* arch = entry->FirstChildElement("Archetype"))
                    if (const char* value = arch->Attribute("value")) names.insert(value);
    }
    return names;
}

std::string Join(const std::set<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

bool OnScreen(const QZVec2& p) { return p.x > -960.0f && p.x < 960.0f && p.y > -540.0f && p.y < 540.0f; }

QZVec2 PositionOf(const QEZ::GameObject* object) {
    const auto* transform = object ? object->GetComp<QEZ::TransformComp>() : nullptr;
    return transform ? transform->Local.translation : QZVec2(1e9f, 1e9f);
}

// What the run saw of one enemy archetype.
struct KindSeen {
    bool appeared = false;
    bool activeOnScreen = false;
    int killed = 0;
};

// What the run saw of one boss: the states its machine was in, and which it has.
struct BossSeen {
    std::set<std::string> visited;
    std::set<std::string> states;
};

// The spider's entry hands over to its intro in the very update it is spawned in, between two
// looks of the test: it is never seen and not asked for. Which of its two web calls comes is
// drawn at random, so one of them is asked for (below), not both.
bool Unseeable(const std::string& state) { return state == "Enter_S"; }
bool WebCall(const std::string& state) { return state.rfind("Spawn_Spiders_", 0) == 0; }

// States a boss reaches only once it is hurt: not waited for before the shots may hurt it.
bool NeedsHurt(const std::string& state) {
    return state == "Dead" || state == "WinCinematic" || (state.rfind("Spawn_", 0) == 0 && !WebCall(state));
}

// The states of a boss's fight it has not been seen in; without the ones that need it hurt
// unless hurt is set.
std::set<std::string> Missing(const BossSeen& boss, bool hurt) {
    std::set<std::string> missing;
    bool webCalled = false;
    for (const std::string& state : boss.visited) webCalled = webCalled || WebCall(state);
    for (const std::string& state : boss.states) {
        if (boss.visited.count(state) || Unseeable(state) || (!hurt && NeedsHurt(state))) continue;
        if (WebCall(state) && webCalled) continue;
        missing.insert(state);
    }
    return missing;
}

class Playthrough : public e2e::GameSession {
public:
    Playthrough() { host.onPoll = [this] { OnPoll(); }; }

    // One frame of the test's play, then the frame itself, then what it shows.
    void Play() {
        Drive();
        const size_t seen = changes.size();
        Step();
        Watch();
        if (changes.size() != seen) {
            std::printf("playthrough: frame %d: %s\n", frame, CurrentLevel().c_str());
            std::fflush(stdout);
        }
    }

    // Plays until the level is current; false after maxFrames.
    bool PlayUntil(const std::string& level, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            Play();
            if (CurrentLevel() == level) return true;
            if (frame % 3600 == 0) Report();
        }
        return false;
    }

    // Where the run is, and what each boss has still to show.
    void Report() const {
        std::string waiting;
        for (const auto& boss : bosses) waiting += " " + boss.first + " [" + Join(Missing(boss.second, true)) + "]";
        std::printf("playthrough: frame %d in %s; states not yet reached:%s\n", frame, CurrentLevel().c_str(),
                    waiting.c_str());
        std::fflush(stdout);
    }

    void Press(int vk) {
        host.KeyDown(MainWindow(), vk);
        Play();
        host.KeyUp(MainWindow(), vk);
        Play();
    }

    std::map<std::string, KindSeen> kinds;
    std::map<std::string, BossSeen> bosses;
    std::set<std::string> componentTypes;
    std::vector<std::string> placeholders;  // first sightings, "level: object (what)"

private:
    // A transition or its loading screen waits for Space: the key goes down and up on alternate
    // window updates there, also inside the loading screen's own loop. A window update polls
    // until a poll brings nothing, so only every other poll brings the key.
    void OnPoll() {
        // While a level loads, the new level is current and its objects, the player among them,
        // are not there yet. The title and the comic are left to the test's own keys.
        const std::string level = CurrentLevel();
        if (Find("Player") || level == "Start_Scene.lvl" || level == "InitialComic.lvl") return;
        if (++polls_ % 2) return;
        tapDown_ = !tapDown_;
        if (tapDown_)
            host.KeyDown(MainWindow(), kSpace);
        else
            host.KeyUp(MainWindow(), kSpace);
    }

    static bool Ready(const BossSeen& boss) { return !boss.states.empty() && Missing(boss, false).empty(); }

    void Drive() {
        QEZ::Scene* scene = QEZ::SceneManager::currentScene;
        // Every camera draws its whole view into a corner of the window: the same objects are
        // drawn, for a hundredth of the software renderer's fill.
        if (scene)
            for (QEZ::GameObject* object : scene->objects)
                if (auto* camera = object->GetComp<QEZ::Camera>()) camera->VPRect = QZVec2(192.0f, 108.0f);
        QEZ::GameObject* player = Find("Player");
        if (!scene || !player || !player->Active) {
            Fire(false);
            return;
        }
        if (auto* controller = player->GetComp<Controller>()) {
            controller->shield = true;
            if (controller->Lives < Controller::kMaxLives) controller->Lives = Controller::kMaxLives;
        }

        // Shots hurt nothing while a boss has fight left to show. The darkness, once it has shown
        // its attacks, is hurt in small steps and spared below two thirds and one third of its
        // health until it has called the waves that those bring.
        float damage = kStrongShot;
        for (QEZ::GameObject* object : scene->objects) {
            const auto* boss = object->Active ? object->GetComp<BossBehaviour>() : nullptr;
            if (!boss || boss->dead) continue;
            auto seen = bosses.find(object->name);
            if (seen == bosses.end() || !Ready(seen->second)) {
                damage = 0.0f;
            } else if (boss->BossType == 3) {
                const std::set<std::string>& visited = seen->second.visited;
                const float left = boss->health / boss->maxHealth;
                const bool spare = (!visited.count("Spawn_First_Waves_D") && left < 0.62f) ||
                                   (!visited.count("Spawn_Second_Waves_D") && left < 0.29f);
                damage = spare ? 0.0f : std::min(damage, boss->maxHealth * 0.02f);
            }
        }
        if (auto* basic = player->GetComp<Basic_Weapon>()) basic->SetAllDamage(damage);

        // The target: an active enemy on the player's right, one of a kind not shot yet first,
        // then the nearest.
        const QEZ::GameObject* target = nullptr;
        bool targetNew = false;
        float nearest = 1e9f;
        for (const QEZ::GameObject* object : scene->objects) {
            const Enemy* enemy = object->Active ? object->GetDerivedComp<Enemy>() : nullptr;
            if (!enemy || !enemy->active || enemy->dead) continue;
            const QZVec2 p = PositionOf(object);
            if (!OnScreen(p) || p.x < kPlayerX + 60.0f) continue;
            const auto kind = kinds.find(object->ArchetypeName);
            const bool fresh = kind != kinds.end() && kind->second.killed == 0;
            if (targetNew && !fresh) continue;
            if (fresh == targetNew && p.x > nearest) continue;
            nearest = p.x;
            target = object;
            targetNew = fresh;
        }
        const float y = target ? std::max(-430.0f, std::min(440.0f, PositionOf(target).y)) : 0.0f;
        QEZ::TransformComp::Place(player, QZVec2(kPlayerX, y));
        if (auto* body = player->GetComp<RigidBody>()) body->position = QZVec2(kPlayerX, y);
        Fire(target != nullptr);
    }

    void Fire(bool on) {
        if (on == firing_) return;
        firing_ = on;
        if (on)
            host.KeyDown(MainWindow(), kSpace);
        else
            host.KeyUp(MainWindow(), kSpace);
    }

    void Watch() {
        const QEZ::Scene* scene = QEZ::SceneManager::currentScene;
        if (!scene) return;
        const std::string level = CurrentLevel();
        for (const QEZ::GameObject* object : scene->objects) {
            for (const QEZ::IComp* comp : object->GetComps()) componentTypes.insert(comp->GetType()->name);
            if (object->Active) CheckDrawn(level, object);
            if (const auto* boss = object->GetComp<BossBehaviour>()) {
                BossSeen& seen = bosses[object->name];
                if (seen.states.empty())
                    for (const State* state : boss->machine.states) seen.states.insert(state->name);
                if (boss->machine.current) seen.visited.insert(boss->machine.current->name);
                continue;
            }
            const Enemy* enemy = object->GetDerivedComp<Enemy>();
            if (!enemy || object->ArchetypeName.empty()) continue;
            KindSeen& kind = kinds[object->ArchetypeName];
            kind.appeared = true;
            if (enemy->active && object->Active && OnScreen(PositionOf(object))) kind.activeOnScreen = true;
            // Only a shot's damage sets an ordinary enemy dead; its object goes at the next update.
            // Counted by id: a later object may be given a dead one's address.
            if (enemy->dead && counted_.insert(object->GetId()).second) ++kind.killed;
        }
    }

    void CheckDrawn(const std::string& level, const QEZ::GameObject* object) {
        const auto* renderable = object->GetDerivedComp<QEZ::Renderable>();
        if (!renderable || !renderable->Visible) return;
        std::string what;
        if (object->ArchetypeName == "Default.arch" || object->name == "Default")
            what = "the placeholder archetype";
        else if (renderable->texture && renderable->texture->name == "Default.png")
            what = "Default.png";
        if (what.empty()) return;
        const std::string line = level + ": \"" + object->name + "\" (" + what + ")";
        if (std::find(placeholders.begin(), placeholders.end(), line) == placeholders.end()) placeholders.push_back(line);
    }

    unsigned polls_ = 0;
    bool tapDown_ = false;
    bool firing_ = false;
    std::set<int> counted_;  // ids of the dead enemies seen
};

TEST(EndToEnd, PlaythroughFromTheTitleThroughEveryLevelAndBossToTheCreditsAndBack) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (the test command starts Xvfb)";
#ifdef GLOOM_SANITIZED
    GTEST_SKIP() << "tens of thousands of frames: run in the Release suite only";
#endif
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    testing_support::ErrorRecorder boxes;
    const auto started = std::chrono::steady_clock::now();
    Playthrough game;
    game.Boot();

    // The opening runs by itself; Escape cuts the comic short.
    ASSERT_TRUE(game.PlayUntil("InitialComic.lvl", 60 * 20)) << game.Trail();
    game.Steps(30);
    game.Press(kEscape);
    ASSERT_TRUE(game.PlayUntil("Start_Scene.lvl", 60 * 5)) << game.Trail();
    game.Steps(30);
    game.Press(kEnter);  // the pointer starts on Start

    struct Stage {
        const char* level;
        int maxFrames;
    };
    // Each level's budget: its strip or waves, its boss fight and the win cinematic, with room.
    const Stage stages[] = {
        {"TransitionStart_1.lvl", 60 * 10}, {"Level_1.lvl", 60 * 60},   {"Transition1_2.lvl", 60 * 400},
        {"Level_2.lvl", 60 * 60},           {"You Win Fake.lvl", 60 * 500}, {"Level_3.lvl", 60 * 60},
        {"You Win.lvl", 60 * 600},          {"Credits.lvl", 60 * 60},       {"Start_Scene.lvl", 60 * 120},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.level);
        ASSERT_TRUE(game.PlayUntil(stage.level, stage.maxFrames))
            << "never became current; levels seen:" << game.Trail();
        std::printf("playthrough: %s at frame %d\n", stage.level, game.frame);
        std::fflush(stdout);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("playthrough: %d frames in %.0f s; levels seen:%s\n", game.frame, seconds, game.Trail().c_str());

    // Every kind the waves bring, and what those bring along, was seen on screen awake and shot dead.
    std::set<std::string> expected = WaveArchetypes();
    for (const char* boss : {"LittleDog.arch", "BigDog.arch", "BossSpider.arch"}) expected.erase(boss);
    expected.erase("Enemy_FleaNest.arch");  // no enemy itself: it releases fleas
    expected.insert("Enemy_Flea.arch");
    // A hazard: its group never meets the walls' that wake enemies, so shots pass it by.
    const bool stalactites = expected.erase("Enemy_Stalactite.arch") > 0;
    EXPECT_TRUE(stalactites && game.kinds["Enemy_Stalactite.arch"].appeared) << "no stalactites came";
    // The test's aim, level with the target and from one column, misses two kinds: the owl,
    // which dashes across the screen and screams out of reach, and the blowfish, which is open
    // to shots only while it surfaces. They are asked to appear and wake, not to be shot.
    const std::set<std::string> elusive = {"Enemy_Owl.arch", "Enemy_BlowFish.arch"};
    std::set<std::string> unseen, asleep, unkilled;
    for (const std::string& name : expected) {
        const KindSeen& kind = game.kinds[name];
        if (!kind.appeared) unseen.insert(name);
        if (!kind.activeOnScreen) asleep.insert(name);
        if (kind.killed == 0 && !elusive.count(name)) unkilled.insert(name);
    }
    EXPECT_TRUE(unseen.empty()) << "never appeared: " << Join(unseen);
    EXPECT_TRUE(asleep.empty()) << "never awake on screen: " << Join(asleep);
    EXPECT_TRUE(unkilled.empty()) << "never shot dead: " << Join(unkilled);

    // The kinds of enemy behaviour the game has all took part.
    std::set<std::string> missingTypes;
    for (const char* type : {"PathEnemy", "SpiralMovement", "SquirrelLogic", "WaveBat", "CowardEnemy", "BlowFish",
                             "BandWagon", "BandWagon::Cannon", "Guardian", "Mushroom", "Scorpion", "Stalactites",
                             "Troll", "CentralOrbit", "Orbitals", "Owl", "Basic_Attack", "Enemy_That_Spawns",
                             "BoxLifePowerUp", "BoxUpgradePowerUp", "BoxManaPowerUp", "BoxTroll", "HUD"})
        if (!game.componentTypes.count(type)) missingTypes.insert(type);
    EXPECT_TRUE(missingTypes.empty()) << "never in a scene: " << Join(missingTypes);

    // Each boss went through every state of its fight.
    for (const char* name : {"BigDog", "LittleDog", "BossSpider", "Darkness"}) {
        SCOPED_TRACE(name);
        const auto boss = game.bosses.find(name);
        ASSERT_NE(boss, game.bosses.end()) << "never appeared";
        const std::set<std::string> missing = Missing(boss->second, true);
        EXPECT_TRUE(missing.empty()) << "states never reached: " << Join(missing);
    }

    std::string drawn;
    for (const std::string& line : game.placeholders) drawn += "\n  " + line;
    EXPECT_TRUE(game.placeholders.empty()) << "drawn with the placeholder:" << drawn;
    EXPECT_EQ(boxes.Count(), 0u) << "error boxes while the game ran:" << e2e::GameSession::Boxes(boxes);
    game.Shutdown();
}

}  // namespace
