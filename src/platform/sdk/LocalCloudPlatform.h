#pragma once

#include "platform/sdk/CloudPlatformService.h"

namespace Platform::Sdk {

class ServiceHost;

// The cloud platform's start on this machine: the dependency check ends after a short delay
// with the status the settings name (available unless told otherwise).
class LocalCloudPlatform final : public CloudPlatformService {
public:
    static constexpr const char* DefaultAppName = "[DEFAULT]";

    explicit LocalCloudPlatform(ServiceHost& host) : host_(host) {}

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    CloudApp DefaultInstance() override { return CloudApp{DefaultAppName}; }

    int DependencyChecks() const { return dependencyChecks_; }

private:
    ServiceHost& host_;
    int dependencyChecks_ = 0;
};

}  // namespace Platform::Sdk
