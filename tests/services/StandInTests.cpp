/*
 * Checks the shared parts the local services are built on: the host's queue of delayed work and
 * its wall clock, the UTC text format, the ad overlay and the start-up options. The queue tests
 * need a launched engine, because posted work runs only as frames pass, and they step those frames
 * themselves. The overlay and the settings are tested as plain objects without an engine; the
 * overlay's time moves only through Advance. Handlers and posted callbacks write to local lists,
 * so the tests can check the order of events as well as their number.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ServiceTestFixture.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/UtcTime.h"

namespace Crashyard {
namespace {

using Platform::Sdk::AdOutcome;
using Platform::Sdk::ServiceSettings;

class ServiceHostQueue : public Testing::ServiceTest {};

TEST_F(ServiceHostQueue, AnswersComeInLaterFramesByDueTimeThenByOrder) {
    Launch();
    Platform::Sdk::ServiceHost& host = Host();
    std::vector<std::string> ran;
    // Posted first but due last, so a queue that went by posting order alone would fail.
    host.Post(0.5, [&] { ran.push_back("half a second"); });
    host.Post(0.0, [&] {
        ran.push_back("first");
        // Due at once, yet it waits for the next frame, so work that posts more work cannot keep a
        // single frame busy forever.
        host.Post(0.0, [&] { ran.push_back("posted while running"); });
    });
    host.Post(0.0, [&] { ran.push_back("second"); });
    const std::uint64_t cancelled = host.Post(0.0, [&] { ran.push_back("cancelled"); });
    host.Cancel(cancelled);
    EXPECT_TRUE(ran.empty());  // never inside the call that asked

    RunFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    GetEngine().SetTimeScale(0.0f);  // services keep answering in a paused game
    RunFrames(1);
    EXPECT_EQ(ran.back(), "posted while running");
    RunFor(0.5);
    EXPECT_EQ(ran.back(), "half a second");
    // Four of the five posts ran; the cancelled one is the one left out.
    EXPECT_EQ(ran.size(), 4u);
}

TEST_F(ServiceHostQueue, WorkPostedFromOtherThreadsRunsOnceEachOnTheMainThread) {
    Launch();
    Platform::Sdk::ServiceHost& host = Host();
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int Threads = 8;
    constexpr int PostsEach = 500;
    // Plain ints need no lock here, because the callbacks are expected on the main thread alone,
    // where the counts are also read.
    std::vector<int> ranPerThread(Threads, 0);
    int offTheMainThread = 0;
    std::vector<std::thread> senders;
    senders.reserve(Threads);
    for (int sender = 0; sender < Threads; ++sender) {
        senders.emplace_back([&, sender] {
            for (int post = 0; post < PostsEach; ++post) {
                // What is cancelled is due later, so the game's frames cannot run it before
                // the cancel comes; the rest is due at once.
                const bool cancelled = post % 50 == 49;
                // The callback copies sender, since it may run after the thread's own lambda and
                // its copy are gone. The names captured by reference are locals of the test and
                // outlive the queue's work.
                const std::uint64_t id = host.Post(cancelled ? 10.0 : 0.0, [&, sender] {
                    ++ranPerThread[static_cast<std::size_t>(sender)];
                    offTheMainThread += std::this_thread::get_id() == mainThread ? 0 : 1;
                });
                if (cancelled) {
                    host.Cancel(id);  // cancelling from any thread too
                }
            }
        });
    }
    // The game goes on meanwhile.
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
    }
    // Once all senders have joined, every post and cancel is in, and the last wait covers them
    // all.
    for (std::thread& sender : senders) {
        sender.join();
    }
    // Runs past the 10 s of the cancelled posts, so that one whose cancel failed would run and be
    // counted.
    RunFor(10.5);
    for (int sender = 0; sender < Threads; ++sender) {
        // Posts 49, 99 and so on up to 499 are cancelled: 500 / 50 = 10 per thread, which leaves
        // 490 to run.
        EXPECT_EQ(ranPerThread[static_cast<std::size_t>(sender)], PostsEach - PostsEach / 50);
    }
    EXPECT_EQ(offTheMainThread, 0);
}

TEST_F(ServiceHostQueue, TheWallClockStartsAtTheSetStartTimeAndMovesWithTheFrames) {
    Launch();
    EXPECT_DOUBLE_EQ(Host().WallClock(), static_cast<double>(Testing::kLaunchTime));
    RunFor(2.0);
    // The clock adds up frame steps, so it is compared with a tolerance, well under the
    // millisecond that the text below shows.
    EXPECT_NEAR(Host().WallClock() - Testing::kLaunchTime, 2.0, 1e-4);
    EXPECT_EQ(Platform::Sdk::FormatUtc(Host().WallClock()), "2026-12-23T10:00:02.000Z");
    // A quarter of a second is exact in a double, so plain equality holds.
    EXPECT_EQ(Platform::Sdk::ParseUtc("2026-12-23T10:00:02.250Z"), Testing::kLaunchTime + 2.25);
    EXPECT_EQ(Platform::Sdk::ParseUtc("2026-12-23T10:00:02Z"), Testing::kLaunchTime + 2.0);
    EXPECT_FALSE(Platform::Sdk::ParseUtc("2026-12-23 10:00:02"));
}

TEST(UtcTime, WritesEveryDateTheCalendarHoldsAndNothingPastIt) {
    EXPECT_EQ(Platform::Sdk::FormatUtc(0.0), "1970-01-01T00:00:00.000Z");
    // The last whole second of the year 9999; the first value in the loop below is one second
    // later.
    EXPECT_EQ(Platform::Sdk::FormatUtc(253402300799.0), "9999-12-31T23:59:59.000Z");
    // The larger values do not fit a 64-bit integer either, so the range has to be checked before
    // any conversion to one.
    for (const double beyond : {253402300800.0, 9.3e18, 1e300, -1e300}) {
        EXPECT_EQ(Platform::Sdk::FormatUtc(beyond), "") << beyond;
    }
}

// A stand-in writes back every date it read: it reads none it could not write.
TEST(UtcTime, ReadsOnlyDatesItCanWriteBack) {
    for (const char* text : {"0000-01-01T00:00:00Z", "9999-12-31T23:59:59.999Z"}) {
        const std::optional<double> seconds = Platform::Sdk::ParseUtc(text);
        ASSERT_TRUE(seconds) << text;
        // Compares the seconds exactly, so a millisecond lost or rounded on the way through the
        // text fails, as .999 would show.
        EXPECT_EQ(Platform::Sdk::ParseUtc(Platform::Sdk::FormatUtc(*seconds)), seconds) << text;
    }
    // Each text breaks one rule: a sign or a space in the year, a one-digit month, a sign in the
    // fraction, a one-digit fraction, second 60, month 00, or no closing Z.
    for (const char* text :
         {"-025-12-24T10:45:52Z", "+026-12-24T10:45:52Z", " 2026-12-24T10:45:52Z",
          "2026-1-24T10:45:52Z", "2026-12-24T10:45:52.-12Z", "2026-12-24T10:45:52.5Z",
          "9999-12-31T23:59:60Z", "0000-00-01T00:00:00Z", "2026-12-24T10:45:52"}) {
        EXPECT_FALSE(Platform::Sdk::ParseUtc(text)) << text;
    }
}

TEST(AdOverlay, CountsDownThenOffersCloseAndSkipsOnlyWhereSkippable) {
    Platform::Sdk::AdOverlay overlay;
    std::vector<std::string> heard;
    Platform::Sdk::AdOverlayHandlers handlers;
    handlers.completed = [&] { heard.push_back("completed"); };
    handlers.closed = [&] { heard.push_back("closed"); };
    handlers.skipped = [&] { heard.push_back("skipped"); };

    Platform::Sdk::AdPresentation skippable{"fallback", "unit", Platform::Sdk::AdFormat::Video,
                                            2.0,        true,   std::nullopt};
    ASSERT_TRUE(overlay.Open(skippable, handlers));
    EXPECT_FALSE(overlay.Open(skippable, handlers));  // one ad at a time
    // The countdown rounds up: 2.0 s shows 2, and the 0.5 s left after advancing 1.5 s shows 1.
    EXPECT_EQ(overlay.CountdownSeconds(), 2);
    EXPECT_TRUE(overlay.HasSkipButton());
    EXPECT_FALSE(overlay.PressClose());
    overlay.Advance(1.5);
    EXPECT_EQ(overlay.CountdownSeconds(), 1);
    // The full 2.0 s are now up: completed is heard, skipping is over and closing becomes
    // possible.
    overlay.Advance(0.5);
    EXPECT_FALSE(overlay.HasSkipButton());
    EXPECT_FALSE(overlay.PressSkip());
    EXPECT_TRUE(overlay.PressClose());
    EXPECT_EQ(heard, (std::vector<std::string>{"completed", "closed"}));

    heard.clear();
    // Not skippable, and the last value lets it close itself 0.5 s after its 1.0 s countdown, with
    // no press.
    Platform::Sdk::AdPresentation closesItself{
        "primary", "unit", Platform::Sdk::AdFormat::RewardedVideo, 1.0, false, 0.5};
    ASSERT_TRUE(overlay.Open(closesItself, handlers));
    EXPECT_FALSE(overlay.HasSkipButton());
    EXPECT_FALSE(overlay.PressSkip());
    overlay.Advance(1.0);
    overlay.Advance(0.5);
    EXPECT_FALSE(overlay.Visible());
    // Closing by itself tells the same handlers in the same order as the button did.
    EXPECT_EQ(heard, (std::vector<std::string>{"completed", "closed"}));
}

TEST(ServiceSettingsOptions, ApplyEachOptionOrSayWhatIsWrong) {
    ServiceSettings settings;
    // Apply answers with an empty string when it took the option and with a message when it did
    // not.
    EXPECT_EQ(settings.Apply("remote-config", "/tmp/server.json"), "");
    EXPECT_EQ(settings.Apply("cloud-status", "3"), "");
    EXPECT_EQ(settings.Apply("ad-unit", "abc"), "");
    EXPECT_EQ(settings.Apply("fallback-game-id", "7654321"), "");
    // The first word sets how loading ends, the second how showing ends.
    EXPECT_EQ(settings.Apply("primary-ads", "fail-to-load,skip"), "");
    EXPECT_EQ(settings.Apply("fallback-ads", "off"), "");
    EXPECT_EQ(settings.Apply("ads-close-after", "1.5"), "");
    EXPECT_EQ(settings.Apply("game-services", "off"), "");
    EXPECT_EQ(settings.Apply("start-time", "1798020000"), "");
    EXPECT_EQ(settings.remoteConfigPath, "/tmp/server.json");
    EXPECT_EQ(settings.cloudDependencyStatus, 3);
    EXPECT_EQ(settings.rewardedAdUnit, "abc");
    EXPECT_EQ(settings.fallbackGameId, "7654321");
    EXPECT_EQ(settings.primaryAds.loads, AdOutcome::FailToLoad);
    EXPECT_EQ(settings.primaryAds.shows, AdOutcome::Skip);
    EXPECT_FALSE(settings.fallbackAds.initializes);
    EXPECT_EQ(settings.fallbackAds.closeAfterSeconds, 1.5);
    EXPECT_FALSE(settings.gameServicesSignIn);
    EXPECT_EQ(settings.startTime, 1798020000);

    const std::vector<std::pair<std::string, std::string>> wrong{
        {"cloud-status", "many"},
        {"primary-ads", "explode"},
        {"ads-close-after", "-1"},
        {"game-services", "maybe"},
        {"start-time", "noon"},
        {"no-such-option", "1"},
        // Past what a date can hold, or what the clocks' arithmetic can take.
        {"start-time", "9223372036854775807"},
        {"start-time", "-1"},
        {"ads-close-after", "inf"},
    };
    for (const auto& [name, value] : wrong) {
        EXPECT_NE(settings.Apply(name, value), "") << name << " " << value;
    }
}

TEST(ServiceSettingsOptions, EnvironmentVariablesNameTheSameOptions) {
    ServiceSettings settings;
    ::setenv("CRASHYARD_REMOTE_CONFIG", "/srv/settings.json", 1);
    ::setenv("CRASHYARD_AD_UNIT", "fromenv", 1);
    // The variables are removed right after this call, before any check, so they do not leak into
    // later tests.
    EXPECT_EQ(settings.ApplyEnvironment(), "");
    ::unsetenv("CRASHYARD_REMOTE_CONFIG");
    ::unsetenv("CRASHYARD_AD_UNIT");
    EXPECT_EQ(settings.remoteConfigPath, "/srv/settings.json");
    EXPECT_EQ(settings.rewardedAdUnit, "fromenv");
    for (const Platform::Sdk::ServiceOption& option : ServiceSettings::Options()) {
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(option.environmentVariable.rfind("CRASHYARD_", 0), 0u) << option.name;
    }
}

}  // namespace
}  // namespace Crashyard
