// The game's registration table against the component list it must install: every type in its
// place, the systems' creators beside them, and unregistering leaving only the systems'.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Components/GameRegistry.h"
#include "Core/RequiredTypes.h"
#include "Core/QEZEngine.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZGfxSystem.h"
#include "Resources/ResourceManager.h"
#include "Scene/SceneManager.h"

namespace {

using testing_support::kRegistrationOrder;


std::set<std::string> Keys() {
    std::set<std::string> keys;
    for (const auto& entry : QEZ::Factory::Instance()->Creators()) keys.insert(entry.first);
    return keys;
}

// A kind added later comes after them, so their order stands.
TEST(Registration, TheTableInstallsTheComponentsInOrder) {
    std::vector<std::string> registered;
    for (const GameRegistry::Row& row : GameRegistry::Rows())
        if (row.registerType) registered.push_back(row.typeName);
    ASSERT_GE(registered.size(), kRegistrationOrder.size());
    registered.resize(kRegistrationOrder.size());
    EXPECT_EQ(registered, kRegistrationOrder);
}

// Types registered twice keep one key: the systems' creators plus the table's names stand after
// start-up, and unregistering takes away exactly the table's.
TEST(Registration, StartUpAddsTheTableToTheSystemsCreatorsAndUnregisteringRemovesIt) {
    QEZ::ResourceManager::Instance()->RegisterCreators();
    QEZ::SceneManager::RegisterCreators();
    QEZ::Graphics::RegisterCreators();
    const std::set<std::string> systems = Keys();
    EXPECT_EQ(systems.count("FontInfo"), 1u) << "the resource manager makes fonts too";

    QEZ::QEZEngine::RegisterComponents();
    std::set<std::string> expected = systems;
    for (const GameRegistry::Row& row : GameRegistry::Rows())
        if (row.registerType) expected.insert(row.typeName);
    EXPECT_EQ(Keys(), expected);
    for (const std::string& name : kRegistrationOrder) EXPECT_EQ(Keys().count(name), 1u) << name;
    for (const char* base : {"QEZ::IComp", "QEZ::LogicComp", "Enemy", "Bullet::Base", "Menu::Button"})
        EXPECT_EQ(Keys().count(base), 0u) << base << " is abstract";

    QEZ::QEZEngine::UnregisterComponents();
    std::set<std::string> left = systems;
    left.erase("FontInfo");
    EXPECT_EQ(Keys(), left);
    QEZ::Factory::ReleaseInstance();
}

}  // namespace
