/*
 * Tests the names that code looks up against the names the data provides. Run first indexes the
 * file and object names under data/, then builds one Context for the default list and one for each
 * level reached from it. For each context, CheckContext picks the uses that apply, by system or by
 * component type, and Require reports the names that cannot be found. Component types are resolved
 * through the engine's factory, so they must be registered before Run, or no use tied to a
 * component applies. Files that do not parse are passed over without a report here.
 */
#include "CodeNameCheck.h"

#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>

#include "Composition/QEZComponent.h"
#include "Core/QEZFactory.h"

namespace fs = std::filesystem;

namespace datacheck {

namespace {

const char* const kDefaultList = DataNames::kDefaultResourcesFile;

// Object names have no extension; every other name is a file's.
bool IsObjectName(const std::string& name) { return name.find('.') == std::string::npos; }

// A null parent, a missing element and a missing attribute all give an empty string, so the result
// can go straight into a std::string. Otherwise the pointer belongs to the XML document and is
// valid only as long as that document lives.
const char* ValueOf(const tinyxml2::XMLElement* parent, const char* key) {
    const tinyxml2::XMLElement* e = parent ? parent->FirstChildElement(key) : nullptr;
    const char* value = e ? e->Attribute("value") : nullptr;
    return value ? value : "";
}

// The record of a registered component type; null for anything else.
const QEZ::TypeInfo* ComponentType(const std::string& name) {
    QEZ::ICreator* creator = QEZ::Factory::Instance()->GetCreator(name);
    return creator && creator->IsDerived(&QEZ::IComp::TYPE) ? creator->GetType() : nullptr;
}

}  // namespace

CodeNameCheck::CodeNameCheck(std::string rootDir, std::vector<DataNames::Use> codeUses)
    : root(std::move(rootDir)), uses(std::move(codeUses)) {}

// With root "/r", the path ".\data\a.lvl" becomes "/r/data/a.lvl".
std::string CodeNameCheck::Resolve(const std::string& dataPath) const {
    std::string path = dataPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return (fs::path(root) / path).lexically_normal().string();
}

// Two uses that differ only in key or value can apply to the same level and give the same text, so
// an equal problem is kept once.
void CodeNameCheck::Report(const std::string& file, const std::string& message) {
    const Problem problem{file, message};
    if (std::find(problems.begin(), problems.end(), problem) == problems.end()) problems.push_back(problem);
}

// The error_code overloads end the walk quietly where a folder cannot be read. With no data/
// folder both sets stay empty, and each name that applies is then reported as not found.
void CodeNameCheck::IndexData() {
    std::error_code error;
    for (fs::recursive_directory_iterator it(fs::path(root) / "data", error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string();
        // Stored without its folder, since the code looks files up by bare name; files of the same
        // name in two folders count as one.
        dataFiles.insert(name);
        // Objects come from scenes and, named after their file's object, from archetypes.
        const std::string extension = it->path().extension().string();
        if (extension != ".scene" && extension != ".arch") continue;
        tinyxml2::XMLDocument file;
        if (file.LoadFile(it->path().string().c_str()) != tinyxml2::XML_SUCCESS || !file.RootElement()) continue;
        if (extension == ".arch") sceneObjects.insert(ValueOf(file.RootElement(), "Name"));
        for (const tinyxml2::XMLElement* object = file.RootElement()->FirstChildElement("Object"); object;
             object = object->NextSiblingElement("Object"))
            sceneObjects.insert(ValueOf(object, "Name"));
    }
}

// Adds to the context what one list contributes. A list that is absent or does not parse leaves
// the context as it was.
void CodeNameCheck::ReadList(const std::string& dataPath, Context* context) {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(Resolve(dataPath).c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement()) return;
    const tinyxml2::XMLElement* list = document.RootElement()->FirstChildElement("ResourceList");
    for (const tinyxml2::XMLElement* e = list ? list->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
        const char* value = e->Attribute("value");
        if (!value) continue;
        const std::string name = ResourceName(value);
        // Entered whether or not the file exists. Require asks dataFiles first, so a name that no
        // file has is still reported there.
        context->registered.insert(name);
        const std::string extension = fs::path(name).extension().string();
        // Levels keep their path as written, because Run has to open them; the registered set
        // needs only the bare name.
        if (extension == ".lvl") context->levels.push_back(value);
        if (extension != ".arch") continue;
        const std::vector<Component> found = ReadComponents(value, &context->objects);
        context->components.insert(context->components.end(), found.begin(), found.end());
    }
}

std::vector<CodeNameCheck::Component> CodeNameCheck::ReadComponents(const std::string& dataPath, NameSet* objects) {
    std::vector<Component> found;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(Resolve(dataPath).c_str()) != tinyxml2::XML_SUCCESS || !document.RootElement()) return found;
    if (objects) {
        objects->insert(ValueOf(document.RootElement(), "Name"));
        for (const tinyxml2::XMLElement* object = document.RootElement()->FirstChildElement("Object"); object;
             object = object->NextSiblingElement("Object"))
            objects->insert(ValueOf(object, "Name"));
    }
    // Components sit under a "Components" element, in a scene's objects or an archetype's object.
    std::vector<const tinyxml2::XMLElement*> pending{document.RootElement()};
    // A walk with an explicit stack. Children of a Components element become components and are
    // not searched further; all other elements are pushed. The stack visits later siblings first,
    // which does no harm because CheckContext only asks whether some component applies.
    while (!pending.empty()) {
        const tinyxml2::XMLElement* e = pending.back();
        pending.pop_back();
        for (const tinyxml2::XMLElement* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (std::string(e->Name()) == "Components") {
                // A LevelSettings element with a LevelNumber child of value 5 becomes the type
                // "LevelSettings" with the field ("LevelNumber", "5"). Children without a value
                // attribute are left out.
                Component component{child->Name(), {}};
                for (const tinyxml2::XMLElement* f = child->FirstChildElement(); f; f = f->NextSiblingElement())
                    if (const char* value = f->Attribute("value")) component.fields.emplace_back(f->Name(), value);
                found.push_back(component);
            } else {
                pending.push_back(child);
            }
        }
    }
    return found;
}

// Climbs from the component's own type through its parents, so a use tied to a base also covers
// derived types. A type the factory does not know starts at null and matches nothing.
bool CodeNameCheck::Applies(const DataNames::Use& use, const Component& component) const {
    // By name: bases such as Enemy have no creator of their own.
    bool derived = false;
    for (const QEZ::TypeInfo* t = ComponentType(component.type); t && !derived; t = t->Parent())
        derived = t->Name() == use.user;
    if (!derived) return false;
    if (!use.key) return true;
    // The first field with the key decides, and values are compared as text: "1" does not match
    // "1.0". A missing key means the use does not apply.
    for (const auto& field : component.fields)
        if (field.first == use.key) return field.second == use.value;
    return false;
}

// Reports at most one problem for a use. The tests run from general to particular, so a file that
// does not exist is not also called unregistered.
void CodeNameCheck::Require(const std::string& file, const Context& context, const DataNames::Use& use) {
    const std::string name = use.name;
    const NameSet& registered = context.registered;
    if (IsObjectName(name)) {
        if (!sceneObjects.count(name))
            Report(file, "uses the object \"" + name + "\" (looked up by " + use.user + "), which no scene or archetype makes");
        // A system looks in whichever scene is current; a menu may look in the game's.
        else if (context.level && !DataNames::IsSystem(use.user) && !use.inMainScene && !context.objects.count(name))
            Report(file, "uses the object \"" + name + "\" (looked up by " + use.user +
                             "), which neither its scene nor an archetype of its lists makes");
        return;
    }
    if (!dataFiles.count(name)) {
        Report(file, "uses \"" + name + "\" (looked up by " + use.user + "), which is no file in data/");
        return;
    }
    if (!registered.count(name))
        Report(file, "uses \"" + name + "\" (looked up by " + use.user +
                         "), which neither its list nor the default list registers");
}

void CodeNameCheck::CheckContext(const std::string& file, const Context& context) {
    for (const DataNames::Use& use : uses) {
        // A system's uses apply without looking at components, in the default list's context as
        // well as in each level's.
        bool used = DataNames::IsSystem(use.user);
        for (size_t i = 0; !used && i < context.components.size(); ++i) used = Applies(use, context.components[i]);
        if (used) Require(file, context, use);
    }
}

std::vector<Problem> CodeNameCheck::Run() {
    problems.clear();
    dataFiles.clear();
    sceneObjects.clear();
    IndexData();

    Context defaults;
    // Must come before the levels, since each level starts from the names and objects of the
    // default list.
    ReadList(kDefaultList, &defaults);
    CheckContext(kDefaultList, defaults);

    // Levels as the lists name them, each once.
    std::vector<std::string> levels = defaults.levels;
    // Holds bare names, so a level listed under two paths is checked once, and levels whose lists
    // name each other do not loop.
    std::set<std::string> seen;
    for (size_t i = 0; i < levels.size(); ++i) {
        // A copy, because the insert at the end of the loop can move the elements of levels. That
        // insert also makes the loop grow: if A's list names B, B is visited after A.
        const std::string levelPath = levels[i];
        if (!seen.insert(ResourceName(levelPath)).second) continue;
        tinyxml2::XMLDocument level;
        if (level.LoadFile(Resolve(levelPath).c_str()) != tinyxml2::XML_SUCCESS || !level.RootElement()) continue;
        Context context;
        context.level = true;
        // Names and objects are inherited but components are not, so what the default archetypes
        // look up is checked once, against the default list.
        context.registered = defaults.registered;
        context.objects = defaults.objects;
        const std::string listPath = ValueOf(level.RootElement(), "Resources");
        if (!listPath.empty()) ReadList(listPath, &context);
        const std::vector<Component> scene = ReadComponents(ValueOf(level.RootElement(), "Scene"), &context.objects);
        context.components.insert(context.components.end(), scene.begin(), scene.end());
        CheckContext(levelPath, context);
        levels.insert(levels.end(), context.levels.begin(), context.levels.end());
    }
    return problems;
}

}  // namespace datacheck
