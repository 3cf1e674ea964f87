// How hard the shipped game is, judged by players with human limits: a careful one must finish
// each level from its start, one who stands still firing must lose before the first boss, and
// one who never fires must never beat a boss. A few seeds each here; bench/fairplay plays ten.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "EndToEnd/Bosses/ShippedGame.h"
#include "EndToEnd/FairPlay/FairPlayRun.h"
#include "Support/Sanitized.h"

namespace {

using fairplay::LevelPlan;

using fairplay::Style;

constexpr uint32_t kSeeds[] = {1, 2, 3};

bool NeedsDisplay() { return std::getenv("DISPLAY") == nullptr; }

// One game for every run of the process.
shipped::ShippedGame& Game() {
    static shipped::ShippedGame game;
    return game;
}

class FairPlayLevel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (NeedsDisplay()) GTEST_SKIP() << "needs an X display (the test command starts Xvfb)";
#ifdef GLOOM_SANITIZED
        GTEST_SKIP() << "minutes of game time per seed: run in the Release suite only";
#endif
    }
    const LevelPlan& plan() const { return fairplay::Levels()[GetParam()]; }
};

TEST_P(FairPlayLevel, CarefulBotFinishesTheLevelAndLosesLivesDoingIt) {
    int finished = 0, lost = 0;
    std::string runs;
    for (uint32_t seed : kSeeds) {
        const fairplay::Run run = fairplay::PlayLevel(Game(), plan(), seed, Style::Careful);
        finished += run.finished;
        lost += run.livesLost;
        runs += "\n  " + fairplay::Describe(run);
        EXPECT_EQ(run.errorBoxes, 0) << fairplay::Describe(run);
    }
    const int n = static_cast<int>(std::size(kSeeds));
    // The target is eight in ten over ten seeds (bench/fairplay); with three, one may fail.
    EXPECT_GE(finished, n - 1) << runs;
    EXPECT_GE(lost, n) << "a careful player should still be hit now and then:" << runs;
}

TEST_P(FairPlayLevel, NeverFiringNeverBeatsTheBoss) {
    const fairplay::Run run = fairplay::PlayLevel(Game(), plan(), kSeeds[0], Style::Pacifist, 160.0);
    EXPECT_FALSE(run.bossBeaten) << fairplay::Describe(run);
    EXPECT_FALSE(run.finished) << fairplay::Describe(run);
}

INSTANTIATE_TEST_SUITE_P(Levels, FairPlayLevel, ::testing::Values(0, 1, 2), [](const auto& info) {
    std::string name = fairplay::Levels()[info.param].level;
    return name.substr(0, name.find('.'));
});

// Cheap enough for the sanitizer build: the game is over within a minute or two of game time.
TEST(FairPlay, StandingStillWithFireHeldLosesEveryLifeBeforeTheDogs) {
    if (NeedsDisplay()) GTEST_SKIP() << "needs an X display (the test command starts Xvfb)";
#ifdef GLOOM_SANITIZED
    const uint32_t seeds[] = {1};
#else
    const uint32_t seeds[] = {1, 2, 3};
#endif
    for (uint32_t seed : seeds) {
        const fairplay::Run run = fairplay::PlayLevel(Game(), fairplay::Levels()[0], seed, Style::Standing);
        EXPECT_TRUE(run.gameOver && !run.bossReached) << fairplay::Describe(run);
    }
}

float ReadValue(const tinyxml2::XMLElement* parent, const char* name) {
    const tinyxml2::XMLElement* element = parent ? parent->FirstChildElement(name) : nullptr;
    return element ? element->FloatAttribute("value") : 0.0f;
}

// The starting gun's damage a second: its first upgrade's bullets over its cooldown.
float StartingGunDamagePerSecond() {
    tinyxml2::XMLDocument weapons, basic;
    if (weapons.LoadFile("./data/Objects/Weapons.info") != tinyxml2::XML_SUCCESS ||
        basic.LoadFile("./data/Objects/Basic_Weapon/Basic_Weapon.info") != tinyxml2::XML_SUCCESS)
        return 0.0f;
    const float cooldown = ReadValue(weapons.RootElement(), "BasicCD");
    const auto* upgrades = basic.RootElement()->FirstChildElement("Upgrades");
    const auto* first = upgrades ? upgrades->FirstChildElement("Upgrade_0") : nullptr;
    float damage = 0.0f;
    for (const auto* bullet = first ? first->FirstChildElement() : nullptr; bullet; bullet = bullet->NextSiblingElement())
        damage += ReadValue(bullet, "Damage");
    return cooldown > 0.0f ? damage / cooldown : 0.0f;
}

TEST(FairPlay, NoOrdinaryEnemyNeedsMoreThanThreeSecondsOfTheStartingGun) {
    const float perSecond = StartingGunDamagePerSecond();
    ASSERT_GT(perSecond, 0.0f) << "the starting gun's settings did not read";
    int enemies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("./data/Objects/Archetypes")) {
        tinyxml2::XMLDocument doc;
        if (entry.path().extension() != ".arch" || doc.LoadFile(entry.path().c_str()) != tinyxml2::XML_SUCCESS) continue;
        const auto* components = doc.RootElement() ? doc.RootElement()->FirstChildElement("Components") : nullptr;
        for (const auto* comp = components ? components->FirstChildElement() : nullptr; comp;
             comp = comp->NextSiblingElement()) {
            const auto* health = comp->FirstChildElement("Health");
            if (!health || std::string(comp->Name()) == "BossBehaviour") continue;
            ++enemies;
            EXPECT_LE(health->FloatAttribute("value") / perSecond, 3.0f)
                << entry.path().filename() << " (" << comp->Name() << ") takes "
                << health->FloatAttribute("value") / perSecond << " s of the starting gun";
        }
    }
    EXPECT_GT(enemies, 10) << "the enemy archetypes were not found";
}

}  // namespace
