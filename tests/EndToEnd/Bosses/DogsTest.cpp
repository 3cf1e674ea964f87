// The two dogs of level 1 as shipped: their archetypes, animations and fireballs from the level's
// own resource list, placed where the level's waves put them.
#include <gtest/gtest.h>

#include <string>

#include "Components/Enemies/BossBehaviour.h"
#include "Components/Others/Animation.h"
#include "Components/Player/Controller.h"
#include "Composition/QEZGameObject.h"
#include "Composition/TransformComp.h"
#include "Core/WindowManager.h"
#include "EndToEnd/Bosses/ShippedGame.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/RigidBody.h"

namespace {

using shipped::ShippedGame;

struct Dogs {
    BossBehaviour* little = nullptr;
    BossBehaviour* big = nullptr;
};

// The big dog where its glide in ends.
void Glided(const Dogs& dogs) { QEZ::TransformComp::Place(dogs.big->owner, QZVec2(700.0f, -50.0f)); }

Dogs StartFight(ShippedGame& game) {
    Dogs dogs;
    if (!game.Enter("Level_1.lvl")) return dogs;
    ShippedGame::HoldWaves();
    game.Spawn("LittleDog.arch", ShippedGame::WavePosition("LittleDog.arch"));
    game.Spawn("BigDog.arch", ShippedGame::WavePosition("BigDog.arch"));
    game.Step();
    dogs.little = ShippedGame::Boss("LittleDog");
    dogs.big = ShippedGame::Boss("BigDog");
    return dogs;
}

TEST(DogsShipped, TheDogsWaitBeyondThePlayersShotsAndCanBeHitOnScreen) {
    ShippedGame game;
    const Dogs dogs = StartFight(game);
    ASSERT_TRUE(dogs.little && dogs.big);
    EXPECT_GT(ShippedGame::Position(dogs.big->owner).x, 1560.0f) << "the big dog waits where the shots reach";
    EXPECT_GT(ShippedGame::Position(dogs.little->owner).x, 1560.0f) << "the little dog waits where the shots reach";

    // The player fires at each dog's height for two seconds from the right of the screen.
    const QEZ::Window* window = QEZ::WindowManager::Instance()->mainWindow;
    game.host.KeyDown(window->handle, 32);
    for (const BossBehaviour* dog : {dogs.little, dogs.big}) {
        const float health = dog->health;
        for (int i = 0; i < 120; ++i) {
            QEZ::TransformComp::Place(ShippedGame::Find("Player"), QZVec2(700.0f, ShippedGame::Position(dog->owner).y));
            game.Step();
        }
        EXPECT_EQ(dog->health, health) << "hit while waiting off screen";
    }

    // On screen, where the big dog glides to, the same shots hurt it.
    Glided(dogs);
    const float health = dogs.big->health;
    for (int i = 0; i < 120; ++i) {
        QEZ::TransformComp::Place(ShippedGame::Find("Player"), QZVec2(-300.0f, -50.0f));
        game.Step();
    }
    game.host.KeyUp(window->handle, 32);
    EXPECT_LT(dogs.big->health, health) << "the big dog on screen took no damage";
    EXPECT_EQ(game.recorder.Count(), 0u);
}

// Each attack runs to its end on the real animations and releases what it must.
TEST(DogsShipped, TheBigDogsAttacksReleaseTheirFireballsAndFleas) {
    ShippedGame game;
    const Dogs dogs = StartFight(game);
    ASSERT_TRUE(dogs.little && dogs.big);
    Glided(dogs);
    // With the little dog down the big dog waits for orders in its idle state.
    dogs.little->down = true;
    struct Attack {
        const char* state;
        const char* released;
        int least, most;
    };
    const Attack attacks[] = {
        {"Shoot_Line_BD", "FireBall.arch", 1, 1},
        {"Send_Fleas_BD", "Flea.arch", 6, 9},  // three plays, a flea every 0.2 s after the first 0.9 s
        {"Shoot_Cone_BD", "FireBall.arch", 9, 9},
    };
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.state);
        dogs.big->machine.ChangeState(attack.state);
        game.Step();
        ASSERT_EQ(ShippedGame::StateOf(dogs.big), attack.state);
        const int before = game.Released(attack.released);
        ASSERT_TRUE(game.RunWhileIn(dogs.big, attack.state, 60 * 20)) << "the attack never ended";
        EXPECT_EQ(ShippedGame::StateOf(dogs.big), "Idle_BD");
        const int released = game.Released(attack.released) - before;
        EXPECT_GE(released, attack.least);
        EXPECT_LE(released, attack.most);
    }
    // No more orders: the fleas hop away across the screen and the fireballs leave through the
    // bounds.
    bossAttackSelector = -1;
    game.RunSeconds(6.0f);
    EXPECT_TRUE(ShippedGame::ClonesOf("Flea.arch").empty());
    EXPECT_TRUE(ShippedGame::ClonesOf("FireBall.arch").empty());
    shipped::ExpectClean(game);
}

