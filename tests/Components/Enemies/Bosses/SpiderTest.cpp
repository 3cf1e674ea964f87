// The spider's fight: its parts and intro, the attack pattern, the fans of balls, the web balls,
// the webs and their small spiders, the turning web spiders and the death.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Components/Enemies/Bosses/Spider/SpiderStates.h"
#include "Components/Enemies/Bosses/Spider/WebSpider.h"
#include "Components/Enemies/Bosses/Spider/Web_Boss.h"
#include "Components/Others/AnimComp.h"
#include "Composition/TransformComp.h"
#include "Components/Enemies/Bosses/BossStage.h"
#include "Graphics/QEZRenderable.h"
#include "Physics/PhySys.h"
#include "Scene/QEZScene.h"
#include "Support/TempFiles.h"
#include "Utilities/XMLSerializer.h"

using dogspider::BossStage;
using QEZ::GameObject;
using testing_support::GameplayStage;

namespace {

// Every test gets a fresh stage, but bossAttackSelector and spiderAttackCount are globals that
// outlive it, so a test that depends on their values sets them itself or checks them. State
// changes take a frame: ChangeState, or a state's own choice, is carried out by a later Frame.
// That is why the helpers and tests step the stage before they look at the current state.
class SpiderTest : public ::testing::Test {
protected:
    BossStage stage;

