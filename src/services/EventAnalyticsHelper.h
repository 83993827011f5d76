#pragma once

#include <string>

#include "flow/Singleton.h"
#include "platform/sdk/EventAnalyticsService.h"

namespace Crashyard {

// The game's door to the event analytics back-end, used by SDKManager only. Events pass on from
// the moment it exists.
class EventAnalyticsHelper : public Singleton<EventAnalyticsHelper> {
public:
    bool IsInitializationFinished() const { return isInitializationFinished_; }

    void LogDesignEvent(const std::string& eventName);
    void LogProgressionEvent(const std::string& eventName,
                             Platform::Sdk::ProgressionStatus progressionStatus);
    // Note the order: the item id comes before the item type.
    void LogGenericResourceEarnedEvent(const std::string& resourceName, float resourceAmount,
                                       const std::string& itemId, const std::string& itemType);
    void LogGenericResourceSpentEvent(const std::string& resourceName, float resourceAmount,
                                      const std::string& itemId, const std::string& itemType);
    void TrackAdShown(Platform::Sdk::AdType adType, const std::string& adSdk,
                      const std::string& adPlacement);

protected:
    void OnSingletonAwake() override;

private:
    static Platform::Sdk::EventAnalyticsService* Backend();

    bool isInitializationFinished_ = false;
};

}  // namespace Crashyard
