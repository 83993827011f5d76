/*
 * Sends analytics operations through the SDKManager and compares what reaches two journals, the
 * event back end's and the cloud back end's. LaunchGame subscribes to both journals and stores
 * their lines without the time stamp, so whole JSON values can be compared. The cloud takes events
 * once its start-up is over, so tests that expect cloud lines first run one second; the event back
 * end takes them from the launch on. The last tests follow the social SDK and push messages
 * through the same launched services.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServiceTestFixture.h"
#include "platform/Scene.h"
#include "platform/sdk/LocalAttribution.h"
#include "platform/sdk/LocalCloudAnalytics.h"
#include "platform/sdk/LocalEventAnalytics.h"
#include "platform/sdk/LocalPushMessaging.h"
#include "platform/sdk/LocalSocialService.h"
#include "services/AdvertisementHelper.h"
#include "services/CloudServicesHelper.h"
#include "services/SDKManager.h"
#include "services/ServiceObjects.h"
#include "services/SocialAppHelper.h"

namespace Crashyard {
namespace {

using nlohmann::json;

// One line of a journal without its time stamp.
json Event(const std::string& kind, const std::string& name, json parameters = json::object()) {
    // Parameters default to an empty object rather than null, because that is what a journal line
    // without parameters holds.
    return {{"kind", kind}, {"name", name}, {"parameters", std::move(parameters)}};
}

class AnalyticsEvents : public Testing::ServiceTest {
protected:
    // Allows the cloud start-up to finish; events sent sooner do not reach the cloud journal.
    static constexpr double kUntilCloudStarted = 1.0;

    void LaunchGame() {
        Platform::Engine& engine = Launch();
        // Placing the objects brings up the services that Sdk() and the helpers' Instance calls
        // return; lines written before the subscriptions below would be missing from both vectors.
        PlaceServiceObjects(engine.Scenes().MainScene());
        Host().LocalEvents().Journal().Written.Subscribe(
            [this](const nlohmann::ordered_json& line) { events_.push_back(WithoutTime(line)); });
        Host().LocalCloudEvents().Journal().Written.Subscribe(
            [this](const nlohmann::ordered_json& line) { cloud_.push_back(WithoutTime(line)); });
    }

    static json WithoutTime(const nlohmann::ordered_json& line) {
        // The round trip through text turns ordered JSON into the plain kind, where the order of
        // keys does not affect equality, so the tables may list fields in any order.
        json copy = json::parse(line.dump());
        EXPECT_TRUE(copy.contains("time"));
        copy.erase("time");
        return copy;
    }

    SDKManager& Sdk() { return *SDKManager::Instance(); }

    std::vector<json> events_;
    std::vector<json> cloud_;
};

TEST_F(AnalyticsEvents, EveryOperationSendsItsOccurrenceToBothBackEnds) {
    struct Case {
        std::string name;
        std::function<void(SDKManager&)> send;
        json toEvents;
        json toCloud;
    };
    // The two back ends get different shapes of one occurrence. Item type and id go to the event
    // line alone, ad events lose their network and placement on the way to the cloud, and success
    // is the text True or False, not a boolean. SendButtonClicked takes the screen first, while
    // the event name puts the button first.
    const std::vector<Case> cases{
        {"currency earned", [](SDKManager& s) { s.SendCurrencyEarned(25, "earned", "earned"); },
         Event("resource", "Money",
               {{"flow", "Source"},
                {"currency", "Money"},
                {"amount", 25},
                {"itemType", "earned"},
                {"itemId", "earned"}}),
         Event("predefined", "earn_virtual_currency",
               {{"virtual_currency_name", "Money"}, {"value", 25}})},
        {"a spend of 50 is a sink of 50", [](SDKManager& s) { s.SendCurrencySpent(50, "", ""); },
         Event("resource", "Money",
               {{"flow", "Sink"},
                {"currency", "Money"},
                {"amount", 50},
                {"itemType", ""},
                {"itemId", ""}}),
         Event("predefined", "spend_virtual_currency",
               {{"virtual_currency_name", "Money"}, {"value", 50}})},
        {"item type and id reach their own fields",
         [](SDKManager& s) { s.SendCurrencySpent(5, "type", "id"); },
         Event("resource", "Money",
               {{"flow", "Sink"},
                {"currency", "Money"},
                {"amount", 5},
                {"itemType", "type"},
                {"itemId", "id"}}),
         Event("predefined", "spend_virtual_currency",
               {{"virtual_currency_name", "Money"}, {"value", 5}})},
        {"challenge started", [](SDKManager& s) { s.SendChallengeModeStarted(); },
         Event("progression", "ChallangeMode", {{"status", "Start"}}),
         Event("predefined", "level_start", {{"level_name", "ChallangeMode"}})},
        {"challenge completed", [](SDKManager& s) { s.SendChallengeModeCompleted(); },
         Event("progression", "ChallangeMode", {{"status", "Complete"}}),
         Event("predefined", "level_end", {{"level_name", "ChallangeMode"}, {"success", "True"}})},
        {"challenge failed", [](SDKManager& s) { s.SendChallengeModeFailed(); },
         Event("progression", "ChallangeMode", {{"status", "Fail"}}),
         Event("predefined", "level_end", {{"level_name", "ChallangeMode"}, {"success", "False"}})},
        {"rematch", [](SDKManager& s) { s.SendRematchClicked(); },
         Event("design", "RematchClicked"), Event("plain", "RematchClicked")},
        {"scoreboard", [](SDKManager& s) { s.SendScoreboardChecked(); },
         Event("design", "Scoreboard"), Event("plain", "Scoreboard")},
        {"reward clicked", [](SDKManager& s) { s.SendRewardClicked(); },
         Event("design", "RewardedVideoClicked"), Event("plain", "RewardedVideoClicked")},
        {"rewarded video shown",
         [](SDKManager& s) { s.SendRewardedVideoShownOnGameOver("net", "place"); },
         Event("ad", "RewardedVideo",
               {{"action", "Show"},
                {"adType", "RewardedVideo"},
                {"adSdkName", "net"},
                {"adPlacement", "place"}}),
         Event("plain", "RewardVideoShown")},
        {"interstitial shown", [](SDKManager& s) { s.SendInterstitialShown("net", "place"); },
         Event("ad", "Interstitial",
               {{"action", "Show"},
                {"adType", "Interstitial"},
                {"adSdkName", "net"},
                {"adPlacement", "place"}}),
         Event("plain", "InterstitialAdShown")},
        {"screen visited", [](SDKManager& s) { s.SendScreenVisited("GamePause"); },
         Event("design", "ScreenVisit:GamePause"), Event("plain", "ScreenVisit:GamePause")},
        {"button clicked", [](SDKManager& s) { s.SendButtonClicked("HUD", "PauseMatchButton"); },
         Event("design", "UIClick:PauseMatchButton:HUD"),
         Event("plain", "UIClick:PauseMatchButton:HUD")},
    };
    LaunchGame();
    RunFor(kUntilCloudStarted);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied per row, so a leftover from the row before cannot upset the comparison.
        events_.clear();
        cloud_.clear();
        c.send(Sdk());
        // Compared straight after the call with no frame run, so both journals have to be written
        // within it; a second line for the same send would fail too.
        EXPECT_EQ(events_, std::vector<json>{c.toEvents});
        EXPECT_EQ(cloud_, std::vector<json>{c.toCloud});
    }
    // And the files hold the same, a line each, with their time stamps.
    const std::vector<json> eventLines = ReadJsonLines("analytics-events.jsonl");
    const std::vector<json> cloudLines = ReadJsonLines("analytics-cloud.jsonl");
    // Equal counts also show that the start-up itself wrote nothing to either file, and they make
    // front() and back() valid below.
    ASSERT_EQ(eventLines.size(), cases.size());
    ASSERT_EQ(cloudLines.size(), cases.size());
    EXPECT_EQ(eventLines.back()["name"], "UIClick:PauseMatchButton:HUD");
    // No frame runs during the loop, so the first row carries the time reached after the one
    // second of start-up.
    EXPECT_EQ(cloudLines.front()["time"], "2026-12-23T10:00:01.000Z");
}

TEST_F(AnalyticsEvents, ButtonEventNamesJoinButtonAndScreenAsTheyAre) {
    // The parts are joined with colons and nothing is escaped: button A:B on Shop gives
    // UIClick:A:B:Shop, which cannot be split back without doubt.
    struct Case {
        std::string screen;
        std::string button;
        std::string sent;
    };
    // A message box sends its button's text, so the name changes with the text.
    const std::vector<Case> cases{
        {"MatchResult", "ContinueButton", "UIClick:ContinueButton:MatchResult"},
        {"BonusRoundResult", "ContinueButton", "UIClick:ContinueButton:BonusRoundResult"},
        {"MessageBox", "Yes", "UIClick:Yes:MessageBox"},
        {"MessageBox", "Let's go!", "UIClick:Let's go!:MessageBox"},
        {"Shop", "A:B", "UIClick:A:B:Shop"},
    };
    LaunchGame();
    RunFor(kUntilCloudStarted);
    for (const Case& c : cases) {
        Sdk().SendButtonClicked(c.screen, c.button);
    }
    ASSERT_EQ(events_.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(events_[i]["name"], cases[i].sent);
        EXPECT_EQ(cloud_[i]["name"], cases[i].sent);
    }
}

TEST_F(AnalyticsEvents, EventsBeforeTheCloudStartUpReachOnlyTheEventBackEnd) {
    LaunchGame();
    // Sent before a frame has run. The event journal takes it; the cloud journal ends up with Shop
    // alone, so early events are dropped and not queued.
    Sdk().SendScreenVisited("MainMenu");
    RunFor(kUntilCloudStarted);
    Sdk().SendScreenVisited("Shop");
    EXPECT_EQ(events_.size(), 2u);
    EXPECT_EQ(cloud_, std::vector<json>{Event("plain", "ScreenVisit:Shop")});
}

TEST_F(AnalyticsEvents, AFailedCloudStartUpDropsEveryCloudEventForTheRun) {
    // Set before the launch, so the cloud start-up meets the failing status.
    Settings().cloudDependencyStatus = 7;
    LaunchGame();
    // Five times the usual start-up time, so a start that merely came late would still be seen.
    RunFor(5.0);
    Sdk().SendChallengeModeStarted();
    Sdk().SendCurrencyEarned(25, "earned", "earned");
    EXPECT_EQ(events_.size(), 2u);
    EXPECT_TRUE(cloud_.empty());
    // Beyond the empty journal, the file is not even created, and neither is that of the
    // notifications, which depend on the same start-up.
    EXPECT_FALSE(std::filesystem::exists(PathOf("analytics-cloud.jsonl")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("notifications.json")));  // no reminders
}

TEST_F(AnalyticsEvents, AdEventsGoOutWithEmptyNetworkAndPlacementWhateverTheNetworkSaid) {
    LaunchGame();
    RunFor(kUntilCloudStarted);
    AdvertisementHelper& ads = *AdvertisementHelper::Instance();
    // Raised on the helper directly, with no ad played: this follows the path from its events to
    // the journals. The unit and the fallback flag passed here appear in none of the lines.
    ads.OnRewardedVideoShown.Raise("Casual_Crashyard_RW", true);
    ads.OnRewardedVideoClicked.Raise("0123456789abcdef0123456789abcdef", false);
    ads.OnInterstitialAdShown.Raise("Casual_Crashyard_Int", true);
    ads.OnInterstitialAdClicked.Raise("Casual_Crashyard_Int", true);  // nobody reports this one

    const json empty{{"action", "Show"}, {"adSdkName", ""}, {"adPlacement", ""}};
    json rewarded = empty;
    rewarded["adType"] = "RewardedVideo";
    json interstitial = empty;
    interstitial["adType"] = "Interstitial";
    // Three lines for four raises, as the interstitial click adds none. Order matters, since whole
    // vectors are compared.
    EXPECT_EQ(events_, (std::vector<json>{Event("ad", "RewardedVideo", rewarded),
                                          Event("design", "RewardedVideoClicked"),
                                          Event("ad", "Interstitial", interstitial)}));
    EXPECT_EQ(cloud_, (std::vector<json>{Event("plain", "RewardVideoShown"),
                                         Event("plain", "RewardedVideoClicked"),
                                         Event("plain", "InterstitialAdShown")}));
}

TEST_F(AnalyticsEvents, TheSocialSdkHearsOfEveryActivationOfTheApp) {
    LaunchGame();
    SocialAppHelper& social = *SocialAppHelper::Instance();
    EXPECT_TRUE(social.IsInitializationFinished());  // without waiting for the SDK
    RunFor(0.5);
    EXPECT_EQ(Host().LocalSocial().Activations(), 1);

    // Pausing takes the finished state back at once, and resuming activates the app a second time
    // without a frame being run.
    GetEngine().SetApplicationPaused(true);
    EXPECT_FALSE(social.IsInitializationFinished());
    GetEngine().SetApplicationPaused(false);
    EXPECT_TRUE(social.IsInitializationFinished());
    EXPECT_EQ(Host().LocalSocial().Activations(), 2);
    EXPECT_TRUE(Host().LocalInstalls().IsStarted());
}

TEST_F(AnalyticsEvents, PushMessagesArePassedOnOnceTheCloudHasStarted) {
    LaunchGame();
    RunFor(kUntilCloudStarted);
    std::vector<std::string> received;
    // The helper's own event is watched, not the push service's, so the message has to pass
    // through the helper.
    CloudServicesHelper::Instance()->PushNotificationReceived.Subscribe(
        [&](const Platform::Sdk::PushMessage& message) { received.push_back(message.body); });
    Host().LocalPush().Deliver({"server", "1", "Hello", "Come back", {}});
    RunFrames(2);
    EXPECT_EQ(received, std::vector<std::string>{"Come back"});
}

}  // namespace
}  // namespace Crashyard
