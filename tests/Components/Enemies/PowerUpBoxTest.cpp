// Power-up boxes: the cracking pictures, the floating icon and what breaking one releases.
#include <gtest/gtest.h>

#include <string>

#include "Components/Enemies/BoxLifePowerUp.h"
#include "Components/Enemies/BoxManaPowerUp.h"
#include "Components/Enemies/BoxTroll.h"
#include "Components/Enemies/BoxUpgradePowerUp.h"
#include "Components/Enemies/PowerUpBox.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "Logic/AutoDestroy.h"
#include "Resources/ResourceManager.h"
#include "Scene/QEZScene.h"
#include "Support/GameplayStage.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using QEZ::GameObject;
using testing_support::GameplayStage;
using TextureRes = QEZ::Resource<QEZ::Texture>;

namespace {

// Breaks power-up boxes on a GameplayStage and checks the picture they show, the icon they carry
// and the objects they leave in the scene. The fixture adds the textures, animations and
// archetypes first, and MakeBox then builds an initialised box that uses them. Tests damage, move
// or destroy that box and run a frame before they look at the outcome. Scene objects are cleared
// between the cases of a loop, since later checks count what is there. The last two tests work on
// boxes without a game object, to cover creation by name, cloning and XML.
class PowerUpBoxTest : public testing::Test {
protected:
    PowerUpBoxTest() {
        start = stage.AddTexture("BoxStart.png");
        mid = stage.AddTexture("BoxMid.png");
        end = stage.AddTexture("BoxEnd.png");
        icon = stage.AddTexture("IconLife.png");
        auto withLifetime = [](GameObject& o) { o.AttachComp(new AutoDestroy()); };
        stage.AddArchetype("BoxDestroyAnim.arch", withLifetime);
        stage.AddAnimation("FX_Box_Explosion.anim", 0.4f);
        stage.AddArchetype("SmokeAnimation.arch", withLifetime);
        stage.AddAnimation("SmokeAnim.anim", 0.5f);
        stage.AddArchetype("PowerUpLife.arch");
        stage.AddArchetype("PowerUpMana.arch");
        stage.AddArchetype("Enemy_Troll.arch");
    }

    // An active box at (40, -60), depth 3, with the given health, initialised.
    BoxLifePowerUp* MakeBox(float health = 9.0f, int powerUpType = 1) {
        GameObject* object = stage.Create("Box", {40.0f, -60.0f}, {120.0f, 120.0f});
        // A depth other than 0 lets the icon test tell an offset from the box, 3 + 1 = 4, from a
        // fixed depth.
        object->GetComp<QEZ::TransformComp>()->Local.translationZ.z = 3.0f;
        object->AttachComp(new QEZ::Renderable());
        auto* box = stage.Attach(object, new BoxLifePowerUp());
        box->active = true;
        box->health = health;
        box->powerUpType = powerUpType;
        box->startTexture = start;
        box->midTexture = mid;
        box->endTexture = end;
        box->powerUpTexture = icon;
        // Health and textures must be set before this call: tests read startHealth, the shown
        // picture and the icon right after MakeBox, without running a frame.
        object->Initialize();
        return box;
    }

    // Hands back the resource itself, so tests can compare either the pointer or its name.
    static TextureRes* Shown(const Enemy* box) { return box->owner->GetComp<QEZ::Renderable>()->texture; }

