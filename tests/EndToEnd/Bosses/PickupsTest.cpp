// Drops as shipped, in level 1: one dropped anywhere on screen flies to the player, wherever on
// screen the player waits, and gives what it holds.
#include <gtest/gtest.h>

#include <functional>

#include "EndToEnd/Bosses/ShippedGame.h"
#include "Components/Player/Controller.h"
#include "Components/Player/Ultimate_Logic.h"
#include "Components/Player/Basic_Weapon.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Scene/QEZScene.h"

namespace {

using shipped::ShippedGame;

TEST(PickupsShipped, EveryDropReachesThePlayerFromTheFarSideOfTheScreen) {
    ShippedGame game;
    ASSERT_TRUE(game.Enter("Level_1.lvl"));
    ShippedGame::HoldWaves();
    QEZ::GameObject* player = ShippedGame::Find("Player");
    Controller* controller = ShippedGame::Player();
    ASSERT_NE(controller, nullptr);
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

}  // namespace
