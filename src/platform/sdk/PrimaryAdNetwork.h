#pragma once

#include <string>
#include <vector>

#include "platform/Event.h"

namespace Platform::Sdk {

// The primary ad network. It starts itself and says so through Initialized; rewarded ad units
// are requested through its full-screen (interstitial) request once their adapters are loaded.
// Every notification arrives on the main thread and names the ad unit.
class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;

    virtual bool IsInitialized() const = 0;
    virtual void LoadRewardedAdapters(const std::vector<std::string>& adUnits) = 0;
    virtual void RequestInterstitialAd(const std::string& adUnit, const std::string& keywords,
                                       const std::string& userDataKeywords) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void ShowInterstitialAd(const std::string& adUnit) = 0;
    virtual void ShowRewardedVideo(const std::string& adUnit, const std::string& customData) = 0;

    Platform::Event<> Initialized;

    Platform::Event<const std::string&> RewardedVideoLoaded;
    Platform::Event<const std::string&, const std::string&> RewardedVideoFailed;  // unit, error
    Platform::Event<const std::string&> RewardedVideoShown;
    Platform::Event<const std::string&, const std::string&> RewardedVideoFailedToPlay;
    Platform::Event<const std::string&> RewardedVideoClosed;
    // unit, label, amount: the network's own notice that the video earned its reward
    Platform::Event<const std::string&, const std::string&, float> RewardedVideoRewardReceived;
    Platform::Event<const std::string&> RewardedVideoClicked;

    Platform::Event<const std::string&> InterstitialLoaded;
    Platform::Event<const std::string&, const std::string&> InterstitialFailed;  // unit, error
    Platform::Event<const std::string&> InterstitialShown;
    Platform::Event<const std::string&> InterstitialClicked;
    Platform::Event<const std::string&> InterstitialDismissed;
};

}  // namespace Platform::Sdk
