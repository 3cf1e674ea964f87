// The shipped binary, started and closed by the scripts beside this file (real_binary.sh,
// quit_binary.py); each case only runs its script under a hard time limit and passes its verdict
// and its measurements on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "EndToEnd/BuildDir.h"

namespace {

constexpr int kSkipped = 77;

// Runs a harness script under a hard time limit; its exit status and everything it printed.
struct ScriptResult {
    int code = -1;
    std::string output;
};

ScriptResult RunScript(const std::string& command) {
    ScriptResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = pclose(pipe);
    if (WIFEXITED(status)) result.code = WEXITSTATUS(status);
    return result;
}

TEST(RealBinary, StartsDrawsChangesScreenAndQuitsOnAltF4) {
    const std::string buildDir = e2e::BuildDir();
    ASSERT_FALSE(buildDir.empty()) << "no build directory";
    const ScriptResult result = RunScript("timeout -k 5 240 bash tests/EndToEnd/real_binary.sh '" + buildDir + "'");
    if (result.code == kSkipped) GTEST_SKIP() << result.output;
    std::printf("%s", result.output.c_str());
    EXPECT_EQ(result.code, 0) << result.output;
}

// Played to the loading screen's wait, the pause and the game over, the game quits there by
// Alt+F4 (in the loading wait and the pause), the window's close and SIGTERM, within seconds and
// with exit status 0.
TEST(RealBinary, QuitsFromTheLoadingWaitThePauseAndTheGameOver) {
    const std::string buildDir = e2e::BuildDir();
    ASSERT_FALSE(buildDir.empty()) << "no build directory";
    const ScriptResult result =
        RunScript("timeout -k 5 560 /usr/bin/python3 tests/EndToEnd/quit_binary.py '" + buildDir + "'");
    if (result.code == kSkipped) GTEST_SKIP() << result.output;
    std::printf("%s", result.output.c_str());
    EXPECT_EQ(result.code, 0) << result.output;
}

// Fifty starts, five at a time on one shared display: each enters the first splash and none
// begins a pause with no key pressed.
TEST(RealBinary, FiftyStartsEachShowTheFirstSplashAndNeverPauseByThemselves) {
    const std::string buildDir = e2e::BuildDir();
    ASSERT_FALSE(buildDir.empty()) << "no build directory";
    const ScriptResult result =
        RunScript("timeout -k 5 600 /usr/bin/python3 tests/EndToEnd/startup_binary.py '" + buildDir + "' 50 5");
    if (result.code == kSkipped) GTEST_SKIP() << result.output;
    std::printf("%s", result.output.c_str());
    EXPECT_EQ(result.code, 0) << result.output;
}

}  // namespace