    GameplayStage stage;
    TextureRes *start = nullptr, *mid = nullptr, *end = nullptr, *icon = nullptr;
};

TEST_F(PowerUpBoxTest, CracksBelowTwoThirdsAndBelowOneThirdOfItsStartHealth) {
    struct Step {
        float damage;
        const char* shown;
    };
    // With 9 health the limits are 6 and 3, and health equal to a limit keeps the earlier picture:
    // 6 still shows the start, 5.5 the middle, 3 still the middle and 2.5 the end. One hit down to
    // 2 skips the middle. Negative damage takes 5 back up to 10, yet the middle picture stays.
    const struct {
        const char* name;
        float health;
        std::vector<Step> steps;
    } cases[] = {
        {"step by step from 9", 9.0f, {{0, "BoxStart.png"}, {3, "BoxStart.png"}, {0.5f, "BoxMid.png"},
                                       {2.5f, "BoxMid.png"}, {0.5f, "BoxEnd.png"}}},
        {"one hit from 9 to 2", 9.0f, {{7, "BoxEnd.png"}}},
        {"no way back", 9.0f, {{4, "BoxMid.png"}, {-5, "BoxMid.png"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxLifePowerUp* box = MakeBox(c.health);
        for (const Step& step : c.steps) {
            box->TakeDamage(step.damage);
            stage.Frame();
            EXPECT_EQ(Shown(box)->GetName(), step.shown) << "at health " << box->health;
        }
        // The box is removed and a frame run, so the next health value starts without the old box
        // in the scene.
        stage.Scene().DestroyObject(box->owner);
        stage.Frame();
    }
}

TEST_F(PowerUpBoxTest, ThresholdsAreMeasuredFromTheHealthAtStartNotMaxHealth) {
    BoxLifePowerUp* box = MakeBox(6.0f);
    // Changed only after the box was initialised; startHealth stays at 6, which puts the limits at
    // 4 and 2.
    box->maxHealth = 9.0f;
    EXPECT_FLOAT_EQ(box->startHealth, 6.0f);
    box->TakeDamage(2.5f);  // 3.5 < 4
    stage.Frame();
    EXPECT_EQ(Shown(box), mid);
    box->TakeDamage(1.6f);  // 1.9 < 2
    stage.Frame();
    EXPECT_EQ(Shown(box), end);
}

TEST_F(PowerUpBoxTest, TheIconFloatsInFrontOfTheBoxAndGoesWithIt) {
    BoxLifePowerUp* box = MakeBox();
    EXPECT_EQ(Shown(box), start);
    ASSERT_NE(box->icon, nullptr);
    // Exactly one entry: the icon is an object of the scene in its own right and must not be added
    // twice.
    EXPECT_EQ(std::count(stage.Scene().objects.begin(), stage.Scene().objects.end(), box->icon), 1);
    // A reference, so the checks after the move read the icon's current values. It must not be
    // used once the icon is destroyed.
    const auto& local = box->icon->GetComp<QEZ::TransformComp>()->Local;
    EXPECT_EQ(box->icon->GetComp<QEZ::Renderable>()->texture, icon);
    EXPECT_FLOAT_EQ(local.translation.x, 40.0f);
    EXPECT_FLOAT_EQ(local.translation.y, -60.0f);
    EXPECT_FLOAT_EQ(local.translationZ.z, 4.0f);
    EXPECT_FLOAT_EQ(local.scale.x, 80.0f);
    EXPECT_FLOAT_EQ(local.scale.y, 80.0f);

    testing_support::PlaceObject(box->owner, {-15.0f, 25.0f});
    stage.Frame();
    // The position is held in both translation and translationZ; x is read from one and y from the
    // other, so both have to follow the box.
    EXPECT_FLOAT_EQ(local.translation.x, -15.0f);
    EXPECT_FLOAT_EQ(local.translationZ.y, 25.0f);
    EXPECT_FLOAT_EQ(local.translationZ.z, 4.0f) << "the depth stays";

    // Removed without dying: the icon goes too.
    stage.Scene().DestroyObject(box->owner);
    stage.Frame();
    EXPECT_TRUE(stage.Scene().objects.empty());
}

TEST_F(PowerUpBoxTest, BreakingReleasesItsContentsWithTheDestroyEffect) {
    const struct {
        int type;
        // Type 0 releases nothing and also gets no destroy effect, but its smoke still appears.
        const char* drop;
    } cases[] = {{1, "PowerUpLife.arch"}, {3, "PowerUpMana.arch"}, {5, "Enemy_Troll.arch"}, {0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        BoxLifePowerUp* box = MakeBox(9.0f, c.type);
        // Damage equal to the full health is enough to break the box.
        box->TakeDamage(9.0f);
        stage.Frame();
        EXPECT_EQ(stage.ClonesOf("BoxDestroyAnim.arch").size(), c.drop ? 1u : 0u);
        if (c.drop) {
            const auto drops = stage.ClonesOf(c.drop);
            ASSERT_EQ(drops.size(), 1u);
            EXPECT_FLOAT_EQ(GameplayStage::Position(drops[0]).x, 40.0f);
            EXPECT_FLOAT_EQ(GameplayStage::Position(drops[0]).y, -60.0f);
        }
        // The box and its icon are gone; what it released and its smoke stay.
        EXPECT_EQ(stage.ClonesOf("SmokeAnimation.arch").size(), 1u);
        // Three objects are the drop, the destroy effect and the smoke; one is the smoke alone. A
        // box or icon left behind would raise the count.
        EXPECT_EQ(stage.Scene().objects.size(), c.drop ? 3u : 1u);
        // The loop walks the scene's own list, so it relies on DestroyObject leaving that list
        // unchanged until the frame below.
        for (GameObject* object : stage.Scene().objects) stage.Scene().DestroyObject(object);
        stage.Frame();
    }
}

TEST_F(PowerUpBoxTest, TheFourBoxKindsAreEnemiesThatCloneAsThemselves) {
    for (const char* name : {"BoxLifePowerUp", "BoxUpgradePowerUp", "BoxManaPowerUp", "BoxTroll"}) {
        SCOPED_TRACE(name);
        QEZ::IBase* made = QEZ::Factory::Instance()->Create(name, nullptr);
        // The cast gives null if the factory made nothing or made something that is not a power-up
        // box.
        auto* box = dynamic_cast<PowerUpBox*>(made);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetType()->Name(), name);
        EXPECT_TRUE(box->IsDerived(&Enemy::TYPE));
        // Neither value is set by creation by name, so finding them in the copy shows that Clone
        // carried them over.
        box->midTexture = mid;
        box->startHealth = 4.0f;
        QEZ::IComp* copy = box->Clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetType(), box->GetType());
        EXPECT_EQ(static_cast<PowerUpBox*>(copy)->midTexture, mid);
        EXPECT_FLOAT_EQ(static_cast<PowerUpBox*>(copy)->startHealth, 4.0f);
        // Neither component was attached to an object, so the test owns both and has to delete
        // them.
        delete copy;
        delete made;
    }
}

TEST_F(PowerUpBoxTest, ReadsAndWritesItsTexturesAfterTheEnemyKeys) {
    const std::string path = testing_support::WriteTempFile(
        "box.xml",
        "<root><Box><Health value=\"12\"/><PowerUpType value=\"2\"/><StartTexture value=\"BoxStart.png\"/>"
        "<EndTexture value=\"BoxEnd.png\"/><PowerUpTexture value=\"Missing.png\"/></Box></root>");
    QEZ::XMLSerializer in(QEZ::ISerializer::eRead);
    ASSERT_TRUE(in.LoadFile(path.c_str()));
    BoxManaPowerUp box;
    box.StreamRead(in.FirstChild("Box"));
    EXPECT_FLOAT_EQ(box.health, 12.0f);
    EXPECT_EQ(box.powerUpType, 2);
    EXPECT_EQ(box.startTexture, start);
    // The XML has no MidTexture key, which leaves the pointer null, whereas a key naming an
    // unknown file yields the default texture.
    EXPECT_EQ(box.midTexture, nullptr);
    EXPECT_EQ(box.endTexture, end);
    ASSERT_NE(box.powerUpTexture, nullptr);
    EXPECT_EQ(box.powerUpTexture->GetName(), "Default.png");

    QEZ::XMLSerializer out(QEZ::ISerializer::eWrite);
    box.StreamWrite(out.BeginNode("Box"));
    const std::string written = testing_support::TempDir() + "/box_written.xml";
    ASSERT_TRUE(out.WriteToFile(written.c_str()));
    const std::string text = testing_support::ReadWholeFile(written);
    EXPECT_EQ(text.find("MidTexture"), std::string::npos) << "an unset texture is not written";
    const size_t keys[] = {text.find("PowerUpType"), text.find("StartTexture"), text.find("EndTexture"),
                           text.find("PowerUpTexture")};
    // This has to come before the order check: npos is the largest size_t, so a missing last key
    // would otherwise count as being in order.
    for (size_t i = 0; i < 4; ++i) ASSERT_NE(keys[i], std::string::npos) << i;
    EXPECT_TRUE(keys[0] < keys[1] && keys[1] < keys[2] && keys[2] < keys[3]);
}

}  // namespace
