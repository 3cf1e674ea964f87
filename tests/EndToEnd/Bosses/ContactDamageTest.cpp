// Hits as shipped, in level 1: an enemy or an enemy's shot that the collision pass finds on the
// player costs one life, and the invulnerability after it spares the player the next touches.
#include <gtest/gtest.h>

#include "EndToEnd/Bosses/LevelOne.h"
#include "EndToEnd/Bosses/ShippedGame.h"
#include "Components/Player/Controller.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Scene/QEZScene.h"

namespace {

class ContactsShipped : public shipped::LevelOne {};

TEST_F(ContactsShipped, AnEnemyOrItsShotOnThePlayerCostsOneLife) {
    game.ShieldPlayer(false);
    const QZVec2 at(-400.0f, 0.0f);

    const struct {
        const char* archetype;
        bool shot;  // gone once it hit
    } hits[] = {{"Enemy_WaveBat.arch", false}, {"Enemy_WaveShot.arch", true}};
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.archetype);
        game.ClearField();
        QEZ::TransformComp::Place(player, at);
        game.Step();
        ASSERT_FALSE(controller->invulnerable);
        const int lives = controller->Lives;
        QEZ::GameObject* enemy = game.Spawn(hit.archetype, at);
        ASSERT_NE(enemy, nullptr);
        game.Step();
        EXPECT_EQ(controller->Lives, lives - 1) << "the pass found the contact, the player was not hit";
        EXPECT_TRUE(controller->invulnerable);
        // Touching on, placed on the player every frame, costs nothing more.
        for (int i = 0; i < 60; ++i) {
            QEZ::TransformComp::Place(player, at);
            if (QEZ::Scene::HasObject(enemy)) QEZ::TransformComp::Place(enemy, at);
            game.Step();
        }
        EXPECT_EQ(controller->Lives, lives - 1);
        EXPECT_NE(QEZ::Scene::HasObject(enemy), hit.shot);
        // Past the invulnerability, before the next case.
        game.ClearField();
        game.RunSeconds(2.0f);
        EXPECT_FALSE(controller->invulnerable);
    }
    shipped::ExpectClean(game);
}

}  // namespace
