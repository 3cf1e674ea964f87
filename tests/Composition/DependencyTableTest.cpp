// Each component's dependencies against the table they must form: looked up in order, the
// first missing one named in the box, and no dependencies for every other component.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Composition/QEZComponent.h"
#include "Composition/QEZGameObject.h"
#include "Core/QEZEngine.h"
#include "Core/QEZFactory.h"
#include "Support/ErrorRecorder.h"

using testing_support::ErrorRecorder;

namespace {

// Keys are factory names, and the order inside each list is the lookup order that the tests rely
// on: a BlowFish with its first two needs present must report QEZ::AnimComp. A need can have an
// entry of its own, as QEZ::AnimComp does.
const std::map<std::string, std::vector<std::string>> kDependencies = {
    {"QEZ::AnimComp", {"QEZ::Renderable"}},
    {"Transition", {"QEZ::Renderable"}},
    {"BandWagon", {"QEZ::TransformComp", "QEZ::AnimComp"}},
    {"BandWagon::Cannon", {"QEZ::TransformComp", "QEZ::AnimComp"}},
    {"CowardEnemy", {"QEZ::TransformComp", "QEZ::AnimComp"}},
    {"Mushroom", {"QEZ::TransformComp", "QEZ::AnimComp"}},
    {"Scorpion", {"QEZ::TransformComp", "QEZ::AnimComp"}},
    {"WaveBat", {"QEZ::TransformComp", "QEZ::AnimComp"}},
    {"BlowFish", {"QEZ::TransformComp", "QEZ::Renderable", "QEZ::AnimComp", "SoundEmitter"}},
    {"BulletLogic", {"RigidBody"}},
    {"Bullet::LinearBulletMovement", {"RigidBody"}},
    {"Mucus", {"RigidBody"}},
    {"Bullet::Spore", {"QEZ::TransformComp", "RigidBody"}},
    {"Bullet::WaveBullet", {"QEZ::TransformComp", "RigidBody"}},
    {"CurvePath", {"QEZ::TransformComp", "RigidBody"}},
};

class DependencyTable : public ::testing::Test {
protected:
    // Registration goes into the shared factory, so once before the first test is enough.
    static void SetUpTestSuite() { QEZ::QEZEngine::RegisterTypesWithoutSystems(); }

    static QEZ::IComp* Make(const std::string& type) {
        // The cast gives null for a registered type that is not a component. The caller holds the
        // result until it is attached.
        return dynamic_cast<QEZ::IComp*>(QEZ::Factory::Instance()->Create(type.c_str(), nullptr));
    }

    // Adds a component together with what it needs itself, unless the object has it already.
    static void Provide(QEZ::GameObject* object, const std::string& type) {
        // Keeps a shared need from being attached twice: for BlowFish, QEZ::AnimComp finds the
        // QEZ::Renderable that was provided just before it.
        if (object->GetComp(type.c_str())) return;
        // The recursion ends at types without an entry, so the table must not contain a cycle.
        const auto needs = kDependencies.find(type);
        if (needs != kDependencies.end())
            for (const std::string& need : needs->second) Provide(object, need);
        ASSERT_TRUE(object->AttachComp(Make(type))) << type;
    }
};

TEST_F(DependencyTable, EachRequiredTypeIsLookedUpInOrder) {
    for (const auto& [type, needs] : kDependencies) {
        // With the first `present` dependencies in place the next one is the one reported.
        for (size_t present = 0; present <= needs.size(); ++present) {
            // CurvePath has two needs and so three rounds: 0 present reports QEZ::TransformComp, 1
            // reports RigidBody, and 2 is the successful case.
            SCOPED_TRACE(type + " with " + std::to_string(present) + " present");
            QEZ::GameObject object;
            for (size_t i = 0; i < present; ++i) Provide(&object, needs[i]);
            // Recording starts after the preparation, so it counts just the boxes of the attach
            // under test.
            ErrorRecorder rec;
            QEZ::IComp* comp = Make(type);
            ASSERT_NE(comp, nullptr);
            const bool stayed = object.AttachComp(comp);
            if (present < needs.size()) {
                EXPECT_FALSE(stayed);
                // Looks by type name and not through comp, which must not be used after a refusal.
                EXPECT_EQ(object.GetComp(type.c_str()), nullptr);
                ASSERT_EQ(rec.Count(), 1u);
                // The object was never named, hence the empty quotes in the expected text.
                EXPECT_EQ(rec.boxes[0].Message(), "object \"\", component " + type + ": This component depends on a " +
                                                      needs[present] + " component, IGNORE TO CONTINUE");
                continue;
            }
            ASSERT_TRUE(stayed);
            EXPECT_EQ(rec.Count(), 0u);
            std::vector<QEZ::IComp*> expected;
            for (const std::string& need : needs) expected.push_back(object.GetComp(need.c_str()));
            // Compares pointers in order: the component must refer to its siblings on this very
            // object.
            EXPECT_EQ(comp->GetDependencies(), expected);
        }
    }
}

TEST_F(DependencyTable, EveryOtherComponentNeedsNothing) {
    int others = 0;
    std::set<const QEZ::TypeInfo*> seen;
    for (const auto& [key, creator] : QEZ::Factory::Instance()->Creators()) {
        // Skips creators of types that are not components, and takes each type once even if
        // several keys lead to it.
        if (!creator->IsDerived(&QEZ::IComp::TYPE) || !seen.insert(creator->GetType()).second) continue;
        const std::string type = creator->GetType()->Name();
        if (kDependencies.count(type)) continue;
        SCOPED_TRACE(type);
        ++others;
        QEZ::GameObject object;
        ErrorRecorder rec;
        QEZ::IComp* comp = Make(type);
        ASSERT_NE(comp, nullptr);
        EXPECT_TRUE(object.AttachComp(comp));
        EXPECT_EQ(rec.Count(), 0u);
        EXPECT_TRUE(comp->GetDependencies().empty());
    }
    // Every component type with a creator, less the fifteen above.
    EXPECT_GT(others, 50);
}

}  // namespace