    BossBehaviour* Spider() { return stage.MakeBoss("Spider", 2, {400.0f, 0.0f}); }
    // A spider past its intro, idling.
    BossBehaviour* IdleSpider() {
        // The first frame starts the intro, and EndAnim then brings its animation to its end. Two
        // frames follow: one for the intro to see the end and ask for idle, one for the machine to
        // switch.
        BossBehaviour* spider = Spider();
        stage.Frame();
        stage.EndAnim(spider);
        stage.Frames(2);
        return spider;
    }
    // The object must carry an AnimComp, since the pointer is used without a check.
    bool Paused(const GameObject* o) const { return o->GetComp<QEZ::AnimComp>()->paused; }
    // Steps into the attack through idle, as the fight does.
    void Attack(BossBehaviour* spider, const char* state) {
        // This goes round the idle timer and the selector, so a test can start any attack at a
        // known moment. After the frame the attack is running and its clock has just begun.
        spider->machine.ChangeState(state);
        stage.Frame();
    }
};

TEST_F(SpiderTest, PartsComeWithTheSpiderAndItCannotBeHitBeforeItsIntroEnds) {
    BossBehaviour* spider = Spider();
    ASSERT_NE(spider->spiderButt, nullptr);
    ASSERT_NE(spider->spiderHands->GetComp<QEZ::AnimComp>(), nullptr);
    for (const GameObject* part : {spider->spiderButt, spider->spiderHands, spider->spiderKnittingHands}) {
        EXPECT_TRUE(QEZ::Scene::HasObject(part));
        EXPECT_FLOAT_EQ(GameplayStage::Position(part).x, 400.0f);
    }
    // Until the intro ends the collider sits 10000 units to the side, out of reach of shots. On
    // entering idle it moves to (-160, -150), and the health bar appears in the same step.
    EXPECT_FLOAT_EQ(BossStage::FirstShape(spider->owner).x, 10000.0f);
    // Half a second of frames does not end the intro, because it waits for its animation and not
    // for a timer.
    stage.Frames(30);
    EXPECT_EQ(BossStage::StateOf(spider), "Intro_S");
    EXPECT_EQ(spider->healthBar, nullptr);

    stage.EndAnim(spider);
    stage.Frames(2);
    EXPECT_EQ(BossStage::StateOf(spider), "Idle_S");
    EXPECT_FLOAT_EQ(BossStage::FirstShape(spider->owner).x, -160.0f);
    EXPECT_FLOAT_EQ(BossStage::FirstShape(spider->owner).y, -150.0f);
    EXPECT_NE(spider->healthBar, nullptr);
    EXPECT_EQ(spider->spiderHands->GetComp<QEZ::AnimComp>()->AnimName, "Hands.anim");
    EXPECT_TRUE(Paused(spider->spiderButt));
}

TEST_F(SpiderTest, FirstAttackAfterThreeAndAHalfSecondsCallsTheUprightWebs) {
    // A fight begins with the selector at 1, which idle turns into the upright webs. The checks
    // stand at 3.45 s and 3.55 s, on either side of the 3.5 s wait, which leaves room for the
    // frame or so that idle has already run.
    BossBehaviour* spider = IdleSpider();
    EXPECT_EQ(bossAttackSelector, 1);
    stage.RunFor(3.45f);
    EXPECT_EQ(BossStage::StateOf(spider), "Idle_S");
    stage.RunFor(0.1f);
    EXPECT_EQ(BossStage::StateOf(spider), "Spawn_Spiders_LR_S");
    EXPECT_TRUE(stage.ClonesOf("Web_Boss_Vertical.arch").empty());
    // The webs come at the end of the calling animation, not when the state is entered. They hang
    // 400 units apart, from -600 to 200.
    stage.EndAnim(spider);
    stage.Frames(2);
    const auto webs = stage.ClonesOf("Web_Boss_Vertical.arch");
    ASSERT_EQ(webs.size(), 3u);
    const float xs[] = {-600.0f, -200.0f, 200.0f};
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(GameplayStage::Position(webs[i]).x, xs[i]);
    EXPECT_EQ(BossStage::StateOf(spider), "Idle_S");
}

TEST_F(SpiderTest, IdleChoosesByTheSelector) {
    // The columns even and odd give the selector's value after the choice, by the parity of the
    // random draw. After a web call (0 or 1) the draw picks 3 or 2, so a shooting attack follows.
    // After 2 comes 3 and after 3 comes 2, whatever is drawn. An unknown value such as 7 keeps the
    // spider idle and is left as it is.
    struct Case {
        int selector;
        const char* state;
        int even, odd;
    };
    const Case cases[] = {
        {0, "Spawn_Spiders_UD_S", 3, 2}, {1, "Spawn_Spiders_LR_S", 3, 2}, {2, "Attack_Cone_S", 3, 3},
        {3, "Attack_WebBall_S", 2, 2},   {7, "Idle_S", 7, 7},
    };
    BossBehaviour* spider = IdleSpider();
    for (const Case& c : cases)
        for (uint32_t seed : {5u, 6u}) {
            SCOPED_TRACE(testing::Message() << "selector " << c.selector << " seed " << seed);
            // The cast to Idle_S further down is valid only while idle is the current state, so
            // idle is entered first.
            spider->machine.ChangeState("Idle_S");
            stage.Frame();
            // The draw is made once here to learn its parity, then the same seed is set again so
            // that idle draws the same number. This holds as long as idle's first draw is the one
            // that decides.
            QZSeedRandom(seed);
            const bool even = QZRand() % 2 == 0;
            QZSeedRandom(seed);
            // The selector is set after idle has been entered, because returning to idle from an
            // attack can rewrite it.
            bossAttackSelector = c.selector;
            // One frame is enough to pass the wait: 3.49 s plus 1/60 s is about 3.507 s, just over
            // 3.5 s.
            spider->machine.current->timer = 3.5f;
            static_cast<Idle_S*>(spider->machine.current)->idleTimer = 3.49f;
            stage.Frame();
            // After this frame the choice is still pending in next; the Frame below makes it the
            // current state.
            EXPECT_EQ(spider->machine.next->name, c.state);
            EXPECT_EQ(bossAttackSelector, even ? c.even : c.odd);
            stage.Frame();
            // The std::string is needed, as comparing two char pointers would compare addresses
            // and not text.
            if (c.state == std::string("Idle_S")) continue;
            spider->machine.ChangeState("Dead");  // leaves through the state's exit
            stage.Frame();
            spider->machine.ChangeState("Idle_S");
            stage.Frame();
        }
}

TEST_F(SpiderTest, ConeFiresEightFansOfSeventyTwoBallsWhileTheAnimationIsHeld) {
    // Eight fans make 72 balls, nine on average, while the first has ten, so the fans are not all
    // of one size. The first leaves between 0.85 s and 0.95 s, and the animation is held from then
    // until the last has gone.
    BossBehaviour* spider = IdleSpider();
    Attack(spider, "Attack_Cone_S");
    stage.RunFor(0.85f);
    EXPECT_TRUE(stage.ClonesOf("SpiderBall.arch").empty());
    EXPECT_FALSE(Paused(spider->owner));
    stage.RunFor(0.1f);
    EXPECT_TRUE(Paused(spider->owner));
    EXPECT_EQ(stage.ClonesOf("SpiderBall.arch").size(), 10u);
    stage.RunFor(8.0f);
    const auto balls = stage.ClonesOf("SpiderBall.arch");
    EXPECT_EQ(balls.size(), 72u);
    for (const GameObject* ball : balls) EXPECT_NEAR(BossStage::Speed(ball), 300.0f, 0.1f);
    EXPECT_FALSE(Paused(spider->owner));
    // Three more seconds bring no further balls and no change of state: the attack waits for the
    // released animation to end.
    stage.RunFor(3.0f);
    EXPECT_EQ(stage.ClonesOf("SpiderBall.arch").size(), 72u);
    stage.EndAnim(spider);
    stage.Frames(2);
    EXPECT_EQ(BossStage::StateOf(spider), "Idle_S");
}

TEST_F(SpiderTest, WebBallAttackFiresThreeBallsAtItsTimes) {
    BossBehaviour* spider = IdleSpider();
    Attack(spider, "Attack_WebBall_S");
    struct Step {
        float until;
        size_t balls;
        bool paused;
    };
    // The balls leave near 0.9 s, 3.4 s and 5.9 s, 2.5 s apart, and each is checked 0.05 s before
    // and after. The animation is held from the first ball and runs again with the third.
    const Step steps[] = {{0.85f, 0, false}, {0.95f, 1, true}, {3.35f, 1, true},
                          {3.45f, 2, true},  {5.85f, 2, true}, {5.95f, 3, false}};
    float t = 0.0f;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.until);
        // The times in the table are counted from the start of the attack, so only the difference
        // is run, for example 3.35 - 0.95 = 2.4 s.
        stage.RunFor(s.until - t);
        t = s.until;
        EXPECT_EQ(stage.ClonesOf("Web_Ball.arch").size(), s.balls);
        EXPECT_EQ(Paused(spider->owner), s.paused);
    }
    // The indices rely on the clones being listed in the order they were fired. By now the first
    // ball has stopped, while the second still flies at 400.
    const auto balls = stage.ClonesOf("Web_Ball.arch");
    EXPECT_FLOAT_EQ(BossStage::Speed(balls[0]), 0.0f);
    EXPECT_NEAR(BossStage::Speed(balls[1]), 400.0f, 0.1f);
    EXPECT_LT(balls[1]->GetComp<RigidBody>()->velocity.y, 0.0f);  // down-left
    EXPECT_GT(balls[2]->GetComp<RigidBody>()->velocity.y, 0.0f);  // up-left
}