TEST(DogsShipped, TheLineFireballIsHugeFliesLeftAndBurstsOnThePlayer) {
    ShippedGame game;
    const Dogs dogs = StartFight(game);
    ASSERT_TRUE(dogs.little && dogs.big);
    dogs.little->down = true;
    game.ShieldPlayer(false);
    QEZ::GameObject* player = ShippedGame::Find("Player");
    dogs.big->machine.ChangeState("Shoot_Line_BD");
    QEZ::GameObject* fireball = nullptr;
    for (int i = 0; i < 60 * 4 && !fireball; ++i) {
        QEZ::TransformComp::Place(player, QZVec2(-600.0f, 0.0f));
        game.Step();
        const auto clones = ShippedGame::ClonesOf("FireBall.arch");
        if (!clones.empty()) fireball = clones.front();
    }
    ASSERT_NE(fireball, nullptr) << "no line fireball";
    EXPECT_FLOAT_EQ(fireball->GetComp<QEZ::TransformComp>()->Local.scale.x, 400.0f);
    EXPECT_FLOAT_EQ(fireball->GetComp<RigidBody>()->velocity.x, -450.0f);
    const int lives = ShippedGame::Player()->Lives;
    for (int i = 0; i < 60 * 4 && game.Released("Fire_Explosion.arch") == 0; ++i) {
        QEZ::TransformComp::Place(player, QZVec2(-600.0f, 0.0f));
        game.Step();
    }
    EXPECT_EQ(game.Released("Fire_Explosion.arch"), 1) << "no burst where the fireball hit";
    EXPECT_EQ(ShippedGame::Player()->Lives, lives - 1);
    game.RunSeconds(1.0f);
    EXPECT_TRUE(ShippedGame::ClonesOf("Fire_Explosion.arch").empty()) << "the burst outlived its animation";
    EXPECT_TRUE(game.Placeholders().empty()) << shipped::Names(game.Placeholders());
}

TEST(DogsShipped, TheLittleDogsRunRainsFireballsAndOrdersTheNextAttack) {
    ShippedGame game;
    const Dogs dogs = StartFight(game);
    ASSERT_TRUE(dogs.little && dogs.big);
    Glided(dogs);
    dogs.big->machine.ChangeState("Idle_BD");  // sends the little dog on its run
    game.Step();
    const int before = game.Released("FireBall_Rain.arch");
    bool charged = false, jumped = false;
    for (int i = 0; i < 60 * 20 && ShippedGame::StateOf(dogs.little) != "Idle_LD"; ++i) {
        game.Step();
        charged = charged || ShippedGame::StateOf(dogs.little) == "Charge_LD";
        jumped = jumped || ShippedGame::StateOf(dogs.little) == "JumpBack_LD";
    }
    ASSERT_EQ(ShippedGame::StateOf(dogs.little), "Idle_LD") << "the run never came back to idle";
    EXPECT_TRUE(charged && jumped);
    const int rain = game.Released("FireBall_Rain.arch") - before;
    EXPECT_GE(rain, 12) << "fireballs rain every 0.8 s of the run";
    EXPECT_EQ(rain % 2, 0) << "the rain falls in pairs";
    game.Step();
    EXPECT_EQ(ShippedGame::StateOf(dogs.big), "Send_Fleas_BD") << "the first order is the flea stream";
    game.RunSeconds(4.0f);
    shipped::ExpectClean(game);
}

// Both dogs fall while the player still blinks red from a hit: the cinematic shows the player in
// its own colours and leads to the chapter's transition.
TEST(DogsShipped, TheWinCinematicShowsThePlayerUntintedAndLeadsOn) {
    ShippedGame game;
    const Dogs dogs = StartFight(game);
    ASSERT_TRUE(dogs.little && dogs.big);
    Glided(dogs);
    QEZ::TransformComp::Place(dogs.little->owner, QZVec2(300.0f, -350.0f));
    dogs.little->TakeDamage(1e6f);
    dogs.big->TakeDamage(1e6f);
    QEZ::Renderable* look = ShippedGame::Find("Player")->GetDerivedComp<QEZ::Renderable>();
    for (int i = 0; i < 60 * 10 && ShippedGame::StateOf(dogs.big) != "WinCinematic"; ++i) {
        // The red half of a hit blink, as the player's own blink paints it.
        ShippedGame::Player()->blinking = true;
        look->modulationColor[0] = 255.0f, look->modulationColor[1] = 0.75f, look->modulationColor[2] = 0.75f;
        game.Step();
    }
    ASSERT_EQ(ShippedGame::StateOf(dogs.big), "WinCinematic");
    game.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(look->modulationColor[0], 1.0f);
    EXPECT_FLOAT_EQ(look->modulationColor[1], 1.0f);
    EXPECT_EQ(game.Released("Focus.arch"), 1);
    for (int i = 0; i < 60 * 8 && ShippedGame::CurrentLevel() != "Transition1_2.lvl"; ++i) game.Step();
    EXPECT_EQ(ShippedGame::CurrentLevel(), "Transition1_2.lvl");
    EXPECT_TRUE(game.Placeholders().empty()) << shipped::Names(game.Placeholders());
}

}  // namespace
