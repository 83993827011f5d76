/*
 * Plays the part of an ad network with tasks posted to the host and answers through the events of
 * the base class. A unit goes from RequestInterstitialAd through FinishLoad into loaded_, and
 * leaves it once PlayRewardedVideo or PlayInterstitial has the overlay open. The posted tasks and
 * the overlay handlers capture this, so the network must outlive them.
 */
#include "platform/sdk/LocalPrimaryAdNetwork.h"

#include "platform/Log.h"
#include "platform/sdk/ServiceHost.h"

namespace Platform::Sdk {

namespace {
constexpr const char* kNoFill = "No ad is available for this ad unit right now.";
constexpr const char* kNotLoaded = "No ad is loaded for this ad unit.";
constexpr const char* kCannotPlay = "The ad could not be played.";
constexpr const char* kScreenBusy = "Another ad is on the screen.";
}  // namespace

LocalPrimaryAdNetwork::LocalPrimaryAdNetwork(ServiceHost& host) : host_(host) {
    if (!Behaviour().initializes) {
        return;
    }
    host_.Post(Behaviour().initializeSeconds, [this] {
        // Set before the event, so that a listener which requests an ad straight from Initialized
        // is not dropped.
        initialized_ = true;
        Initialized.Raise();
    });
}

AdNetworkSettings& LocalPrimaryAdNetwork::Behaviour() const {
    return ServiceSettings::Current().primaryAds;
}

void LocalPrimaryAdNetwork::LoadRewardedAdapters(const std::vector<std::string>& adUnits) {
    // The units add up over calls and a repeated one changes nothing. FinishLoad looks here when
    // the load ends, so a unit registered while its request is under way still gets the rewarded
    // events.
    rewardedUnits_.insert(adUnits.begin(), adUnits.end());
}

void LocalPrimaryAdNetwork::RequestInterstitialAd(const std::string& adUnit,
                                                  const std::string& /*keywords*/,
                                                  const std::string& /*userDataKeywords*/) {
    if (!initialized_) {
        Log::Warning("The primary ad network is not initialised; dropped the request for " +
                     adUnit);
        return;
    }
    requests_.push_back(adUnit);
    host_.Post(Behaviour().loadSeconds, [this, adUnit] { FinishLoad(adUnit); });
}

void LocalPrimaryAdNetwork::FinishLoad(const std::string& adUnit) {
    // The outcome is taken when the load ends, not when it is requested, so settings changed
    // during the wait still count.
    if (Behaviour().TakeLoadOutcome(adUnit) == AdOutcome::FailToLoad) {
        if (IsRewarded(adUnit)) {
            RewardedVideoFailed.Raise(adUnit, kNoFill);
        } else {
            InterstitialFailed.Raise(adUnit, kNoFill);
        }
        return;
    }
    // Inserted before the event, so a listener finds the unit ready. As this is a set, two
    // finished loads of one unit leave a single ad to show.
    loaded_.insert(adUnit);
    if (IsRewarded(adUnit)) {
        RewardedVideoLoaded.Raise(adUnit);
    } else {
        InterstitialLoaded.Raise(adUnit);
    }
}

bool LocalPrimaryAdNetwork::IsInterstitialReady(const std::string& adUnit) const {
    return initialized_ && loaded_.contains(adUnit);
}

void LocalPrimaryAdNetwork::ShowRewardedVideo(const std::string& adUnit,
                                              const std::string& /*customData*/) {
    // Whether the unit is loaded is checked when the task runs: of two shows queued for one loaded
    // ad, the second fails as not loaded once the first has opened.
    host_.Post(0.0, [this, adUnit] { PlayRewardedVideo(adUnit); });
}

void LocalPrimaryAdNetwork::ShowInterstitialAd(const std::string& adUnit) {
    host_.Post(0.0, [this, adUnit] { PlayInterstitial(adUnit); });
}

void LocalPrimaryAdNetwork::PlayRewardedVideo(const std::string& adUnit) {
    if (!loaded_.contains(adUnit)) {
        RewardedVideoFailedToPlay.Raise(adUnit, kNotLoaded);
        return;
    }
    // Taken only after the loaded check, so a show of a unit that is not loaded does not use up a
    // one-off outcome.
    const AdOutcome outcome = Behaviour().TakeShowOutcome();
    if (outcome == AdOutcome::FailToPlay) {
        RewardedVideoFailedToPlay.Raise(adUnit, kCannotPlay);
        return;
    }
    AdOverlayHandlers handlers;
    handlers.completed = [this, adUnit] {
        RewardedVideoRewardReceived.Raise(adUnit, RewardLabel, RewardAmount);
    };
    handlers.closed = [this, adUnit] { RewardedVideoClosed.Raise(adUnit); };
    // Leaving early raises the same closed event; only the missing reward notice tells the two
    // apart.
    handlers.skipped = handlers.closed;
    handlers.clicked = [this, adUnit] { RewardedVideoClicked.Raise(adUnit); };
    if (!host_.Ads().Open(PresentationOf(adUnit, AdFormat::RewardedVideo), std::move(handlers))) {
        RewardedVideoFailedToPlay.Raise(adUnit, kScreenBusy);
        return;
    }
    // Removed only once the overlay has accepted the ad, so a busy screen leaves it loaded for
    // another try.
    loaded_.erase(adUnit);
    RewardedVideoShown.Raise(adUnit);
    // Comes after the shown event, so that listeners hear of the start before anything the early
    // leave reports.
    if (outcome == AdOutcome::Skip) {
        host_.Ads().LeaveEarly();
    }
}

void LocalPrimaryAdNetwork::PlayInterstitial(const std::string& adUnit) {
    if (!loaded_.contains(adUnit)) {
        // Interstitials have one failure event for loading and showing alike; the error text tells
        // which it was.
        InterstitialFailed.Raise(adUnit, kNotLoaded);
        return;
    }
    const AdOutcome outcome = Behaviour().TakeShowOutcome();
    if (outcome == AdOutcome::FailToPlay) {
        InterstitialFailed.Raise(adUnit, kCannotPlay);
        return;
    }
    AdOverlayHandlers handlers;
    handlers.closed = [this, adUnit] { InterstitialDismissed.Raise(adUnit); };
    handlers.skipped = handlers.closed;
    handlers.clicked = [this, adUnit] { InterstitialClicked.Raise(adUnit); };
    if (!host_.Ads().Open(PresentationOf(adUnit, AdFormat::Interstitial), std::move(handlers))) {
        InterstitialFailed.Raise(adUnit, kScreenBusy);
        return;
    }
    loaded_.erase(adUnit);
    InterstitialShown.Raise(adUnit);
    if (outcome == AdOutcome::Skip) {
        host_.Ads().LeaveEarly();
    }
}

AdPresentation LocalPrimaryAdNetwork::PresentationOf(const std::string& adUnit,
                                                     AdFormat format) const {
    AdPresentation presentation;
    presentation.networkName = NetworkName;
    presentation.unit = adUnit;
    presentation.format = format;
    presentation.seconds = Behaviour().videoSeconds;
    presentation.skippable = false;
    presentation.closeAfterSeconds = Behaviour().closeAfterSeconds;
    return presentation;
}

}  // namespace Platform::Sdk
