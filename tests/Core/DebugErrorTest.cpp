/*
 * Drives the error reporting functions and checks the boxes they produce. Most tests put an
 * ErrorRecorder on the stack before the first report, then compare its boxes, in order, with the
 * expected titles and texts. The death test installs its own reporter in a child process, because
 * there the process really ends. The tests of exit codes, message paths and box texts call those
 * helpers directly and need no reporter for it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Core/DebugError.h"
#include "Platform/Platform.h"
#include "Support/ErrorRecorder.h"

using testing_support::ErrorRecorder;
using testing_support::ExitCalled;

// The two calls have opposite senses: DebugAssert reports when its condition is false,
// DebugErrorIf when it is true.
TEST(DebugError, BoxesShowOnlyWhenTheirConditionSaysSo) {
    ErrorRecorder rec;
    DebugAssert(true, "f.cpp", 1, "never");
    DebugErrorIf(false, "f.cpp", 1, "never");
    EXPECT_EQ(rec.Count(), 0u);

    DebugAssert(false, "src/a.cpp", 12, "plain text");
    DebugErrorIf(true, "src/b.cpp", 34, "value %d of %s", 7, "x");
    ASSERT_EQ(rec.Count(), 2u);
    EXPECT_EQ(rec.boxes[0].title, "ASSERT FAILED!");
    // The whole text carries source file, line and the quoted message; Message() in the later
    // checks yields the part between the quotes.
    EXPECT_EQ(rec.boxes[0].text, "FILE:\tsrc/a.cpp\nLINE:\t12\nMESSAGE:\n\n\"plain text\"");
    EXPECT_EQ(rec.boxes[1].title, "ERROR!");
    EXPECT_EQ(rec.boxes[1].Message(), "value 7 of x");
}

TEST(DebugError, DataTextWithFormatCharactersIsShownAsItStands) {
    ErrorRecorder rec;
    // The argument itself contains %n and %s. Once formatted, the text must not serve as a format
    // again, or those would consume arguments that were never passed.
    DebugErrorIf(true, "f.cpp", 1, "ResMan:File %s does not exist", "./data/%n%s.png");
    EXPECT_EQ(rec.boxes.at(0).Message(), "ResMan:File ./data/%n%s.png does not exist");
}

TEST(DebugError, LongMessagesAreCutToTheBox) {
    ErrorRecorder rec;
    const std::string longText(10000, 'a');
    DebugErrorIf(true, "f.cpp", 1, "%s", longText.c_str());
    // The limit counts the terminating null, so a full box holds one character less than
    // kErrorTextSize.
    EXPECT_EQ(rec.boxes.at(0).text.size(), size_t(QEZ::kErrorTextSize - 1));
}

TEST(DebugError, RetryBreaksOnlyAndCarriesOn) {
    ErrorRecorder rec;
    rec.answer = QEZ::ReportAnswer::Retry;
    DebugAssert(false, "f.cpp", 1, "x");
    EXPECT_EQ(rec.breaks, 1);
}

TEST(DebugError, RelativePathDropsTheLowerCasedWorkingDirectory) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string lower = cwd;
    // The inputs are built from the lower-cased directory, so the cases also hold where the real
    // one has capitals. The cast is needed because tolower is undefined for negative char values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    char out[QEZ::kErrorTextSize];
    // With a working directory of "/w/game", "/w/game/src/scene/file.h" keeps its leading slash as
    // "/src/scene/file.h", and "/w/gam", one character short of the directory, gives an empty
    // string.
    const struct {
        std::string in, out;
    } cases[] = {
        {lower + "/src/scene/file.h", "/src/scene/file.h"},
        {"relative/path.cpp", "relative/path.cpp"},
        {lower.substr(0, lower.size() - 1), ""},  // a prefix of the directory
    };
    for (const auto& c : cases) {
        // The buffer is reused, so the empty result of the last case has to be written over the
        // path left by the one before.
        MakeRelativePath(c.in.c_str(), out);
        EXPECT_EQ(std::string(out), c.out) << c.in;
    }
}

TEST(DebugError, FatalErrorTextAndNonZeroStatus) {
    EXPECT_EQ(QEZ::NonZeroExitCode(5), 5);
    // A process status keeps only the low 8 bits, so 256 would reach the parent as 0, which means
    // success; it becomes 1 instead. A real 0 stays 0.
    EXPECT_EQ(QEZ::NonZeroExitCode(256), 1);
    EXPECT_EQ(QEZ::NonZeroExitCode(0), 0);

    ErrorRecorder rec;
    platform::SetLastSystemError(1400, "Invalid window handle.");
    try {
        ExitWithLastError("CreateWindow: ");
        // Reached only if the call comes back without throwing ExitCalled, which stands for the
        // end of the process here.
        FAIL() << "returned";
    } catch (const ExitCalled& exit) {
        EXPECT_TRUE(exit.immediate);
        EXPECT_EQ(exit.code, QEZ::NonZeroExitCode(1400));
    }
    ASSERT_EQ(rec.Count(), 1u);
    EXPECT_EQ(rec.boxes[0].title, "Error");
    // Two spaces follow the colon: one ends the caller's prefix, the other comes before "failed".
    EXPECT_EQ(rec.boxes[0].text, "CreateWindow:  failed with error 1400: Invalid window handle.");
}

namespace {
struct AbortingReporter : QEZ::IErrorReporter {
    QEZ::ReportAnswer Report(const char*, const char*) override { return QEZ::ReportAnswer::Abort; }
    void ReportFatal(const char*, const char*) override {}
};
}  // namespace

TEST(DebugErrorDeathTest, AbortEndsTheProcessWithStatusOne) {
    // In this style the child starts the test binary afresh instead of continuing from a bare
    // fork, which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child only, so the reporter set there does not replace the one in the
    // parent. The empty pattern accepts any output on standard error.
    EXPECT_EXIT(
        {
            static AbortingReporter reporter;
            QEZ::SetErrorReporter(&reporter);
            DebugErrorIf(true, "f.cpp", 1, "boom");
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(DebugError, ABatchShowsOneBoxPerFileListingItsProblems) {
    ErrorRecorder rec;
    {
        QEZ::ReportBatch outer;
        DebugAssert(false, "a.cpp", 1, "./data/Images/Background/Background.info line 5: \"Z\" is nan");
        DebugErrorIf(true, "b.cpp", 2, "./data/Objects/Weapons.info: \"BasicCD\" is not a number");
        {
            // A nested batch adds to the outer one; its end shows nothing.
            QEZ::ReportBatch inner;
            DebugAssert(false, "a.cpp", 3, "./data/Images/Background/Background.info line 9: \"xSize\" is 1e+30");
            DebugAssert(false, "c.cpp", 4, "Creator for QEZ::Bogus not registered.");
        }
        EXPECT_EQ(rec.Count(), 0u) << "held until the outermost batch ends";
        DebugAssert(false, "a.cpp", 5, "./data/Images/Background/Background.info: no Level_3");
    }
    ASSERT_EQ(rec.Count(), 3u);
    // Boxes follow the order in which their files were first named: Background, Weapons, then the
    // message without a path, which gets a box of its own.
    EXPECT_EQ(rec.boxes[0].title, "ASSERT FAILED!");
    // Several problems share one heading with the path and their count, and each line drops the
    // path. A single problem, as in the next box, keeps its message unchanged.
    EXPECT_EQ(rec.boxes[0].Message(),
              "./data/Images/Background/Background.info: 3 problems:\n"
              "- line 5: \"Z\" is nan\n- line 9: \"xSize\" is 1e+30\n- no Level_3");
    EXPECT_EQ(rec.boxes[1].title, "ERROR!");
    EXPECT_EQ(rec.boxes[1].Message(), "./data/Objects/Weapons.info: \"BasicCD\" is not a number");
    EXPECT_EQ(rec.boxes[2].Message(), "Creator for QEZ::Bogus not registered.");

    DebugAssert(false, "a.cpp", 6, "./data/x.info: shown at once outside a batch");
    EXPECT_EQ(rec.Count(), 4u);
}

TEST(DebugError, MessageFileIsThePathAMessageStartsWith) {
    // The path ends at a colon or before " line <number>", not at the first blank, as "Game
    // Over.lvl" shows. A path followed by neither gives an empty result.
    const struct {
        const char* message;
        const char* file;
    } cases[] = {
        {"./data/Levels/Game Over.lvl: scene missing", "./data/Levels/Game Over.lvl"},
        {"./data/a.info line 12: \"K\" is 3", "./data/a.info"},
        {"This component depends on a QEZ::Renderable component", ""},
        {"Couldn't load xmlfile", ""},
        {"./data/no-colon-at-all.info", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QEZ::MessageFile(c.message), c.file) << c.message;
}

TEST(DebugError, TheBoxShowsTheMessageWithoutTheSourceFileAndAtMostFortyLines) {
    EXPECT_EQ(QEZ::BoxText("FILE:\t/build/src/Scene/x.cpp\nLINE:\t7\nMESSAGE:\n\n\"./data/a.lvl: gone\""),
              "./data/a.lvl: gone");
    std::string many = "FILE:\tx.cpp\nLINE:\t1\nMESSAGE:\n\n\"head";
    // The head and 65 problems make 66 lines. The first 40 are kept, the head and problems 0 to
    // 38, and a closing line counts the other 26, hence 40 line breaks.
    for (int i = 0; i < 65; ++i) many += "\n- problem " + std::to_string(i);
    many += "\"";
    const std::string shown = QEZ::BoxText(many.c_str());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 40);
    EXPECT_NE(shown.find("- problem 38\n... and 26 more lines on standard error"), std::string::npos) << shown;
    EXPECT_EQ(QEZ::BoxText("plain text"), "plain text");
}
