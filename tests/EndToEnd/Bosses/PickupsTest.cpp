// Drops as shipped, in level 1: one dropped anywhere on screen flies to the player, wherever on
// screen the player waits, and gives what it holds.
#include <gtest/gtest.h>

#include <functional>

#include "EndToEnd/Bosses/LevelOne.h"
#include "EndToEnd/Bosses/ShippedGame.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Basic_Weapon.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Scene/QEZScene.h"

namespace {

using shipped::ShippedGame;

class PickupsShipped : public shipped::LevelOne {};

TEST_F(PickupsShipped, EveryDropReachesThePlayerFromTheFarSideOfTheScreen) {
    Ultimate_Logic* special = player->GetComp<Ultimate_Logic>();
    Basic_Weapon* basic = player->GetComp<Basic_Weapon>();
    ASSERT_TRUE(special && basic);

    // What each drop changes, read before and after.
    const struct {
        const char* drop;
        std::function<int()> gain;
    } drops[] = {
        {"StarScore.arch", [&] { return static_cast<int>(controller->score); }},
        {"PowerUpLife.arch", [&] { return controller->Lives; }},
        {"PowerUpMana.arch", [&] { return special->uses; }},
        {"PowerUpUpgrade.arch", [&] { return basic->level; }},
    };
    // The player near one corner of the space it can fly in, the drop at the screen's far corner.
    const struct {
        QZVec2 player, drop;
    } places[] = {
        {{-840, -440}, {940, 520}},
        {{840, 440}, {-940, -520}},
        {{840, -440}, {-940, 520}},
        {{-840, 200}, {940, -520}},
    };
    for (const auto& d : drops) {
        game.LoadShipped(d.drop);
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(d.drop) + " to " + std::to_string(place.player.x) + ", " +
                         std::to_string(place.player.y));
            controller->Lives = 3;
            special->uses = 0;
            basic->level = 0;
            QEZ::TransformComp::Place(player, place.player);
            game.Step();
            const int before = d.gain();
            QEZ::GameObject* drop = game.Spawn(d.drop, place.drop);
            ASSERT_NE(drop, nullptr);
            int frames = 0;
            for (; frames < 60 * 10 && QEZ::Scene::HasObject(drop); ++frames) {
                QEZ::TransformComp::Place(player, place.player);
                game.Step();
            }
            EXPECT_FALSE(QEZ::Scene::HasObject(drop)) << "still on the field after 10 s";
            EXPECT_GT(d.gain(), before) << "gone without reaching the player, after " << frames << " frames";
            game.ClearField();
        }
    }
    shipped::ExpectClean(game);
}

// A drop spawned on the player is taken by the next collision pass: gone from the field, and what
// it holds given once.
TEST_F(PickupsShipped, ADropOnThePlayerIsTakenByTheCollisionPassOnce) {
    const QZVec2 at(-400.0f, 0.0f);
    QEZ::TransformComp::Place(player, at);
    game.Step();
    // A heart to win back: a shot takes one.
    game.ShieldPlayer(false);
    ASSERT_NE(game.Spawn("Enemy_WaveShot.arch", at), nullptr);
    game.Step();
    ASSERT_EQ(controller->Lives, Controller::kMaxLives - 1);

    const struct {
        const char* drop;
        std::function<int()> value;
        int gain;
    } drops[] = {
        {"StarScore.arch", [&] { return static_cast<int>(controller->score); }, controller->scorePerPickup},
        {"PowerUpLife.arch", [&] { return controller->Lives; }, 1},
    };
    for (const auto& d : drops) {
        SCOPED_TRACE(d.drop);
        game.LoadShipped(d.drop);
        game.ClearField();
        QEZ::TransformComp::Place(player, at);
        game.Step();
        const int before = d.value();
        QEZ::GameObject* drop = game.Spawn(d.drop, at);
        ASSERT_NE(drop, nullptr);
        game.Step();
        EXPECT_EQ(d.value(), before + d.gain) << "the pass found the drop on the player, nothing was given";
        game.Step();
        EXPECT_FALSE(QEZ::Scene::HasObject(drop)) << "taken, yet still on the field";
        for (int i = 0; i < 30; ++i) {
            QEZ::TransformComp::Place(player, at);
            game.Step();
        }
        EXPECT_EQ(d.value(), before + d.gain) << "given more than once";
    }
    shipped::ExpectClean(game);
}

}  // namespace
