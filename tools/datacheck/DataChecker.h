#pragma once
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Components/GameRegistry.h"
#include "Resources/DataNames.h"

namespace tinyxml2 {
class XMLElement;
}

namespace datacheck {

struct Problem {
    std::string file;
    std::string message;

    bool operator==(const Problem& other) const { return file == other.file && message == other.message; }
};

// Reads every resource list, level, scene, object file, animation and settings file under
// <root>/data and reports what would fail or silently fall back in the game: files named but
// missing (exact case), resources used by name that no reachable list registers, components
// before the components they need, unknown component types, levels entered with a reload that
// are not default resources, shader programs listed before their stages, resource paths that
// leave data/, numbers in settings files that the game refuses, and images and sounds that the
// game cannot decode.
class DataChecker {
public:
    explicit DataChecker(std::string root);
    std::vector<Problem> Run();

    // The code's look-ups that Run checks the data against (CodeNameCheck).
    std::vector<DataNames::Use> codeNames = GameRegistry::AllUses();
    // The settings and templates the code reads by path, which must be there.
    std::vector<std::string> codeFiles{std::begin(DataNames::kReadFiles), std::end(DataNames::kReadFiles)};

private:
    struct ListEntry {
        std::string path;  // as written in the list
        std::string name;  // base name + extension
    };
    using NameSet = std::set<std::string>;

    std::vector<ListEntry> ReadList(const std::string& dataPath);
    void CheckList(const std::string& listPath, const std::vector<ListEntry>& entries, const NameSet& registered);
    void CheckLevel(const std::string& levelPath);
    void CheckLevelSettings(const std::string& scenePath, const tinyxml2::XMLElement* settings,
                            const NameSet& registered);
    void CheckBackground(const std::string& scenePath, int levelNumber, const NameSet& registered);
    void CheckObjectFile(const std::string& dataPath, const NameSet& registered, bool scene);
    void CheckReferences(const std::string& dataPath, const NameSet& registered);
    void CheckComponents(const std::string& dataPath, bool scene);
    // Files of the kinds above that no list reaches are still read, for their shape and types.
    void SweepUnreached();
    // Every settings file is well-formed; those the game reads give no box about their numbers.
    void CheckSettingsFiles();
    // The settings and templates the code reads by path are there.
    void CheckReadFiles();
    // Every layer of Background.info has the keys the game reads.
    void CheckBackgroundKeys();
    // Every animation's frame times, as the game reads them.
    void CheckAnimation(const std::string& dataPath);
    // Archetypes whose repeated spawns lead back to themselves.
    void CheckSpawnCycles();
    // Every image, sound and font, read the way the game reads it.
    void CheckMedia();
    // One problem per engine box.
    void ReportBoxes(const std::string& file, const std::vector<std::string>& boxes);
    void RequireDefaultLevel(const std::string& from, const std::string& level, const char* why);

    // Every file under data/ with one of the extensions, as "./data/...", in name order.
    std::vector<std::string> DataFiles(std::initializer_list<const char*> extensions) const;
    bool Exists(const std::string& dataPath) const;
    std::string Resolve(const std::string& dataPath) const;
    // The path of a file whose name differs from dataPath only in case, or empty.
    std::string OtherCase(const std::string& dataPath) const;
    std::string Missing(const std::string& dataPath) const;
    // Why a listed path is no file a loader can read: missing, or a folder or device.
    std::string NotAFile(const std::string& dataPath) const;
    void MarkRead(const std::string& dataPath);
    void Report(const std::string& file, const std::string& message);

    std::string root;
    std::vector<Problem> problems;
    NameSet defaults;
    std::set<std::string> readFiles;         // every file read, as "data/..." with slashes
    std::set<std::string> checkedComponents;  // object files whose components were read
    std::vector<std::string> levelQueue;
    std::set<std::string> queuedLevels;
};

// "./data\\Levels/x.lvl" -> "x.lvl"
std::string ResourceName(const std::string& path);

}  // namespace datacheck
