#pragma once

#include <cstdint>
#include <string>

namespace Platform::Sdk {

// The cloud platform's analytics logger: plain events and its predefined ones.
class CloudAnalyticsService {
public:
    virtual ~CloudAnalyticsService() = default;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogLevelStart(const std::string& levelName) = 0;
    virtual void LogLevelEnd(const std::string& levelName, const std::string& success) = 0;
    virtual void LogEarnVirtualCurrency(const std::string& currencyName, std::int64_t value) = 0;
    virtual void LogSpendVirtualCurrency(const std::string& currencyName, std::int64_t value) = 0;
};

}  // namespace Platform::Sdk
