#pragma once
#include <string>
#include <vector>

#include "EndToEnd/TestHost.h"
#include "Platform/PlatformBackend.h"

struct LevelSettings;
namespace testing_support {
class ErrorRecorder;
}
namespace QEZ {
class GameObject;
}

namespace e2e {

// The whole game in this process: the engine boots on the real ./data as the game's main does,
// then frames are stepped one by one with the frame cap off and a clock that moves exactly
// frameTicks per frame. The engine's systems are process-wide singletons, so one session boots
// once per test binary run.
class GameSession {
public:
    GameSession();
    // Also after a failed assertion: the windows go before their backend.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The game's main, up to its frame loop, then the loop's own start.
    void Boot();
    void Shutdown();

    void Step();
    void Steps(int count);
    // Steps until the level is current; the frame it became current on, or -1 after maxFrames.
    int RunUntil(const std::string& level, int maxFrames);

    static std::string CurrentLevel();
    static QEZ::GameObject* Find(const char* name);
    static LevelSettings* Settings();
    // What the current level's objects draw or play with but do not have: each entry names the
    // object and the missing piece, the fallback texture included.
    static std::vector<std::string> Unready();

    platform::WindowHandle MainWindow() const;
    // "frame N: level" for every level change seen, one a line.
    std::string Trail() const;
    // The messages of the error boxes the recorder was told, one a line.
    static std::string Boxes(const testing_support::ErrorRecorder& recorder);

    TestHost host;
    uint64_t frameTicks = TestHost::kFrameTicks;  // how long each frame lasts
    int frame = 0;
    struct Change {
        std::string level;
        int frame;
    };
    std::vector<Change> changes;

private:
    platform::Backend* previous_;
    bool booted_ = false;
    std::string lastLevel_;
};

}  // namespace e2e
