// Every enemy kind as shipped, in level 1 with its walls and bounds: it wakes up when it reaches
// the edge of the screen, the player's shots make it blink and kill it, and it leaves its smoke
// and its drop; enemies that nobody shoots leave through the bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Components/Enemies/Enemy.h"
#include "Components/Enemies/PowerUpBox.h"
#include "Components/Player/Controller.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/WindowManager.h"
#include "EndToEnd/Bosses/ShippedGame.h"
#include "Graphics/QEZRenderable.h"
#include "Graphics/QEZTexture.h"
#include "Physics/ColliderComp.h"
#include "Physics/RigidBody.h"
#include "Resources/Resource.h"
#include "Scene/QEZScene.h"

namespace {

using shipped::ShippedGame;

constexpr int kSpace = 32;
// The inner edge of the right player wall is the screen's edge; the wall is 200 units thick.
constexpr float kRightWallOuterEdge = 1160.0f;

// Null for a missing object as well as for one without an Enemy component, so a single null check
// by the caller covers both.
Enemy* EnemyOf(const QEZ::GameObject* object) { return object ? object->GetDerivedComp<Enemy>() : nullptr; }

// Without a collider or shapes the object's position stands in for its edge; with several shapes
// only the first one counts.
float LeftEdge(const QEZ::GameObject* object) {
    const ColliderComp* collider = object->GetComp<ColliderComp>();
    if (!collider || collider->shapes.empty()) return ShippedGame::Position(object).x;
    const QZVec4 box = collider->shapes.front().GetWorldBox();
    // The box holds its centre in x and its full width in z: a centre of 1200 with a width of 80
    // gives a left edge of 1160.
    return box.x - box.z * 0.5f;
}

platform::WindowHandle MainWindow() {
    const QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    return window ? window->handle : platform::kNoWindow;
}

// The player sits level with the target, well to its left, and fires until the target is gone.
// Returns whether the target blinked on the way.
bool ShootDown(ShippedGame& game, QEZ::GameObject* target, int maxFrames) {
    QEZ::GameObject* player = ShippedGame::Find("Player");
    bool blinked = false;
    game.host.KeyDown(MainWindow(), kSpace);
    // HasObject must come first: a shot may have destroyed the target in the last frame, and
    // Active may be read only while the scene still holds it.
    for (int i = 0; i < maxFrames && QEZ::Scene::HasObject(target) && target->Active; ++i) {
        const QZVec2 at = ShippedGame::Position(target);
        // The player keeps 700 units to the left of the target within the clamps: a target at x
        // 300 puts it at -400, one at -300 would give -1000 and is held at -850. Heights stop at
        // 430 either way, so a target at y -500 is fired at from -430.
        QEZ::TransformComp::Place(player, QZVec2(std::clamp(at.x - 700.0f, -850.0f, 700.0f),
                                                 std::clamp(at.y, -430.0f, 430.0f)));
        game.Step();
        // The step just taken may have killed the target, so it is looked up again before its
        // colour is read.
        if (!QEZ::Scene::HasObject(target)) break;
        if (const QEZ::Renderable* look = target->GetDerivedComp<QEZ::Renderable>())
            blinked = blinked || look->modulationColor[0] < 0.8f;
    }
    // Every way out of the loop passes here, so fire is never left held for the next target. The
    // extra step lets the game take in the release before the caller goes on.
    game.host.KeyUp(MainWindow(), kSpace);
    game.Step();
    return blinked;
}

// The companion defaults to null, so most rows need just an archetype and a place.
struct Kind {
    const char* archetype;
    QZVec2 spawn;
    const char* companion = nullptr;  // what its code clones, which no data file names
};

// Each kind goes through the same sequence: asleep after its first frame, awake near the right
// wall, then shot down. Counts taken before that sequence tie the smoke, the score and the
// placeholders to this one enemy.
TEST(EnemiesOnScreen, EachKindWakesAtTheScreenEdgeAndDiesToThePlayersShots) {
    ShippedGame game;
    ASSERT_TRUE(game.Enter("Level_1.lvl"));
    ShippedGame::HoldWaves();

    // Each one starts at x 1450, 290 units beyond the wall's outer edge at 1160, so it has to
    // travel before it may wake.
    const Kind kinds[] = {
        {"Enemy_WaveBat.arch", {1450, 250}},    {"Enemy_Mushroom.arch", {1450, -380}},
        {"Enemy_PathBat.arch", {1450, 200}},    {"Enemy_SpiralFlea.arch", {1450, 0}},
        {"Enemy_Flea.arch", {1450, 100}},       {"Enemy_Squirrel.arch", {1450, 300}},
        {"Enemy_Coward.arch", {1450, 100}},     {"Enemy_BlowFish.arch", {1450, -400}},
        {"Enemy_BandWagon.arch", {1450, -350}}, {"Enemy_Guardian.arch", {1450, 0}, "Enemy_Spider_Web.arch"},
        {"Enemy_Scorpion.arch", {1450, -380}},  {"Enemy_CentralOrbital.arch", {1450, 0}},
        {"Enemy_Owl.arch", {1450, 100}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.archetype);
        // The companion is loaded ahead of the enemy, so it is there before the enemy's code can
        // clone it.
        if (kind.companion) game.LoadShipped(kind.companion);
        game.LoadShipped(kind.archetype);
        QEZ::GameObject* enemy = game.Spawn(kind.archetype, kind.spawn);
        ASSERT_NE(enemy, nullptr);
        ASSERT_NE(EnemyOf(enemy), nullptr);
        const int smoke = game.Released("SmokeAnimation.arch");
        const int stars = game.Released("StarScore.arch");
        const size_t placeholders = game.Placeholders().size();

        game.Step();
        EXPECT_FALSE(EnemyOf(enemy)->active) << "awake before it reached the screen";
        // Up to 600 frames, ten seconds, are allowed for waking. The loop also ends if the enemy
        // disappears, and the two assertions after it tell these outcomes apart.
        int frames = 0;
        while (QEZ::Scene::HasObject(enemy) && !EnemyOf(enemy)->active && frames++ < 600) game.Step();
        ASSERT_TRUE(QEZ::Scene::HasObject(enemy)) << "gone before it woke up";
        ASSERT_TRUE(EnemyOf(enemy)->active) << "never woke up";
        // The 20 units are slack: a left edge at 1180 still passes, one at 1181 does not.
        EXPECT_LE(LeftEdge(enemy), kRightWallOuterEdge + 20.0f) << "woke up far from the screen";

        const bool blinked = ShootDown(game, enemy, 900);
        EXPECT_FALSE(QEZ::Scene::HasObject(enemy)) << "survived the player's shots";
        EXPECT_TRUE(blinked) << "never blinked when hit";
        // One death must leave exactly one smoke, whereas the number of stars is left open as long
        // as at least one falls.
        EXPECT_EQ(game.Released("SmokeAnimation.arch"), smoke + 1) << "no smoke at its death";
        EXPECT_GT(game.Released("StarScore.arch"), stars) << "dropped no score";
        EXPECT_EQ(game.Placeholders().size(), placeholders) << shipped::Names(game.Placeholders());
        // Its shots and what it left may linger: the next kind starts on a clear field.
        game.ClearField();
    }
    shipped::ExpectClean(game);
}

// These are spawned at x 300, already inside the screen, and must be active before a single frame
// has run. The blink that ShootDown reports is not checked here.
TEST(EnemiesOnScreen, BoxesAndTheTrollAreBornAwakeOnScreen) {
    ShippedGame game;
    ASSERT_TRUE(game.Enter("Level_1.lvl"));
    ShippedGame::HoldWaves();
    struct Born {
        const char* archetype;
        const char* drop;
    };
    // The troll appears twice: first as what its box leaves behind, then as a target that has to
    // drop a score itself.
    const Born born[] = {
        {"Box_Life.arch", "PowerUpLife.arch"},   {"Box_Upgrade.arch", "PowerUpUpgrade.arch"},
        {"Box_Mana.arch", "PowerUpMana.arch"},   {"Box_Troll.arch", "Enemy_Troll.arch"},
        {"Enemy_Troll.arch", "StarScore.arch"},
    };
    for (const Born& b : born) {
        SCOPED_TRACE(b.archetype);
        game.LoadShipped(b.archetype);
        game.LoadShipped(b.drop);
        QEZ::GameObject* enemy = game.Spawn(b.archetype, {300, 0});
        ASSERT_NE(EnemyOf(enemy), nullptr);
        EXPECT_TRUE(EnemyOf(enemy)->active);
        const int drops = game.Released(b.drop);
        const size_t placeholders = game.Placeholders().size();
        ShootDown(game, enemy, 900);
        EXPECT_FALSE(QEZ::Scene::HasObject(enemy)) << "survived the player's shots";
        EXPECT_GT(game.Released(b.drop), drops) << "left no " << b.drop;
        EXPECT_EQ(game.Placeholders().size(), placeholders) << shipped::Names(game.Placeholders());
        game.ClearField();
    }
    EXPECT_EQ(game.recorder.Count(), 0u);
}

// What each box holds floats over its middle, drawn after it, and the player can fly through a
// box without losing a heart: only the player's shots meet it.
TEST(EnemiesOnScreen, EachBoxShowsWhatItHoldsOverItsMiddleAndCostsNoHeartOnTouch) {
    ShippedGame game;
    ASSERT_TRUE(game.Enter("Level_1.lvl"));
    ShippedGame::HoldWaves();
    // With the shield on, a harmful touch would cost nothing and the check on lives below would
    // prove nothing.
    game.ShieldPlayer(false);
    QEZ::GameObject* player = ShippedGame::Find("Player");
    Controller* controller = ShippedGame::Player();
    ASSERT_NE(controller, nullptr);
    const char* boxes[][2] = {{"Box_Life.arch", "PowerUpLife.arch"},
                              {"Box_Upgrade.arch", "PowerUpUpgrade.arch"},
                              {"Box_Mana.arch", "PowerUpMana.arch"},
                              {"Box_Troll.arch", "Enemy_Troll.arch"}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b[0]);
        game.LoadShipped(b[0]);
        game.LoadShipped(b[1]);
        QEZ::GameObject* object = game.Spawn(b[0], {300, 0});
        ASSERT_NE(object, nullptr);
        const PowerUpBox* box = object->GetDerivedComp<PowerUpBox>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->icon && QEZ::Scene::HasObject(box->icon));
        const QEZ::Renderable* icon = box->icon->GetComp<QEZ::Renderable>();
        ASSERT_TRUE(icon && icon->Visible && icon->texture);
        // A second copy of the contents is spawned far off at x -2000 just to read its texture,
        // and is destroyed before the next frame runs so that it takes no part in the touch test.
        const QEZ::GameObject* contents = game.Spawn(b[1], {-2000, 0});
        const QEZ::Renderable* look = contents ? contents->GetDerivedComp<QEZ::Renderable>() : nullptr;
        ASSERT_TRUE(look && look->texture);
        EXPECT_EQ(icon->texture->GetName(), look->texture->GetName()) << "the icon is not what the box holds";
        QEZ::Scene::Current()->DestroyObject(const_cast<QEZ::GameObject*>(contents));

