#include <gtest/gtest.h>

#include "Core/FRC.h"
#include "Core/Input.h"
#include "Editor/Editor.h"
#include "Support/FakePlatform.h"

namespace {

// The controller alone on the fake platform's clock, cap off, in menu mode so that no pause
// test runs.
class FrameClock : public ::testing::Test {
protected:
    void SetUp() override {
        QEZ::FRC::ReleaseInstance();
        frc = QEZ::FRC::Instance();
        frc->targetFps = 60.0;
        frc->capFrameRate = false;
        frc->menuMode = true;
        host.frequency = 1000000;
        host.counter = 5000000;
    }
    void TearDown() override {
        QEZ::FRC::ReleaseInstance();
    }
    testing_support::FakePlatform fake;
    platform::FakeBackend& host = fake.host;
    QEZ::FRC* frc = nullptr;
};

TEST_F(FrameClock, ReadsThePerformanceCounterInSeconds) {
    host.counter = 2500000;
    EXPECT_DOUBLE_EQ(QEZ::FRC::Clock(), 2.5);
    // A counter beyond what a double holds exactly keeps its last tick: 10^16 + 1 is no double.
    host.frequency = 10000000;
    host.counter = 10000000000000001ull;
    EXPECT_GT(QEZ::FRC::Clock(), 1e9);
}

TEST_F(FrameClock, TheFirstFrameAfterTheResetDoesNotMeasure) {
    frc->Reset();
    host.counter += 500000;  // however long the start took
    frc->Update();
    EXPECT_EQ(frc->frameCount, 1);
    EXPECT_DOUBLE_EQ(frc->dt, 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(frc->frameStart, 5.5);

    host.counter += 20000;  // the next frame took 20 ms
    frc->Update();
    EXPECT_EQ(frc->frameCount, 2);
    EXPECT_NEAR(frc->dt, 0.02, 1e-9);
    EXPECT_NEAR(frc->fps, 50.0, 1e-6);
    EXPECT_DOUBLE_EQ(frc->frameEnd, 5.52);
}

TEST_F(FrameClock, UAndBTogglesTheBackgroundEditorFlag) {
    QEZ::Input* input = QEZ::Input::Instance();
    input->keyStates[66] = 1;
    input->keyStates[85] = 2;
    frc->Update();
    EXPECT_TRUE(frc->backEditorOpen);
    frc->Update();
    EXPECT_FALSE(frc->backEditorOpen);
    input->keyStates[66] = 0;
    frc->Update();
    EXPECT_FALSE(frc->backEditorOpen);
    input->keyStates[85] = 0;
}

}  // namespace
