/*
 * Checks where a haptic call ends up: at a device callback and in a record, with the switch, a new
 * engine and a throwing callback each changing the outcome. The fixture connects a callback that
 * collects patterns in a vector, and the tests then make an Engine before they buzz. Callback,
 * switch and record are reached through static calls, so they are shared between tests and have to
 * be put back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Log.h"

using Platform::Engine;
using Platform::HapticPattern;
using Platform::Haptics;

namespace {

// Each test makes its own engine, the way the game starts a run.
struct HapticsTest : ::testing::Test {
    std::vector<HapticPattern> buzzed;

    HapticsTest() {
        Haptics::SetBackend([this](HapticPattern pattern) { buzzed.push_back(pattern); });
    }
    // The callback holds a pointer to this fixture, so it is disconnected before the vector goes
    // away. It also leaves later tests without a device.
    ~HapticsTest() override { Haptics::SetBackend(nullptr); }
};

}  // namespace

TEST_F(HapticsTest, EveryCallReachesTheDeviceAndTheRecordInOrder) {
    Engine engine;
    Haptics::HeavyImpact();
    Haptics::Failure();
    Haptics::Success();
    const std::vector<HapticPattern> expected{HapticPattern::HeavyImpact, HapticPattern::Failure,
                                              HapticPattern::Success};
    EXPECT_EQ(buzzed, expected);
    EXPECT_EQ(Haptics::Record(), expected);
}

TEST_F(HapticsTest, SwitchedOffNothingBuzzesAndNothingIsRecorded) {
    Engine engine;
    Haptics::SetEnabled(false);
    Haptics::HeavyImpact();
    EXPECT_TRUE(buzzed.empty());
    EXPECT_TRUE(Haptics::Record().empty());
    Haptics::SetEnabled(true);
    Haptics::Success();
    EXPECT_EQ(buzzed, std::vector<HapticPattern>{HapticPattern::Success});
}

TEST_F(HapticsTest, ANewEngineClearsTheRecordAndSwitchesHapticsBackOn) {
    {
        Engine first;
        Haptics::Success();
        Haptics::SetEnabled(false);
    }
    Engine next;
    EXPECT_TRUE(Haptics::Record().empty());
    EXPECT_TRUE(Haptics::Enabled());
    // One buzz came under the first engine and one comes here, so the device has seen two although
    // the record was emptied in between.
    Haptics::Failure();
    EXPECT_EQ(buzzed.size(), 2u);  // the device stays connected
}

TEST_F(HapticsTest, AFailingDeviceIsLoggedAndTheGameGoesOn) {
    Engine engine;
    // This takes the place of the fixture's collector, so only the record can show that the call
    // still counted.
    Haptics::SetBackend([](HapticPattern) { throw std::runtime_error("motor gone"); });
    Platform::LogCapture log;
    Haptics::HeavyImpact();
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Haptics: the device failed to buzz: motor gone"});
    EXPECT_EQ(Haptics::Record().size(), 1u);
}

TEST(Haptics, WithoutADeviceTheCallsAreOnlyRecorded) {
    Engine engine;
    Haptics::HeavyImpact();
    EXPECT_EQ(Haptics::Record(), std::vector<HapticPattern>{HapticPattern::HeavyImpact});
}
