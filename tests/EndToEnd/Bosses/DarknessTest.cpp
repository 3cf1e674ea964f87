// The darkness of level 3 as shipped, in the level's scene with the level's own resources: each
// attack run from its start to the return to idle, what it leaves gone soon after, and its death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndToEnd/Bosses/ShippedGame.h"
#include "Components/Enemies/BossBehaviour.h"
#include "Components/Others/EnemySpawner.h"
#include "Composition/QEZGameObject.h"

namespace {

using shipped::ShippedGame;

// The darkness after its hidden start and its intro, idling.
BossBehaviour* StartFight(ShippedGame& game) {
    // A failed load and an absent boss both come back as null, which each caller rules out before
    // it touches the pointer.
    if (!game.Enter("Level_3.lvl")) return nullptr;
    BossBehaviour* darkness = ShippedGame::Boss("Darkness");
    if (!darkness) return nullptr;
    // The limits are counted in frames, 60 to the second: ten seconds for the entrance and five
    // for the intro. The results are dropped, so the boss is returned even when a limit runs out.
    game.RunWhileIn(darkness, "Enter_D", 60 * 10);
    game.RunWhileIn(darkness, "Intro_D", 60 * 5);
    return darkness;
}

// Each attack is forced by its state's name, so the order of the table decides what runs and not
// the boss's own choice.
TEST(DarknessShipped, EachAttackReleasesWhatItStrikesWithAndClearsItAway) {
    ShippedGame game;
    BossBehaviour* darkness = StartFight(game);
    ASSERT_NE(darkness, nullptr);
    ASSERT_EQ(ShippedGame::StateOf(darkness), "Idle_D");
    struct Release {
        const char* archetype;
        int count;  // -1: at least one
    };
    struct Attack {
        const char* state;
        std::vector<Release> released;
    };
    const Attack attacks[] = {
        {"Attack_LaserMove_D", {{"Red_Laser.arch", 2}}},
        {"Attack_LaserTP_D", {{"BlackShot.arch", 6}}},
        {"Attack_Tentacles_V_D",
         {{"Portal.arch", 4}, {"Boss_UpHand.arch", -1}, {"Boss_DownHand.arch", -1}, {"Boss_LeftHand.arch", -1},
          {"Boss_RightHand.arch", -1}}},
        {"Attack_Hand_Smash_D", {{"LeftHand.arch", 1}, {"RightHand.arch", 1}}},
        {"Attack_Double_Team_D", {{"Boss_Darkness_Hue.arch", 3}, {"Double_Team_Bullet.arch", 12}}},
    };
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.state);
        std::vector<int> before;
        // Released keeps a running total, so the counts are taken before the attack and subtracted
        // afterwards; before[i] belongs to attack.released[i].
        for (const Release& r : attack.released) before.push_back(game.Released(r.archetype));
        darkness->machine.ChangeState(attack.state);
        game.Step();
        ASSERT_EQ(ShippedGame::StateOf(darkness), attack.state);
        ASSERT_TRUE(game.RunWhileIn(darkness, attack.state, 60 * 30)) << "the attack never ended";
        EXPECT_EQ(ShippedGame::StateOf(darkness), "Idle_D");
        // Shots, hands, portals and copies go once their work is done; meanwhile the idle
        // darkness chooses no attack of its own.
        const int selector = bossAttackSelector;
        // The selector lives outside this test, so its old value goes back once the wait is over
        // and the next attack starts from it.
        bossAttackSelector = -1;
        game.RunSeconds(4.0f);
        bossAttackSelector = selector;
        for (size_t i = 0; i < attack.released.size(); ++i) {
            const Release& r = attack.released[i];
            const int released = game.Released(r.archetype) - before[i];
            // Four portals must be exactly 4, while the hands marked -1 pass with 1 or more.
            if (r.count < 0)
                EXPECT_GE(released, 1) << r.archetype;
            else
                EXPECT_EQ(released, r.count) << r.archetype;
            EXPECT_TRUE(ShippedGame::ClonesOf(r.archetype).empty()) << r.archetype << " left behind";
        }
    }
    shipped::ExpectClean(game);
}

TEST(DarknessShipped, TheWavesStatesReleaseTheSpawnersWavesAndHoldThemAgain) {
    ShippedGame game;
    BossBehaviour* darkness = StartFight(game);
    ASSERT_NE(darkness, nullptr);
    const EnemySpawner* spawner = ShippedGame::Find("Spawner")->GetComp<EnemySpawner>();
    for (const char* state : {"Spawn_First_Waves_D", "Spawn_Second_Waves_D"}) {
        SCOPED_TRACE(state);
        // Taken anew for each state, so the second one must bring a wave of its own and cannot
        // pass on the first one's.
        const int spawned = spawner->wavesSpawned;
        darkness->machine.ChangeState(state);
        game.Step();
        ASSERT_TRUE(game.RunWhileIn(darkness, state, 60 * 30)) << "the waves never ended";
        EXPECT_EQ(ShippedGame::StateOf(darkness), "Idle_D");
        EXPECT_GT(spawner->wavesSpawned, spawned) << "no wave came";
        EXPECT_TRUE(spawner->Paused);
        // A failed EXPECT does not stop the test, so this puts the darkness back in idle before
        // the second state, whatever the checks found.
        darkness->machine.ChangeState("Idle_D");
        game.Step();
    }
    shipped::ExpectClean(game);
}

TEST(DarknessShipped, ItsDeathAnimationLeadsToTheCinematicAndTheWin) {
    ShippedGame game;
    BossBehaviour* darkness = StartFight(game);
    ASSERT_NE(darkness, nullptr);
    darkness->TakeDamage(1e6f);
    game.Step();
    ASSERT_EQ(ShippedGame::StateOf(darkness), "Dead");
    ASSERT_TRUE(game.RunWhileIn(darkness, "Dead", 60 * 5));
    EXPECT_EQ(ShippedGame::StateOf(darkness), "WinCinematic");
    // From here on only the level's name is read, not the boss pointer, because the scene that
    // holds the boss is about to be replaced. The wait gives up after 480 frames.
    for (int i = 0; i < 60 * 8 && ShippedGame::CurrentLevel() != "You Win.lvl"; ++i) game.Step();
    EXPECT_EQ(ShippedGame::CurrentLevel(), "You Win.lvl");
    shipped::ExpectClean(game);
}

}  // namespace