TEST_F(SpiderTest, AfterTwoShootingAttacksTheNextCallsWebs) {
    BossBehaviour* spider = IdleSpider();
    // The count is global, so it is set to zero here to make the next two attacks the first and
    // second.
    spiderAttackCount = 0;
    Attack(spider, "Attack_Cone_S");
    // The planted 3 must survive the first return to idle. The second return empties the count and
    // puts 0 or 1 in its place, and both of those lead to a web call.
    bossAttackSelector = 3;
    spider->machine.ChangeState("Idle_S");
    stage.Frame();
    EXPECT_EQ(bossAttackSelector, 3);
    EXPECT_EQ(spiderAttackCount, 1);
    Attack(spider, "Attack_WebBall_S");
    spider->machine.ChangeState("Idle_S");
    stage.Frame();
    EXPECT_EQ(spiderAttackCount, 0);
    EXPECT_TRUE(bossAttackSelector == 0 || bossAttackSelector == 1);
}

TEST_F(SpiderTest, DeathDuringTheFreezeUnpausesForTheDeathAnimationThenTheCinematic) {
    stage.MakePlayer({-500.0f, 0.0f}, GameplayStage::kController | GameplayStage::kOnlyBodyStarts);
    BossBehaviour* spider = IdleSpider();
    Attack(spider, "Attack_Cone_S");
    // One second lies inside the hold, which begins near 0.9 s. The death animation must run to
    // its end for the cinematic to follow, so dying has to release the pause.
    stage.RunFor(1.0f);
    ASSERT_TRUE(Paused(spider->owner));
    spider->TakeDamage(1000.0f);
    stage.Frame();
    // Without a player the spider would go like any enemy, and its parts with it.
    ASSERT_EQ(BossStage::StateOf(spider), "Dead");
    EXPECT_FALSE(Paused(spider->owner));
    EXPECT_EQ(spider->spiderHands->GetComp<QEZ::AnimComp>()->AnimName, "S_Arms_Dead.anim");
    // Fans still due when the spider dies are dropped: a second later the number of balls is the
    // same.
    const size_t balls = stage.ClonesOf("SpiderBall.arch").size();
    stage.Frames(60);
    EXPECT_EQ(stage.ClonesOf("SpiderBall.arch").size(), balls);
    stage.EndAnim(spider);
    stage.Frames(2);
    EXPECT_EQ(BossStage::StateOf(spider), "WinCinematic");
    EXPECT_TRUE(Paused(spider->owner));
    EXPECT_TRUE(Paused(spider->spiderKnittingHands));
}

