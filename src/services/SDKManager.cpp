/*
 * Turns things that happen in the game into analytics calls and sends each one through SendToBoth.
 * Start subscribes to the advertising helper, so ad reports arrive as callbacks and then take the
 * same Send methods that other code calls. Occurrences that need no more than a name go through
 * SendDesignEvent, which gives both back-ends the same string. Currency, challenge and shown-ad
 * events have a separate call for each back-end, because the two take different arguments.
 */
#include "services/SDKManager.h"

#include "platform/sdk/EventAnalyticsService.h"
#include "services/AdvertisementHelper.h"
#include "services/CloudServicesHelper.h"
#include "services/EventAnalyticsHelper.h"

namespace Crashyard {

using Platform::Sdk::AdType;
using Platform::Sdk::ProgressionStatus;

namespace {

// The same occurrence goes to both back-ends, the event analytics one first.
template <class ToEvents, class ToCloud>
void SendToBoth(ToEvents toEvents, ToCloud toCloud) {
    // Each back-end is looked up at the moment of sending. A missing one skips only its own half,
    // and nothing is kept here to send to it later.
    if (Platform::Ref<EventAnalyticsHelper> events = EventAnalyticsHelper::Instance()) {
        toEvents(*events);
    }
    if (Platform::Ref<CloudServicesHelper> cloud = CloudServicesHelper::Instance()) {
        toCloud(*cloud);
    }
}

}  // namespace

void SDKManager::Start() {
    // This is the only place that subscribes, so the advertising helper must exist by now for the
    // ad hooks to work. PlaceServiceObjects adds it before this class.
    if (Platform::Ref<AdvertisementHelper> ads = AdvertisementHelper::Instance()) {
        ads->OnRewardedVideoShown.Subscribe(this, &SDKManager::RewardedVideoShown);
        ads->OnRewardedVideoClicked.Subscribe(this, &SDKManager::RewardedVideoClicked);
        ads->OnInterstitialAdShown.Subscribe(this, &SDKManager::InterstitialAdShown);
    }
}

void SDKManager::SendCurrencyEarned(int amount, const std::string& itemType,
                                    const std::string& itemId) {
    SendToBoth(
        [&](EventAnalyticsHelper& events) {
            // itemId is passed before itemType, the reverse of this method's parameters. Both are
            // strings, so a swap would still compile. The amount becomes a float here, which holds
            // every whole number exactly up to 16,777,216, while the cloud call keeps the int.
            events.LogGenericResourceEarnedEvent(DefaultCurrencyName, static_cast<float>(amount),
                                                 itemId, itemType);
        },
        [&](CloudServicesHelper& cloud) { cloud.LogCurrencyEarned(DefaultCurrencyName, amount); });
}

void SDKManager::SendCurrencySpent(int amount, const std::string& itemType,
                                   const std::string& itemId) {
    SendToBoth(
        [&](EventAnalyticsHelper& events) {
            // The method called tells spending from earning, not the sign: spending 50 coins
            // passes 50 here. The item strings are in the same swapped order as for earnings.
            events.LogGenericResourceSpentEvent(DefaultCurrencyName, static_cast<float>(amount),
                                                itemId, itemType);
        },
        [&](CloudServicesHelper& cloud) { cloud.LogCurrencySpent(DefaultCurrencyName, amount); });
}

void SDKManager::SendChallengeModeStarted() {
    SendToBoth(
        [](EventAnalyticsHelper& events) {
            events.LogProgressionEvent(ChallengeModeKey, ProgressionStatus::Start);
        },
        [](CloudServicesHelper& cloud) { cloud.LogLevelStart(ChallengeModeKey); });
}

// The cloud side uses one call for both outcomes and its flag tells them apart: true here, false
// in SendChallengeModeFailed. The event analytics side gets a separate status for each.
void SDKManager::SendChallengeModeCompleted() {
    SendToBoth(
        [](EventAnalyticsHelper& events) {
            events.LogProgressionEvent(ChallengeModeKey, ProgressionStatus::Complete);
        },
        [](CloudServicesHelper& cloud) { cloud.LogLevelCompleted(ChallengeModeKey, true); });
}

void SDKManager::SendChallengeModeFailed() {
    SendToBoth(
        [](EventAnalyticsHelper& events) {
            events.LogProgressionEvent(ChallengeModeKey, ProgressionStatus::Fail);
        },
        [](CloudServicesHelper& cloud) { cloud.LogLevelCompleted(ChallengeModeKey, false); });
}

void SDKManager::SendRematchClicked() {
    SendDesignEvent(RematchClickedKey);
}

void SDKManager::SendScoreboardChecked() {
    SendDesignEvent(ScoreboardCheckedKey);
}

void SDKManager::SendRewardClicked() {
    SendDesignEvent(RewardClickedKey);
}

// The network and placement go only to the event analytics back-end; the cloud gets just the event
// name.
void SDKManager::SendRewardedVideoShownOnGameOver(const std::string& adSdk,
                                                  const std::string& adPlacement) {
    SendToBoth(
        [&](EventAnalyticsHelper& events) {
            events.TrackAdShown(AdType::RewardedVideo, adSdk, adPlacement);
        },
        [](CloudServicesHelper& cloud) { cloud.LogEvent(RewardVideoShownKey); });
}

void SDKManager::SendInterstitialShown(const std::string& adSdk, const std::string& adPlacement) {
    SendToBoth(
        [&](EventAnalyticsHelper& events) {
            events.TrackAdShown(AdType::Interstitial, adSdk, adPlacement);
        },
        [](CloudServicesHelper& cloud) { cloud.LogEvent(InterstitialAdShownKey); });
}

void SDKManager::SendScreenVisited(const std::string& screenName) {
    // "MainMenu" is sent as "ScreenVisit:MainMenu". The key is a plain character pointer, so it
    // has to become a std::string before + can join the parts.
    SendDesignEvent(std::string(ScreenVisitedKey) + ":" + screenName);
}

void SDKManager::SendButtonClicked(const std::string& screenName, const std::string& buttonName) {
    // The button goes before the screen, the reverse of the parameters: "GamePause" and
    // "ResumeButton" give "UIClick:ResumeButton:GamePause".
    SendDesignEvent(std::string(ButtonClickKey) + ":" + buttonName + ":" + screenName);
}

void SDKManager::SendDesignEvent(const std::string& eventName) {
    // Capturing eventName by reference works because SendToBoth runs both lambdas before it
    // returns.
    SendToBoth([&](EventAnalyticsHelper& events) { events.LogDesignEvent(eventName); },
               [&](CloudServicesHelper& cloud) { cloud.LogEvent(eventName); });
}

void SDKManager::RewardedVideoShown(const std::string& /*adUnit*/, bool /*isFallback*/) {
    // Every reported rewarded video takes this path, whichever screen it was shown from, because
    // the hook does not look at the occasion.
    SendRewardedVideoShownOnGameOver("", "");
}

void SDKManager::RewardedVideoClicked(const std::string& /*adUnit*/, bool /*isFallback*/) {
    SendRewardClicked();
}

void SDKManager::InterstitialAdShown(const std::string& /*adUnit*/, bool /*isFallback*/) {
    SendInterstitialShown("", "");
}

}  // namespace Crashyard
