/*
 * Runs the reminder, leaderboard and rating helpers against the local service host and checks what
 * is shown, logged and saved. Each test launches an engine through the shared fixture, lets
 * simulated time run where a service needs it, and reads the outcome from the host. A relaunch
 * moves the start time on, so reminders and the prompt quota can be compared hours or days apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceTestFixture.h"
#include "flow/DataUtility.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/sdk/LocalEventAnalytics.h"
#include "platform/sdk/LocalGameServices.h"
#include "platform/sdk/LocalNotificationService.h"
#include "platform/sdk/LocalStoreReview.h"
#include "services/CloudServicesHelper.h"
#include "services/LeaderboardHelper.h"
#include "services/LocalNotificationHelper.h"
#include "services/RatingRequestHelper.h"
#include "services/SDKManager.h"
#include "services/ServiceObjects.h"

namespace Crashyard {
namespace {

using Platform::Sdk::ScheduledNotification;
using Testing::kDay;
using Testing::kLaunchTime;

// The bodies byte for byte: U+26BE is E2 9A BE, U+1F3BD is F0 9F 8E BD, U+2019 is E2 80 99.
constexpr const char* kFirstDayBytes =
    "\xE2\x9A\xBE Ready to break some Windows? Time to Strike!\xE2\x9A\xBE\xF0\x9F\x8E\xBD";
// A hex escape takes in each hex digit that follows it, so the next character must not be one.
// Here the s after \x99 and the spaces end the escapes.
constexpr const char* kThirdDayBytes =
    "\xE2\x9A\xBE Grab your Bat and let\xE2\x80\x99s score some points!\xE2\x9A\xBE";
constexpr const char* kSeventhDayBytes =
    "\xE2\x9A\xBE We Miss You! Get in and continue your legacy!\xE2\x9A\xBE";

class Reminders : public Testing::ServiceTest {
protected:
    // The cloud start-up ends 0.5 s after launch, when the reminders are scheduled.
    static constexpr double kUntilCloudStarted = 1.0;

    // Zero keeps the fixed start time, and a positive value closes the app and moves that time on.
    // The service objects are placed before time runs, because a reminder helper that arrives
    // after the cloud start-up schedules nothing.
    void LaunchGame(double secondsLater = 0.0) {
        Platform::Engine& engine = secondsLater > 0.0 ? Relaunch(secondsLater) : Launch();
        PlaceServiceObjects(engine.Scenes().MainScene());
        RunFor(kUntilCloudStarted);
    }

    std::vector<ScheduledNotification> Pending() { return Host().Notifications().Pending(); }

    // Three reminders 1, 3 and 7 days after a cloud start-up at `launch` + 0.5 s.
    static void ExpectRemindersAfter(const std::vector<ScheduledNotification>& pending,
                                     double launch) {
        ASSERT_EQ(pending.size(), 3u);
        const std::vector<std::pair<double, std::string>> expected{
            {1, kFirstDayBytes}, {3, kThirdDayBytes}, {7, kSeventhDayBytes}};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pending[i].content.title, "Crashyard");
            EXPECT_EQ(pending[i].content.body, expected[i].second);
            EXPECT_EQ(pending[i].content.categoryIdentifier, "notification.reminder.default");
            // For the second reminder this is 3 * 86400 + 0.5 = 259200.5 seconds. The tolerance is
            // tight enough to tell the end of the cloud start-up from the launch itself.
            EXPECT_NEAR(pending[i].dueUnixSeconds - launch, expected[i].first * kDay + 0.5, 0.05);
        }
    }
};

TEST_F(Reminders, AFirstLaunchLeavesThreeRemindersDueOneThreeAndSevenDaysLater) {
    LaunchGame();
    ExpectRemindersAfter(Pending(), kLaunchTime);
    const std::string file = PathOf("notifications.json");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Host().LocalNotifications().Path(), file);
}

TEST_F(Reminders, EachLaunchReplacesThemCountingFromItself) {
    LaunchGame();
    LaunchGame(3600.0);
    ExpectRemindersAfter(Pending(), kLaunchTime + 3600.0);
}

TEST_F(Reminders, ALaunchWhoseCloudStartUpFailsLeavesTheEarlierOnesAlone) {
    LaunchGame();
    // Set between the launches, so the first one schedules as usual and only the second fails. The
    // due times must still count from the first launch, not from an hour later.
    Settings().cloudDependencyStatus = 2;
    LaunchGame(3600.0);
    ExpectRemindersAfter(Pending(), kLaunchTime);
}

TEST_F(Reminders, ACloudStartUpBeforeTheHelpersFirstFrameIsMissed) {
    Launch();
    CloudServicesHelper::Instance();
    RunFor(kUntilCloudStarted);
    // The start-up has already ended here, so the helper waits for an event that does not come
    // again. The second run gives a late reminder time to appear.
    GetEngine().CreateObject("Reminders").AddBehaviour<LocalNotificationHelper>();
    RunFor(kUntilCloudStarted);
    EXPECT_TRUE(Pending().empty());
    EXPECT_FALSE(std::filesystem::exists(PathOf("notifications.json")));
}

class Leaderboard : public Testing::ServiceTest {
protected:
    LeaderboardHelper& LaunchSignedIn(bool signsIn) {
        Settings().gameServicesSignIn = signsIn;
        Platform::Engine& engine = Launch();
        PlaceServiceObjects(engine.Scenes().MainScene());
        RunFor(1.0);
        // Subscribing after the first second keeps start-up events out of sent_. The handler holds
        // this, and TearDown drops the engine while sent_ still exists.
        Host().LocalEvents().Journal().Written.Subscribe(
            [this](const nlohmann::ordered_json& line) { sent_.push_back(line["name"]); });
        return *LeaderboardHelper::Instance();
    }

    std::vector<std::string> sent_;
};

TEST_F(Leaderboard, WithoutGameServicesEachCallLogsTheErrorOnceAndDoesNothing) {
    LeaderboardHelper& leaderboard = LaunchSignedIn(false);
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show ? "ShowLeaderboard" : "ReportNewWinCount");
        Platform::LogCapture log;
        if (show) {
            leaderboard.ShowLeaderboard();
        } else {
            leaderboard.ReportNewWinCount(3);
        }
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Game services not initialized!"});
    }
    EXPECT_FALSE(Host().Leaderboard().Visible());
    EXPECT_TRUE(sent_.empty());  // no "Scoreboard" event
    EXPECT_FALSE(std::filesystem::exists(PathOf("leaderboards.json")));
}

TEST_F(Leaderboard, WinsReachTotalWinsAndTheBoardOpensOverTheGame) {
    LeaderboardHelper& leaderboard = LaunchSignedIn(true);
    leaderboard.ReportNewWinCount(3);
    leaderboard.ReportNewWinCount(2);  // a lower total never replaces the best
    EXPECT_EQ(Host().LocalGames().BestScore("Total Wins"), 3);

    DataUtility::Instance()->ChangeName("Ann");
    leaderboard.ShowLeaderboard();
    const Platform::Sdk::LeaderboardOverlay& board = Host().Leaderboard();
    ASSERT_TRUE(board.Visible());
    EXPECT_EQ(board.Leaderboard(), "Total Wins");
    ASSERT_EQ(board.Rows().size(), 1u);
    EXPECT_EQ(board.Rows()[0].score, 3);
    EXPECT_EQ(board.Rows()[0].player, "Ann");
    // The two score reports send no event, so opening the board accounts for the only entry.
    EXPECT_EQ(sent_, std::vector<std::string>{"Scoreboard"});
    EXPECT_TRUE(Host().Leaderboard().PressClose());
    EXPECT_FALSE(board.Visible());

    // A new name shows at the next look.
    DataUtility::Instance()->ChangeName("Bo");
    leaderboard.ShowLeaderboard();
    ASSERT_EQ(board.Rows().size(), 1u);
    EXPECT_EQ(board.Rows()[0].player, "Bo");
}

class RatingPrompt : public Testing::ServiceTest {};

TEST_F(RatingPrompt, TheStoreAllowsThreePromptsInAYear) {
    Launch();
    RatingRequestHelper& rating = *RatingRequestHelper::Instance();
    Platform::Sdk::RatingPromptOverlay& prompt = Host().RatingPrompt();

    EXPECT_TRUE(rating.ShowRatingRequest());
    ASSERT_TRUE(prompt.Visible());
    EXPECT_FALSE(rating.ShowRatingRequest());  // one is on the screen
    EXPECT_TRUE(prompt.PressNotNow());

    EXPECT_TRUE(rating.ShowRatingRequest());
    EXPECT_FALSE(prompt.CanSubmit());
    EXPECT_TRUE(prompt.PressStar(5));
    EXPECT_TRUE(prompt.PressSubmit());
    // This is the third prompt. The one put off and the one submitted both counted, but the
    // request refused while a prompt was showing did not.
    EXPECT_TRUE(rating.ShowRatingRequest());
    prompt.PressNotNow();
    EXPECT_FALSE(rating.ShowRatingRequest());  // the quota is used up
    EXPECT_FALSE(prompt.Visible());

    // All three prompts date from day 0, so on day 364 they still fill the quota. The next
    // relaunch adds two days, and on day 366 they have dropped out, leaving only the new prompt to
    // count. The helper and the host are asked for afresh after each relaunch.
    Relaunch(364 * kDay);
    EXPECT_FALSE(RatingRequestHelper::Instance()->ShowRatingRequest());
    Relaunch(2 * kDay);
    EXPECT_TRUE(RatingRequestHelper::Instance()->ShowRatingRequest());
    EXPECT_EQ(Host().LocalStore().PromptsInQuota(), 1);
}

}  // namespace
}  // namespace Crashyard
