#pragma once

#include "platform/sdk/EventAnalyticsService.h"
#include "platform/sdk/JsonLinesFile.h"

namespace Platform::Sdk {

class ServiceHost;

// The event analytics back-end on this machine: one JSON line per event in
// "analytics-events.jsonl" in the data directory:
//   {"time":"2026-12-23T10:45:52.250Z","kind":"design","name":"UIClick:StartButton:MainMenu",
//    "parameters":{}}
// kind is design, progression, resource or ad; name is the event's own name (the design event's
// id, the progression's name, the resource's currency, the ad's type).
class LocalEventAnalytics final : public EventAnalyticsService {
public:
    static constexpr const char* FileName = "analytics-events.jsonl";

    explicit LocalEventAnalytics(ServiceHost& host) : host_(host) {}

    void Initialize() override { initialized_ = true; }
    void AddDesignEvent(const std::string& eventId) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& name) override;
    void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId) override;
    void AddAdEvent(AdAction action, AdType type, const std::string& adSdkName,
                    const std::string& adPlacement) override;

    bool IsInitialized() const { return initialized_; }
    JsonLinesFile& Journal() { return journal_; }

private:
    void Write(const char* kind, const std::string& name, nlohmann::ordered_json parameters);

    ServiceHost& host_;
    bool initialized_ = false;
    JsonLinesFile journal_{FileName};
};

}  // namespace Platform::Sdk
