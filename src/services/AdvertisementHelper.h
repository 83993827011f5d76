#pragma once

#include <cstdint>
#include <string>

#include "flow/Singleton.h"
#include "platform/Coroutine.h"
#include "platform/Event.h"
#include "platform/sdk/FallbackAdNetwork.h"
#include "services/RewardedVideoAwardType.h"

namespace Crashyard {

// The game's only contact with advertising: rewarded videos from the primary ad network, with
// a chain of fallbacks when it cannot play one. Every notification of both networks comes out as
// one set of events tagged with whether the fallback network produced it, and OnRewardReceived
// says when the player has earned the reward of the latest ShowRewardedVideo.
class AdvertisementHelper : public Singleton<AdvertisementHelper> {
public:
    static constexpr const char* FallbackRewardedAdUnit = "Casual_Crashyard_RW";
    static constexpr const char* FallbackInterstitialAdUnit = "Casual_Crashyard_Int";
    // Above this the request counter starts again, so the waits between requests stay short.
    static constexpr int RewardedRequestLimit = 6;

    // unit, fallback
    using AdEvent = Platform::Event<const std::string&, bool>;
    // unit, fallback, error
    using AdErrorEvent = Platform::Event<const std::string&, bool, const std::string&>;

    AdEvent OnRewardedVideoLoaded;
    AdErrorEvent OnRewardedVideoLoadFailed;
    AdEvent OnRewardedVideoShown;
    AdErrorEvent OnRewardedVideoFailedToPlay;
    AdEvent OnRewardedVideoClosed;
    // unit, fallback, label, amount
    Platform::Event<const std::string&, bool, const std::string&, float>
        OnRewardedVideoRewardReceived;
    AdEvent OnRewardedVideoClicked;
    AdEvent OnInterstitialAdLoaded;
    AdErrorEvent OnInterstitialAdFailed;
    AdEvent OnInterstitialAdShown;
    AdEvent OnInterstitialAdClicked;
    AdEvent OnInterstitialAdDismissed;
    Platform::Event<const std::string&> OnFallbackAdError;
    Platform::Event<Data::RewardedVideoAwardType> OnRewardReceived;
    // Nothing could be shown for the latest ShowRewardedVideo and no reward follows: the watch
    // button's screen tells the player so instead of doing nothing.
    Platform::Event<Data::RewardedVideoAwardType> OnNoVideoAvailable;

    // The reward, if any, comes later through OnRewardReceived, and OnNoVideoAvailable when
    // there was nothing to show. One video at a time: while one is on its way or on the screen,
    // a request is refused and changes nothing, so a burst of taps or a second watch button never
    // pays twice.
    void ShowRewardedVideo(Data::RewardedVideoAwardType awardType);

    // From an accepted request until whatever ad the chain showed for it is off the screen
    // (paid or not); a reward paid as an ad starts can come while this still holds.
    bool IsAdUnderway() const { return adUnderway != AdUnderway::None; }
    bool IsInitializationFinished() const { return isInitializationFinished_; }
    int RewardedRequestCount() const { return rewardedRequestCount; }
    Data::RewardedVideoAwardType LatestAwardType() const { return latestAwardType; }
    // Account settings of the publisher, taken from the service settings at creation.
    const std::string& RewardedVideoAdUnit() const { return rewardedVideoAdUnitAndroid; }
    const std::string& FallbackGameId() const { return FallbackGameIdAndroid; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

protected:
    void OnSingletonAwake() override;

private:
    void PrimaryNetworkInitialized();
    Platform::Task LoadAds();
    void RequestFallbackAds();
    void RequestRewardedAd();
    Platform::Task RequestRewardedAdAfter(double waitSeconds);
    void ShowRewardedVideoFallback();
    void ShowFallbackInterstitialAd(bool isFallbackFromRewarded);
    void RewardReceived();
    void NoVideoAvailable();

    // Primary network notifications.
    void RewardedVideoLoaded(const std::string& adUnit);
    void RewardedVideoFailed(const std::string& adUnit, const std::string& error);
    void RewardedVideoShown(const std::string& adUnit);
    void RewardedVideoFailedToPlay(const std::string& adUnit, const std::string& error);
    void RewardedVideoClosed(const std::string& adUnit);
    void RewardedVideoRewardReceived(const std::string& adUnit, const std::string& label,
                                     float amount);
    void RewardedVideoClicked(const std::string& adUnit);
    void InterstitialLoaded(const std::string& adUnit);
    void InterstitialFailed(const std::string& adUnit, const std::string& error);
    void InterstitialShown(const std::string& adUnit);
    void InterstitialClicked(const std::string& adUnit);
    void InterstitialDismissed(const std::string& adUnit);

    // Fallback network listener.
    void FallbackAdReady(const std::string& placementId);
    void FallbackAdErrored(const std::string& message);
    void FallbackAdStarted(const std::string& placementId);
    void FallbackAdFinished(const std::string& placementId,
                            Platform::Sdk::FallbackShowResult showResult);
    void FallbackInterstitialAdFinished(const std::string& placementId,
                                        Platform::Sdk::FallbackShowResult showResult);
    void FallbackRewardedAdFinished(const std::string& placementId,
                                    Platform::Sdk::FallbackShowResult showResult);

    void SubscribePrimaryNetwork(bool subscribe);

    // Which ad of the chain stands for the latest accepted request; each ends with its own
    // notification.
    enum class AdUnderway {
        None,
        PrimaryVideo,
        FallbackVideo,
        PrimaryInterstitial,
        FallbackInterstitial
    };
    void AdEnded(AdUnderway ad);

    std::string rewardedVideoAdUnitAndroid;
    std::string FallbackGameIdAndroid;
    int rewardedRequestCount = 0;
    Data::RewardedVideoAwardType latestAwardType = Data::RewardedVideoAwardType::DailyReward;
    bool isInitializationFinished_ = false;
    AdUnderway adUnderway = AdUnderway::None;
};

}  // namespace Crashyard
