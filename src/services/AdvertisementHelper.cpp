/*
 * Shows rewarded videos from a primary ad network, with a second network and interstitials to fall
 * back on, and passes the outcome to the game as events. Once the primary network reports that it
 * is initialized, the fallback network is wired up and both begin loading. ShowRewardedVideo
 * starts with the primary video; if that fails to play, ShowRewardedVideoFallback works down the
 * substitutes. Two fields carry a request through the notifications: adUnderway says which ad is
 * on its way, and latestAwardType what the player is to be paid. In the events raised for both
 * networks, the bool is true when the fallback network is the source.
 */
#include "services/AdvertisementHelper.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdk/FallbackAdNetwork.h"
#include "platform/sdk/PrimaryAdNetwork.h"
#include "platform/sdk/ServiceHost.h"

namespace Crashyard {

using Platform::Log;
using Platform::Sdk::FallbackShowResult;
using Platform::Sdk::ServiceHost;

namespace {

// Looked up afresh on each use instead of being stored, and null while there is no ServiceHost, so
// callers test the result before using it.
Platform::Sdk::PrimaryAdNetwork* Primary() {
    ServiceHost* host = ServiceHost::Current();
    return host != nullptr ? &host->PrimaryAds() : nullptr;
}

Platform::Sdk::FallbackAdNetwork* Fallback() {
    ServiceHost* host = ServiceHost::Current();
    return host != nullptr ? &host->FallbackAds() : nullptr;
}

bool PrimaryIsInitialized() {
    Platform::Sdk::PrimaryAdNetwork* primary = Primary();
    return primary != nullptr && primary->IsInitialized();
}

}  // namespace

// These ids are handed to the networks in PrimaryNetworkInitialized and later requests, so this
// has to run before them.
void AdvertisementHelper::OnSingletonAwake() {
    const Platform::Sdk::ServiceSettings& settings = Platform::Sdk::ServiceSettings::Current();
    rewardedVideoAdUnitAndroid = settings.rewardedAdUnit;
    FallbackGameIdAndroid = settings.fallbackGameId;
}

// --- start-up ---------------------------------------------------------------------------------

void AdvertisementHelper::OnEnable() {
    SubscribePrimaryNetwork(true);
}

void AdvertisementHelper::OnDisable() {
    SubscribePrimaryNetwork(false);
    // A refused second helper going away must not cut the real one off from the network.
    Platform::Sdk::PrimaryAdNetwork* primary = Primary();
    if (primary != nullptr && Instance().Get() == this) {
        // This drops the handlers of all subscribers, not just this object's, which is why the
        // test above is needed.
        primary->Initialized.UnsubscribeAll();
    }
}

void AdvertisementHelper::Start() {
    if (Platform::Sdk::PrimaryAdNetwork* primary = Primary()) {
        primary->Initialized.Subscribe(this, &AdvertisementHelper::PrimaryNetworkInitialized);
    }
}

void AdvertisementHelper::SubscribePrimaryNetwork(bool subscribe) {
    Platform::Sdk::PrimaryAdNetwork* primary = Primary();
    if (primary == nullptr) {
        return;
    }
    // One list serves both directions, so whatever OnEnable subscribes, OnDisable takes off again;
    // a new notification needs only one more line below. The parameters are `auto` because the
    // events differ in their signatures.
    const auto wire = [&](auto& event, auto handler) {
        if (subscribe) {
            event.Subscribe(this, handler);
        } else {
            event.Unsubscribe(this, handler);
        }
    };
    wire(primary->RewardedVideoLoaded, &AdvertisementHelper::RewardedVideoLoaded);
    wire(primary->RewardedVideoFailed, &AdvertisementHelper::RewardedVideoFailed);
    wire(primary->RewardedVideoShown, &AdvertisementHelper::RewardedVideoShown);
    wire(primary->RewardedVideoFailedToPlay, &AdvertisementHelper::RewardedVideoFailedToPlay);
    wire(primary->RewardedVideoClosed, &AdvertisementHelper::RewardedVideoClosed);
    wire(primary->RewardedVideoRewardReceived, &AdvertisementHelper::RewardedVideoRewardReceived);
    wire(primary->RewardedVideoClicked, &AdvertisementHelper::RewardedVideoClicked);
    wire(primary->InterstitialLoaded, &AdvertisementHelper::InterstitialLoaded);
    wire(primary->InterstitialFailed, &AdvertisementHelper::InterstitialFailed);
    wire(primary->InterstitialShown, &AdvertisementHelper::InterstitialShown);
    wire(primary->InterstitialClicked, &AdvertisementHelper::InterstitialClicked);
    wire(primary->InterstitialDismissed, &AdvertisementHelper::InterstitialDismissed);
}

void AdvertisementHelper::PrimaryNetworkInitialized() {
    // The handlers go on before RequestFallbackAds starts any loading, so that the first ready or
    // error notice finds a listener.
    if (Platform::Sdk::FallbackAdNetwork* fallback = Fallback()) {
        fallback->AdReady.Subscribe(this, &AdvertisementHelper::FallbackAdReady);
        fallback->AdErrored.Subscribe(this, &AdvertisementHelper::FallbackAdErrored);
        fallback->AdStarted.Subscribe(this, &AdvertisementHelper::FallbackAdStarted);
        fallback->AdFinished.Subscribe(this, &AdvertisementHelper::FallbackAdFinished);
    }
    if (Platform::Sdk::PrimaryAdNetwork* primary = Primary()) {
        primary->LoadRewardedAdapters({rewardedVideoAdUnitAndroid});
    }
    StartCoroutine(LoadAds());
    RequestFallbackAds();
    isInitializationFinished_ = true;
}

// The two waits put the first rewarded request about two seconds after initialization: the request
// count is still 0 then, which adds no wait of its own. The fallback network is asked without this
// delay.
Platform::Task AdvertisementHelper::LoadAds() {
    Log::Info(">>Starting loading ads.");
    co_await Platform::WaitForSeconds(1.0);
    co_await Platform::WaitForSeconds(1.0);
    RequestRewardedAd();
}

void AdvertisementHelper::RequestFallbackAds() {
    Log::Info(">>Requesting fallback ads.");
    Platform::Sdk::FallbackAdNetwork* fallback = Fallback();
    if (fallback == nullptr) {
        return;
    }
    // Skipped when the network is already up, so a repeated call only asks for the two placements
    // again.
    if (!fallback->IsInitialized()) {
        constexpr bool kTestMode = false;
        constexpr bool kPerPlacementLoading = true;
        fallback->Initialize(FallbackGameIdAndroid, kTestMode, kPerPlacementLoading);
    }
    fallback->Load(FallbackRewardedAdUnit);
    fallback->Load(FallbackInterstitialAdUnit);
}

void AdvertisementHelper::RequestRewardedAd() {
    // Past the limit the wait starts over at zero instead of growing on; a loaded video resets the
    // count too. Within the limit, a count of 3 gives 2^3 - 1 = 7 seconds and leaves 4 behind for
    // the next call.
    if (rewardedRequestCount > RewardedRequestLimit) {
        rewardedRequestCount = 0;
    }
    // 0, 1, 3, 7, ... 63 seconds: a network with no fill is asked less and less often.
    const double waitSeconds = std::max(0.0, std::ldexp(1.0, rewardedRequestCount) - 1.0);
    StartCoroutine(RequestRewardedAdAfter(waitSeconds));
    ++rewardedRequestCount;
}

Platform::Task AdvertisementHelper::RequestRewardedAdAfter(double waitSeconds) {
    co_await Platform::WaitForSeconds(waitSeconds);
    // Tested after the wait, not before, because the host or its network may have changed
    // meanwhile. The unchecked Primary() below relies on this test, so no co_await may come
    // between them.
    if (!PrimaryIsInitialized()) {
        co_return;
    }
    Primary()->RequestInterstitialAd(rewardedVideoAdUnitAndroid, "", "");
    Log::Info(">>Requested rewarded ad unit: " + rewardedVideoAdUnitAndroid);
}

// --- showing ----------------------------------------------------------------------------------

void AdvertisementHelper::ShowRewardedVideo(Data::RewardedVideoAwardType awardType) {
    const std::string awardName(Data::ToString(awardType));
    // Refused before latestAwardType is touched: the ad on its way is paid with the stored type,
    // and overwriting it would pay the wrong award. The caller gets no event for a refused
    // request.
    if (IsAdUnderway()) {
        Log::Info(">>A rewarded video is on its way; not another for: " + awardName);
        return;
    }
    latestAwardType = awardType;
    Log::Info(">>Trying to show rewarded video for: " + awardName);
    if (!PrimaryIsInitialized()) {
        NoVideoAvailable();
        return;
    }
    // Marked before the call, since the network might answer from inside it. Marked afterwards, an
    // ad that had already ended would stay under way and block later requests.
    adUnderway = AdUnderway::PrimaryVideo;
    Primary()->ShowRewardedVideo(rewardedVideoAdUnitAndroid, "");
}

// Clears the mark only if it still belongs to the ad that ended. If the chain has moved on to
// FallbackVideo, a late close of the primary video leaves that mark alone.
void AdvertisementHelper::AdEnded(AdUnderway ad) {
    if (adUnderway == ad) {
        adUnderway = AdUnderway::None;
    }
}

// The substitutes in order: the fallback network's video, the primary network's interstitial, the
// fallback network's interstitial. The video is paid when it finishes, in
// FallbackRewardedAdFinished; the interstitials are paid as soon as they are asked to show.
void AdvertisementHelper::ShowRewardedVideoFallback() {
    Log::Info(">>Trying to show rewarded video fallback.");
    Platform::Sdk::FallbackAdNetwork* fallback = Fallback();
    if (fallback != nullptr && fallback->IsReady(FallbackRewardedAdUnit)) {
        adUnderway = AdUnderway::FallbackVideo;
        fallback->Show(FallbackRewardedAdUnit);
        return;
    }
    Platform::Sdk::PrimaryAdNetwork* primary = Primary();
    if (primary != nullptr && primary->IsInterstitialReady(rewardedVideoAdUnitAndroid)) {
        adUnderway = AdUnderway::PrimaryInterstitial;
        primary->ShowInterstitialAd(rewardedVideoAdUnitAndroid);
        // Paid here because the interstitial notifications below raise no reward; waiting for one
        // would leave the player with nothing.
        RewardReceived();
        return;
    }
    ShowFallbackInterstitialAd(true);
}

// The flag says whether a player is waiting for an award. If so, showing the ad pays at once and
// having none raises OnNoVideoAvailable; otherwise neither event is raised.
void AdvertisementHelper::ShowFallbackInterstitialAd(bool isFallbackFromRewarded) {
    Log::Info(std::string(">>Showing fallback interstitial ad. Is fallback from rewarded: ") +
              (isFallbackFromRewarded ? "True" : "False"));
    Platform::Sdk::FallbackAdNetwork* fallback = Fallback();
    if (fallback == nullptr || !fallback->IsReady(FallbackInterstitialAdUnit)) {
        Log::Info(isFallbackFromRewarded ? ">>Interstitial fallback from rewarded can't be shown."
                                         : ">>Interstitial fallback can't be shown.");
        AdEnded(AdUnderway::PrimaryVideo);  // nothing came of the video the chain stood in for
        if (isFallbackFromRewarded) {
            NoVideoAvailable();
        }
        return;
    }
    adUnderway = AdUnderway::FallbackInterstitial;
    fallback->Show(FallbackInterstitialAdUnit);
    if (isFallbackFromRewarded) {
        RewardReceived();
    }
}

// Pays the award stored by the last accepted ShowRewardedVideo, as the networks' notifications do
// not carry its type.
void AdvertisementHelper::RewardReceived() {
    OnRewardReceived.Raise(latestAwardType);
}

void AdvertisementHelper::NoVideoAvailable() {
    Log::Info(">>No rewarded video to show for: " + std::string(Data::ToString(latestAwardType)));
    OnNoVideoAvailable.Raise(latestAwardType);
}

// --- primary network notifications ------------------------------------------------------------

void AdvertisementHelper::RewardedVideoLoaded(const std::string& adUnit) {
    OnRewardedVideoLoaded.Raise(adUnit, false);
    // The network has ads again, so the next request goes out without a wait.
    rewardedRequestCount = 0;
}

void AdvertisementHelper::RewardedVideoFailed(const std::string& adUnit, const std::string& error) {
    OnRewardedVideoLoadFailed.Raise(adUnit, false, error);
    // Asked again through the growing wait, so a network that fails at once is not called in a
    // tight loop.
    RequestRewardedAd();
}

void AdvertisementHelper::RewardedVideoShown(const std::string& adUnit) {
    OnRewardedVideoShown.Raise(adUnit, false);
}

void AdvertisementHelper::RewardedVideoFailedToPlay(const std::string& adUnit,
                                                    const std::string& error) {
    OnRewardedVideoFailedToPlay.Raise(adUnit, false, error);
    RequestRewardedAd();
    // The mark is still PrimaryVideo at this point and stays so until the chain puts a substitute
    // in its place or gives up, so the request counts as under way throughout.
    ShowRewardedVideoFallback();
}

void AdvertisementHelper::RewardedVideoClosed(const std::string& adUnit) {
    AdEnded(AdUnderway::PrimaryVideo);
    OnRewardedVideoClosed.Raise(adUnit, false);
    RequestRewardedAd();
    // Closed however it ended: the player who sat through part of it is paid all the same.
    RewardReceived();
}

void AdvertisementHelper::RewardedVideoRewardReceived(const std::string& adUnit,
                                                      const std::string& label, float amount) {
    // Only passed on. The award itself is raised in RewardedVideoClosed, and raising it here as
    // well would pay twice for one video.
    OnRewardedVideoRewardReceived.Raise(adUnit, false, label, amount);
}

void AdvertisementHelper::RewardedVideoClicked(const std::string& adUnit) {
    OnRewardedVideoClicked.Raise(adUnit, false);
}

void AdvertisementHelper::InterstitialLoaded(const std::string& adUnit) {
    OnInterstitialAdLoaded.Raise(adUnit, false);
}

void AdvertisementHelper::InterstitialFailed(const std::string& adUnit, const std::string& error) {
    // Takes effect only while the primary interstitial is the marked ad, so a failure reported
    // during another ad does not free the way for a second one.
    AdEnded(AdUnderway::PrimaryInterstitial);
    OnInterstitialAdFailed.Raise(adUnit, false, error);
}

void AdvertisementHelper::InterstitialShown(const std::string& adUnit) {
    OnInterstitialAdShown.Raise(adUnit, false);
}

void AdvertisementHelper::InterstitialClicked(const std::string& adUnit) {
    OnInterstitialAdClicked.Raise(adUnit, false);
}

void AdvertisementHelper::InterstitialDismissed(const std::string& adUnit) {
    // Nothing is paid on dismissal: an interstitial standing in for a video was paid when it was
    // shown.
    AdEnded(AdUnderway::PrimaryInterstitial);
    OnInterstitialAdDismissed.Raise(adUnit, false);
}

// --- fallback network listener ----------------------------------------------------------------

void AdvertisementHelper::FallbackAdReady(const std::string& placementId) {
    // One listener serves both placements, so the id decides which event goes out; an id that
    // matches neither is ignored.
    if (placementId == FallbackInterstitialAdUnit) {
        OnInterstitialAdLoaded.Raise(placementId, true);
    } else if (placementId == FallbackRewardedAdUnit) {
        OnRewardedVideoLoaded.Raise(placementId, true);
    }
}

void AdvertisementHelper::FallbackAdErrored(const std::string& message) {
    // The message names no placement, so it goes out as an event of its own rather than as a
    // failure of the video or the interstitial.
    OnFallbackAdError.Raise(message);
}

void AdvertisementHelper::FallbackAdStarted(const std::string& placementId) {
    if (placementId == FallbackInterstitialAdUnit) {
        OnInterstitialAdShown.Raise(placementId, true);
    } else if (placementId == FallbackRewardedAdUnit) {
        OnRewardedVideoShown.Raise(placementId, true);
    }
}

void AdvertisementHelper::FallbackAdFinished(const std::string& placementId,
                                             FallbackShowResult showResult) {
    if (placementId == FallbackInterstitialAdUnit) {
        // The mark is cleared before the result is passed on, so a listener hearing of it finds
        // this ad no longer under way.
        AdEnded(AdUnderway::FallbackInterstitial);
        FallbackInterstitialAdFinished(placementId, showResult);
    } else if (placementId == FallbackRewardedAdUnit) {
        AdEnded(AdUnderway::FallbackVideo);
        FallbackRewardedAdFinished(placementId, showResult);
    }
}

void AdvertisementHelper::FallbackInterstitialAdFinished(const std::string& placementId,
                                                         FallbackShowResult showResult) {
    // Finished and skipped are treated alike and raise nothing, as any award was already given at
    // the show.
    if (showResult == FallbackShowResult::Failed) {
        OnInterstitialAdFailed.Raise(placementId, true, "");
    }
}

// The three results end differently: finished pays, skipped only reports the close, and failed
// tells the game there was no video, because no substitute is tried after this one.
void AdvertisementHelper::FallbackRewardedAdFinished(const std::string& placementId,
                                                     FallbackShowResult showResult) {
    switch (showResult) {
        case FallbackShowResult::Finished:
            // This notification brings no label or amount, so listeners get an empty label and 0;
            // the award's type comes from RewardReceived.
            OnRewardedVideoRewardReceived.Raise(placementId, true, "", 0.0f);
            RewardReceived();
            break;
        case FallbackShowResult::Skipped:
            // Unlike the primary video, which is paid on closing however it ended, a skipped
            // fallback video pays nothing.
            OnRewardedVideoClosed.Raise(placementId, true);
            break;
        case FallbackShowResult::Failed:
            // The last video the chain had did not come on the screen either.
            OnRewardedVideoFailedToPlay.Raise(placementId, true, "");
            NoVideoAvailable();
            break;
    }
}

}  // namespace Crashyard
