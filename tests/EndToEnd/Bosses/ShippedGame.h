#pragma once
// The engine booted in this process on the real ./data, a playing level entered through its own
// resource list, and frames stepped with a clock that moves exactly 1/60 s per frame. Frames run
// every system but drawing, so that long fights stay quick; what would be drawn is checked on
// the objects instead.
//
// The engine's systems are process-wide, so one game per test.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EndToEnd/TestHost.h"
#include "QZMath.h"
#include "Support/ErrorRecorder.h"

class BossBehaviour;
class Controller;
namespace QEZ {
class GameObject;
}

namespace shipped {

class ShippedGame {
public:
    ShippedGame();
    ~ShippedGame();
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    // Changes to the level with a resource reload, as the menus do; true once it is current.
    bool Enter(const char* level);
    // Loads a shipped file and, before it, every shipped file it names (frame pictures, sounds,
    // other archetypes), for kinds no level lists yet. The path is found by the file's name.
    void LoadShipped(const std::string& fileName);

    void Step();
    void Steps(int count);
    void RunSeconds(float seconds) { Steps(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A clone of the loaded archetype placed at p and added to the scene, as spawners do.
    QEZ::GameObject* Spawn(const char* archetype, QZVec2 p);
    static QEZ::GameObject* Find(const char* name);
    static std::string CurrentLevel();
    static BossBehaviour* Boss(const char* name);
    static std::string StateOf(const BossBehaviour* boss);
    static Controller* Player();
    // Live objects of the current scene cloned from the archetype.
    static std::vector<QEZ::GameObject*> ClonesOf(const std::string& archetype);
    static QZVec2 Position(const QEZ::GameObject* object);
    // Removes everything spawned since the level began but the player, then steps once.
    void ClearField();
    // Holds the level's wave spawner (the tests place their own enemies).
    static void HoldWaves();
    // Where the level's waves put the archetype's first entry (spawner position included).
    static QZVec2 WavePosition(const std::string& archetype);
    // Steps while the boss stays in the state; false when it is still there after maxFrames.
    bool RunWhileIn(const BossBehaviour* boss, const std::string& state, int maxFrames);

    // Objects that entered the scene since the game began, by archetype file name.
    int Released(const std::string& archetype) const;
    // Every object that stood in for a missing archetype or would draw the placeholder picture,
    // with the first frame it was seen so.
    const std::vector<std::string>& Placeholders() const { return placeholders_; }

    // The player takes no hits while shielded (from the start).
    void ShieldPlayer(bool on);
    int frame = 0;
    e2e::TestHost host;
    testing_support::ErrorRecorder recorder;

private:
    void Look();
    void Boot();

    platform::Backend* previous_;
    bool shieldPlayer_ = true;
    std::set<int> seen_;
    std::map<std::string, int> released_;
    std::vector<std::string> placeholders_;
    std::set<int> placeholderIds_;
    std::map<std::string, std::string> paths_;
    std::set<std::string> loaded_;
};

// The names of a list of objects, for failure messages.
std::string Names(const std::vector<std::string>& lines);
// Nothing stood in for a missing archetype or picture, and no error box was shown.
void ExpectClean(const ShippedGame& game);

}  // namespace shipped
