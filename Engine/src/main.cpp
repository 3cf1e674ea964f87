#include <unistd.h>

#include <cstring>
#include <string>

#include "Components/GameRegistry.h"
#include "Core/DebugError.h"
#include "Core/QEZEngine.h"
#include "Editor/EditorHost.h"
#include "Platform/Platform.h"
#include "Resources/DataNames.h"
#include "Resources/FilePath.h"

namespace {

constexpr const char* kDefaultList = DataNames::kDefaultResourcesFile;

// Started from another folder, nothing would load: say where the data was looked for, once.
bool DataFolderFound() {
    if (FileExists(kDefaultList)) return true;
    char cwd[4096] = "";
    if (!getcwd(cwd, sizeof cwd)) std::strcpy(cwd, ".");
    const std::string text = std::string("The game's data was not found: there is no ") + (kDefaultList + 2) +
                             " in " + cwd + ". Start the game from the folder that holds data/.";
    QEZ::GetErrorReporter().ReportFatal("Tovi's Gloomveil", text.c_str());
    return false;
}

}  // namespace

// The game reads no command line beyond "--editor", which starts the level editor; every setting
// is data under ./data/.
int main(int argc, char** argv) {
    // Before anything can raise a box: a signal must end the game even while one is up.
    platform::CatchQuitSignals();
    if (!DataFolderFound()) return 2;
    // The layers above the engine fill its seams before it starts.
    GameRegistry::Install();
    QEZ::EditorHost::Install();
    QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--editor") == 0) engine->withEditor = true;
    engine->Initialize();
    QEZ::QEZEngine::RegisterComponents();
    engine->PostInitialize();
    engine->Run();
    QEZ::QEZEngine::UnregisterComponents();
    const int status = engine->exitStatus;
    delete engine;
    engine = nullptr;
    return status;
}
