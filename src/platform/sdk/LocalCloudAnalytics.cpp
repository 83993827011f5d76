/*
 * Turns each analytics call into one record of the cloud journal. The public methods choose the
 * kind, the wire name and the parameters, and Write adds the time and appends the line. No start
 * call is needed: events are taken from construction on.
 */
#include "platform/sdk/LocalCloudAnalytics.h"

#include "platform/sdk/ServiceHost.h"
#include "platform/sdk/UtcTime.h"

namespace Platform::Sdk {

void LocalCloudAnalytics::LogEvent(const std::string& name) {
    Write("plain", name, nlohmann::ordered_json::object());
}

void LocalCloudAnalytics::LogLevelStart(const std::string& levelName) {
    // The inner braces matter: a pair that begins with a string becomes a key and its value, so
    // this gives {"level_name": ...} and not an array.
    Write("predefined", LevelStartEvent, {{LevelNameParameter, levelName}});
}

void LocalCloudAnalytics::LogLevelEnd(const std::string& levelName, const std::string& success) {
    Write("predefined", LevelEndEvent,
          {{LevelNameParameter, levelName}, {SuccessParameter, success}});
}

void LocalCloudAnalytics::LogEarnVirtualCurrency(const std::string& currencyName,
                                                 std::int64_t value) {
    Write("predefined", EarnVirtualCurrencyEvent,
          {{VirtualCurrencyNameParameter, currencyName}, {ValueParameter, value}});
}

void LocalCloudAnalytics::LogSpendVirtualCurrency(const std::string& currencyName,
                                                  std::int64_t value) {
    Write("predefined", SpendVirtualCurrencyEvent,
          {{VirtualCurrencyNameParameter, currencyName}, {ValueParameter, value}});
}

void LocalCloudAnalytics::Write(const char* kind, const std::string& name,
                                nlohmann::ordered_json parameters) {
    // The ordered JSON type keeps the keys as listed here, so each line begins with its time.
    journal_.Append({{"time", FormatUtc(host_.WallClock())},
                     {"kind", kind},
                     {"name", name},
                     {"parameters", std::move(parameters)}});
}

}  // namespace Platform::Sdk
