/*
 * Checks how the cloud helper starts up and which remote settings its getters answer at each
 * stage. A launch runs a dependency check, then announces that the cloud is initialized, then
 * fetches the server's file, and the tests stop the simulated clock between these steps. Until a
 * fetch succeeds the getters answer built-in defaults, and a failed fetch or check leaves them in
 * place. One test needs no engine and covers only the conversion of a value's text to a number or
 * a flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ServiceTestFixture.h"
#include "common/HostileFiles.h"
#include "platform/Log.h"
#include "platform/sdk/LocalCloudPlatform.h"
#include "platform/sdk/LocalPushMessaging.h"
#include "platform/sdk/LocalRemoteSettings.h"
#include "platform/sdk/RemoteValue.h"
#include "services/CloudServicesHelper.h"

namespace Crashyard {
namespace {

using Platform::Sdk::RemoteValue;
using Platform::Sdk::RemoteValueSource;

class RemoteSettings : public Testing::ServiceTest {
protected:
    // Past the dependency check (0.5 s), before the fetch ends (1 s later).
    static constexpr double kUntilInitialized = 0.6;
    // The check and the fetch take 0.5 + 1 = 1.5 s together, so this leaves half a second to
    // spare.
    static constexpr double kUntilFetched = 2.0;

    // No time has run when this returns, so a test can still subscribe to CloudInitialized before
    // it is raised. The helper belongs to the current launch, so take it again after another one.
    CloudServicesHelper& StartCloud() {
        Launch();
        return *CloudServicesHelper::Instance();
    }
};

// Every getter answers the built-in table: a Normal bot, the default lengths and switches.
void ExpectBuiltInDefaults(const CloudServicesHelper& cloud) {
    EXPECT_EQ(cloud.GetNormalGameDuration(), 30);
    EXPECT_EQ(cloud.GetBonusGameDuration(), 30);
    EXPECT_EQ(cloud.GetChallengeModeGameDuration(), 45);
    EXPECT_EQ(cloud.GetTournamentWaitTime(), 4);
    EXPECT_FALSE(cloud.GetUseRandomScene());
    EXPECT_EQ(cloud.GetInterstitialPosition(), 0);
    EXPECT_EQ(cloud.GetNoThanksButtonDelay(), 3);
    EXPECT_EQ(cloud.GetAdNetwork(), "primary");
    EXPECT_EQ(cloud.GetRemoteConfigIntValue("round_time"), 30);
    EXPECT_FALSE(cloud.GetIsTournamentUiActive());
    EXPECT_EQ(cloud.GetHitDataSetType(), 1);
    EXPECT_EQ(cloud.GetBallFlyType(), 0);
    // Only the source is compared, not the text. It must be Default even when the service itself
    // has no defaults registered, as after a failed dependency check.
    EXPECT_EQ(cloud.GetRemoteValue("bot_hit_data").Source(), RemoteValueSource::Default);
}

TEST_F(RemoteSettings, GettersAnswerTheBuiltInDefaultsInTableOrder) {
    CloudServicesHelper& cloud = StartCloud();
    {
        SCOPED_TRACE("before the defaults are registered");
        ExpectBuiltInDefaults(cloud);
    }
    RunFor(kUntilFetched);
    ASSERT_TRUE(cloud.IsCloudInitialized());
    EXPECT_TRUE(cloud.IsRemoteDataActive());  // the fetch failed: no server is set
    ExpectBuiltInDefaults(cloud);

    const std::vector<std::string> registered{
        "normal_game_time",        "bonus_game_time", "challenge_mode_game_time",
        "tournament_wait_time",    "random_scene",    "interstitial_position",
        "nothanks_button_delay",   "ad_network",      "round_time",
        "is_tournament_ui_active", "bot_hit_data",    "ball_fly_type"};
    // Comparing whole vectors makes the order of the keys count as well as their presence.
    EXPECT_EQ(Host().LocalRemote().DefaultKeys(), registered);
}

TEST_F(RemoteSettings, AHostileServerFileIsAFailedFetchWithoutHangingOrCrashing) {
    const Testing::HostilePlanter planter;
    const std::string good = R"({"normal_game_time": 60})";
    const std::size_t limit = Platform::Sdk::LocalRemoteSettings::MaxServerFileBytes;
    for (const auto& hostile : Testing::HostileFiles(good, limit)) {
        SCOPED_TRACE(hostile.name);
        // The framework has already called SetUp once, so each pass first undoes the setup before
        // it and then starts on a new install. PathOf must be asked after SetUp, because it builds
        // on the new install's folder.
        TearDown();
        SetUp();
        Settings().remoteConfigPath = PathOf("server.json");
        planter.Plant(hostile, Settings().remoteConfigPath);
        const Testing::FifoWatchdog watchdog(Settings().remoteConfigPath);
        Platform::LogCapture log;
        CloudServicesHelper& cloud = StartCloud();
        RunFor(kUntilFetched);

        EXPECT_FALSE(watchdog.Unblocked());
        // The server's file is one the player names, so a link to a good one is followed.
        const bool followed = hostile.kind == Testing::HostileFile::Kind::LinkOut;
        EXPECT_EQ(cloud.GetNormalGameDuration(), followed ? 60 : 30);
        // The value 30 alone could also mean that the fetch had not ended yet. The logged line
        // proves that it ended in failure, and its absence for the followed link proves the
        // opposite.
        const bool failed = std::any_of(
            log.Lines().begin(), log.Lines().end(),
            [](const auto& line) { return line.text.starts_with("Remote settings fetch failed"); });
        EXPECT_EQ(failed, !followed);
    }
}

TEST_F(RemoteSettings, AReadRightAfterCloudInitializedIsTheDefaultAndTheServerValueAfterTheFetch) {
    WriteFile("server.json", R"({"normal_game_time": 60, "is_tournament_ui_active": true})");
    Settings().remoteConfigPath = PathOf("server.json");
    CloudServicesHelper& cloud = StartCloud();
    std::vector<int> readAtInitialized;
    cloud.CloudInitialized.Subscribe(
        [&] { readAtInitialized.push_back(cloud.GetNormalGameDuration()); });

    // At 0.6 s the check has ended and the fetch has not, so the event has been raised while the
    // defaults still answer. The next run carries the clock to 2.6 s, well past the end of the
    // fetch at 1.5 s.
    RunFor(kUntilInitialized);
    EXPECT_EQ(readAtInitialized, std::vector<int>{30});
    EXPECT_FALSE(cloud.IsRemoteDataActive());
    EXPECT_EQ(cloud.GetNormalGameDuration(), 30);

    RunFor(kUntilFetched);
    EXPECT_TRUE(cloud.IsRemoteDataActive());
    EXPECT_EQ(cloud.GetNormalGameDuration(), 60);
    EXPECT_TRUE(cloud.GetIsTournamentUiActive());
    EXPECT_EQ(cloud.GetBonusGameDuration(), 30);  // not sent: the default stays
    // The arrival of the server's values does not raise the event again, so a subscriber that read
    // a default then keeps it until it asks once more.
    EXPECT_EQ(readAtInitialized.size(), 1u);
}

TEST_F(RemoteSettings, ServerValuesReachTheGettersAsTheServiceConvertsThem) {
    // Beyond 32 bits the low 32 bits stay: 2^32 + 30 reads 30, 2^31 reads as the lowest int.
    WriteFile("server.json", R"({"normal_game_time": 4294967326,
                                 "bonus_game_time": 2147483648,
                                 "challenge_mode_game_time": "50",
                                 "tournament_wait_time": 2.9,
                                 "nothanks_button_delay": "soon",
                                 "ball_fly_type": 2,
                                 "random_scene": "yes",
                                 "ad_network": 7})");
    Settings().remoteConfigPath = PathOf("server.json");
    CloudServicesHelper& cloud = StartCloud();
    RunFor(kUntilFetched);

    EXPECT_EQ(cloud.GetNormalGameDuration(), 30);
    // The lowest int is written as a subtraction because 2147483648 does not fit a 32-bit int as a
    // literal.
    EXPECT_EQ(cloud.GetBonusGameDuration(), -2147483647 - 1);
    EXPECT_EQ(cloud.GetChallengeModeGameDuration(), 50);
    EXPECT_EQ(cloud.GetTournamentWaitTime(), 2);
    // Text that is no number reads as 0, not as the built-in 3: a key the server sent replaces the
    // default even when its value is of no use.
    EXPECT_EQ(cloud.GetNoThanksButtonDelay(), 0);
    // 2 is passed on as it is; only 1 means the bent flight to whoever reads it.
    EXPECT_EQ(cloud.GetBallFlyType(), 2);
    EXPECT_TRUE(cloud.GetUseRandomScene());
    EXPECT_EQ(cloud.GetAdNetwork(), "7");
}

TEST(RemoteValue, ConvertsItsTextLikeARemoteSettingsService) {
    struct Case {
        std::string text;
        std::int64_t number;
        bool flag;
    };
    // Numbers may have spaces around them, a sign, a fraction or an exponent. Fractions are cut
    // towards zero, so -2.9 gives -2, and a number beyond 64 bits gives 0 instead of the nearest
    // limit. A flag is true for 1, true, yes and on, but 30 is not a true flag, and words such as
    // true have no number.
    const std::vector<Case> cases{
        {"30", 30, false},
        {" -12 ", -12, false},
        {"+7", 7, false},
        {"9223372036854775807", 9223372036854775807, false},
        {"9223372036854775808", 0, false},  // beyond 64 bits
        {"2.9", 2, false},
        {"-2.9", -2, false},
        {"1e3", 1000, false},
        {"1", 1, true},
        {"0", 0, false},
        {"true", 0, true},
        {"TRUE", 0, true},
        {"yes", 0, true},
        {"on", 0, true},
        {"false", 0, false},
        {"maybe", 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const RemoteValue value(c.text, RemoteValueSource::Remote);
        EXPECT_EQ(value.LongValue(), c.number);
        EXPECT_EQ(value.BooleanValue(), c.flag);
        EXPECT_EQ(value.StringValue(), c.text);
    }
    // Static marks a value that neither the server nor a default supplied, which is also what an
    // unknown key answers.
    EXPECT_EQ(RemoteValue().Source(), RemoteValueSource::Static);
}

TEST_F(RemoteSettings, AMissingOrBrokenServerIsAFailedFetchThatKeepsTheDefaults) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> servers{
        {"no file", std::nullopt},
        {"not JSON", R"({"normal_game_time": 6)"},
        {"not an object", R"([60])"},
    };
    for (const auto& [name, content] : servers) {
        SCOPED_TRACE(name);
        if (content) {
            WriteFile("server.json", *content);
        } else {
            // On the first pass there is nothing to remove, and remove() then just returns false.
            std::filesystem::remove(PathOf("server.json"));
        }
        Settings().remoteConfigPath = PathOf("server.json");
        Platform::LogCapture log;
        CloudServicesHelper& cloud = StartCloud();
        RunFor(kUntilFetched);
        EXPECT_TRUE(cloud.IsRemoteDataActive());
        EXPECT_EQ(cloud.GetNormalGameDuration(), 30);
        // IsRemoteDataActive() turns true once the fetch is over, whatever its outcome. The
        // activation count is what shows that nothing from the server was taken, such as the 6 in
        // the JSON that is cut short.
        EXPECT_EQ(Host().LocalRemote().Activations(), 0);
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST_F(RemoteSettings, AFailedDependencyCheckStopsTheStartUpForTheRun) {
    Settings().cloudDependencyStatus = 3;
    Platform::LogCapture log;
    CloudServicesHelper& cloud = StartCloud();
    int initialized = 0;
    cloud.CloudInitialized.Subscribe([&] { ++initialized; });
    // Five seconds is far beyond the 1.5 s a normal start-up and fetch need, so a late retry
    // within that time would show in the counts below.
    RunFor(5.0);

    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "Could not resolve all cloud dependencies: UnavailableMissing"});
    EXPECT_FALSE(cloud.IsCloudInitialized());
    EXPECT_FALSE(cloud.IsRemoteDataActive());
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(Host().LocalRemote().ServerFetches(), 0);
    EXPECT_FALSE(Host().LocalPush().TokenReceived.HasSubscribers());
    // The service knows no defaults now; the game still plays on its built-in ones.
    EXPECT_TRUE(Host().LocalRemote().DefaultKeys().empty());
    ExpectBuiltInDefaults(cloud);
    EXPECT_EQ(cloud.GetRemoteValue("no_such_key").Source(), RemoteValueSource::Static);
    EXPECT_EQ(cloud.GetRemoteConfigIntValue("no_such_key"), 0);
}

TEST_F(RemoteSettings, ComingBackFromTheBackgroundFetchesNothing) {
    StartCloud();
    RunFor(kUntilFetched);
    GetEngine().SetApplicationPaused(true);
    RunFor(1.0);
    GetEngine().SetApplicationPaused(false);
    // Long enough for another check and fetch to finish, so counts that stay at 1 mean that none
    // was started.
    RunFor(kUntilFetched);
    EXPECT_EQ(Host().LocalRemote().ServerFetches(), 1);
    EXPECT_EQ(Host().LocalCloud().DependencyChecks(), 1);
}

}  // namespace
}  // namespace Crashyard
