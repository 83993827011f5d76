/*
 * Tests the frame limiter and the frame statistics on made-up times, without a display or a real
 * clock. The limiter is told when a frame was shown and returns how long to wait, and the tests
 * add that wait and a pretend working time to now. The statistics are fed frame and work times in
 * seconds and asked for percentiles, counts and text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gl/FrameStats.h"
#include "platform/sdl/FrameLimiter.h"

using Platform::Gl::FrameStats;
using Platform::Sdl::FrameLimiter;

namespace {

constexpr double Refresh = 1.0 / 60.0;

// Frames shown every `interval` seconds for a second, each after the wait the limiter asked
// for; returns the waits.
std::vector<double> ShowFrames(FrameLimiter& limiter, double interval, double& now) {
    std::vector<double> waits;
    for (int frame = 0; frame < 60; ++frame) {
        const double wait = limiter.FrameShown(now);
        waits.push_back(wait);
        now += wait + interval;
    }
    return waits;
}

TEST(FrameLimiter, NeverDelaysFramesTheDisplayAlreadyHoldsBack) {
    // Frames at the refresh rate, 2% quicker, and at two and a half refreshes. The 2% case shows
    // that slight jitter is not taken for an unheld display.
    for (const double interval : {Refresh, Refresh * 0.98, Refresh * 2.5}) {
        FrameLimiter limiter(Refresh);
        double now = 10.0;
        for (const double wait : ShowFrames(limiter, interval, now)) {
            EXPECT_EQ(wait, 0.0) << "frames every " << interval << " s";
        }
        EXPECT_FALSE(limiter.Limiting());
    }
}

TEST(FrameLimiter, KeepsFramesNobodyHoldsBackToTheDisplaysRate) {
    FrameLimiter limiter(Refresh);
    double now = 10.0;
    ShowFrames(limiter, 0.001, now);  // long enough to tell
    ASSERT_TRUE(limiter.Limiting());
    const double start = now;
    int frames = 0;
    for (; now < start + 1.0; ++frames) {
        // With 4 ms of work the wait should fill up the rest of a 16.7 ms refresh, giving about 60
        // frames in the second.
        now += limiter.FrameShown(now) + 0.004;
    }
    EXPECT_NEAR(frames, 60, 1);
}

TEST(FrameLimiter, AFrameThatRanLateIsNotMadeUpForByHurriedOnes) {
    FrameLimiter limiter(Refresh);
    double now = 10.0;
    ShowFrames(limiter, 0.001, now);
    ASSERT_TRUE(limiter.Limiting());
    now += limiter.FrameShown(now) + 0.2;  // a stall: a screen opened, say
    const double afterStall = limiter.FrameShown(now);
    EXPECT_EQ(afterStall, 0.0);
    // The schedule starts afresh from the late frame: a frame 1 ms after it waits the remaining
    // 15.7 ms, instead of rushing through the refreshes lost in the 0.2 s stall.
    EXPECT_NEAR(limiter.FrameShown(now + 0.001), Refresh - 0.001, 1e-9);
}

TEST(FrameStats, GivesTheMedianAndTheSlowFramesOfTheWholeSession) {
    FrameStats stats;
    // 990 smooth frames and ten hitches; far more frames than any bin holds at once.
    for (int frame = 0; frame < 100000; ++frame) {
        // Every hundredth frame is slow, 1000 in all. The slowest 1% are therefore hitches, which
        // puts the 98th percentile among the smooth frames and the 99.5th among the slow ones.
        const bool hitch = frame % 100 == 99;
        stats.Add(hitch ? 0.050 : 0.0167, hitch ? 0.045 : 0.008, {});
    }
    EXPECT_EQ(stats.Frames(), 100000u);
    EXPECT_NEAR(stats.FrameTimePercentile(0.5), 0.0167, 0.0001);
    EXPECT_NEAR(stats.FrameTimePercentile(0.98), 0.0167, 0.0001);
    EXPECT_NEAR(stats.FrameTimePercentile(0.995), 0.050, 0.0001);
    EXPECT_NEAR(stats.WorkPercentile(0.5), 0.008, 0.0001);
    EXPECT_NEAR(stats.WorkPercentile(1.0), 0.045, 0.0001);
    EXPECT_DOUBLE_EQ(stats.LongestFrame(), 0.050);
    // A 50 ms frame spans three refreshes at 60 Hz yet adds one here, so the count is of slow
    // frames.
    EXPECT_EQ(stats.SkippedRefreshes(), 1000u);
}

TEST(FrameStats, CountsAStallLongerThanItsBinsAsTheLongest) {
    FrameStats stats;
    stats.Add(3.0, 3.0, {});
    // Percentiles come from bins that end at 0.25 s, so a 3 s stall reads as 0.25 there. The
    // longest frame is kept apart and stays exact.
    EXPECT_DOUBLE_EQ(stats.FrameTimePercentile(0.99), 0.25);
    EXPECT_DOUBLE_EQ(stats.LongestFrame(), 3.0);
    EXPECT_NE(stats.Summary().find("longest 3000.0 ms, 1 over 25 ms"), std::string::npos)
        << stats.Summary();
}

TEST(FrameStats, OverlayShowsTheFrameTimeDrawsAndTriangles) {
    FrameStats stats;
    stats.Add(0.0125, 0.004, {38, 41250, 30});
    EXPECT_EQ(stats.OverlayText(), "12.5 ms (work 4.0)  38 draws  41250 triangles");
    // The median comes from a bin and may be slightly off 12.5, so only its whole part is
    // compared.
    EXPECT_NE(stats.Summary().find("over 1 frames: median 12."), std::string::npos)
        << stats.Summary();
}

}  // namespace