        const int lives = controller->Lives;
        for (int i = 0; i < 90; ++i) {
            // Placed again each frame from the box's current position, so the player stays on it
            // for all 90 frames, a second and a half, even if the box moves.
            QEZ::TransformComp::Place(player, ShippedGame::Position(object) + QZVec2(20.0f, 10.0f));
            game.Step();
            const auto& at = QEZ::TransformComp::Of(box->icon)->Local;
            const auto& boxAt = QEZ::TransformComp::Of(object)->Local;
            // The icon must match the box's x and y in each frame, not just at the end; the first
            // mismatch ends the test.
            ASSERT_FLOAT_EQ(at.translationZ.x, boxAt.translationZ.x);
            ASSERT_FLOAT_EQ(at.translationZ.y, boxAt.translationZ.y);
            ASSERT_GT(at.translationZ.z, boxAt.translationZ.z) << "drawn before the box, so hidden by it";
        }
        EXPECT_EQ(controller->Lives, lives) << "touching the box cost a heart";
        EXPECT_TRUE(QEZ::Scene::HasObject(object)) << "touching the box broke it";
        game.ClearField();
    }
    shipped::ExpectClean(game);
}

// Nobody shoots: the enemy crosses the screen and the left bounds remove it without a death.
// The stalactite is a hazard that never wakes, and the bounds take it all the same.
TEST(EnemiesOnScreen, EnemiesThatCrossTheScreenLeaveThroughTheBounds) {
    ShippedGame game;
    ASSERT_TRUE(game.Enter("Level_1.lvl"));
    ShippedGame::HoldWaves();
    // The top left corner keeps the player away from the heights of 250, -380 and 300 at which the
    // three start, and fire is never pressed.
    QEZ::TransformComp::Place(ShippedGame::Find("Player"), QZVec2(-700.0f, 450.0f));
    const Kind kinds[] = {
        {"Enemy_WaveBat.arch", {1450, 250}},
        {"Enemy_Mushroom.arch", {1450, -380}},
        {"Enemy_Stalactite.arch", {1450, 300}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.archetype);
        game.LoadShipped(kind.archetype);
        QEZ::GameObject* enemy = game.Spawn(kind.archetype, kind.spawn);
        const int smoke = game.Released("SmokeAnimation.arch");
        bool crossed = false;
        for (int i = 0; i < 60 * 30 && QEZ::Scene::HasObject(enemy); ++i) {
            // Read before the step, while the enemy is known to exist, since the step may remove
            // it. Going from 1450 to beyond -960 is 2410 units, so 30 seconds are enough for
            // anything averaging about 81 units a second.
            crossed = crossed || ShippedGame::Position(enemy).x < -960.0f;
            game.Step();
        }
        EXPECT_TRUE(crossed) << "never crossed the screen";
        EXPECT_FALSE(QEZ::Scene::HasObject(enemy)) << "still there after 30 s";
        // A death by shots leaves smoke, so an unchanged count shows that the enemy was removed
        // without dying.
        EXPECT_EQ(game.Released("SmokeAnimation.arch"), smoke) << "it died instead of leaving";
    }
    EXPECT_EQ(game.recorder.Count(), 0u);
}

}  // namespace
