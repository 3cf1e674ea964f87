/*
 * Loads shot and effect archetypes from the data folder and checks the components and numbers that
 * their behaviour rests on. The archetypes come through Read, which parses a fresh copy for each
 * file, so one check cannot disturb the next. The enemy shot test also looks up the picture named
 * in the archetype, decodes it and compares its opaque width with the hit circle. The paths are
 * relative, so the tests need a working directory that holds the data folder.
 */
#include <tinyxml2.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "Components/Others/AnimComp.h"
#include "Graphics/QEZTexture.h"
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

    // A failed load is recorded without ending the test and the archetype is still returned, so
    // callers assert on a component before they dereference it. The caller owns the result, and
    // component pointers taken from it last only as long as it does.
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
        // ASSERT leaves the whole test, so the files after a failing one go unchecked.
        ASSERT_NE(archetype->GetComp<QEZ::TransformComp>(), nullptr);
        EXPECT_NE(archetype->GetComp<ColliderComp>(), nullptr);
        const RigidBody* body = archetype->GetComp<RigidBody>();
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

TEST_F(ShotDataTest, EffectsRemoveThemselves) {
    for (const char* file : {"BulletDestroyAnim.arch", "Bubble_Fireworks.arch", "Bubble_Fireworks_Small.arch"}) {
        std::unique_ptr<Archetype> archetype = Read(file);
        EXPECT_NE(archetype->GetComp<AutoDestroy>(), nullptr) << file;
        EXPECT_EQ(archetype->GetComp<RigidBody>(), nullptr) << file << ": an effect touches nothing";
    }
}

// The picture an archetype's renderable starts with, found under ./data/Images by its name.
std::string PicturePath(const std::string& archetype) {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(("./data/Objects/Archetypes/" + archetype).c_str()) != tinyxml2::XML_SUCCESS) return {};
    const tinyxml2::XMLElement* name = document.RootElement()->FirstChildElement("Components");
    name = name ? name->FirstChildElement("QEZ::Renderable") : nullptr;
    name = name ? name->FirstChildElement("TextureName") : nullptr;
    const char* value = name ? name->Attribute("value") : nullptr;
    if (!value) return {};
    // The first file with a matching name wins and the search order is unspecified, so picture
    // names must be unique across the subfolders.
    for (const auto& entry : std::filesystem::recursive_directory_iterator("./data/Images"))
        if (entry.path().filename() == value) return entry.path().string();
    return {};
}

// The weights add up to 1, so white gives 1.0 and pure red 0.2126. Alpha plays no part.
float Luminance(const unsigned char* p) { return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f; }

// An enemy shot must be seen where it hits: its picture covers its hit circle, with a white-hot
// middle that stands out on the night backdrops and an ink rim that stands out on pale ones.
TEST_F(ShotDataTest, EnemyShotsShowTheirWholeHitCircleLitInsideAndInkedAround) {
    for (const char* file : {"Enemy_Shot.arch", "Enemy_WaveShot.arch", "Enemy_Spore.arch", "FeatherBullet.arch",
                             "Troll_Projectile.arch"}) {
        SCOPED_TRACE(file);
        std::unique_ptr<Archetype> archetype = Read(file);
        const auto* transform = archetype->GetComp<QEZ::TransformComp>();
        const auto* collider = archetype->GetComp<ColliderComp>();
        ASSERT_TRUE(transform && collider && !collider->shapes.empty());
        ASSERT_EQ(collider->shapes.front().type, ColliderShape::CIRCLE);
        // The shape's scale is relative to its object's: 0.5 on a transform 64 wide gives a circle
        // 32 across.
        const float hitDiameter = collider->shapes.front().relativeScale.x * transform->Local.scale.x;

        const QEZ::DecodedImage image = QEZ::DecodeImageFlipped(PicturePath(file));
        ASSERT_TRUE(image.decoded);
        // The opaque span of the middle row, in world units.
        const unsigned char* row = &image.pixels[static_cast<size_t>(image.height / 2) * image.width * 4];
        // The start values are opposite extremes, so the first opaque pixel sets both.
        int first = -1, last = -1;
        float brightest = 0.0f, darkest = 1.0f;
        for (uint32_t x = 0; x < image.width; ++x) {
            const unsigned char* p = row + x * 4;
            // Faint pixels are left out, so a soft glow cannot widen the span. Gaps between the
            // first and last opaque pixel still count as shown.
            if (p[3] < 128) continue;
            if (first < 0) first = static_cast<int>(x);
            last = static_cast<int>(x);
            brightest = std::max(brightest, Luminance(p));
            darkest = std::min(darkest, Luminance(p));
        }
        ASSERT_GE(first, 0) << "nothing drawn across the middle";
        // Both ends belong to the span, hence the 1: pixels 8 to 55 of 64 are 48, or three
        // quarters of the transform's width.
        const float shown = static_cast<float>(last - first + 1) / image.width * transform->Local.scale.x;
        EXPECT_GE(shown, hitDiameter) << "hits beyond what it shows";
        EXPECT_GT(brightest, 0.9f);
        EXPECT_LT(darkest, 0.15f);
    }
}

}  // namespace
}  // namespace weapons_test
