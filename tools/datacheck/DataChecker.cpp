#include "DataChecker.h"

#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>

#include "Composition/QEZGameObject.h"
#include "Core/DebugError.h"
#include "Core/QEZEngine.h"
#include "Core/QEZFactory.h"
#include "Utilities/XMLSerializer.h"

namespace fs = std::filesystem;

namespace datacheck {

namespace {

const char* const kDefaultList = "./data/Levels/Resources/DefaultResources.reslist";
const char* const kResourceExtensions[] = {".png", ".model", ".frag", ".vert", ".shader", ".anim",
                                           ".mp3", ".wav",   ".arch", ".lvl",  ".ttf"};

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string Extension(const std::string& name) {
    const auto slash = name.find_last_of("/\\");
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return name.substr(dot);
}

bool IsResourceName(const std::string& value) {
    const std::string extension = Extension(value);
    for (const char* known : kResourceExtensions)
        if (extension == known) return true;
    return false;
}

// The "value" attribute of root/<key>, or empty.
std::string ReadValue(const tinyxml2::XMLElement* root, const char* key) {
    const tinyxml2::XMLElement* e = root ? root->FirstChildElement(key) : nullptr;
    const char* value = e ? e->Attribute("value") : nullptr;
    return value ? value : "";
}

// Collects every attribute value that names a resource, with the element it sits in.
void CollectNames(const tinyxml2::XMLElement* e, std::vector<std::pair<std::string, std::string>>& out) {
    for (; e; e = e->NextSiblingElement()) {
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
            if (IsResourceName(a->Value())) out.emplace_back(e->Name(), a->Value());
        CollectNames(e->FirstChildElement(), out);
    }
}

// Captures the engine's error boxes while the checker loads objects through it.
class BoxCollector : public QEZ::IErrorReporter {
public:
    QEZ::ReportAnswer Report(const char*, const char* text) override {
        messages.emplace_back(text);
        return QEZ::ReportAnswer::Ignore;
    }
    void ReportFatal(const char*, const char* text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

std::string MessageOf(const std::string& boxText) {
    const auto open = boxText.find("\n\n\"");
    if (open == std::string::npos || boxText.size() < open + 4) return boxText;
    return boxText.substr(open + 3, boxText.size() - open - 4);
}

}  // namespace

std::string ResourceName(const std::string& path) {
    const std::string p = Slashes(path);
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

DataChecker::DataChecker(std::string rootDir) : root(std::move(rootDir)) {}

std::string DataChecker::Resolve(const std::string& dataPath) const {
    return (fs::path(root) / fs::path(Slashes(dataPath))).lexically_normal().string();
}

bool DataChecker::Exists(const std::string& dataPath) const {
    std::error_code error;
    return fs::is_regular_file(Resolve(dataPath), error);
}

void DataChecker::Report(const std::string& file, const std::string& message) {
    problems.push_back({file, message});
}

std::vector<DataChecker::ListEntry> DataChecker::ReadList(const std::string& dataPath) {
    std::vector<ListEntry> entries;
    tinyxml2::XMLDocument document;
    if (!Exists(dataPath)) {
        Report(dataPath, "resource list is missing");
        return entries;
    }
    if (document.LoadFile(Resolve(dataPath).c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
        Report(dataPath, "resource list is not well-formed XML");
        return entries;
    }
    const tinyxml2::XMLElement* list = document.RootElement()->FirstChildElement("ResourceList");
    for (const tinyxml2::XMLElement* e = list ? list->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        const char* value = e->Attribute("value");
        if (value) entries.push_back({value, ResourceName(value)});
    }
    return entries;
}

std::vector<Problem> DataChecker::Run() {
    problems.clear();
    checkedObjectFiles.clear();
    defaults.clear();

    const std::vector<ListEntry> defaultEntries = ReadList(kDefaultList);
    for (const ListEntry& entry : defaultEntries) defaults.insert(entry.name);
    for (const char* required : {"Default.png", "Default.arch"})
        if (!defaults.count(required)) Report(kDefaultList, std::string("the default list must hold ") + required);
    RequireDefaultLevel(kDefaultList, "ScreenHalvern.lvl", "the game starts with it");
    CheckList(kDefaultList, defaultEntries, defaults);

    for (const ListEntry& entry : defaultEntries)
        if (Extension(entry.name) == ".lvl" && Exists(entry.path)) CheckLevel(entry.path, defaults);

    // Object templates read by name from code.
    std::error_code error;
    for (const auto& file : fs::directory_iterator(fs::path(root) / "data/Objects", error))
        if (file.path().extension() == ".xml")
            CheckObjectFile("./data/Objects/" + file.path().filename().string(), defaults, false);
    CheckSettingsFiles();
    return problems;
}

void DataChecker::RequireDefaultLevel(const std::string& from, const std::string& level, const char* why) {
    if (!defaults.count(level))
        Report(from, "\"" + level + "\" is not a default resource, yet " + why);
}

void DataChecker::CheckList(const std::string& listPath, const std::vector<ListEntry>& entries,
                            const NameSet& registered) {
    std::map<std::string, size_t> loadedAt;  // shader stage name -> position in this list
    for (size_t i = 0; i < entries.size(); ++i) {
        const ListEntry& entry = entries[i];
        if (!Exists(entry.path)) {
            Report(listPath, "names a missing file: " + entry.path);
            continue;
        }
        const std::string extension = Extension(entry.name);
        if (extension == ".vert" || extension == ".frag") loadedAt[entry.name] = i;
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
                const bool earlier = loadedAt.count(stageName) || (&registered != &defaults && defaults.count(stageName));
                if (!earlier) Report(listPath, entry.name + " is listed before its stage " + stageName);
            }
        }
        if (extension == ".anim" || extension == ".arch") CheckObjectFile(entry.path, registered, false);
    }
}

void DataChecker::CheckLevel(const std::string& levelPath, const NameSet& defaultNames) {
    tinyxml2::XMLDocument level;
    if (level.LoadFile(Resolve(levelPath).c_str()) != tinyxml2::XML_SUCCESS || !level.RootElement()) {
        Report(levelPath, "level file is not well-formed XML");
        return;
    }
    const std::string listPath = ReadValue(level.RootElement(), "Resources");
    const std::string scenePath = ReadValue(level.RootElement(), "Scene");
    NameSet registered = defaultNames;
    if (listPath.empty()) {
        Report(levelPath, "level names no resource list");
    } else {
        const std::vector<ListEntry> entries = ReadList(listPath);
        for (const ListEntry& entry : entries) registered.insert(entry.name);
        CheckList(listPath, entries, registered);
    }
    if (scenePath.empty() || !Exists(scenePath)) {
        Report(levelPath, "level names a missing scene file: " + scenePath);
        return;
    }
    CheckObjectFile(scenePath, registered, true);

    // Levels this one moves on to are entered with a reload, so they must be default resources.
    tinyxml2::XMLDocument scene;
    if (scene.LoadFile(Resolve(scenePath).c_str()) != tinyxml2::XML_SUCCESS || !scene.RootElement()) return;
    for (const tinyxml2::XMLElement* object = scene.RootElement()->FirstChildElement("Object"); object;
         object = object->NextSiblingElement("Object")) {
        const tinyxml2::XMLElement* components = object->FirstChildElement("Components");
        const tinyxml2::XMLElement* settings = components ? components->FirstChildElement("LevelSettings") : nullptr;
        if (!settings) continue;
        const std::string next = ReadValue(settings, "NextLevel");
        if (!next.empty()) RequireDefaultLevel(scenePath, next, "it is named as a next level");
        const std::string number = ReadValue(settings, "LevelNumber");
        const std::map<std::string, const char*> chained = {
            {"100", "ScreenTeam.lvl"}, {"101", "ScreenEngine.lvl"}, {"102", "InitialComic.lvl"},
            {"5", "Scene_Editor.lvl"}};
        auto it = chained.find(number);
        if (it != chained.end()) RequireDefaultLevel(scenePath, it->second, "the splash chain changes to it");
    }
}

void DataChecker::CheckObjectFile(const std::string& dataPath, const NameSet& registered, bool scene) {
    if (!Exists(dataPath)) {
        Report(dataPath, "file is missing");
        return;
    }
    CheckReferences(dataPath, registered);
    if (checkedObjectFiles.insert(Slashes(dataPath)).second && Extension(dataPath) != ".anim")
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
        if (!registered.count(name))
            Report(dataPath, "uses \"" + name + "\" (in " + used.first + "), which no reachable resource list registers");
    }
}

void DataChecker::CheckComponents(const std::string& dataPath, bool scene) {
    // Objects are read through the engine itself, from the data root, so its own messages for
    // unknown types and dependency order are what the checker reports.
    const fs::path previous = fs::current_path();
    std::error_code error;
    fs::current_path(root, error);
    BoxCollector boxes;
    QEZ::IErrorReporter* before = QEZ::SetErrorReporter(&boxes);
    QEZ::XMLSerializer document(QEZ::ISerializer::eRead);
    if (document.LoadFile(dataPath.c_str())) {
        auto readObject = [&](QEZ::ISerializer* node) {
            QEZ::GameObject object;
            object.StreamRead(node);
        };
        if (scene) {
            for (QEZ::ISerializer* node = document.FirstChild("Object"); node; node = node->NextSibling("Object"))
                readObject(node);
        } else {
            readObject(&document);
        }
    }
    QEZ::SetErrorReporter(before);
    fs::current_path(previous, error);
    for (const std::string& box : boxes.messages) Report(dataPath, MessageOf(box));
}

void DataChecker::CheckSettingsFiles() {
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(fs::path(root) / "data", error); it != fs::end(it);
         it.increment(error)) {
        const std::string extension = it->path().extension().string();
        if (extension != ".info" && extension != ".finfo") continue;
        tinyxml2::XMLDocument document;
        if (document.LoadFile(it->path().c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement())
            Report(it->path().lexically_relative(root).string(), "settings file is not well-formed XML");
    }
}

}  // namespace datacheck
