/*
 * Checks how a path string is split, stored and handed out again: the stored parts use backslashes
 * whichever slash the input had, while OpenPath gives forward slashes back. The tables run each
 * input through a fresh FilePath or through ClimbsOut and print that input when a case fails. Only
 * the access time check needs a real file, which it writes first.
 */
#include <gtest/gtest.h>

#include "Resources/FilePath.h"
#include "Support/TempFiles.h"

namespace {

// The extension starts at the last dot of the file name alone: "Game Over.lvl.bak" splits into
// "Game Over.lvl" and ".bak", while the dot in "data.v2" belongs to a directory and leaves
// "Readme" without one.
TEST(FilePath, SplitsEitherSlashIntoDirectoryBaseNameAndExtension) {
    const struct {
        const char* path;
        const char* directory;
        const char* baseName;
        const char* extension;
        const char* fullPath;
    } cases[] = {
        {"./data/Images/Default.png", ".\\data\\Images\\", "Default", ".png", ".\\data\\Images\\Default.png"},
        {".\\data\\Images\\Default.png", ".\\data\\Images\\", "Default", ".png", ".\\data\\Images\\Default.png"},
        {"./data\\Sounds/TOVIS MENU.wav", ".\\data\\Sounds\\", "TOVIS MENU", ".wav", ".\\data\\Sounds\\TOVIS MENU.wav"},
        {"./data/Levels/Readme", ".\\data\\Levels\\", "Readme", "", ".\\data\\Levels\\Readme"},
        {"./data.v2/Levels/Readme", ".\\data.v2\\Levels\\", "Readme", "", ".\\data.v2\\Levels\\Readme"},
        {"./data/Game Over.lvl.bak", ".\\data\\", "Game Over.lvl", ".bak", ".\\data\\Game Over.lvl.bak"},
        {"Default.arch", "", "Default", ".arch", "Default.arch"},
    };
    for (const auto& c : cases) {
        const FilePath path(c.path);
        EXPECT_EQ(path.directory, c.directory) << c.path;
        EXPECT_EQ(path.baseName, c.baseName) << c.path;
        EXPECT_EQ(path.extension, c.extension) << c.path;
        EXPECT_EQ(path.fullPath, c.fullPath) << c.path;
    }
}

TEST(FilePath, SettingAPathWithoutExtensionDropsTheOldOne) {
    FilePath path("./a/Default.png");
    // The same object is set twice, because a leftover ".png" could only show up in a FilePath
    // that held one before.
    path.Set("./b/Readme");
    EXPECT_EQ(path.baseName, "Readme");
    EXPECT_EQ(path.extension, "");
    EXPECT_EQ(path.FileName(), "Readme");
}

TEST(FilePath, OpensWithSlashes) {
    EXPECT_EQ(FilePath(".\\data\\Images\\Default.png").OpenPath(), "./data/Images/Default.png");
}

TEST(FilePath, LastAccessTimeIsZeroWithoutAFile) {
    EXPECT_EQ(FilePath().LastAccessTime(), 0u);
    EXPECT_EQ(FilePath("./no/such/file.png").LastAccessTime(), 0u);

    // The file is new, so its time must lie past the 2020 mark. Unix seconds, near 1.6e9, would
    // fall far short of it.
    const std::string written = testing_support::WriteTempFile("stamp.txt", "x");
    // A Windows file time: 100 ns steps since 1601; 2020-01-01 is 132223104000000000.
    EXPECT_GT(FilePath(written).LastAccessTime(), 132223104000000000ull);
}

TEST(FilePath, PathsThatCanLeaveTheDataFolderClimbOut) {
    const struct {
        const char* path;
        bool climbs;
    } cases[] = {
        {"./data/Images/Default.png", false},
        {".\\data\\Images\\Default.png", false},
        {"./data/Images/..png", false},  // dots in a name are not a climb
        {"./data/../../outside.png", true},
        {".\\data\\..\\..\\outside.png", true},
        {"./data/Images/../Default.png", true},  // stays inside, but data never needs to climb
        {"/etc/passwd.png", true},
        {"\\etc\\passwd.png", true},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ClimbsOut(c.path), c.climbs) << c.path;
}

}  // namespace
