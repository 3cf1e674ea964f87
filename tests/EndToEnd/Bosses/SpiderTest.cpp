// The spider of level 2 as shipped, where the level's waves put it, with the level's own
// resources: its intro, each attack run to its end, and its death.
#include <gtest/gtest.h>

#include <string>

#include "EndToEnd/Bosses/ShippedGame.h"
#include "Components/Enemies/BossBehaviour.h"
#include "Components/Others/AnimComp.h"
#include "Composition/QEZGameObject.h"
#include "Physics/ColliderComp.h"
#include "Resources/Resource.h"

namespace {

using shipped::ShippedGame;

// Gives null when the level cannot be entered or the spider cannot be spawned, so each test
// asserts on it first. Waves are held before the spawn to keep the spawner from adding enemies of
// its own. The closing step runs the spider for one frame before its state is read.
BossBehaviour* StartFight(ShippedGame& game) {
    if (!game.Enter("Level_2.lvl")) return nullptr;
    ShippedGame::HoldWaves();
    QEZ::GameObject* spider = game.Spawn("BossSpider.arch", ShippedGame::WavePosition("BossSpider.arch"));
    game.Step();
    return spider ? spider->GetComp<BossBehaviour>() : nullptr;
}

std::string AnimOf(const QEZ::GameObject* object) {
    const QEZ::AnimComp* anim = object ? object->GetComp<QEZ::AnimComp>() : nullptr;
    return anim && anim->animation ? anim->animation->GetName() : std::string();
}

TEST(SpiderShipped, TheIntroEndsWithTheSpiderIdleAndWithinReach) {
    ShippedGame game;
    BossBehaviour* spider = StartFight(game);
    ASSERT_NE(spider, nullptr);
    // The same shape is read before and after the intro: its x offset goes from beyond 5000 to
    // -160, which brings the spider within reach.
    const ColliderComp* collider = spider->owner->GetComp<ColliderComp>();
    EXPECT_GT(collider->shapes.front().relativePosition.x, 5000.0f) << "within reach during the intro";
    ASSERT_TRUE(game.RunWhileIn(spider, "Intro_S", 60 * 10));
    EXPECT_EQ(ShippedGame::StateOf(spider), "Idle_S");
    EXPECT_FLOAT_EQ(collider->shapes.front().relativePosition.x, -160.0f);
    EXPECT_EQ(AnimOf(spider->spiderHands), "Hands.anim");
    EXPECT_EQ(AnimOf(spider->spiderKnittingHands), "Knitting_Hands.anim");
    shipped::ExpectClean(game);
}

TEST(SpiderShipped, EachAttackReleasesItsBallsOrWebsAndReturnsToIdle) {
    ShippedGame game;
    BossBehaviour* spider = StartFight(game);
    ASSERT_NE(spider, nullptr);
    ASSERT_TRUE(game.RunWhileIn(spider, "Intro_S", 60 * 10));
    struct Attack {
        const char* state;
        const char* released;
        int count;
    };
    // The counts are exact. Eight fans that add up to 72 are four of ten and four of eight: 40 +
    // 32.
    const Attack attacks[] = {
        {"Attack_Cone_S", "SpiderBall.arch", 72},  // eight fans of ten and eight balls
        {"Attack_WebBall_S", "Web_Ball.arch", 3},
        {"Spawn_Spiders_UD_S", "Web_Boss_Horizontal.arch", 3},
        {"Spawn_Spiders_LR_S", "Web_Boss_Vertical.arch", 3},
    };
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.state);
        // The attack is forced, not waited for. The state is asserted after one step because
        // RunWhileIn returns true at once for a state the spider is not in.
        spider->machine.ChangeState(attack.state);
        game.Step();
        ASSERT_EQ(ShippedGame::StateOf(spider), attack.state);
        // Released is a running total, so only the difference belongs to this attack: a total
        // going from 5 to 8 means 3.
        const int before = game.Released(attack.released);
        ASSERT_TRUE(game.RunWhileIn(spider, attack.state, 60 * 20)) << "the attack never ended";
        EXPECT_EQ(ShippedGame::StateOf(spider), "Idle_S");
        EXPECT_EQ(game.Released(attack.released) - before, attack.count);
    }
    // The webs let their small spiders down and fade away; no further attack is chosen.
    bossAttackSelector = -1;
    // This is 1620 frames. Released still counts small spiders that have gone by then, while
    // ClonesOf lists only active objects.
    game.RunSeconds(27.0f);
    EXPECT_GT(game.Released("Boss_MiniSpider_Horizontal.arch"), 0);
    EXPECT_GT(game.Released("Boss_MiniSpider_Vertical.arch"), 0);
    EXPECT_TRUE(ShippedGame::ClonesOf("Web_Boss_Horizontal.arch").empty());
    EXPECT_TRUE(ShippedGame::ClonesOf("Web_Boss_Vertical.arch").empty());
    EXPECT_TRUE(ShippedGame::ClonesOf("Web_Ball.arch").empty());
    shipped::ExpectClean(game);
}

TEST(SpiderShipped, ItsDeathPlaysOnEveryPartAndTheCinematicLeadsOn) {
    ShippedGame game;
    BossBehaviour* spider = StartFight(game);
    ASSERT_NE(spider, nullptr);
    ASSERT_TRUE(game.RunWhileIn(spider, "Intro_S", 60 * 10));
    // Killed while its cone attack holds the animation frozen.
    spider->machine.ChangeState("Attack_Cone_S");
    // Runs 90 frames, so the killing blow lands with the attack under way.
    game.RunSeconds(1.5f);
    spider->TakeDamage(1e6f);
    game.Step();
    ASSERT_EQ(ShippedGame::StateOf(spider), "Dead");
    EXPECT_EQ(AnimOf(spider->owner), "S_Torso_Dead.anim");
    EXPECT_EQ(AnimOf(spider->spiderHands), "S_Arms_Dead.anim");
    EXPECT_EQ(AnimOf(spider->spiderKnittingHands), "S_Knitting_Dead.anim");
    ASSERT_TRUE(game.RunWhileIn(spider, "Dead", 60 * 5));
    EXPECT_EQ(ShippedGame::StateOf(spider), "WinCinematic");
    // Stops on the first frame in the new level, or after 480 frames. The spider is not read from
    // here on, as its level is being left.
    for (int i = 0; i < 60 * 8 && ShippedGame::CurrentLevel() != "You Win Fake.lvl"; ++i) game.Step();
    EXPECT_EQ(ShippedGame::CurrentLevel(), "You Win Fake.lvl");
    shipped::ExpectClean(game);
}

}  // namespace
