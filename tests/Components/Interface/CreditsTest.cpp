// The credits roll: what it builds, how it scrolls, the pause key and the way back to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Components/Interface/Credits.h"
#include "Components/Others/TextComp.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/FRC.h"
#include "Core/Input.h"
#include "Core/QEZFactory.h"
#include "QEZFont/QEZFont.h"
#include "Resources/FilePath.h"
#include "Logic/Logic.h"
#include "Resources/ResourceManager.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Support/GLContext.h"
#include "Support/GameplayStage.h"

using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

constexpr int kItems = 33;  // 27 lines, the separator, four logos and the notice

// Text items need a GL context for their meshes.
class CreditsTest : public testing_support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A skip in the base SetUp doesn't end this function, so it has to return by itself before
        // it builds anything.
        if (IsSkipped()) return;
        // Empty archetypes are enough: the tests look at the logos' names and positions, not at
        // their pictures.
        for (const char* logo : {"FmodLogo.arch", "VornicEngineLogo.arch", "YandleLogo.arch", "HalvernLogo.arch"})
            stage.AddArchetype(logo);
        title = stage.AddResource("Start_Scene.lvl", new QEZ::Level());
        GameObject* object = stage.Create("Credits");
        credits = stage.Attach(object, new QEZ::Credits());
        object->Initialize();
    }
    // Releases the key states so that a pressed key can't reach the next test.
    void TearDown() override { QEZ::Input::ReleaseInstance(); }

    // Logic passes only: the scene keeps its objects and a requested level stays requested.
    static void Updates(int count) {
        for (int i = 0; i < count; ++i) QEZ::Logic::Instance()->Update();
    }
    // Holds the key down for exactly one update, so the pause flips once. That update counts as a
    // normal one for the credits too.
    static void PressP() {
        QEZ::Input::Instance()->keyStates[80] = 2;
        Updates(1);
        QEZ::Input::Instance()->keyStates[80] = 0;
    }
    QZVec2 ItemAt(size_t i) const { return GameplayStage::Position(credits->items.at(i)); }
    // For text items only; the logos made from the empty archetypes have no TextComp to read.
    std::string TextOf(size_t i) const { return credits->items.at(i)->GetComp<QEZ::TextComp>()->text; }

    GameplayStage stage;
    QEZ::Credits* credits = nullptr;
    QEZ::Resource<QEZ::Level>* title = nullptr;
};

TEST_F(CreditsTest, TheFirstUpdateBuildsTheRollAndScrollsIt) {
    EXPECT_TRUE(credits->items.empty());
    Updates(1);
    ASSERT_EQ(credits->items.size(), static_cast<size_t>(kItems));
    // Lines are centred by 8 units per character, 50 apart from y = -590; all moved up by 2.
    EXPECT_EQ(TextOf(0), "Tovi's Gloomveil");
    // The title has 16 characters, so it starts at -128.
    EXPECT_FLOAT_EQ(ItemAt(0).x, -8.0f * 16.0f);
    EXPECT_FLOAT_EQ(ItemAt(0).y, -588.0f);
    EXPECT_EQ(TextOf(1), "");
    EXPECT_EQ(TextOf(4), "Programming Department");
    EXPECT_EQ(TextOf(2).rfind("President - ", 0), 0u);
    EXPECT_FLOAT_EQ(ItemAt(9).y, -590.0f - 450.0f + 2.0f);
    // The separator follows the ninth line.
    EXPECT_EQ(TextOf(10), "~");
    // The separator has a fixed x instead of the 8 units per character, which is why the loop over
    // the lines below leaves out index 10.
    EXPECT_FLOAT_EQ(ItemAt(10).x, -90.0f);
    EXPECT_FLOAT_EQ(ItemAt(10).y, -1040.0f);
    EXPECT_EQ(TextOf(11), "");
    EXPECT_EQ(TextOf(12), "Art Department");
    EXPECT_EQ(TextOf(25).rfind("Music by ", 0), 0u);
    // The separator takes an index but no line height, so item 27 lies 26 line steps below the
    // title, at -1888.
    EXPECT_FLOAT_EQ(ItemAt(27).y, -590.0f - 50.0f * 26.0f + 2.0f);
    for (size_t i = 1; i <= 27; ++i) {
        if (i == 10) continue;
        SCOPED_TRACE(i);
        const auto& local = credits->items[i]->GetComp<QEZ::TransformComp>()->Local;
        EXPECT_FLOAT_EQ(local.translation.x, -8.0f * static_cast<float>(TextOf(i).size()));
        EXPECT_FLOAT_EQ(local.scale.x, 1.0f);
        EXPECT_FLOAT_EQ(local.translationZ.y, local.translation.y) << "both copies move";
    }

    const struct {
        size_t index;
        const char* archetype;
        float x, y;
    } logos[] = {{28, "FmodLogo.arch", 0, -2088},
                 {29, "VornicEngineLogo.arch", 400, -2438},
                 {30, "YandleLogo.arch", -400, -2438},
                 {32, "HalvernLogo.arch", 0, -3588}};
    // These heights already include the first update's 2 units: the last logo was built at -3590.
    // Index 31 is missing from the table because the notice sits there.
    for (const auto& logo : logos) {
        SCOPED_TRACE(logo.archetype);
        EXPECT_EQ(credits->items[logo.index]->ArchetypeName, logo.archetype);
        EXPECT_TRUE(QEZ::Scene::HasObject(credits->items[logo.index]));
        EXPECT_FLOAT_EQ(ItemAt(logo.index).x, logo.x);
        EXPECT_FLOAT_EQ(ItemAt(logo.index).y, logo.y);
    }
    // The notice of 74 characters starts 250 units above the title.
    EXPECT_EQ(TextOf(31).size(), 74u);
    EXPECT_FLOAT_EQ(ItemAt(31).x, -592.0f);
    EXPECT_FLOAT_EQ(ItemAt(31).y, -338.0f);

    Updates(1);
    EXPECT_EQ(credits->items.size(), static_cast<size_t>(kItems)) << "built once";
    EXPECT_FLOAT_EQ(ItemAt(32).y, -3586.0f);
}