// ---- webs and web spiders ----

class WebTest : public ::testing::Test {
protected:
    BossStage stage;

    // The settings go in before Initialize, as they would from loaded data. The object owns the
    // web, so the returned pointer is good only while the object lives. The fade test reads the
    // Renderable's alpha.
    Web_Boss* MakeWeb(bool horizontal, int count, QZVec2 p, QZVec2 scale) {
        GameObject* object = stage.Create("Web", p, scale);
        object->AttachComp(new QEZ::Renderable());
        auto* web = new Web_Boss();
        web->Horizontal = horizontal;
        web->S_counter = count;
        object->AttachComp(web);
        object->Initialize();
        return web;
    }
};

TEST(WebReleaseTest, WebsReleaseTheirSpidersFromTheirEndAtTheirPace) {
    struct Case {
        bool horizontal;
        const char* arch;
        QZVec2 at;  // where the spiders appear
        float second;  // when the second one leaves
    };
    // A lying web releases at its right end: 0 + 800 / 2 = 400. An upright one releases above its
    // top: 800 / 2 = 400, plus 50 more. Both send the first spider near 1.3 s; the next follows
    // after 1.5 s on a lying web and after 1 s on an upright one.
    const Case cases[] = {
        {true, "Boss_MiniSpider_Horizontal.arch", {400.0f, -100.0f}, 2.8f},
        {false, "Boss_MiniSpider_Vertical.arch", {-200.0f, 450.0f}, 2.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arch);
        // A stage for each case keeps one web's spiders out of the other's count.
        BossStage local;
        GameObject* object = local.Create("Web", c.horizontal ? QZVec2(0.0f, -100.0f) : QZVec2(-200.0f, 0.0f),
                                          {800.0f, 50.0f});
        auto* web = new Web_Boss();
        web->Horizontal = c.horizontal;
        web->S_counter = 2;
        object->AttachComp(web);
        object->Initialize();
        local.RunFor(1.25f);
        EXPECT_TRUE(local.ClonesOf(c.arch).empty());
        local.RunFor(0.1f);
        auto spiders = local.ClonesOf(c.arch);
        ASSERT_EQ(spiders.size(), 1u);
        EXPECT_FLOAT_EQ(GameplayStage::Position(spiders[0]).x, c.at.x);
        EXPECT_FLOAT_EQ(GameplayStage::Position(spiders[0]).y, c.at.y);
        // The clock stands at 1.35 s here. For a second release at 2.8 s this runs 1.4 s, to 2.75
        // s, and the next 0.1 s passes the moment.
        local.RunFor(c.second - 1.35f - 0.05f);
        EXPECT_EQ(local.ClonesOf(c.arch).size(), 1u);
        local.RunFor(0.1f);
        EXPECT_EQ(local.ClonesOf(c.arch).size(), 2u);
        // Each release takes one from the counter, and at zero the web sends no more.
        local.RunFor(5.0f);
        EXPECT_EQ(local.ClonesOf(c.arch).size(), 2u);
        EXPECT_EQ(web->S_counter, 0);
    }
}

