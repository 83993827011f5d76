/*
 * Counts app activations once the delayed initialisation has run.
 */
#include "platform/sdk/LocalSocialService.h"

#include <utility>

#include "platform/Log.h"
#include "platform/sdk/ServiceHost.h"

namespace Platform::Sdk {

void LocalSocialService::Initialize(std::function<void()> done) {
    host_.Post(host_.Settings().socialInitializeSeconds, [this, done = std::move(done)] {
        // Set before the callback, so that an ActivateApp called from inside it is counted and not
        // dropped.
        initialized_ = true;
        if (done) {
            done();
        }
    });
}

void LocalSocialService::ActivateApp() {
    if (!initialized_) {
        Log::Warning("The social SDK is not initialised; the app activation was dropped");
        return;
    }
    ++activations_;
}

}  // namespace Platform::Sdk
