/*
 * Tells the social SDK that the app is active, initialising the SDK first when needed. A pause
 * clears the finished flag, and the next activation sets it again.
 */
#include "services/SocialAppHelper.h"

#include "platform/sdk/ServiceHost.h"
#include "platform/sdk/SocialService.h"

namespace Crashyard {

void SocialAppHelper::OnSingletonAwake() {
    ActivateSocialApp();
}

void SocialAppHelper::OnApplicationPause(bool paused) {
    if (paused) {
        isInitializationFinished_ = false;
    } else {
        ActivateSocialApp();
    }
}

void SocialAppHelper::ActivateSocialApp() {
    if (Platform::Sdk::ServiceHost* host = Platform::Sdk::ServiceHost::Current()) {
        Platform::Sdk::SocialService& social = host->Social();
        if (social.IsInitialized()) {
            social.ActivateApp();
        } else {
            // The callback looks the host up again instead of capturing social, since it may run
            // after this method has returned.
            social.Initialize([] {
                if (Platform::Sdk::ServiceHost* later = Platform::Sdk::ServiceHost::Current()) {
                    later->Social().ActivateApp();
                }
            });
        }
    }
    // Nothing waits for the SDK's own initialisation.
    isInitializationFinished_ = true;
}

}  // namespace Crashyard
