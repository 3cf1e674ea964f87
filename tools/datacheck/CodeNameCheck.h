#pragma once
#include <string>
#include <vector>

#include "DataChecker.h"
#include "Resources/DataNames.h"

namespace datacheck {

// The names the code looks up, checked against the data under <root>/data: a file name that no
// file in data/ has, an object that no scene or archetype makes, and a file name that a level uses but
// neither its resource list nor the default list registers. A level uses a name when its scene
// or an archetype of its list holds a component that looks the name up; the default list's own
// archetypes count for the default list; an engine system's names count for every level.
class CodeNameCheck {
public:
    CodeNameCheck(std::string root, std::vector<DataNames::Use> uses);
    std::vector<Problem> Run();

private:
    using NameSet = std::set<std::string>;
    // A component in an object file: its type and the "value" of each direct field.
    struct Component {
        std::string type;
        std::vector<std::pair<std::string, std::string>> fields;
    };

    // What one level (or the default list) registers, names as levels, and holds as components.
    struct Context {
        NameSet registered;
        std::vector<std::string> levels;
        std::vector<Component> components;
        bool level = false;  // a level's, with a scene; else the default list's
        NameSet objects;     // what the level's scene and the archetypes of its lists make
    };

    void IndexData();
    void ReadList(const std::string& dataPath, Context* context);
    // Also adds the names of the objects the file makes to `objects` when given.
    std::vector<Component> ReadComponents(const std::string& dataPath, NameSet* objects = nullptr);
    void CheckContext(const std::string& file, const Context& context);
    void Require(const std::string& file, const Context& context, const DataNames::Use& use);
    bool Applies(const DataNames::Use& use, const Component& component) const;
    std::string Resolve(const std::string& dataPath) const;
    void Report(const std::string& file, const std::string& message);

    std::string root;
    std::vector<DataNames::Use> uses;
    NameSet dataFiles;    // every file name under data/
    NameSet sceneObjects;  // every object name of a scene or archetype
    std::vector<Problem> problems;
};

}  // namespace datacheck
