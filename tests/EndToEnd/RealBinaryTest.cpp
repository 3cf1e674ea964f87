// The shipped binary, started and closed by real_binary.sh beside this file; this case only runs
// the script under a hard time limit and passes its verdict and its measurements on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "EndToEnd/BuildDir.h"

namespace {

constexpr int kSkipped = 77;

TEST(RealBinary, StartsDrawsChangesScreenAndQuitsOnAltF4) {
    const std::string buildDir = e2e::BuildDir();
    ASSERT_FALSE(buildDir.empty()) << "no build directory";
    const std::string command =
        std::string("timeout -k 5 240 bash tests/EndToEnd/real_binary.sh '") + buildDir + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    const int code = WEXITSTATUS(status);
    if (code == kSkipped) GTEST_SKIP() << output;
    std::printf("%s", output.c_str());
    EXPECT_EQ(code, 0) << output;
}

}  // namespace
