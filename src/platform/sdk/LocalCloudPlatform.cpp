/*
 * Answers the dependency check from the settings after a delay, and counts how often it was asked.
 */
#include "platform/sdk/LocalCloudPlatform.h"

#include <utility>

#include "platform/sdk/ServiceHost.h"

namespace Platform::Sdk {

namespace {

// Numbers outside 0 to 7 count as UnavailableOther: 4 gives UnavailablePermission, 9 or -1 gives
// UnavailableOther.
DependencyStatus StatusFromSetting(int status) {
    const bool known = status >= static_cast<int>(DependencyStatus::Available) &&
                       status <= static_cast<int>(DependencyStatus::UnavailableOther);
    return known ? static_cast<DependencyStatus>(status) : DependencyStatus::UnavailableOther;
}

}  // namespace

void LocalCloudPlatform::CheckDependencies(std::function<void(DependencyStatus)> done) {
    ++dependencyChecks_;
    host_.Post(host_.Settings().dependencyCheckSeconds, [this, done = std::move(done)] {
        // The status is read when the delay ends, so a setting changed meanwhile still counts.
        done(StatusFromSetting(host_.Settings().cloudDependencyStatus));
    });
}

}  // namespace Platform::Sdk
