/*
 * Checks the order in which the engine starts, updates and releases its systems, plus the quit
 * keys and the profiled frame. An Order is an array of steps with a count; RunPhase and RunUpdates
 * walk it, and the tests watch them through fake systems that append to gCalls. The engine's real
 * tables are compared mainly by label. Engine, Input and the fakes' flags are shared state, so
 * tests reset what they change.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Core/Input.h"
#include "Core/QEZEngine.h"

namespace {

std::vector<std::string> gCalls;

// A system that records its phases and can be told to fail its Initialize.
template <int N>
struct Recording : QEZ::ISystem {
    // Each N is its own type with its own instance and flag, which lets a plain function pointer
    // such as &Recording<1>::Get name one system.
    static Recording* instance;
    static bool failInitialize;
    static QEZ::ISystem* Get() {
        if (!instance) instance = new Recording();
        return instance;
    }
    bool Initialize() override {
        // Logged before the result is returned, so a failing system still shows in gCalls.
        gCalls.push_back("init" + std::to_string(N));
        return !failInitialize;
    }
    bool PostInitialize() override {
        gCalls.push_back("post" + std::to_string(N));
        return true;
    }
    void Update() override { gCalls.push_back("update" + std::to_string(N)); }
};
template <int N>
Recording<N>* Recording<N>::instance = nullptr;
template <int N>
bool Recording<N>::failInitialize = false;

std::vector<std::string> Labels(QEZ::QEZEngine::Order order) {
    std::vector<std::string> labels;
    for (size_t i = 0; i < order.count; ++i) labels.push_back(order.steps[i].label);
    return labels;
}

}  // namespace

TEST(EngineOrder, PhasesStopAtTheFirstFailure) {
    const QEZ::SystemStep steps[] = {
        {"a", &Recording<0>::Get, nullptr},
        {"b", &Recording<1>::Get, nullptr},
        {"c", &Recording<2>::Get, nullptr},
    };
    gCalls.clear();
    Recording<1>::failInitialize = true;
    // init1 fails, so RunPhase returns false and system 2 is never reached.
    EXPECT_FALSE(QEZ::QEZEngine::RunPhase({steps, 3}, &QEZ::ISystem::Initialize));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"init0", "init1"}));

    // The second phase still runs in full: only its own false stops it.
    gCalls.clear();
    EXPECT_TRUE(QEZ::QEZEngine::RunPhase({steps, 3}, &QEZ::ISystem::PostInitialize));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"post0", "post1", "post2"}));

    // A step that may fail reports its failure but lets the rest start.
    const QEZ::SystemStep silent[] = {
        {"a", &Recording<0>::Get, nullptr},
        {"b", &Recording<1>::Get, nullptr, true},
        {"c", &Recording<2>::Get, nullptr},
    };
    gCalls.clear();
    // The result is still false although all three ran: the failure of "b" is remembered, not
    // swallowed.
    EXPECT_FALSE(QEZ::QEZEngine::RunPhase({silent, 3}, &QEZ::ISystem::Initialize));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"init0", "init1", "init2"}));

    gCalls.clear();
    QEZ::QEZEngine::RunUpdates({steps, 3});
    EXPECT_EQ(gCalls, (std::vector<std::string>{"update0", "update1", "update2"}));
    Recording<1>::failInitialize = false;
}

TEST(EngineOrder, TablesMatchTheStartFrameAndShutdownOrders) {
    using E = QEZ::QEZEngine;
    using V = std::vector<std::string>;
    EXPECT_EQ(Labels(E::InitializeOrder()),
              (V{"Factory", "WindowManager", "Input", "FRC", "ResourceManager", "SceneManager", "Logic", "PhySys",
                 "Graphics", "AudioManager", "BackgroundSystem"}));
    // Differs from the initialize order in one place: ResourceManager moves from fifth to second.
    EXPECT_EQ(Labels(E::PostInitializeOrder()),
              (V{"Factory", "ResourceManager", "WindowManager", "Input", "FRC", "SceneManager", "Logic", "PhySys",
                 "Graphics", "AudioManager", "BackgroundSystem"}));
    EXPECT_EQ(Labels(E::FrameOrder()),
              (V{"FRC", "WindowManager", "Input", "SceneManager", "AudioManager", "Logic", "PhySys", "Graphics",
                 "ResourceManager", "BackgroundSystem"}));
    // The frame order without FRC, one printed label per step.
    EXPECT_EQ(Labels(E::ProfiledOrder()), (V{"WinMan: ", "Input: ", "Scene: ", "Audio: ", "Logic: ", "Physics: ",
                                             "Graph: ", "Resman: ", "BackGround: "}));
    EXPECT_EQ(Labels(E::LoadingOrder()), (V{"WindowManager", "Input", "AudioManager", "Logic", "Graphics"}));
    // The initialize order backwards, with ResourceManager and BackgroundSystem left out and
    // AudioManager moved to the end.
    EXPECT_EQ(Labels(E::ReleaseOrder()), (V{"Graphics", "PhySys", "Logic", "SceneManager", "FRC", "Input",
                                            "WindowManager", "Factory", "AudioManager"}));
    const E::Order init = E::InitializeOrder();
    // Audio is the one system whose failed start does not keep later ones from starting.
    for (size_t i = 0; i < init.count; ++i)
        EXPECT_EQ(init.steps[i].mayFail, std::string(init.steps[i].label) == "AudioManager") << init.steps[i].label;
    const E::Order release = E::ReleaseOrder();
    for (size_t i = 0; i < release.count; ++i) EXPECT_NE(release.steps[i].release, nullptr) << release.steps[i].label;
}

// In keyStates 0 is up, 1 is held and 2 is pressed this frame. Alt counts with 1 or 2, F4 only
// with 2, so keeping F4 down does not quit.
TEST(EngineOrder, QuitKeysNeedAltHeldAndF4PressedThisFrame) {
    const struct {
        uint8_t alt, f4;
        bool quits;
    } cases[] = {
        {0, 2, false},  // F4 alone
        {1, 0, false},  // Alt alone
        {1, 1, false},  // F4 held from an earlier frame
        {1, 2, true},   {2, 2, true},
    };
    QEZ::QEZEngine*& engine = QEZ::QEZEngine::Instance();
    QEZ::Input* input = QEZ::Input::Instance();
    for (const auto& c : cases) {
        // Set again for each case, since a quitting case clears it.
        engine->running = true;
        input->keyStates[QEZ::Input::kAltIndex] = c.alt;
        input->keyStates[QEZ::VK_F4_CODE] = c.f4;
        QEZ::QEZEngine::CheckQuitKeys();
        EXPECT_EQ(!engine->running, c.quits) << int(c.alt) << " " << int(c.f4);
    }
    input->keyStates[QEZ::Input::kAltIndex] = input->keyStates[QEZ::VK_F4_CODE] = 0;
    engine->running = false;
}

TEST(EngineOrder, ProfiledFramePrintsNineTimedLinesInOrder) {
    std::ostringstream out;
    QEZ::QEZEngine::ProfiledFrame(out);
    std::string text = out.str();
    const std::string clear = "\x1b[H\x1b[2J";
    ASSERT_EQ(text.rfind(clear, 0), 0u) << "starts by clearing the terminal";
    std::istringstream lines(text.substr(clear.size()));
    const char* labels[] = {"WinMan: ", "Input: ", "Scene: ", "Audio: ", "Logic: ",
                            "Physics: ", "Graph: ", "Resman: ", "BackGround: "};
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        // Keeps labels[count++] inside its nine entries if a tenth line is printed.
        ASSERT_LT(count, 9);
        const std::string label = labels[count++];
        ASSERT_EQ(line.rfind(label, 0), 0u) << line;
        const std::string number = line.substr(label.size());
        // An empty string has no non-digit either, so the next check alone would let a missing
        // number pass.
        ASSERT_FALSE(number.empty());
        EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << line;
    }
    // The loop alone would accept too few lines.
    EXPECT_EQ(count, 9);
}
