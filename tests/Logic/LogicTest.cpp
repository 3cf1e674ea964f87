/*
 * Checks the pass that QEZ::Logic makes over its registered components. Probes register themselves
 * through Initialize() and write each update into a shared static log, so the order of the entries
 * is the order of the pass. Hooks on the probes add or remove components while the pass is
 * running, which is where a list walk is easiest to break. The log and the singletons outlive a
 * test, so SetUp() resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Editor/Editor.h"
#include "Logic/Logic.h"
#include "Support/ProbeComp.h"

namespace {

using Log = std::vector<std::string>;

// A fresh logic system per test; probes are owned here and shut down before they go.
class LogicPass : public ::testing::Test {
protected:
    void SetUp() override {
        QEZ::Logic::ReleaseInstance();
        QEZ::Editor::Instance()->play = true;
        ProbeComp::Log().clear();
    }
    void TearDown() override {
        QEZ::Logic::ReleaseInstance();
        QEZ::Editor::Instance()->play = true;
    }
    ProbeComp* Probe(const std::string& tag) {
        // Held by unique_ptr so that the raw pointers given out stay valid when the vector grows.
        probes.push_back(std::make_unique<ProbeComp>());
        probes.back()->tag = tag;
        return probes.back().get();
    }
    static Log Updates() { return ProbeComp::Entries("update:"); }

    QEZ::Logic* logic() { return QEZ::Logic::Instance(); }
    std::vector<std::unique_ptr<ProbeComp>> probes;
};

// The two flags are crossed: a has only UpdateEnabled, b at first has neither. Only a runs, so
// Enabled plays no part in the pass.
TEST_F(LogicPass, UpdateFlagOffSkipsWhileStayingRegistered) {
    ProbeComp* a = Probe("a");
    ProbeComp* b = Probe("b");
    a->Initialize();
    b->Initialize();
    b->UpdateEnabled = false;
    b->Enabled = false;  // not the flag the pass reads
    a->Enabled = false;
    logic()->Update();
    EXPECT_EQ(Updates(), (Log{"update:a"}));
    EXPECT_TRUE(logic()->HasLogicComp(b));

    b->UpdateEnabled = true;
    logic()->Update();
    // The log was not cleared, so its first entry comes from the pass before.
    EXPECT_EQ(Updates(), (Log{"update:a", "update:a", "update:b"}));
}

TEST_F(LogicPass, NothingRunsOutsidePlay) {
    Probe("a")->Initialize();
    QEZ::Editor::Instance()->play = false;
    logic()->Update();
    EXPECT_TRUE(Updates().empty());
}

TEST_F(LogicPass, AddedDuringAPassIsUpdatedLastInTheSamePass) {
    ProbeComp* spawner = Probe("spawner");
    ProbeComp* other = Probe("other");
    ProbeComp* bullet = Probe("bullet");
    // bullet joins the list while the pass is walking it. The pass must therefore notice the new
    // length, and may not hold iterators across an update, since growth can move a vector's
    // storage.
    spawner->onUpdate = [bullet](ProbeComp&) {
        if (!QEZ::Logic::Instance()->HasLogicComp(bullet)) bullet->Initialize();
    };
    spawner->Initialize();
    other->Initialize();
    logic()->Update();
    EXPECT_EQ(Updates(), (Log{"update:spawner", "update:other", "update:bullet"}));
}

// a is already registered by Initialize(), so the explicit add is the duplicate. A second entry
// would update it twice per frame.
TEST_F(LogicPass, AddedTwiceIsUpdatedOnceAndNullIsIgnored) {
    ProbeComp* a = Probe("a");
    a->Initialize();
    logic()->AddLogicComp(a);
    logic()->AddLogicComp(nullptr);
    logic()->Update();
    EXPECT_EQ(Updates(), (Log{"update:a"}));
    EXPECT_EQ(logic()->components.size(), 1u);
}

// Removing an entry moves the later ones down by one. When p1 removes p0, p2 slides into index 1,
// and a pass that simply went on to index 2 would miss it. When p3 removes p0, the list shrinks to
// 3 while the pass stands at index 3.
TEST_F(LogicPass, RemovalsDuringAPassSkipOnlyTheRemoved) {
    // Each case: which probe's update removes which one; the others are updated exactly once.
    const struct {
        int remover, removed;
        Log expected;
    } cases[] = {
        {1, 1, {"update:p0", "update:p1", "update:p2", "update:p3"}},  // itself
        {1, 0, {"update:p0", "update:p1", "update:p2", "update:p3"}},  // an earlier one
        {1, 2, {"update:p0", "update:p1", "update:p3"}},               // a later one
        {3, 0, {"update:p0", "update:p1", "update:p2", "update:p3"}},  // from the last entry
    };
    for (const auto& c : cases) {
        // SetUp() releases the logic system first, so the probes freed on the next line are no
        // longer in any list.
        SetUp();
        probes.clear();
        std::vector<ProbeComp*> p;
        for (int i = 0; i < 4; ++i) p.push_back(Probe("p" + std::to_string(i)));
        ProbeComp* removed = p[c.removed];
        p[c.remover]->onUpdate = [removed](ProbeComp&) { QEZ::Logic::Instance()->RemoveLogicComp(removed); };
        for (ProbeComp* probe : p) probe->Initialize();
        logic()->Update();
        EXPECT_EQ(Updates(), c.expected) << c.remover << " removes " << c.removed;
        EXPECT_FALSE(logic()->HasLogicComp(removed));
        EXPECT_EQ(logic()->components.size(), 3u);
    }
}

// UsePauseList() redirects both registration and updating. game stays in the normal list without
// running and resumes after UseNormalList() with no new registration.
TEST_F(LogicPass, PauseListTakesRegistrationsAndUpdatesUntilSwitchedBack) {
    ProbeComp* game = Probe("game");
    game->Initialize();

    logic()->UsePauseList();
    ProbeComp* menu = Probe("menu");
    menu->Initialize();
    logic()->Update();
    EXPECT_EQ(Updates(), (Log{"update:menu"}));
    EXPECT_EQ(logic()->pauseComponents.size(), 1u);

    // Clearing the pause scene: its components leave the list they joined.
    menu->Shutdown();
    EXPECT_TRUE(logic()->pauseComponents.empty());
    logic()->UseNormalList();
    ProbeComp::Log().clear();
    logic()->Update();
    EXPECT_EQ(Updates(), (Log{"update:game"}));
    EXPECT_EQ(logic()->components.size(), 1u);
}

TEST_F(LogicPass, RemovingAComponentThatIsNotListedDoesNothing) {
    ProbeComp* a = Probe("a");
    ProbeComp* stranger = Probe("stranger");
    a->Initialize();
    logic()->RemoveLogicComp(stranger);
    logic()->RemoveLogicComp(nullptr);
    EXPECT_EQ(logic()->components, (std::vector<QEZ::IComp*>{a}));
}

}  // namespace
