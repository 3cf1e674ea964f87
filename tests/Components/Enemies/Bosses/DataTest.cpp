// The shipped boss archetypes read back as the fights expect them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Components/Enemies/Bosses/BossStage.h"
#include "Components/Enemies/Bosses/Spider/WebSpider.h"
#include "Components/Enemies/Bosses/Spider/Web_Boss.h"
#include "Components/Enemies/SimpleEnemy.h"
#include "Components/Others/AnimComp.h"
#include "Components/Others/CurvePath.h"
#include "Composition/TransformComp.h"
#include "Core/QEZFactory.h"
#include "Graphics/QEZRenderable.h"
#include "Utilities/XMLSerializer.h"

using QEZ::GameObject;

namespace {

// Each archetype is loaded into an empty object, and the presence or absence of its components is
// compared with the table. A row therefore also fails when a file carries a body, animation or
// boss component that it should not have.
TEST(BossDataTest, ArchetypesHoldWhatTheFightsUse) {
    dogspider::BossStage stage;
    struct Case {
        const char* file;
        int bossType;  // -1: not a boss
        // Stands for RigidBody and ColliderComp together, so a file with just one of the two fails
        // whichever value is set here.
        bool body;
        bool animated;
    };
    const Case cases[] = {
        {"LittleDog.arch", 0, true, true},      {"BigDog.arch", 1, true, true},
        {"BossSpider.arch", 2, true, true},     {"FireBall.arch", -1, true, true},
        {"FireBall_Rain.arch", -1, true, true}, {"BossSpider_Hands.arch", -1, false, true},
        {"BossSpider_KHands.arch", -1, false, true}, {"BossSpider_Butt.arch", -1, false, false},
        {"Web_Boss_Horizontal.arch", -1, false, false}, {"Web_Boss_Vertical.arch", -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto object = std::make_unique<GameObject>();
        QEZ::LoadObjectFromFile(object.get(), (std::string("./data/Objects/Archetypes/") + c.file).c_str());
        EXPECT_NE(object->GetComp<QEZ::TransformComp>(), nullptr);
        EXPECT_NE(object->GetComp<QEZ::Renderable>(), nullptr);
        EXPECT_EQ(object->GetComp<QEZ::AnimComp>() != nullptr, c.animated);
        EXPECT_EQ(object->GetComp<RigidBody>() != nullptr, c.body);
        EXPECT_EQ(object->GetComp<ColliderComp>() != nullptr, c.body);
        const BossBehaviour* boss = object->GetComp<BossBehaviour>();
        // Presence is compared with the sign of the table value: for FireBall.arch, -1 >= 0 is
        // false, so the pointer must be null. Null is thus a passing result, which is why the next
        // line tests it before reading BossType.
        ASSERT_EQ(boss != nullptr, c.bossType >= 0);
        if (boss) EXPECT_EQ(boss->BossType, c.bossType);
    }
    EXPECT_EQ(stage.recorder.Count(), 0u);
}

TEST(BossDataTest, FleasAreSimpleEnemiesOnAPath) {
    dogspider::BossStage stage;
    // The factory is shared by the whole process, so the registration is taken back on the last
    // line. The checks between are EXPECTs, so a failed one does not skip that.
    QEZ::Factory::Instance()->Register<SimpleEnemy>();
    auto flea = std::make_unique<GameObject>();
    QEZ::LoadObjectFromFile(flea.get(), "./data/Objects/Archetypes/Flea.arch");
    EXPECT_NE(flea->GetComp<SimpleEnemy>(), nullptr);
    EXPECT_NE(flea->GetComp<CurvePath>(), nullptr);
    EXPECT_NE(flea->GetComp<RigidBody>(), nullptr);
    EXPECT_EQ(stage.recorder.Count(), 0u);
    QEZ::Factory::Instance()->Unregister<SimpleEnemy>();
}

TEST(BossDataTest, WebsAndTheirSpiders) {
    dogspider::BossStage stage;
    QEZ::Factory::Instance()->Register<SimpleEnemy>();
    struct Case {
        const char* web;
        bool horizontal;
        const char* spider;
    };
    // Pairs each web with the spider archetype of the same orientation; the flag must match what
    // the web's file holds.
    const Case cases[] = {{"Web_Boss_Horizontal.arch", true, "Boss_MiniSpider_Horizontal.arch"},
                          {"Web_Boss_Vertical.arch", false, "Boss_MiniSpider_Vertical.arch"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.web);
        auto web = std::make_unique<GameObject>();
        QEZ::LoadObjectFromFile(web.get(), (std::string("./data/Objects/Archetypes/") + c.web).c_str());
        // Has to stop the test on null, because the next two checks read through the pointer.
        ASSERT_NE(web->GetComp<Web_Boss>(), nullptr);
        EXPECT_EQ(web->GetComp<Web_Boss>()->Horizontal, c.horizontal);
        // Any positive count passes, so the number in the data can be tuned without touching this
        // test.
        EXPECT_GT(web->GetComp<Web_Boss>()->S_counter, 0);
        auto spider = std::make_unique<GameObject>();
        QEZ::LoadObjectFromFile(spider.get(), (std::string("./data/Objects/Archetypes/") + c.spider).c_str());
        EXPECT_NE(spider->GetComp<SimpleEnemy>(), nullptr);
        EXPECT_NE(spider->GetComp<WebSpider>(), nullptr);
    }
    EXPECT_EQ(stage.recorder.Count(), 0u);
    QEZ::Factory::Instance()->Unregister<SimpleEnemy>();
}

}  // namespace