TEST_F(WebTest, AnEmptyWebFadesFromTwentyThreeAndAHalfSecondsAndGoesAtTwentyFiveAndAHalf) {
    Web_Boss* web = MakeWeb(true, 0, {0.0f, 0.0f}, {800.0f, 50.0f});
    // The web is deleted together with its object, so the object's address is kept for the last
    // check.
    GameObject* object = web->owner;
    stage.RunFor(23.4f);
    EXPECT_TRUE(stage.ClonesOf("Boss_MiniSpider_Horizontal.arch").empty());
    EXPECT_FLOAT_EQ(object->GetComp<QEZ::Renderable>()->modulationColor[3], 1.0f);
    // At 24.4 s the fade is 0.9 s into its two seconds. A steady fade would stand at about 0.55,
    // hence the bound of 0.6.
    stage.RunFor(1.0f);
    EXPECT_LT(object->GetComp<QEZ::Renderable>()->modulationColor[3], 0.6f);
    EXPECT_TRUE(QEZ::Scene::HasObject(object));
    stage.RunFor(1.2f);
    EXPECT_FALSE(QEZ::Scene::HasObject(object));
}

TEST_F(WebTest, ANegativeCounterReleasesForTheWholeLife) {
    // The releases come at about 1.3 s, 2.3 s and so on up to 24.3 s, which makes 24 by the 25 s
    // mark; a 25th would be due near 25.3 s.
    MakeWeb(false, -1, {0.0f, 0.0f}, {400.0f, 50.0f});
    stage.RunFor(25.0f);
    EXPECT_EQ(stage.ClonesOf("Boss_MiniSpider_Vertical.arch").size(), 24u);
}

TEST_F(WebTest, WebsReadAndWriteTheirTwoKeys) {
    const std::string path = testing_support::WriteTempFile(
        "web.xml", "<root><S_counter value=\"4\"/><Horizontal value=\"true\"/></root>\n");
    QEZ::XMLSerializer in(QEZ::ISerializer::eRead);
    ASSERT_TRUE(in.LoadFile(path.c_str()));
    Web_Boss web;
    web.StreamRead(&in);
    EXPECT_EQ(web.S_counter, 4);
    EXPECT_TRUE(web.Horizontal);

    Web_Boss bare;  // a web whose data lacks the keys releases nothing and stands upright
    QEZ::XMLSerializer empty(QEZ::ISerializer::eRead);
    const std::string none = testing_support::WriteTempFile("bare.xml", "<root/>\n");
    ASSERT_TRUE(empty.LoadFile(none.c_str()));
    bare.StreamRead(&empty);
    EXPECT_EQ(bare.S_counter, 0);
    EXPECT_FALSE(bare.Horizontal);

    QEZ::XMLSerializer out(QEZ::ISerializer::eWrite);
    web.StreamWrite(&out);
    const std::string written = testing_support::TempDir() + "/web_out.xml";
    ASSERT_TRUE(out.WriteToFile(written.c_str()));
    QEZ::XMLSerializer back(QEZ::ISerializer::eRead);
    ASSERT_TRUE(back.LoadFile(written.c_str()));
    // A new web is used for the round trip, so its values can have come only from the written
    // file.
    Web_Boss read;
    read.StreamRead(&back);
    EXPECT_EQ(read.S_counter, 4);
    EXPECT_TRUE(read.Horizontal);
}

TEST_F(WebTest, CopiesKeepTheirFields) {
    Web_Boss web;
    web.Horizontal = true;
    web.S_counter = 7;
    web.lifeTimer = 3.0f;
    // Clone hands over ownership, which the unique_ptr takes. The running lifeTimer is copied
    // along with the two settings.
    std::unique_ptr<QEZ::IComp> copy(web.Clone());
    auto* clone = dynamic_cast<Web_Boss*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->Horizontal);
    EXPECT_EQ(clone->S_counter, 7);
    EXPECT_FLOAT_EQ(clone->lifeTimer, 3.0f);
}

TEST_F(WebTest, WebSpidersTurnHalfATurnEveryFourSeconds) {
    GameObject* object = stage.Create("WebSpider");
    object->AttachComp(new WebSpider());
    object->Initialize();
    stage.RunFor(3.95f);
    EXPECT_FLOAT_EQ(object->GetComp<QEZ::TransformComp>()->Local.rotation, 0.0f);
    stage.RunFor(0.1f);
    EXPECT_FLOAT_EQ(object->GetComp<QEZ::TransformComp>()->Local.rotation, 3.1415927f);
    // The clock is now at 8.1 s, past the second turn. The angle adds up to a full turn and is not
    // wrapped back to zero.
    stage.RunFor(4.05f);
    EXPECT_FLOAT_EQ(object->GetComp<QEZ::TransformComp>()->Local.rotation, 2.0f * 3.1415927f);
}

}  // namespace
