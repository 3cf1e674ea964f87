#pragma once
#include <cstdint>

#include "Core/ISystem.h"

namespace QEZ {

// Frame-rate controller: opens every frame with the frame cap, measures dt, steps the level
// time and hosts the pause loop.
class FRC : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(FRC)
public:
    ~FRC() override;

    bool freeze = false;
    bool pauseRequest = false;
    bool backEditorOpen = false;
    bool menuMode = false;
    double levelTime = 0.0;
    bool inPauseLoop = false;
    bool gameOver = false;
    bool capFrameRate = true;
    double targetFps = 0.0;
    double fps = 0.0;
    double dt = 0.0;
    int frameCount = 0;
    double minFrameTime = 0.0;
    double frameStart = 0.0;
    double frameEnd = 0.0;

    // Seconds from an arbitrary origin, on the performance counter.
    static double Clock();

    bool PostInitialize() override;
    void Update() override;
    void RunPauseLoop();
    // fps = targetFps, dt = minFrameTime = 1 / targetFps, frameCount = 0.
    void Reset();

private:
    bool menuModeBefore_ = false;  // menuMode at the previous update
};

// Virtual-key codes and pad buttons the frame-rate controller reads.
constexpr int VK_ESCAPE_CODE = 27;
constexpr int VK_B_CODE = 66;
constexpr int VK_U_CODE = 85;
constexpr unsigned short PAD_START_BUTTON = 4;

}  // namespace QEZ
