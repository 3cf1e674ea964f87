#include <cstring>

#include "Core/QEZEngine.h"

// The game reads no command line beyond "--editor", which starts the level editor; every setting
// is data under ./data/.
int main(int argc, char** argv) {
    QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--editor") == 0) engine->withEditor = true;
    engine->Initialize();
    QEZ::QEZEngine::RegisterComponents();
    engine->PostInitialize();
    engine->Run();
    QEZ::QEZEngine::UnregisterComponents();
    delete engine;
    engine = nullptr;
    return 0;
}
