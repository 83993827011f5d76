#include <gtest/gtest.h>

#include "platform/FixedStepLag.h"

namespace {

using Platform::FrameSteps;
using Platform::MostStepsPerFrame;
using Platform::StepsForFrame;

constexpr double FixedStep = 1.0 / 60.0;

TEST(FixedStepLag, AFrameRunsTheWholeStepsDueAndCarriesTheRest) {
    const struct {
        const char* what;
        double lag;      // in steps, left by the frame before
        double elapsed;  // in steps, since the frame before
        int steps;
        double lagAfter;  // in steps
    } cases[] = {
        {"no time at all", 0.0, 0.0, 0, 0.0},
        {"short of a step waits", 0.0, 0.9, 0, 0.9},
        {"one step exactly", 0.0, 1.0, 1, 0.0},
        {"a fast frame at twice the step's rate", 0.5, 0.5, 1, 0.0},
        {"the lag left adds to the next frame", 0.7, 0.5, 1, 0.2},
        {"a slow frame catches up", 0.0, 2.5, 2, 0.5},
        {"the cap exactly", 0.0, 5.0, MostStepsPerFrame, 0.0},
        {"a stall runs at most the cap and drops the rest", 0.0, 600.0, MostStepsPerFrame, 0.0},
        {"a stall after a lag drops the lag too", 0.9, 4.5, MostStepsPerFrame, 0.0},
    };
    for (const auto& testCase : cases) {
        const FrameSteps frame =
            StepsForFrame(testCase.lag * FixedStep, testCase.elapsed * FixedStep, FixedStep);
        EXPECT_EQ(frame.steps, testCase.steps) << testCase.what;
        EXPECT_NEAR(frame.lag, testCase.lagAfter * FixedStep, 1e-9) << testCase.what;
        EXPECT_LT(frame.lag, FixedStep) << testCase.what;
        // Input is stamped against the time not yet stepped, capped like the steps.
        EXPECT_NEAR(frame.pending, frame.steps * FixedStep + frame.lag, 1e-9) << testCase.what;
    }
}

TEST(FixedStepLag, FramesOfAnyLengthAddUpToTheTimePassedWhileUnderTheCap) {
    // A 144 Hz window: 100 seconds of frames make 6000 steps and leave less than one step.
    double lag = 0.0;
    long steps = 0;
    for (int frame = 0; frame < 14400; ++frame) {
        const FrameSteps next = StepsForFrame(lag, 1.0 / 144.0, FixedStep);
        steps += next.steps;
        lag = next.lag;
    }
    EXPECT_GE(steps, 5999);
    EXPECT_LE(steps, 6000);
    EXPECT_NEAR(static_cast<double>(steps) * FixedStep + lag, 100.0, 1e-6);
}

}  // namespace
