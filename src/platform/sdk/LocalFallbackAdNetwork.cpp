/*
 * Plays the part of an ad network through delayed calls on the host. A placement goes from Load to
 * the ready set, and Show then spends it on the shared ad overlay, whose handlers turn the ending
 * into AdFinished. Loads asked for before initialisation ends wait in a list.
 */
#include "platform/sdk/LocalFallbackAdNetwork.h"

#include <utility>

#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/ServiceHost.h"

namespace Platform::Sdk {

AdNetworkSettings& LocalFallbackAdNetwork::Behaviour() const {
    return ServiceSettings::Current().fallbackAds;
}

void LocalFallbackAdNetwork::Initialize(const std::string& gameId, bool testMode,
                                        bool /*perPlacementLoading*/) {
    if (initializing_ || initialized_) {
        return;
    }
    initializing_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    // initializing_ stays true here, so later calls return early and loads go on waiting.
    if (!Behaviour().initializes) {
        return;
    }
    host_.Post(Behaviour().initializeSeconds, [this] {
        initializing_ = false;
        initialized_ = true;
        // The list is emptied before the loop, so the loop runs over its own copy and each waiting
        // load starts once.
        for (const std::string& placement : std::exchange(waitingLoads_, {})) {
            StartLoad(placement);
        }
    });
}

void LocalFallbackAdNetwork::Load(const std::string& placementId) {
    loads_.push_back(placementId);
    if (!initialized_) {
        waitingLoads_.push_back(placementId);
        return;
    }
    StartLoad(placementId);
}

void LocalFallbackAdNetwork::StartLoad(const std::string& placementId) {
    host_.Post(Behaviour().loadSeconds, [this, placementId] {
        // The outcome is taken when the load ends, not when it was asked for.
        if (Behaviour().TakeLoadOutcome(placementId) == AdOutcome::FailToLoad) {
            AdErrored.Raise("Placement " + placementId + " could not be loaded.");
            return;
        }
        ready_.insert(placementId);
        AdReady.Raise(placementId);
    });
}

bool LocalFallbackAdNetwork::IsReady(const std::string& placementId) const {
    return initialized_ && ready_.contains(placementId);
}

void LocalFallbackAdNetwork::Show(const std::string& placementId) {
    host_.Post(0.0, [this, placementId] { Play(placementId); });
}

void LocalFallbackAdNetwork::Play(const std::string& placementId) {
    // Readiness is judged when the posted call runs, so a placement that was never loaded, or is
    // already spent, ends as Failed without AdStarted.
    if (!ready_.contains(placementId)) {
        AdFinished.Raise(placementId, FallbackShowResult::Failed);
        return;
    }
    const AdOutcome outcome = Behaviour().TakeShowOutcome();
    if (outcome == AdOutcome::FailToPlay) {
        ready_.erase(placementId);
        AdFinished.Raise(placementId, FallbackShowResult::Failed);
        return;
    }
    AdPresentation presentation;
    presentation.networkName = NetworkName;
    presentation.unit = placementId;
    presentation.format = AdFormat::Video;
    presentation.seconds = Behaviour().videoSeconds;
    presentation.skippable = true;
    presentation.closeAfterSeconds = Behaviour().closeAfterSeconds;
    AdOverlayHandlers handlers;
    // Raised on closing and not when the countdown runs out, so the listener hears Finished once
    // the ad has left the screen.
    handlers.closed = [this, placementId] {
        AdFinished.Raise(placementId, FallbackShowResult::Finished);
    };
    handlers.skipped = [this, placementId] {
        AdFinished.Raise(placementId, FallbackShowResult::Skipped);
    };
    // Refused while another ad is up; the placement stays in ready_ and can be shown again without
    // a new load.
    if (!host_.Ads().Open(std::move(presentation), std::move(handlers))) {
        AdFinished.Raise(placementId, FallbackShowResult::Failed);
        return;
    }
    // Spent before AdStarted is raised, so a listener that asks IsReady there already gets false.
    ready_.erase(placementId);
    AdStarted.Raise(placementId);
    if (outcome == AdOutcome::Skip) {
        host_.Ads().LeaveEarly();
    }
}

}  // namespace Platform::Sdk
