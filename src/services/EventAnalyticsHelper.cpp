/*
 * Hands the game's events to the event analytics back-end, one call for each event. Every method
 * asks for the back-end anew and silently drops the event when there is no service host. The only
 * state is a flag set at awake, which the logging methods do not consult.
 */
#include "services/EventAnalyticsHelper.h"

#include "platform/sdk/ServiceHost.h"

namespace Crashyard {

using Platform::Sdk::EventAnalyticsService;

// The pointer leads into the current host, so callers use it at once and do not store it.
EventAnalyticsService* EventAnalyticsHelper::Backend() {
    Platform::Sdk::ServiceHost* host = Platform::Sdk::ServiceHost::Current();
    return host != nullptr ? &host->EventAnalytics() : nullptr;
}

void EventAnalyticsHelper::OnSingletonAwake() {
    if (EventAnalyticsService* backend = Backend()) {
        backend->Initialize();
    }
    // Set even when there was no back-end to initialize: it tells that the awake step has run, no
    // more.
    isInitializationFinished_ = true;
}

void EventAnalyticsHelper::LogDesignEvent(const std::string& eventName) {
    if (EventAnalyticsService* backend = Backend()) {
        backend->AddDesignEvent(eventName);
    }
}

void EventAnalyticsHelper::LogProgressionEvent(const std::string& eventName,
                                               Platform::Sdk::ProgressionStatus progressionStatus) {
    if (EventAnalyticsService* backend = Backend()) {
        backend->AddProgressionEvent(progressionStatus, eventName);
    }
}

// The back-end takes the item type before the id, the reverse of this method's order. Both are
// strings, so a mix-up would compile without a word.
void EventAnalyticsHelper::LogGenericResourceEarnedEvent(const std::string& resourceName,
                                                         float resourceAmount,
                                                         const std::string& itemId,
                                                         const std::string& itemType) {
    if (EventAnalyticsService* backend = Backend()) {
        backend->AddResourceEvent(Platform::Sdk::ResourceFlow::Source, resourceName, resourceAmount,
                                  itemType, itemId);
    }
}

// The same swap of id and type as for earnings. Sink alone marks the spending; the amount is
// passed as given, with no change of sign.
void EventAnalyticsHelper::LogGenericResourceSpentEvent(const std::string& resourceName,
                                                        float resourceAmount,
                                                        const std::string& itemId,
                                                        const std::string& itemType) {
    if (EventAnalyticsService* backend = Backend()) {
        backend->AddResourceEvent(Platform::Sdk::ResourceFlow::Sink, resourceName, resourceAmount,
                                  itemType, itemId);
    }
}

void EventAnalyticsHelper::TrackAdShown(Platform::Sdk::AdType adType, const std::string& adSdk,
                                        const std::string& adPlacement) {
    if (EventAnalyticsService* backend = Backend()) {
        backend->AddAdEvent(Platform::Sdk::AdAction::Show, adType, adSdk, adPlacement);
    }
}

}  // namespace Crashyard
