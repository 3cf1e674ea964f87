/*
 * Checks the game's data by following it from the default resource list: lists lead to levels,
 * levels to their own list and scene, and lists to archetypes, animations and shader programs.
 * References are tested on the raw XML against the set of registered names, while components,
 * settings and animations are read by the engine's own classes with a BoxCollector turning error
 * boxes into problems. Run fixes the order: defaults must be filled before anything is compared
 * with it, and the sweep for unreached files relies on readFiles as left by the earlier steps. The
 * checkedComponents set keeps a file from being read through the engine twice.
 */
#include "DataChecker.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "CodeNameCheck.h"
#include "Components/Enemies/SpawnCycle.h"
#include "Components/Others/Animation.h"
#include "Components/Others/EnemySpawner.h"
#include "Components/Player/Basic_Weapon.h"
#include "Components/Player/Bubble_Weapon.h"
#include "Components/Player/Laser_Weapon.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Weapon_Logic.h"
#include "Composition/QEZGameObject.h"
#include "Core/DebugError.h"
#include "Core/QEZFactory.h"
#include "MediaCheck.h"
#include "Resources/FilePath.h"
#include "Scene/BackgroundSystem.h"
#include "Utilities/XMLSerializer.h"

namespace fs = std::filesystem;

namespace datacheck {

namespace {

const char* const kDefaultList = DataNames::kDefaultResourcesFile;
const char* const kBackgroundInfo = DataNames::kBackgroundInfoFile;
// An attribute value counts as a resource reference only when it ends in one of these, compared
// with case. A new resource type must be added here, or its references are taken for ordinary text
// and not checked.
const char* const kResourceExtensions[] = {".png", ".model", ".frag", ".vert", ".shader", ".anim",
                                           ".mp3", ".wav",   ".arch", ".lvl",  ".ttf"};
// The settings files and the game's reader of each: their numbers are checked as the game reads them.
struct SettingsReader {
    const char* path;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*read)(const char* path);
};
// Each reader makes a temporary object, lets it load the file and drops it; only the error boxes
// raised meanwhile matter.
const SettingsReader kSettingsReaders[] = {
    {QEZ::BackgroundSystem::kInfoPath, [](const char* path) { QEZ::BackgroundSystem().LoadInfo(path); }},
    {Weapon_Logic::kSettingsPath, [](const char* path) { Weapon_Logic().LoadSettings(path); }},
    {Basic_Weapon::kUpgradesPath, [](const char* path) { Basic_Weapon().LoadUpgrades(path); }},
    {Laser_Weapon::kUpgradesPath, [](const char* path) { Laser_Weapon().LoadUpgrades(path); }},
    {Bubble_Weapon::kUpgradesPath, [](const char* path) { Bubble_Weapon().LoadUpgrades(path); }},
    {Ultimate_Logic::kSettingsFile, [](const char* path) { Ultimate_Logic().ReadSettings(path); }},
    {EnemySpawner::ReadPath(1), [](const char* path) { EnemySpawner().LoadWavesFrom(path); }},
    {EnemySpawner::ReadPath(2), [](const char* path) { EnemySpawner().LoadWavesFrom(path); }},
    {EnemySpawner::ReadPath(3), [](const char* path) { EnemySpawner().LoadWavesFrom(path); }},
};

// What the dependency box of the object model says, up to the type it names.
const char* const kDependsPrefix = "This component depends on a ";
// DependencyOf needs both texts to match the engine's wording exactly. If they differ, the box is
// still reported, but as a plain message.
const char* const kDependsSuffix = " component, IGNORE TO CONTINUE";

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// "./data/x" and "data\\x" both become "data/x".
std::string Key(const std::string& dataPath) {
    // This form is the identity of a file in readFiles, checkedComponents and queuedLevels, so two
    // spellings of one path are not taken for two files.
    return fs::path(Slashes(dataPath)).lexically_normal().generic_string();
}

// The dot must come after the last separator: "./data/x" has its only dot at 0, before the slash,
// and gives an empty extension, while "a.b.png" gives ".png".
std::string Extension(const std::string& name) {
    const auto slash = name.find_last_of("/\\");
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return name.substr(dot);
}

// "./data/../x" leaves the data folder (the game refuses it too); so does any path that does
// not start in it.
bool LeavesData(const std::string& dataPath) {
    // Key turns "./data/../x" into "x", which fails the prefix test. The slash belongs to the
    // prefix, so "database/x" fails as well.
    return ClimbsOut(dataPath) || Key(dataPath).compare(0, 5, "data/") != 0;
}

bool IsResourceName(const std::string& value) {
    const std::string extension = Extension(value);
    for (const char* known : kResourceExtensions)
        if (extension == known) return true;
    return false;
}

std::string Lower(std::string text) {
    // The cast to unsigned char matters for bytes above 127: tolower is undefined for negative
    // values other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The "value" attribute of root/<key>, or empty.
std::string ReadValue(const tinyxml2::XMLElement* root, const char* key) {
    const tinyxml2::XMLElement* e = root ? root->FirstChildElement(key) : nullptr;
    const char* value = e ? e->Attribute("value") : nullptr;
    return value ? value : "";
}

// Collects every attribute value that names a resource, with the element it sits in.
void CollectNames(const tinyxml2::XMLElement* e, std::vector<std::pair<std::string, std::string>>& out) {
    // Visits the given element, its later siblings and everything below them. Callers pass the
    // root's first child, so attributes of the root itself are not collected.
    for (; e; e = e->NextSiblingElement()) {
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
            if (IsResourceName(a->Value())) out.emplace_back(e->Name(), a->Value());
        CollectNames(e->FirstChildElement(), out);
    }
}

// Captures the engine's error boxes while the checker reads objects through it.
class BoxCollector : public QEZ::IErrorReporter {
public:
    // Takes over as the engine's reporter for its lifetime and puts the earlier one back at the
    // end. Collectors can therefore be nested, as long as they end in reverse order; a copy would
    // restore the reporter a second time, hence the deleted copy operations.
    BoxCollector() : previous_(QEZ::SetErrorReporter(this)) {}
    ~BoxCollector() override { QEZ::SetErrorReporter(previous_); }
    BoxCollector(const BoxCollector&) = delete;
    BoxCollector& operator=(const BoxCollector&) = delete;

    QEZ::ReportAnswer Report(const char*, const char* text) override {
        messages.emplace_back(text);
        // Ignore lets the engine carry on after a box, so one read can yield several messages.
        return QEZ::ReportAnswer::Ignore;
    }
    void ReportFatal(const char*, const char* text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;

private:
    QEZ::IErrorReporter* previous_;
};

// The quoted message inside a box text.
std::string MessageOf(const std::string& boxText) {
    // The message follows a blank line and an opening quote, and the closing quote is the last
    // character of the text. For a three-letter header and the message bad, open is 3 and the size
    // 10, so three characters are taken from position 6.
    const auto open = boxText.find("\n\n\"");
    if (open == std::string::npos || boxText.size() < open + 4) return boxText;
    return boxText.substr(open + 3, boxText.size() - open - 4);
}

// The engine's data messages start with the file they are about; the problem names it already.
std::string WithoutFile(const std::string& file, std::string message) {
    // For the file "./data/a.info", the message "./data/a.info: no Z" becomes "no Z". The match is
    // on exact text, so a message that spells the path differently stays whole.
    if (message.compare(0, file.size(), file) != 0) return message;
    message = message.substr(file.size());
    const size_t start = message.find_first_not_of(": ");
    return start == std::string::npos ? message : message.substr(start);
}

// The type a dependency box names, or empty for any other box. The box starts with the object.
std::string DependencyOf(const std::string& message) {
    const size_t at = message.find(kDependsPrefix);
    const size_t prefix = std::char_traits<char>::length(kDependsPrefix);
    const size_t suffix = std::char_traits<char>::length(kDependsSuffix);
    // The prefix may stand anywhere, but the suffix must end the message and at least one
    // character must lie between them. With the prefix at 10, its 28 characters, a four-letter
    // type and the 30 of the suffix, the size is 72 and the type is the four characters from 38.
    if (at == std::string::npos || message.size() <= at + prefix + suffix ||
        message.compare(message.size() - suffix, suffix, kDependsSuffix) != 0)
        return "";
    return message.substr(at + prefix, message.size() - at - prefix - suffix);
}

// The working directory is the data root while objects are read, as in the game.
class InDirectory {
public:
    // The working directory belongs to the whole process, so the earlier one is remembered and
    // restored when the scope ends, also on an early return.
    explicit InDirectory(const std::string& dir) : previous_(fs::current_path()) {
        std::error_code error;
        fs::current_path(dir, error);
    }
    ~InDirectory() {
        // The overload with an error_code is used so that no exception can leave the destructor.
        std::error_code error;
        fs::current_path(previous_, error);
    }

private:
    fs::path previous_;
};

}  // namespace

// The bare file name under which a resource is registered and looked up: ".\data\Textures\a.png"
// gives "a.png". The folder plays no part in matching a reference to a list entry.
std::string ResourceName(const std::string& path) {
    const std::string p = Slashes(path);
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

DataChecker::DataChecker(std::string rootDir) : root(std::move(rootDir)) {}

std::string DataChecker::Resolve(const std::string& dataPath) const {
    return (fs::path(root) / fs::path(Slashes(dataPath))).lexically_normal().string();
}

// Only regular files count, with links followed; a folder or a failed query gives false.
bool DataChecker::Exists(const std::string& dataPath) const {
    std::error_code error;
    return fs::is_regular_file(Resolve(dataPath), error);
}

// Walks down from root one path part at a time, comparing without case. If data/Textures/A.png is
// on disk, asking for "data/textures/a.png" returns "./data/Textures/A.png". The first entry that
// fits is followed at each step, and a part with no match gives an empty string.
std::string DataChecker::OtherCase(const std::string& dataPath) const {
    fs::path found = root;
    std::string shown = ".";
    for (const fs::path& part : fs::path(Key(dataPath))) {
        const std::string wanted = Lower(part.string());
        std::error_code error;
        bool matched = false;
        for (const auto& entry : fs::directory_iterator(found, error)) {
            if (Lower(entry.path().filename().string()) != wanted) continue;
            found = entry.path();
            shown += "/" + entry.path().filename().string();
            matched = true;
            break;
        }
        if (!matched) return "";
    }
    std::error_code error;
    return fs::is_regular_file(found, error) ? shown : "";
}

// Called once Exists has said no; it tells a path that is there but unreadable as a file from one
// that is absent.
std::string DataChecker::NotAFile(const std::string& dataPath) const {
    std::error_code error;
    // A link to a device or a folder is there, but no loader can read it.
    if (fs::exists(Resolve(dataPath), error)) return "names " + dataPath + ", which is not a regular file";
    return "names a missing file: " + Missing(dataPath);
}

std::string DataChecker::Missing(const std::string& dataPath) const {
    // The result must begin with dataPath unchanged, because CheckReadFiles cuts off that many
    // characters to get the hint alone.
    std::string text = dataPath;
    const std::string other = OtherCase(dataPath);
    if (!other.empty()) text += " (there is " + other + ": names are case-sensitive)";
    return text;
}

void DataChecker::MarkRead(const std::string& dataPath) { readFiles.insert(Key(dataPath)); }

void DataChecker::Report(const std::string& file, const std::string& message) {
    // A file reached along two paths reports its problem once.
    const Problem problem{file, message};
    if (std::find(problems.begin(), problems.end(), problem) == problems.end()) problems.push_back(problem);
}

std::vector<DataChecker::ListEntry> DataChecker::ReadList(const std::string& dataPath) {
    std::vector<ListEntry> entries;
    tinyxml2::XMLDocument document;
    if (!Exists(dataPath)) {
        Report(dataPath, "resource list is missing");
        return entries;
    }
    // Marked before parsing, so a list that does not parse is reported here and not a second time
    // by SweepUnreached.
    MarkRead(dataPath);
    if (document.LoadFile(Resolve(dataPath).c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
        Report(dataPath, "resource list is not well-formed XML");
        return entries;
    }
    const tinyxml2::XMLElement* list = document.RootElement()->FirstChildElement("ResourceList");
    for (const tinyxml2::XMLElement* e = list ? list->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        const char* value = e->Attribute("value");
        // The path is kept as written, for opening and for messages; the bare name is what
        // references are compared with.
        if (value) entries.push_back({value, ResourceName(value)});
    }
    return entries;
}

std::vector<Problem> DataChecker::Run() {
    // Results of an earlier run are cleared, so Run can be called again. The codeFiles and
    // codeNames used further down are not reset.
    problems.clear();
    defaults.clear();
    readFiles.clear();
    checkedComponents.clear();
    levelQueue.clear();
    queuedLevels.clear();

    const std::vector<ListEntry> defaultEntries = ReadList(kDefaultList);
    // A file that is missing is not registered in the game either.
    for (const ListEntry& entry : defaultEntries)
        if (Exists(entry.path)) defaults.insert(entry.name);
    // Also fires when the default list itself could not be read, since defaults is then empty.
    for (const char* required : {"Default.png", "Default.arch"})
        if (!defaults.count(required)) Report(kDefaultList, std::string("the default list must hold ") + required);
    RequireDefaultLevel(kDefaultList, "ScreenHalvern.lvl", "the game starts with it");
    // The set defaults itself is passed, not a copy: CheckList recognises the default list by the
    // address of this argument.
    CheckList(kDefaultList, defaultEntries, defaults);

    // Levels are checked as lists name them; CheckList queues them.
    for (size_t i = 0; i < levelQueue.size(); ++i) CheckLevel(levelQueue[i]);

    // Object templates read by name from code.
    std::error_code error;
    std::vector<std::string> templates;
    // Looks only at this folder, not below it.
    for (const auto& file : fs::directory_iterator(fs::path(root) / "data/Objects", error))
        if (file.path().extension() == ".xml") templates.push_back("./data/Objects/" + file.path().filename().string());
    // Directory order is unspecified; sorting gives the same order of problems on each run.
    std::sort(templates.begin(), templates.end());
    for (const std::string& path : templates) CheckObjectFile(path, defaults, false);

    CheckReadFiles();
    CheckSettingsFiles();
    CheckBackgroundKeys();
    CheckSpawnCycles();
    // Has to follow the list, level and template checks, since it takes each file they did not
    // mark as read to be unreached.
    SweepUnreached();
    CheckMedia();
    // The findings go through Report again, so one that is already listed is not repeated.
    for (const Problem& problem : CodeNameCheck(root, codeNames).Run()) Report(problem.file, problem.message);
    return problems;
}

void DataChecker::RequireDefaultLevel(const std::string& from, const std::string& level, const char* why) {
    // A level that is listed but missing on disk is not in defaults either, so it is reported here
    // as well as by the list check.
    if (!defaults.count(level)) Report(from, "\"" + level + "\" is not a default resource, yet " + why);
}

void DataChecker::CheckList(const std::string& listPath, const std::vector<ListEntry>& entries,
                            const NameSet& registered) {
    std::map<std::string, size_t> stagesSoFar;  // shader stages listed above the current entry
    // A comparison of addresses: a level passes its own set, which starts as a copy of defaults.
    // The result decides whether shader stages from the default list may be counted as already
    // loaded.
    const bool levelList = &registered != &defaults;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ListEntry& entry = entries[i];
        // A path outside data/ is not looked at any further, so the file behind it is never opened
        // by this check.
        if (LeavesData(entry.path)) {
            Report(listPath, "names a path outside data/: " + entry.path);
            continue;
        }
        if (!Exists(entry.path)) {
            Report(listPath, NotAFile(entry.path));
            continue;
        }
        MarkRead(entry.path);
        const std::string extension = Extension(entry.name);
        if (extension == ".vert" || extension == ".frag") stagesSoFar[entry.name] = i;
        // Other references may point to entries further down the list, but a shader program needs
        // its stages listed above it.
        if (extension == ".shader") {
            tinyxml2::XMLDocument program;
            if (program.LoadFile(Resolve(entry.path).c_str()) != tinyxml2::XML_SUCCESS || !program.RootElement()) {
                Report(entry.path, "shader program is not well-formed XML");
                continue;
            }
            std::vector<std::pair<std::string, std::string>> names;
            CollectNames(program.RootElement()->FirstChildElement(), names);
            for (const auto& stage : names) {
                const std::string stageName = ResourceName(stage.second);
                // For a list of a.vert, p.shader and a.frag, the stage a.vert is found here, while
                // a.frag is registered but not yet listed and is reported as an order problem. A
                // stage that is not registered at all gets the other message.
                const bool earlier = stagesSoFar.count(stageName) || (levelList && defaults.count(stageName));
                if (earlier) continue;
                if (registered.count(stageName))
                    Report(listPath, entry.name + " is listed before its stage " + stageName);
                else
                    Report(entry.path, "uses \"" + stageName + "\" (in " + stage.first +
                                           "), which no reachable resource list registers");
            }
        }
        if (extension == ".anim" || extension == ".arch") CheckObjectFile(entry.path, registered, false);
        // The insert succeeds once per level, so levels that name each other in their lists do not
        // keep the queue growing.
        if (extension == ".lvl" && queuedLevels.insert(Key(entry.path)).second) levelQueue.push_back(entry.path);
    }
}

void DataChecker::CheckLevel(const std::string& levelPath) {
    tinyxml2::XMLDocument level;
    if (level.LoadFile(Resolve(levelPath).c_str()) != tinyxml2::XML_SUCCESS || !level.RootElement()) {
        Report(levelPath, "level file is not well-formed XML");
        return;
    }
    const std::string listPath = ReadValue(level.RootElement(), "Resources");
    const std::string scenePath = ReadValue(level.RootElement(), "Scene");
    // A level sees the default resources plus those of its own list; nothing is carried over from
    // other levels.
    NameSet registered = defaults;
    for (const std::string* path : {&listPath, &scenePath})
        if (!path->empty() && LeavesData(*path)) Report(levelPath, "names a path outside data/: " + *path);
    if (listPath.empty()) {
        Report(levelPath, "level names no resource list");
    } else if (!Exists(listPath)) {
        Report(levelPath, "level names a missing resource list: " + Missing(listPath));
    } else {
        // All existing entries are registered before CheckList runs, so an archetype may use a
        // texture that is listed after it.
        const std::vector<ListEntry> entries = ReadList(listPath);
        for (const ListEntry& entry : entries)
            if (Exists(entry.path)) registered.insert(entry.name);
        CheckList(listPath, entries, registered);
    }
    // Without a scene there are no objects to look at, so the check of this level ends here; its
    // list has already been checked.
    if (scenePath.empty() || !Exists(scenePath)) {
        Report(levelPath, "level names a missing scene file: " + Missing(scenePath));
        return;
    }
    CheckObjectFile(scenePath, registered, true);

    tinyxml2::XMLDocument scene;
    // The scene is parsed again for its LevelSettings. A scene that does not parse was reported by
    // CheckObjectFile just before, hence the silent return.
    if (scene.LoadFile(Resolve(scenePath).c_str()) != tinyxml2::XML_SUCCESS || !scene.RootElement()) return;
    for (const tinyxml2::XMLElement* object = scene.RootElement()->FirstChildElement("Object"); object;
         object = object->NextSiblingElement("Object")) {
        const tinyxml2::XMLElement* components = object->FirstChildElement("Components");
        const tinyxml2::XMLElement* settings = components ? components->FirstChildElement("LevelSettings") : nullptr;
        if (settings) CheckLevelSettings(scenePath, settings, registered);
    }
}

void DataChecker::CheckLevelSettings(const std::string& scenePath, const tinyxml2::XMLElement* settings,
                                     const NameSet& registered) {
    // Levels this one moves on to are entered with a reload, so they must be default resources.
    const std::string next = ReadValue(settings, "NextLevel");
    if (!next.empty()) RequireDefaultLevel(scenePath, next, "it is named as a next level");
    const std::string number = ReadValue(settings, "LevelNumber");
    // The key is the LevelNumber exactly as written in the scene. A scene with "100" thus requires
    // ScreenTeam.lvl among the default resources, whether or not it has a NextLevel.
    const std::map<std::string, const char*> chained = {
        {"100", "ScreenTeam.lvl"}, {"101", "ScreenEngine.lvl"}, {"102", "InitialComic.lvl"}, {"5", "Scene_Editor.lvl"}};
    auto it = chained.find(number);
    if (it != chained.end()) RequireDefaultLevel(scenePath, it->second, "the splash chain changes to it");
    // An inactive background or a missing number skips the check. A LevelNumber of "3" leads to
    // the section Level_3.
    if (ReadValue(settings, "ActiveBackground") == "true" && !number.empty())
        CheckBackground(scenePath, std::atoi(number.c_str()), registered);
}

void DataChecker::CheckBackground(const std::string& scenePath, int levelNumber, const NameSet& registered) {
    tinyxml2::XMLDocument info;
    if (!Exists(kBackgroundInfo)) {
        Report(scenePath, std::string("has an active background, but ") + kBackgroundInfo + " is missing");
        return;
    }
    // Silent because CheckSettingsFiles reports settings files that do not parse.
    if (info.LoadFile(Resolve(kBackgroundInfo).c_str()) != tinyxml2::XML_SUCCESS || !info.RootElement()) return;
    const tinyxml2::XMLElement* background = info.RootElement()->FirstChildElement("BackGround");
    const std::string section = "Level_" + std::to_string(levelNumber);
    const tinyxml2::XMLElement* level = background ? background->FirstChildElement(section.c_str()) : nullptr;
    if (!level) {
        Report(scenePath, "has an active background, but Background.info has no " + section);
        return;
    }
    // Several tiles often share an image, so each missing name is reported once for this scene.
    NameSet reported;
    for (const tinyxml2::XMLElement* layer = level->FirstChildElement(); layer; layer = layer->NextSiblingElement())
        for (const tinyxml2::XMLElement* bg = layer->FirstChildElement("BG"); bg; bg = bg->NextSiblingElement()) {
            const std::string image = ReadValue(bg, "image");
            if (image.empty()) continue;
            std::vector<std::string> names;
            // An animated tile needs two resources: the image "Cloud" stands for Cloud.anim and
            // Cloud.arch. A still one needs only Cloud.png.
            if (ReadValue(bg, "anim") == "true")
                names = {image + ".anim", image + ".arch"};
            else
                names = {image + ".png"};
            for (const std::string& name : names)
                if (!registered.count(name) && reported.insert(name).second)
                    Report(scenePath, "uses \"" + name + "\" (in Background.info " + section +
                                          "), which no reachable resource list registers");
        }
}

void DataChecker::CheckObjectFile(const std::string& dataPath, const NameSet& registered, bool scene) {
    if (!Exists(dataPath)) {
        Report(dataPath, "file is missing");
        return;
    }
    MarkRead(dataPath);
    // Runs on each call, because the same archetype can be listed by two levels that register
    // different resources.
    CheckReferences(dataPath, registered);
    if (Extension(dataPath) == ".anim") CheckAnimation(dataPath);
    // Reading the components does not depend on the registered names, so once per file is enough.
    // Animations are excluded here because CheckAnimation makes its own entry in the set;
    // inserting it twice would skip the check.
    if (Extension(dataPath) != ".anim" && checkedComponents.insert(Key(dataPath)).second)
        CheckComponents(dataPath, scene);
}

void DataChecker::CheckReferences(const std::string& dataPath, const NameSet& registered) {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(Resolve(dataPath).c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
        Report(dataPath, "not well-formed XML");
        return;
    }
    std::vector<std::pair<std::string, std::string>> names;
    CollectNames(document.RootElement()->FirstChildElement(), names);
    for (const auto& used : names) {
        const std::string name = ResourceName(used.second);
        // The comparison is on the bare name, so a reference with a wrong folder passes as long as
        // a file of that name is registered.
        if (!registered.count(name))
            Report(dataPath, "uses \"" + name + "\" (in " + used.first + "), which no reachable resource list registers");
    }
}

void DataChecker::CheckComponents(const std::string& dataPath, bool scene) {
    // Components are made, attached and read by the engine itself, one at a time, so that each
    // box the engine raises is tied to the component that caused it.
    InDirectory inRoot(root);
    QEZ::XMLSerializer document(QEZ::ISerializer::eRead);
    {
        BoxCollector quiet;  // a file that does not parse was reported by CheckReferences
        if (!document.LoadFile(dataPath.c_str())) return;
    }
    auto readObject = [&](QEZ::ISerializer* node) {
        std::string objectName;
        node->ReadString("Name", &objectName);
        const std::string where = "object \"" + objectName + "\": ";
        QEZ::ISerializer* list = node->FirstChild("Components");
        if (!list) return;
        // One object for all components of the node: each attached component stays on it, so a
        // later one finds those it depends on.
        QEZ::GameObject object;
        for (QEZ::ISerializer* child = list->FirstChild(nullptr); child; child = child->NextSibling(nullptr)) {
            const std::string typeName = child->name;
            // A component the object already has is not made again; its values are read into the
            // existing one.
            QEZ::IComp* comp = object.GetComp(typeName.c_str());
            if (!comp) {
                // Asked before Create, so an unknown type gives one clear problem and the loop
                // goes on with the next component.
                if (!QEZ::Factory::Instance()->GetCreator(typeName)) {
                    Report(dataPath, where + "unknown component type \"" + typeName + "\"");
                    continue;
                }
                // Covers both creation and attachment, as either may raise a box.
                BoxCollector boxes;
                QEZ::IBase* made = QEZ::Factory::Instance()->Create(typeName.c_str(), nullptr);
                comp = dynamic_cast<QEZ::IComp*>(made);
                if (!comp) {
                    // Null here means the factory made something else or nothing. The object was
                    // not attached, so it is deleted at this point; deleting null does nothing.
                    delete made;
                    Report(dataPath, where + "\"" + typeName + "\" is not a component type");
                    continue;
                }
                const bool attached = object.AttachComp(comp);
                for (const std::string& box : boxes.messages) {
                    const std::string message = MessageOf(box);
                    const std::string needed = DependencyOf(message);
                    if (!needed.empty())
                        Report(dataPath, where + typeName + " comes before the " + needed + " it depends on");
                    else
                        Report(dataPath, where + typeName + ": " + WithoutFile(dataPath, message));
                }
                // A component that was refused is not on the object, so its fields are not read.
                if (!attached) continue;
            }
            // A new collector for the reading step, so boxes from attaching are not reported
            // again.
            BoxCollector boxes;
            comp->StreamRead(child);
            for (const std::string& box : boxes.messages)
                Report(dataPath, where + typeName + ": " + WithoutFile(dataPath, MessageOf(box)));
        }
    };
    // In a scene each Object below the root is an object; in an archetype or template the root
    // element itself is the object.
    if (scene) {
        for (QEZ::ISerializer* node = document.FirstChild("Object"); node; node = node->NextSibling("Object"))
            readObject(node);
    } else {
        readObject(&document);
    }
}

// Returns paths in the form "./data/a/b.png", relative to the root, sorted so that reports come in
// a stable order. A data/ folder that cannot be opened gives an empty result.
std::vector<std::string> DataChecker::DataFiles(std::initializer_list<const char*> extensions) const {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(fs::path(root) / "data", error); it != fs::end(it);
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string extension = it->path().extension().string();
        for (const char* wanted : extensions)
            if (extension == wanted) files.push_back("./" + it->path().lexically_relative(root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// No list leads to these files, so there is no set of registered names to hold their references
// against. Lists and levels are only parsed; animations, scenes and archetypes are also read by
// the engine.
void DataChecker::SweepUnreached() {
    std::vector<std::string> unreached;
    for (const std::string& path : DataFiles({".reslist", ".lvl", ".scene", ".arch", ".anim"}))
        if (!readFiles.count(Key(path))) unreached.push_back(path);
    for (const std::string& path : unreached) {
        tinyxml2::XMLDocument document;
        if (document.LoadFile(Resolve(path).c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
            Report(path, "not well-formed XML");
            continue;
        }
        const std::string extension = Extension(path);
        if (extension == ".anim") CheckAnimation(path);
        if (extension == ".scene" || extension == ".arch") {
            MarkRead(path);
            if (checkedComponents.insert(Key(path)).second) CheckComponents(path, extension == ".scene");
        }
    }
}

void DataChecker::CheckSettingsFiles() {
    for (const std::string& path : DataFiles({".info", ".finfo"})) {
        tinyxml2::XMLDocument document;
        if (document.LoadFile(Resolve(path).c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
            Report(path, "settings file is not well-formed XML");
            continue;
        }
        // Each settings file must parse, but only those in the table are also read by the game's
        // code. Paths are compared through Key, since the table and DataFiles may spell them
        // differently.
        for (const SettingsReader& reader : kSettingsReaders) {
            if (Key(reader.path) != Key(path)) continue;
            InDirectory inRoot(root);
            BoxCollector boxes;
            reader.read(reader.path);
            ReportBoxes(path, boxes.messages);
        }
    }
}

void DataChecker::CheckAnimation(const std::string& dataPath) {
    // The check depends only on the file, so the first call does the work and later calls from
    // other lists return at once.
    if (!checkedComponents.insert(Key(dataPath)).second) return;
    InDirectory inRoot(root);
    BoxCollector boxes;
    QEZ::XMLSerializer document(QEZ::ISerializer::eRead);
    QEZ::Animation animation;
    // The animation reads from the root element. The collector is already in place, so boxes
    // raised by the load are reported as well.
    if (document.LoadFile(dataPath.c_str())) animation.StreamRead(&document);
    ReportBoxes(dataPath, boxes.messages);
}

void DataChecker::CheckReadFiles() {
    // Missing returns the path followed by an optional hint on letter case; cutting off the path
    // leaves only the hint, or nothing, to add to the message.
    for (const std::string& path : codeFiles)
        if (!Exists(path))
            Report(path, "is missing, and the game reads this file by name" + Missing(path).substr(path.size()));
}

void DataChecker::CheckBackgroundKeys() {
    tinyxml2::XMLDocument info;
    if (info.LoadFile(Resolve(kBackgroundInfo).c_str()) != tinyxml2::XML_SUCCESS || !info.RootElement()) return;
    const tinyxml2::XMLElement* background = info.RootElement()->FirstChildElement("BackGround");
    for (const tinyxml2::XMLElement* level = background ? background->FirstChildElement() : nullptr; level;
         level = level->NextSiblingElement())
        for (const tinyxml2::XMLElement* layer = level->FirstChildElement(); layer; layer = layer->NextSiblingElement()) {
            // Level and layer names joined, such as Level_3/ followed by the layer's element name,
            // so the problem can be found in a file with many layers.
            const std::string where = std::string(level->Name()) + "/" + layer->Name();
            std::vector<const char*> missing;
            // Without these the layer draws at depth 0 or stands still; an aligned layer moves with
            // the camera and needs no speed of its own. A tile without an image draws the fallback.
            for (const char* key : {"Z", "speed_scalar"})
                if (!layer->FirstChildElement(key) && !(std::string(key) == "speed_scalar" && ReadValue(layer, "align") == "true"))
                    missing.push_back(key);
            if (!layer->FirstChildElement("BG")) missing.push_back("BG");
            for (const char* key : missing) Report(kBackgroundInfo, where + " has no \"" + key + "\"");
            // Tiles have no name of their own, so they are counted from 0 in file order.
            int index = 0;
            for (const tinyxml2::XMLElement* bg = layer->FirstChildElement("BG"); bg; bg = bg->NextSiblingElement("BG"), ++index)
                if (!bg->FirstChildElement("image"))
                    Report(kBackgroundInfo, where + " BG " + std::to_string(index) + " has no \"image\"");
        }
}

void DataChecker::CheckSpawnCycles() {
    std::map<std::string, std::string> paths;                 // archetype name -> file
    std::map<std::string, std::vector<std::string>> spawns;  // archetype name -> what it spawns again and again
    for (const std::string& path : DataFiles({".arch"})) {
        tinyxml2::XMLDocument document;
        if (document.LoadFile(Resolve(path).c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement()) continue;
        const std::string name = ResourceName(path);
        paths[name] = path;
        const tinyxml2::XMLElement* components = document.RootElement()->FirstChildElement("Components");
        // An archetype without the component, or without the field, yields an empty target and
        // adds no edge.
        for (const RepeatedSpawnField& field : kRepeatedSpawnFields) {
            const tinyxml2::XMLElement* comp = components ? components->FirstChildElement(field.component) : nullptr;
            const std::string target = ResourceName(ReadValue(comp, field.key));
            if (!target.empty()) spawns[name].push_back(target);
        }
    }
    for (const auto& entry : paths) {
        // Depth first, each archetype once, until the start comes round again.
        std::vector<std::vector<std::string>> stack{{entry.first}};
        // The start is in the set from the beginning, which is why the loop below compares with
        // the start before it consults seen; the other way round no cycle would be found.
        NameSet seen{entry.first};
        std::vector<std::string> cycle;
        while (!stack.empty() && cycle.empty()) {
            // Copied because pop_back destroys the element. The whole chain is kept, so the cycle
            // can be printed.
            const std::vector<std::string> chain = stack.back();
            stack.pop_back();
            // If A spawns B, and B spawns C and A, then from A the chain A, B is examined next: C
            // is pushed, A equals the start, and the cycle reads A -> B -> A. Starting from B, the
            // same ring is reported for B's file.
            for (const std::string& next : spawns[chain.back()]) {
                std::vector<std::string> longer = chain;
                longer.push_back(next);
                if (next == entry.first) {
                    cycle = longer;
                    break;
                }
                if (seen.insert(next).second) stack.push_back(longer);
            }
        }
        // An archetype that merely leads into a ring without being part of it never meets itself
        // again, so it is not reported.
        if (cycle.empty()) continue;
        std::string text;
        for (const std::string& step : cycle) text += (text.empty() ? "" : " -> ") + step;
        Report(entry.second, "its spawns lead back to itself (" + text + "); the game spawns nothing from it");
    }
}

void DataChecker::CheckMedia() {
    // The paths from DataFiles are relative to the data root, and the media checks are given them
    // as they are.
    InDirectory inRoot(root);
    for (const std::string& path : DataFiles({".png", ".wav", ".mp3", ".ttf"})) {
        BoxCollector boxes;
        const std::string extension = Extension(path);
        const std::string problem = extension == ".png"   ? CheckImage(path)
                                    : extension == ".ttf" ? CheckFont(path)
                                                          : CheckSound(path);
        // Boxes raised by the engine take precedence over the returned text, so one faulty file is
        // not reported in two wordings.
        if (!boxes.messages.empty())
            ReportBoxes(path, boxes.messages);
        else if (!problem.empty())
            Report(path, problem);
    }
}

void DataChecker::ReportBoxes(const std::string& file, const std::vector<std::string>& boxes) {
    for (const std::string& box : boxes) Report(file, WithoutFile(file, MessageOf(box)));
}

}  // namespace datacheck
