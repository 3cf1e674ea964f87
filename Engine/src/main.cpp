#include "Core/QEZEngine.h"

// The game takes no arguments; every setting is data under ./data/.
int main() {
    QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
    engine->Initialize();
    QEZ::QEZEngine::RegisterComponents();
    engine->PostInitialize();
    engine->Run();
    QEZ::QEZEngine::UnregisterComponents();
    delete engine;
    engine = nullptr;
    return 0;
}
