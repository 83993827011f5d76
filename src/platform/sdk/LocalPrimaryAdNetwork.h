#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/PrimaryAdNetwork.h"
#include "platform/sdk/ServiceSettings.h"

namespace Platform::Sdk {

class ServiceHost;

// The primary ad network on this machine. It initialises itself after a delay (unless the
// settings say it never does); a request loads its unit after a latency or fails to, as the
// settings say; a unit whose rewarded adapters were loaded answers with the rewarded video
// notifications, any other with the interstitial ones. A loaded unit is ready for either show.
// A shown ad plays in the ad overlay: the countdown runs to the network's reward notice, then
// the close button closes it. Skip leaves at once; fail-to-play plays nothing and keeps the ad.
class LocalPrimaryAdNetwork final : public PrimaryAdNetwork {
public:
    static constexpr const char* NetworkName = "primary";
    static constexpr const char* RewardLabel = "Reward";
    static constexpr float RewardAmount = 1.0f;

    explicit LocalPrimaryAdNetwork(ServiceHost& host);

    bool IsInitialized() const override { return initialized_; }
    void LoadRewardedAdapters(const std::vector<std::string>& adUnits) override;
    void RequestInterstitialAd(const std::string& adUnit, const std::string& keywords,
                               const std::string& userDataKeywords) override;
    bool IsInterstitialReady(const std::string& adUnit) const override;
    void ShowInterstitialAd(const std::string& adUnit) override;
    void ShowRewardedVideo(const std::string& adUnit, const std::string& customData) override;

    // Requests that reached the network, in order.
    const std::vector<std::string>& Requests() const { return requests_; }

private:
    // Live: a test or a scenario may change it, and the network takes its one-off outcomes.
    AdNetworkSettings& Behaviour() const;
    bool IsRewarded(const std::string& adUnit) const { return rewardedUnits_.contains(adUnit); }
    void FinishLoad(const std::string& adUnit);
    void PlayRewardedVideo(const std::string& adUnit);
    void PlayInterstitial(const std::string& adUnit);
    AdPresentation PresentationOf(const std::string& adUnit, AdFormat format) const;

    ServiceHost& host_;
    bool initialized_ = false;
    std::set<std::string, std::less<>> rewardedUnits_;
    std::set<std::string, std::less<>> loaded_;
    std::vector<std::string> requests_;
};

}  // namespace Platform::Sdk
