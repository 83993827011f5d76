#pragma once

#include "platform/sdk/CloudAnalyticsService.h"
#include "platform/sdk/JsonLinesFile.h"

namespace Platform::Sdk {

class ServiceHost;

// The cloud analytics logger on this machine: one JSON line per event in
// "analytics-cloud.jsonl" in the data directory. kind is "plain" for an event with a name only
// and "predefined" for the platform's own events, which go out under their wire names:
//   {"time":"...","kind":"predefined","name":"level_end",
//    "parameters":{"level_name":"ChallangeMode","success":"True"}}
class LocalCloudAnalytics final : public CloudAnalyticsService {
public:
    static constexpr const char* FileName = "analytics-cloud.jsonl";

    static constexpr const char* LevelStartEvent = "level_start";
    static constexpr const char* LevelEndEvent = "level_end";
    static constexpr const char* EarnVirtualCurrencyEvent = "earn_virtual_currency";
    static constexpr const char* SpendVirtualCurrencyEvent = "spend_virtual_currency";
    static constexpr const char* LevelNameParameter = "level_name";
    static constexpr const char* SuccessParameter = "success";
    static constexpr const char* VirtualCurrencyNameParameter = "virtual_currency_name";
    static constexpr const char* ValueParameter = "value";

    explicit LocalCloudAnalytics(ServiceHost& host) : host_(host) {}

    void LogEvent(const std::string& name) override;
    void LogLevelStart(const std::string& levelName) override;
    void LogLevelEnd(const std::string& levelName, const std::string& success) override;
    void LogEarnVirtualCurrency(const std::string& currencyName, std::int64_t value) override;
    void LogSpendVirtualCurrency(const std::string& currencyName, std::int64_t value) override;

    JsonLinesFile& Journal() { return journal_; }

private:
    void Write(const char* kind, const std::string& name, nlohmann::ordered_json parameters);

    ServiceHost& host_;
    JsonLinesFile journal_{FileName};
};

}  // namespace Platform::Sdk
