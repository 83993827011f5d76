/*
 * Starts the attribution service when the singleton awakes; with no service host it does nothing
 * and never retries.
 */
#include "services/AttributionHelper.h"

#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ServiceHost.h"

namespace Crashyard {

void AttributionHelper::OnSingletonAwake() {
    if (Platform::Sdk::ServiceHost* host = Platform::Sdk::ServiceHost::Current()) {
        host->Attribution().Start();
    }
}

}  // namespace Crashyard