TEST_F(CreditsTest, FinishesWhenTheLastLogoPassesTheMiddleAndReturnsToTheTitle3sLater) {
    QEZ::FRC::Instance()->dt = 0.5;
    // The roll moves 2 units per update whatever dt is, so 1795 updates lift the last logo by
    // 3590, exactly to 0. It has to be above 0 to finish, which takes one more.
    Updates(1795);
    EXPECT_FALSE(credits->finished);
    EXPECT_FLOAT_EQ(ItemAt(32).y, 0.0f);
    Updates(1);
    EXPECT_TRUE(credits->finished) << "y = 2 on the 1796th update";
    const float titleY = ItemAt(0).y;

    // The finishing update adds nothing to the timer, so six updates of 0.5 s give exactly 3. The
    // limit must be exceeded, so the title is requested on the seventh.
    Updates(6);
    EXPECT_FLOAT_EQ(credits->finishTimer, 3.0f);
    EXPECT_EQ(stage.Scene().nextLevel, nullptr) << "3 s is not more than 3 s";
    EXPECT_FLOAT_EQ(ItemAt(0).y, titleY) << "the roll has stopped";
    Updates(1);
    EXPECT_EQ(stage.Scene().nextLevel, title);
    EXPECT_TRUE(stage.Scene().reload);
}

TEST_F(CreditsTest, PHoldsAndResumesEverythingIncludingTheFinishTimer) {
    Updates(10);
    const float y = ItemAt(0).y;
    PressP();
    EXPECT_TRUE(credits->paused);
    Updates(30);
    EXPECT_FLOAT_EQ(ItemAt(0).y, y);
    PressP();
    EXPECT_FLOAT_EQ(ItemAt(0).y, y + 2.0f) << "the resuming update scrolls";

    QEZ::FRC::Instance()->dt = 1.0;
    while (!credits->finished) Updates(1);
    Updates(2);
    PressP();
    Updates(20);
    // The update that pauses already holds the timer, so it stays at the 2 s gathered before the
    // key press.
    EXPECT_FLOAT_EQ(credits->finishTimer, 2.0f);
    EXPECT_EQ(stage.Scene().nextLevel, nullptr);
    PressP();
    // The resuming update brings the timer to exactly 3, which isn't enough yet; this one takes it
    // to 4.
    Updates(1);
    EXPECT_EQ(stage.Scene().nextLevel, title);
}

TEST_F(CreditsTest, AnUnregisteredTitleLevelIsAskedForAgainEveryUpdate) {
    // Puts an entry without a level under the title's name, so the lookup yields nothing to switch
    // to.
    stage.AddResource("Start_Scene.lvl", new QEZ::Level())->SetRaw(nullptr);
    QEZ::FRC::Instance()->dt = 1.0;
    while (!credits->finished) Updates(1);
    Updates(10);
    EXPECT_EQ(stage.Scene().nextLevel, nullptr);
    EXPECT_GT(credits->finishTimer, 3.0f);
}

TEST_F(CreditsTest, ALastItemThatIsGoneEndsTheRollInsteadOfHoldingIt) {
    Updates(1);
    stage.Scene().DestroyObject(credits->items.back());
    // Updates runs the logic pass alone, so the deferred destruction has to be carried out by
    // hand.
    stage.Scene().FlushDestroyList();
    Updates(1);
    // The last logo was still some 3588 units below the middle, so it is its absence that ends the
    // roll and not its height.
    EXPECT_TRUE(credits->finished);
}

}  // namespace

// With the game's own proportional font, 8 units per character would push long lines to the right:
// every line is centred on what it draws.
TEST_F(CreditsTest, WithTheGameFontEveryLineIsCentredOnWhatItDraws) {
    QEZ::Factory::Instance()->Register<FontInfo>();
    auto* font = dynamic_cast<FontInfo*>(FontInfo::LoadFromFile(FilePath("./data/Fonts/Pacifico.ttf")));
    ASSERT_NE(font, nullptr);
    // The font must be registered before the first update, since that update builds and centres
    // the lines.
    stage.AddResource("Pacifico.ttf", font);
    Updates(1);
    ASSERT_EQ(credits->items.size(), static_cast<size_t>(kItems));
    int checked = 0;
    for (size_t i = 0; i < credits->items.size(); ++i) {
        auto* text = credits->items[i]->GetComp<QEZ::TextComp>();
        // Leaves out the logos, the blank lines and the separator, which have no drawn line to
        // centre.
        if (!text || text->text.empty() || text->text == "~") continue;
        SCOPED_TRACE(text->text);
        // Starts beyond any real coordinate, so the first quad replaces both limits.
        float left = 1e9f, right = -1e9f;
        LayoutText(text->text.c_str(), *font, [&](const TextQuad& q) {
            left = std::min(left, q.x0);
            right = std::max(right, q.x1);
        });
        const float x = ItemAt(i).x;
        // The quads are relative to the item, so its x plus the midpoint of the drawn span is the
        // visual centre, which has to lie within half a unit of 0.
        EXPECT_NEAR(x + 0.5f * (left + right), 0.0f, 0.5f);
        ++checked;
    }
    // Guards against a loop that skipped nearly everything and so passed without checking a line.
    EXPECT_GE(checked, 20);
}
