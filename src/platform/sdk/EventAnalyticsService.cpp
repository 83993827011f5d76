/*
 * Gives the event enums the words that the analytics records carry; the views point at string
 * literals, so they never dangle.
 */
#include "platform/sdk/EventAnalyticsService.h"

namespace Platform::Sdk {

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Undefined";
}

std::string_view ToString(ResourceFlow flow) {
    // Whatever is not Source reads as Sink, so a third flow would need a branch of its own here.
    return flow == ResourceFlow::Source ? "Source" : "Sink";
}

std::string_view ToString(AdAction action) {
    switch (action) {
        case AdAction::Show:
            return "Show";
    }
    return "Undefined";
}

std::string_view ToString(AdType type) {
    return type == AdType::RewardedVideo ? "RewardedVideo" : "Interstitial";
}

}  // namespace Platform::Sdk
