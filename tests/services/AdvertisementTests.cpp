/*
 * Runs rewarded-video scenarios against local ad networks in engine time: settings decide what
 * loads and plays, LaunchAds starts the helper, RunFor or RunFrames moves time on, and the
 * overlay's buttons act as the player. The fixture collects paid rewards, no-video answers and ad
 * notices as the helper raises them, and the tests check those beside the log and the overlay.
 * Requests go to the primary network first and on failure through the fallback placement, the
 * primary interstitial and the fallback interstitial. Settings have to be changed before LaunchAds
 * for the start-up loads to meet them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ServiceTestFixture.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/sdk/LocalEventAnalytics.h"
#include "platform/sdk/LocalFallbackAdNetwork.h"
#include "platform/sdk/LocalPrimaryAdNetwork.h"
#include "services/AdvertisementHelper.h"
#include "services/SDKManager.h"

namespace Crashyard {
namespace {

using Data::RewardedVideoAwardType;
using Platform::Sdk::AdOutcome;

constexpr const char* kAdUnit = "0123456789abcdef0123456789abcdef";
constexpr const char* kFallbackRewarded = "Casual_Crashyard_RW";
constexpr const char* kFallbackInterstitial = "Casual_Crashyard_Int";

class Advertisement : public Testing::ServiceTest {
protected:
    // Both networks up (0.5 s and 0.5 s more for the fallback), the fallback placements loaded
    // (0.5 s), the rewarded unit requested 2 s after the primary network came up and loaded.
    static constexpr double kUntilEverythingLoaded = 3.5;
    static constexpr double kVideoSeconds = 2.0;

    // Runs after the base fixture's own set-up and gives both networks the same timings, which
    // kUntilEverythingLoaded is computed from.
    void SetUp() override {
        ServiceTest::SetUp();
        for (Platform::Sdk::AdNetworkSettings* network :
             {&Settings().primaryAds, &Settings().fallbackAds}) {
            network->initializeSeconds = 0.5;
            network->loadSeconds = 0.5;
            network->videoSeconds = kVideoSeconds;
        }
    }

    // Creates the SDKManager object, after which the helper's Instance is there, and subscribes
    // the recorders before a frame has run, so start-up notices are caught too.
    AdvertisementHelper& LaunchAds() {
        Platform::Engine& engine = Launch();
        engine.CreateObject("SDKManager").AddBehaviour<SDKManager>();
        AdvertisementHelper& ads = *AdvertisementHelper::Instance();
        // The handlers capture the fixture and append, so a test that launches more than once
        // clears the vectors itself.
        ads.OnRewardReceived.Subscribe(
            [this](RewardedVideoAwardType type) { rewards_.push_back(type); });
        ads.OnNoVideoAvailable.Subscribe(
            [this](RewardedVideoAwardType type) { noVideos_.push_back(type); });
        Record(ads.OnRewardedVideoLoaded, "RewardedVideoLoaded");
        Record(ads.OnRewardedVideoShown, "RewardedVideoShown");
        Record(ads.OnRewardedVideoClosed, "RewardedVideoClosed");
        Record(ads.OnInterstitialAdLoaded, "InterstitialAdLoaded");
        Record(ads.OnInterstitialAdShown, "InterstitialAdShown");
        Record(ads.OnInterstitialAdDismissed, "InterstitialAdDismissed");
        // This event and the reward notice below carry more arguments than an AdEvent, so they
        // cannot go through Record; the extra arguments are dropped.
        ads.OnRewardedVideoFailedToPlay.Subscribe(
            [this](const std::string& unit, bool fallback, const std::string&) {
                notices_.push_back(Notice("RewardedVideoFailedToPlay", unit, fallback));
            });
        ads.OnRewardedVideoRewardReceived.Subscribe(
            [this](const std::string& unit, bool fallback, const std::string&, float) {
                notices_.push_back(Notice("RewardedVideoRewardReceived", unit, fallback));
            });
        return ads;
    }

    void Record(AdvertisementHelper::AdEvent& event, const std::string& name) {
        event.Subscribe([this, name](const std::string& unit, bool fallback) {
            notices_.push_back(Notice(name, unit, fallback));
        });
    }

    // One text per event keeps comparisons readable: RewardedVideoClosed for unit u gives
    // RewardedVideoClosed(u, fallback) with the flag set and RewardedVideoClosed(u) without it.
    static std::string Notice(const std::string& name, const std::string& unit, bool fallback) {
        return name + "(" + unit + (fallback ? ", fallback)" : ")");
    }

    bool Noticed(const std::string& notice) const {
        return std::find(notices_.begin(), notices_.end(), notice) != notices_.end();
    }

    std::vector<RewardedVideoAwardType> rewards_;
    std::vector<RewardedVideoAwardType> noVideos_;
    std::vector<std::string> notices_;
};

TEST_F(Advertisement, StartUpLoadsTheRewardedUnitAndBothFallbackPlacements) {
    // Opened before the launch, as the first lines are logged during start-up.
    Platform::LogCapture log;
    AdvertisementHelper& ads = LaunchAds();
    EXPECT_FALSE(ads.IsInitializationFinished());
    // With 0.5 s to come up, 2 s of waiting and 0.5 s of loading, the rewarded unit is ready at
    // 3.0 s, half a second before this ends.
    RunFor(kUntilEverythingLoaded);

    EXPECT_TRUE(ads.IsInitializationFinished());
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{
                               ">>Starting loading ads.",
                               ">>Requesting fallback ads.",
                               std::string(">>Requested rewarded ad unit: ") + kAdUnit,
                           }));
    EXPECT_EQ(Host().LocalFallbackAds().GameId(), "1234567");
    EXPECT_FALSE(Host().LocalFallbackAds().TestMode());
    EXPECT_EQ(Host().LocalFallbackAds().Loads(),
              (std::vector<std::string>{kFallbackRewarded, kFallbackInterstitial}));
    // The order follows the timings: the fallback network is up after 1 s and has loaded after 1.5
    // s, well ahead of the primary unit.
    EXPECT_EQ(notices_, (std::vector<std::string>{
                            Notice("RewardedVideoLoaded", kFallbackRewarded, true),
                            Notice("InterstitialAdLoaded", kFallbackInterstitial, true),
                            Notice("RewardedVideoLoaded", kAdUnit, false),
                        }));
    // The request counted once, and the loaded unit set the counter back.
    EXPECT_EQ(ads.RewardedRequestCount(), 0);
}

TEST_F(Advertisement, AWatchButtonBeforeThePrimaryNetworkIsUpShowsAndPaysNothingAndSaysSo) {
    Platform::LogCapture log;
    AdvertisementHelper& ads = LaunchAds();
    ads.ShowRewardedVideo(RewardedVideoAwardType::DailyReward);
    // Long enough for the ads to load and for two videos, so a request kept back and served late
    // would be seen.
    RunFor(kUntilEverythingLoaded + 2 * kVideoSeconds);
    EXPECT_TRUE(log.Contains(">>Trying to show rewarded video for: DailyReward"));
    EXPECT_FALSE(Host().Ads().Visible());
    EXPECT_TRUE(rewards_.empty());
    // The player is told at once that there is no video.
    EXPECT_EQ(noVideos_, std::vector<RewardedVideoAwardType>{RewardedVideoAwardType::DailyReward});
    EXPECT_TRUE(log.Contains(">>No rewarded video to show for: DailyReward"));
}

TEST_F(Advertisement, TheClosedPrimaryVideoPaysOnceEvenWhenThePlayerLeftEarly) {
    // Finish leaves the video on the overlay for the player to close; with Skip the close notice
    // arrives with nothing pressed here. Both end in one reward, because the reward hangs on the
    // close notice.
    for (const AdOutcome shows : {AdOutcome::Finish, AdOutcome::Skip}) {
        SCOPED_TRACE(std::string(Platform::Sdk::ToString(shows)));
        Settings().primaryAds.shows = shows;
        rewards_.clear();
        noVideos_.clear();
        notices_.clear();
        AdvertisementHelper& ads = LaunchAds();
        RunFor(kUntilEverythingLoaded);
        ads.ShowRewardedVideo(RewardedVideoAwardType::Rematch);
        RunFrames(1);
        if (shows == AdOutcome::Finish) {
            Platform::Sdk::AdOverlay& overlay = Host().Ads();
            ASSERT_TRUE(overlay.Visible());
            EXPECT_EQ(overlay.Presentation().unit, kAdUnit);
            EXPECT_FALSE(overlay.HasCloseButton());
            EXPECT_FALSE(overlay.HasSkipButton());
            GetEngine().SetTimeScale(0.0f);  // the ad plays on in a paused game
            RunFor(kVideoSeconds + 0.1);
            EXPECT_TRUE(Noticed(Notice("RewardedVideoRewardReceived", kAdUnit, false)));
            EXPECT_TRUE(rewards_.empty());  // the network's own notice does not pay
            ASSERT_TRUE(overlay.PressClose());
        }
        // Time for the close to be heard, and for a second reward to show up if one were paid.
        RunFor(0.5);
        EXPECT_FALSE(Host().Ads().Visible());
        EXPECT_TRUE(Noticed(Notice("RewardedVideoClosed", kAdUnit, false)));
        EXPECT_EQ(rewards_, std::vector<RewardedVideoAwardType>{RewardedVideoAwardType::Rematch});
        EXPECT_EQ(Noticed(Notice("RewardedVideoRewardReceived", kAdUnit, false)),
                  shows == AdOutcome::Finish);
    }
}

TEST_F(Advertisement, ThePrimaryRewardNoticeWithoutAClosePaysNothing) {
    AdvertisementHelper& ads = LaunchAds();
    RunFor(kUntilEverythingLoaded);
    ads.ShowRewardedVideo(RewardedVideoAwardType::ClaimExtra);
    // Runs 5 s beyond the end of the video without pressing close: the reward notice is in, and
    // the payment still waits.
    RunFor(kVideoSeconds + 5.0);
    EXPECT_TRUE(Noticed(Notice("RewardedVideoRewardReceived", kAdUnit, false)));
    EXPECT_TRUE(Host().Ads().HasCloseButton());
    EXPECT_TRUE(rewards_.empty());
}

TEST_F(Advertisement, AFailureToPlayWalksTheFallbackChain) {
    // What the player does on the overlay: nothing at all, close once the video has run, or skip
    // at once.
    enum class Press { Nothing, CloseAfterCountdown, Skip };
    struct Case {
        std::string name;
        std::function<void(Platform::Sdk::ServiceSettings&)> arrange;
        Press press;
        // True where the reward is expected in the frame of the failed play, before the
        // replacement ad is on the screen.
        bool paidAtOnce;
        std::size_t rewards;
        std::optional<std::string> shownUnit;
        std::string expectedNotice;
        std::string expectedLog;
        bool noVideo = false;
    };
    // The numbers in the names follow the order of the chain: fallback rewarded placement, primary
    // interstitial, fallback interstitial. To reach a later link, a row makes the earlier ones
    // fail to load or play.
    const std::vector<Case> cases{
        {"1: the fallback rewarded placement, watched to its end, pays",
         [](auto& s) { s.primaryAds.shows = AdOutcome::FailToPlay; }, Press::CloseAfterCountdown,
         false, 1, kFallbackRewarded, Notice("RewardedVideoShown", kFallbackRewarded, true),
         ">>Trying to show rewarded video fallback."},
        {"1: the fallback rewarded placement, skipped, pays nothing",
         [](auto& s) { s.primaryAds.shows = AdOutcome::FailToPlay; }, Press::Skip, false, 0,
         kFallbackRewarded, Notice("RewardedVideoClosed", kFallbackRewarded, true),
         ">>Trying to show rewarded video fallback."},
        {"2: the primary network's interstitial pays as it is asked to show",
         [](auto& s) {
             // A list of one failure is used up by the rewarded show, so the interstitial asked
             // for next under the same unit plays normally; setting shows instead would fail it
             // too.
             s.primaryAds.nextShows = {AdOutcome::FailToPlay};
             s.fallbackAds.loadsByUnit[kFallbackRewarded] = AdOutcome::FailToLoad;
         },
         Press::Nothing, true, 1, kAdUnit, Notice("InterstitialAdShown", kAdUnit, false),
         ">>Trying to show rewarded video fallback."},
        {"3: the fallback interstitial pays as it is asked to show",
         [](auto& s) {
             // With the primary loads failing there is neither a rewarded video nor an
             // interstitial from that network, and the chain falls through to its last link.
             s.primaryAds.loads = AdOutcome::FailToLoad;
             s.fallbackAds.loadsByUnit[kFallbackRewarded] = AdOutcome::FailToLoad;
         },
         Press::Nothing, true, 1, kFallbackInterstitial,
         Notice("InterstitialAdShown", kFallbackInterstitial, true),
         ">>Showing fallback interstitial ad. Is fallback from rewarded: True"},
        {"nothing to show pays nothing",
         [](auto& s) {
             s.primaryAds.loads = AdOutcome::FailToLoad;
             s.fallbackAds.loads = AdOutcome::FailToLoad;
         },
         Press::Nothing, false, 0, std::nullopt,
         Notice("RewardedVideoFailedToPlay", kAdUnit, false),
         ">>Interstitial fallback from rewarded can't be shown.", true},
        {"the fallback rewarded placement failing to play shows nothing and pays nothing",
         [](auto& s) {
             // Here the placement has loaded, so the chain picks it; its failure arrives after
             // that choice and ends the request with a no-video answer.
             s.primaryAds.shows = AdOutcome::FailToPlay;
             s.fallbackAds.shows = AdOutcome::FailToPlay;
         },
         Press::Nothing, false, 0, std::nullopt,
         Notice("RewardedVideoFailedToPlay", kFallbackRewarded, true),
         ">>No rewarded video to show for: ShopPlusButton", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once and will call TearDown at the end, so this
        // pair keeps the calls balanced.
        TearDown();  // each case on a fresh install
        SetUp();
        // After SetUp, which writes the shared timings, and before the launch, whose loads already
        // depend on these settings.
        c.arrange(Settings());
        rewards_.clear();
        noVideos_.clear();
        notices_.clear();
        Platform::LogCapture log;
        AdvertisementHelper& ads = LaunchAds();
        RunFor(kUntilEverythingLoaded);

        ads.ShowRewardedVideo(RewardedVideoAwardType::ShopPlusButton);
        RunFrames(1);  // the primary network fails to play
        EXPECT_TRUE(Noticed(Notice("RewardedVideoFailedToPlay", kAdUnit, false)));
        // Interstitials have paid by now, though they come on the screen a frame later; the
        // rewarded placement has to wait for its close.
        EXPECT_EQ(rewards_.size(), c.paidAtOnce ? 1u : 0u);
        RunFrames(1);  // what the chain chose comes on the screen
        EXPECT_EQ(Host().Ads().Visible(), c.shownUnit.has_value());
        if (c.shownUnit) {
            EXPECT_EQ(Host().Ads().Presentation().unit, *c.shownUnit);
        }
        if (c.press == Press::Skip) {
            EXPECT_TRUE(Host().Ads().PressSkip());
        } else if (c.press == Press::CloseAfterCountdown) {
            RunFor(kVideoSeconds + 0.1);
            EXPECT_TRUE(Host().Ads().PressClose());
        }
        RunFor(0.5);
        EXPECT_EQ(rewards_.size(), c.rewards);
        if (!rewards_.empty()) {
            EXPECT_EQ(rewards_.back(), RewardedVideoAwardType::ShopPlusButton);
        }
        EXPECT_TRUE(Noticed(c.expectedNotice)) << ::testing::PrintToString(notices_);
        EXPECT_TRUE(log.Contains(c.expectedLog));
        EXPECT_EQ(noVideos_.size(), c.noVideo ? 1u : 0u);
    }
}

TEST_F(Advertisement, ARewardedVideoShownAsAnInterstitialCountsAsAnInterstitialShown) {
    Settings().primaryAds.loads = AdOutcome::FailToLoad;
    Settings().fallbackAds.loadsByUnit[kFallbackRewarded] = AdOutcome::FailToLoad;
    AdvertisementHelper& ads = LaunchAds();
    RunFor(kUntilEverythingLoaded);
    std::vector<std::string> adTypes;
    Host().LocalEvents().Journal().Written.Subscribe([&](const nlohmann::ordered_json& line) {
        // Lines of other kinds have no adType parameter, so kind is tested before it is read.
        if (line["kind"] == "ad") {
            adTypes.push_back(line["parameters"]["adType"]);
        }
    });
    ads.ShowRewardedVideo(RewardedVideoAwardType::DailyReward);
    RunFor(0.5);
    EXPECT_EQ(rewards_.size(), 1u);
    EXPECT_EQ(adTypes, std::vector<std::string>{"Interstitial"});
}

// A burst of taps on a watch button, or a second button pressed while a video is coming, asks
// again before the first video is over: one video, one reward, of the first request's kind,
// whichever ad of the chain ends up on the screen and however it pays.
TEST_F(Advertisement, OneVideoAtATimeFurtherRequestsAreRefusedUntilItIsOffTheScreen) {
    struct Case {
        std::string name;
        std::function<void(Platform::Sdk::ServiceSettings&)> arrange;
        std::string shownUnit;
    };
    const std::vector<Case> cases{
        {"the primary network's video", [](auto&) {}, kAdUnit},
        {"the fallback rewarded placement",
         [](auto& s) { s.primaryAds.shows = AdOutcome::FailToPlay; }, kFallbackRewarded},
        {"the primary network's interstitial, paid as it is asked to show",
         [](auto& s) {
             s.primaryAds.nextShows = {AdOutcome::FailToPlay};
             s.fallbackAds.loadsByUnit[kFallbackRewarded] = AdOutcome::FailToLoad;
         },
         kAdUnit},
        {"the fallback interstitial, paid as it is asked to show",
         [](auto& s) {
             s.primaryAds.loads = AdOutcome::FailToLoad;
             s.fallbackAds.loadsByUnit[kFallbackRewarded] = AdOutcome::FailToLoad;
         },
         kFallbackInterstitial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();  // each case on a fresh install
        SetUp();
        c.arrange(Settings());
        rewards_.clear();
        Platform::LogCapture log;
        AdvertisementHelper& ads = LaunchAds();
        RunFor(kUntilEverythingLoaded);

        ads.ShowRewardedVideo(RewardedVideoAwardType::ShopPlusButton);
        // Comes before the first request has had a frame to show or fail, so the refusal cannot
        // depend on an ad being visible.
        ads.ShowRewardedVideo(RewardedVideoAwardType::DailyReward);  // the same frame
        // One frame for the primary failure and one for the replacement ad, as in the chain; the
        // primary video needs no more than this.
        RunFrames(2);
        ASSERT_TRUE(Host().Ads().Visible());
        EXPECT_EQ(Host().Ads().Presentation().unit, c.shownUnit);
        EXPECT_TRUE(ads.IsAdUnderway());
        ads.ShowRewardedVideo(RewardedVideoAwardType::ClaimExtra);  // while it plays
        RunFor(kVideoSeconds + 0.1);
        ASSERT_TRUE(Host().Ads().PressClose());
        RunFrames(1);

        EXPECT_FALSE(ads.IsAdUnderway());
        EXPECT_EQ(rewards_,
                  std::vector<RewardedVideoAwardType>{RewardedVideoAwardType::ShopPlusButton});
        // A refused request must leave the stored kind alone, or the video under way would pay as
        // DailyReward or ClaimExtra.
        EXPECT_EQ(ads.LatestAwardType(), RewardedVideoAwardType::ShopPlusButton);
        EXPECT_TRUE(log.Contains(">>A rewarded video is on its way; not another for: DailyReward"));
        EXPECT_TRUE(log.Contains(">>A rewarded video is on its way; not another for: ClaimExtra"));
    }
}

TEST_F(Advertisement, AVideoThatCouldNotBeShownLeavesTheNextRequestFree) {
    Settings().primaryAds.loads = AdOutcome::FailToLoad;
    Settings().fallbackAds.loads = AdOutcome::FailToLoad;
    AdvertisementHelper& ads = LaunchAds();
    RunFor(kUntilEverythingLoaded);
    ads.ShowRewardedVideo(RewardedVideoAwardType::DailyReward);
    EXPECT_TRUE(ads.IsAdUnderway());
    RunFrames(1);  // the primary network fails to play, and the chain has nothing
    EXPECT_FALSE(ads.IsAdUnderway());
    ads.ShowRewardedVideo(RewardedVideoAwardType::Rematch);
    // The stored kind changes when a request is accepted and stays when it is refused, so this
    // shows that the failed one no longer blocks.
    EXPECT_EQ(ads.LatestAwardType(), RewardedVideoAwardType::Rematch);
}

TEST_F(Advertisement, RequestsWaitLongerAfterEachFailureAndThenStartAgain) {
    Settings().primaryAds.loads = AdOutcome::FailToLoad;
    Settings().primaryAds.loadSeconds = 0.0;  // every failure comes back the next frame
    std::vector<double> requestedAt;
    // Catches the engine time of each request through its log line. The listener holds a reference
    // to a local vector, so it is removed before that goes.
    const int listener = Platform::Log::AddListener([&](const Platform::LogLine& line) {
        if (line.text.starts_with(">>Requested rewarded ad unit: ")) {
            requestedAt.push_back(GetEngine().GetTime().unscaledTime);
        }
    });
    LaunchAds();
    // The last request falls near 2.5 + 121 = 123.5 s and the run lasts 124.1 s; the next wait of
    // 3 s lies beyond it, so exactly nine requests are seen.
    RunFor(2.6 + 1 + 3 + 7 + 15 + 31 + 63 + 0 + 1 + 0.5);
    Platform::Log::RemoveListener(listener);

    ASSERT_EQ(requestedAt.size(), 9u);
    EXPECT_NEAR(requestedAt[0], 2.5, 0.05);  // 2 s after the network came up, no wait
    // After n failures the wait is 2^n - 1 seconds: 1, 3, 7 and so on up to 63 for the sixth. The
    // seventh failure starts the count again at 0, and the eighth gives 1.
    const std::vector<double> waits{1, 3, 7, 15, 31, 63, 0, 1};
    for (std::size_t i = 0; i < waits.size(); ++i) {
        // Each failure is heard one frame after its request and the wait starts a frame later.
        EXPECT_NEAR(requestedAt[i + 1] - requestedAt[i], waits[i], 0.05) << "request " << i + 1;
    }
}

TEST_F(Advertisement, AHiddenHelperHearsNothingFromThePrimaryNetwork) {
    AdvertisementHelper& ads = LaunchAds();
    RunFor(kUntilEverythingLoaded);
    // Hiding the object makes the helper drop its subscriptions, which the HasSubscribers check
    // looks for; showing it again puts them back.
    ads.Object().SetActive(false);
    Host().PrimaryAds().RewardedVideoClosed.Raise(kAdUnit);
    EXPECT_TRUE(rewards_.empty());
    EXPECT_FALSE(Host().PrimaryAds().Initialized.HasSubscribers());
    ads.Object().SetActive(true);
    // No video was asked for in this test, so the reward comes from the close notice alone.
    Host().PrimaryAds().RewardedVideoClosed.Raise(kAdUnit);
    EXPECT_EQ(rewards_.size(), 1u);
}

}  // namespace
}  // namespace Crashyard
