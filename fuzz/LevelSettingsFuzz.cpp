// Arbitrary bytes as the level-settings part of a scene: read, written and read back.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Scene/LevelSettings.h"
#include "Utilities/XMLSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression installs the reporter before the path is made, and a static local is
    // initialised once, so later inputs overwrite the same scratch file.
    static const std::string path = (fuzz_support::InstallQuietReporter(), fuzz_support::ScratchFile("settings.xml"));
    static const std::string out = fuzz_support::ScratchFile("settings-out.xml");
    if (!fuzz_support::WriteInput(path, data, size)) return 0;
    QEZ::XMLSerializer root(QEZ::ISerializer::eRead);
    if (!root.LoadFile(path.c_str())) return 0;
    LevelSettings settings;
    settings.StreamRead(&root);
    QEZ::XMLSerializer written(QEZ::ISerializer::eWrite);
    settings.StreamWrite(&written);
    if (!written.WriteToFile(out.c_str())) return 0;
    QEZ::XMLSerializer back(QEZ::ISerializer::eRead);
    // The written file is read into a fresh temporary, so values kept from the first read cannot
    // stand in for missing ones.
    if (back.LoadFile(out.c_str())) LevelSettings().StreamRead(&back);
    return 0;
}
