#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform::Sdk {

// How the cloud platform's dependency check ended.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

std::string ToString(DependencyStatus status);

// The platform's app instance that its services belong to.
struct CloudApp {
    std::string name;
};

// The start of the cloud services platform: a check that everything it needs is on the device,
// and its default app instance.
class CloudPlatformService {
public:
    virtual ~CloudPlatformService() = default;

    // Ends later, on the main thread, with the status.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual CloudApp DefaultInstance() = 0;
};

}  // namespace Platform::Sdk
