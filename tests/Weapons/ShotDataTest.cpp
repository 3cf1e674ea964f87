/*
 * Loads shot and effect archetypes from the data folder and checks the components and body
 * settings that the shot code relies on. Nothing is spawned and no frame runs: each test reads a
 * file through Read and looks at the components it got. The paths are relative, so the tests need
 * a working directory that holds data.
 */
#include <string>

#include "Components/Others/Animation.h"
#include "WeaponsWorld.h"

namespace weapons_test {
namespace {

// The shipped shot archetypes, read as the resource manager reads them.
class ShotDataTest : public WeaponsWorld {
protected:
    void SetUp() override {
        WeaponsWorld::SetUp();
        QEZ::Factory::Instance()->Register<QEZ::AnimComp>();
    }

    // A failed load is reported but still returns an archetype, never null, so the callers' own
    // checks go on to name the components that are absent.
    std::unique_ptr<Archetype> Read(const std::string& name) {
        auto archetype = std::make_unique<Archetype>();
        EXPECT_TRUE(archetype->Load("./data/Objects/Archetypes/" + name)) << name;
        return archetype;
    }
};

TEST_F(ShotDataTest, ShotsFlyStraightAsGhostsOfThePlayersShotGroup) {
    struct Case {
        const char* file;
        const char* logic;
    };
    // Two laser files share BulletLogic with the basic bullet; the big laser has LaserLogic
    // instead.
    const Case cases[] = {
        {"BasicBullet.arch", "BulletLogic"},       {"LaserBullet.arch", "BulletLogic"},
        {"LaserBulletBig.arch", "BulletLogic"},    {"Bubble.arch", "BubbleLogic"},
        {"SmallBubble.arch", "SmallBubbleLogic"}, {"BigBubble.arch", "BigBubbleLogic"},
        {"BigLaser.arch", "LaserLogic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<Archetype> archetype = Read(c.file);
        EXPECT_NE(archetype->GetComp(c.logic), nullptr);
        ASSERT_NE(archetype->GetComp<QEZ::TransformComp>(), nullptr);
        EXPECT_NE(archetype->GetComp<ColliderComp>(), nullptr);
        const RigidBody* body = archetype->GetComp<RigidBody>();
        // Must stop here on null: the checks below read through the pointer.
        ASSERT_NE(body, nullptr);
        // Velocities are set once: anything but a drag of 1 and no gravity would bend or stop them.
        EXPECT_FLOAT_EQ(body->drag, 1.0f);
        EXPECT_FALSE(body->ApplyGravity);
        EXPECT_TRUE(body->Ghost) << "shots must not push enemies about";
        EXPECT_EQ(body->group, 1);
        EXPECT_TRUE(body->Dynamic);
    }
    EXPECT_EQ(errors.Count(), 0u);
}

// Fireworks and hit animations need an AutoDestroy to go away, and must have no body that could
// take part in collisions.
TEST_F(ShotDataTest, EffectsRemoveThemselves) {
    for (const char* file : {"BulletDestroyAnim.arch", "Bubble_Fireworks.arch", "Bubble_Fireworks_Small.arch"}) {
        std::unique_ptr<Archetype> archetype = Read(file);
        EXPECT_NE(archetype->GetComp<AutoDestroy>(), nullptr) << file;
        EXPECT_EQ(archetype->GetComp<RigidBody>(), nullptr) << file << ": an effect touches nothing";
    }
}

}  // namespace
}  // namespace weapons_test
