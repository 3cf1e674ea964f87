/*
 * Reads the shipped level scene, resource lists and special ability settings as plain XML and
 * checks names and their order, without building any game object. Small helpers turn a document
 * into names in document order, or into a set of file names, and the tests compare positions and
 * membership. Order matters because objects and components are taken to start in the order the
 * scene lists them. The paths are relative, so the tests must run from the directory that holds
 * "data".
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// The shipped data the player relies on beyond what the data checker can see: objects that the
// controller's start reads, and archetypes that only the special ability's settings name.
namespace {

constexpr const char* kScene = "./data/Levels/Scenes/Level_1.scene";

// A list that fails to load, or has no "ResourceList", gives an empty set instead of a failure;
// the caller then sees its names as not loaded.
std::set<std::string> ListedNames(const char* listPath) {
    std::set<std::string> names;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(listPath) != tinyxml2::XML_SUCCESS) return names;
    const tinyxml2::XMLElement* list = document.RootElement()->FirstChildElement("ResourceList");
    for (const auto* file = list ? list->FirstChildElement("File") : nullptr; file;
         file = file->NextSiblingElement("File")) {
        const std::string path = file->Attribute("value") ? file->Attribute("value") : "";
        // Keeps only what follows the last slash, so "a/b/c.txt" becomes "c.txt". Without a slash,
        // npos + 1 wraps to 0 and the whole path is kept.
        names.insert(path.substr(path.find_last_of('/') + 1));
    }
    return names;
}

// An object without a name still adds an empty string, so an index in the result is the object's
// position in the scene.
std::vector<std::string> ObjectNames(const tinyxml2::XMLDocument& scene) {
    std::vector<std::string> names;
    for (const auto* object = scene.RootElement()->FirstChildElement("Object"); object;
         object = object->NextSiblingElement("Object")) {
        const auto* name = object->FirstChildElement("Name");
        names.push_back(name && name->Attribute("value") ? name->Attribute("value") : "");
    }
    return names;
}

// Gives the first object of that name, or null if there is none or it has no components. The
// element belongs to the document and is valid only while the scene lives.
const tinyxml2::XMLElement* Components(const tinyxml2::XMLDocument& scene, const std::string& objectName) {
    for (const auto* object = scene.RootElement()->FirstChildElement("Object"); object;
         object = object->NextSiblingElement("Object")) {
        const auto* name = object->FirstChildElement("Name");
        if (name && name->Attribute("value") && objectName == name->Attribute("value"))
            return object->FirstChildElement("Components");
    }
    return nullptr;
}

// Each component's tag is its type name. Null gives an empty list.
std::vector<std::string> ComponentTypes(const tinyxml2::XMLElement* components) {
    std::vector<std::string> types;
    for (const auto* comp = components ? components->FirstChildElement() : nullptr; comp;
         comp = comp->NextSiblingElement())
        types.push_back(comp->Name());
    return types;
}

TEST(PlayerData, LevelOneStartsTheHudBeforeThePlayer) {
    tinyxml2::XMLDocument scene;
    ASSERT_EQ(scene.LoadFile(kScene), tinyxml2::XML_SUCCESS);
    const std::vector<std::string> names = ObjectNames(scene);
    // A missing name yields names.size(), one past the last valid index, so each position is
    // checked against the size before it is trusted. The difference is signed, hence the casts
    // below.
    const auto at = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    const auto player = at("Player");
    ASSERT_LT(player, static_cast<long>(names.size()));
    // The score line's own start writes a placeholder text, which the controller's start must
    // come after to replace.
    for (const char* hud : {"Score", "Live1", "Live2", "Live3", "Live4", "Live5", "Ult_1", "Ult_2", "Ult_3"}) {
        SCOPED_TRACE(hud);
        ASSERT_LT(at(hud), static_cast<long>(names.size())) << "missing";
        EXPECT_LT(at(hud), player);
    }
    EXPECT_EQ(ComponentTypes(Components(scene, "Score")).back(), "QEZ::TextComp");
    for (const char* heart : {"Live1", "Live5"})
        EXPECT_EQ(ComponentTypes(Components(scene, heart)),
                  (std::vector<std::string>{"QEZ::TransformComp", "QEZ::Renderable", "QEZ::AnimComp", "Heart"}));

    // The controller starts after every component it reaches at its start.
    const std::vector<std::string> types = ComponentTypes(Components(scene, "Player"));
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.back(), "Controller");
    for (const char* needed : {"QEZ::TransformComp", "QEZ::Renderable", "QEZ::AnimComp", "RigidBody", "Weapon_Logic",
                               "Basic_Weapon", "Laser_Weapon", "Bubble_Weapon", "Ultimate_Logic"})
        EXPECT_NE(std::find(types.begin(), types.end(), needed), types.end()) << needed;
    const auto* body = Components(scene, "Player")->FirstChildElement("RigidBody");
    EXPECT_EQ(body->FirstChildElement("Type")->IntAttribute("value"), 3) << "the player's collision group";
    EXPECT_TRUE(body->FirstChildElement("Dynamic")->BoolAttribute("value"));
}

TEST(PlayerData, TheSpecialAbilityNamesArchetypesTheLevelLoads) {
    std::set<std::string> loaded = ListedNames("./data/Levels/Resources/DefaultResources.reslist");
    const std::set<std::string> level = ListedNames("./data/Levels/Resources/Level_1.reslist");
    // The level's own list adds to the default one; an archetype may come from either.
    loaded.insert(level.begin(), level.end());
    tinyxml2::XMLDocument settings;
    ASSERT_EQ(settings.LoadFile("./data/Objects/Special_Ability.info"), tinyxml2::XML_SUCCESS);
    for (const char* key : {"BulletArchetype", "BubbleArchetype", "LaserArchetype"}) {
        SCOPED_TRACE(key);
        const auto* element = settings.RootElement()->FirstChildElement(key);
        ASSERT_NE(element, nullptr);
        // The settings must name the bare file name, as ListedNames drops the directories. A set
        // counts a name once even if both lists hold it.
        EXPECT_EQ(loaded.count(element->Attribute("value")), 1u) << element->Attribute("value");
    }
}

}  // namespace
