#pragma once

#include <string>
#include <string_view>

namespace Platform::Sdk {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };
enum class AdAction { Show };
enum class AdType { RewardedVideo, Interstitial };

std::string_view ToString(ProgressionStatus status);
std::string_view ToString(ResourceFlow flow);
std::string_view ToString(AdAction action);
std::string_view ToString(AdType type);

// The event analytics back-end: design, progression, resource and ad events. Events given
// before Initialize are dropped.
class EventAnalyticsService {
public:
    virtual ~EventAnalyticsService() = default;

    virtual void Initialize() = 0;
    // The parts of a design event's name are separated by colons.
    virtual void AddDesignEvent(const std::string& eventId) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& name) = 0;
    virtual void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
    virtual void AddAdEvent(AdAction action, AdType type, const std::string& adSdkName,
                            const std::string& adPlacement) = 0;
};

}  // namespace Platform::Sdk
