/*
 * Writes the game's design, progression, resource and ad events to a journal. Each Add method
 * picks the event's name and packs its details as parameters, then hands them to Write, which
 * drops the event with a warning until Initialize has been called.
 */
#include "platform/sdk/LocalEventAnalytics.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/sdk/UtcTime.h"

namespace Platform::Sdk {

namespace {

// Whole amounts are written as whole numbers, so a sink of 50 reads 50 and not 50.0.
nlohmann::ordered_json Amount(float amount) {
    // The bound keeps the cast within the 64-bit range, beyond which the conversion is undefined.
    // 50.0 becomes 50, while 2.5, infinities and whole values from 1e15 up stay floating point.
    if (std::isfinite(amount) && std::trunc(amount) == amount && std::fabs(amount) < 1e15f) {
        return static_cast<std::int64_t>(amount);
    }
    return amount;
}

}  // namespace

void LocalEventAnalytics::AddDesignEvent(const std::string& eventId) {
    Write("design", eventId, nlohmann::ordered_json::object());
}

void LocalEventAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& name) {
    Write("progression", name, {{"status", ToString(status)}});
}

void LocalEventAnalytics::AddResourceEvent(ResourceFlow flow, const std::string& currency,
                                           float amount, const std::string& itemType,
                                           const std::string& itemId) {
    Write("resource", currency,
          {{"flow", ToString(flow)},
           {"currency", currency},
           {"amount", Amount(amount)},
           {"itemType", itemType},
           {"itemId", itemId}});
}

void LocalEventAnalytics::AddAdEvent(AdAction action, AdType type, const std::string& adSdkName,
                                     const std::string& adPlacement) {
    // The ad type goes out twice: as the event's name and again among the parameters.
    Write("ad", std::string(ToString(type)),
          {{"action", ToString(action)},
           {"adType", ToString(type)},
           {"adSdkName", adSdkName},
           {"adPlacement", adPlacement}});
}

void LocalEventAnalytics::Write(const char* kind, const std::string& name,
                                nlohmann::ordered_json parameters) {
    // Dropped events are not kept for later, and since this comes before Append, listeners to the
    // journal do not hear of them either.
    if (!initialized_) {
        Log::Warning("Event analytics is not initialised; dropped the " + std::string(kind) +
                     " event \"" + name + "\"");
        return;
    }
    journal_.Append({{"time", FormatUtc(host_.WallClock())},
                     {"kind", kind},
                     {"name", name},
                     {"parameters", std::move(parameters)}});
}

}  // namespace Platform::Sdk
