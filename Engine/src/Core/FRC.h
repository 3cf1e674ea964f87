#pragma once
#include "Core/ISystem.h"

namespace QEZ {

class BackEditorWindow;

// Frame-rate controller: opens every frame, measures dt, hosts the pause loop.
class FRC : public ISystem {
    QEZ_TYPE_DECL()
    QEZ_SYSTEM_DECL(FRC)
public:
    bool freeze = false;
    bool pauseRequest = false;
    bool backEditorOpen = false;
    bool menuMode = false;
    double levelTime = 0.0;
    BackEditorWindow* backEditorWindow = nullptr;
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

    bool PostInitialize() override;
    // fps = targetFps, dt = minFrameTime = 1 / targetFps, frameCount = 0.
    void Reset();
};

}  // namespace QEZ
