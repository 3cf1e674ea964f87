/*
 * Enters level 1 first, since the waves, player and controller are looked up in the current scene.
 */
#include "EndToEnd/Bosses/LevelOne.h"

namespace shipped {

void LevelOne::SetUp() {
    ASSERT_TRUE(game.Enter("Level_1.lvl"));
    ShippedGame::HoldWaves();
    player = ShippedGame::Find("Player");
    controller = ShippedGame::Player();
    ASSERT_NE(controller, nullptr);
}

}  // namespace shipped
