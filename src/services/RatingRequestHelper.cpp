/*
 * Asks the platform's review service for its prompt, and returns false without asking when there
 * is no service host or no review can be requested.
 */
#include "services/RatingRequestHelper.h"

#include "platform/sdk/ServiceHost.h"
#include "platform/sdk/StoreReviewService.h"

namespace Crashyard {

bool RatingRequestHelper::ShowRatingRequest() {
    Platform::Sdk::ServiceHost* host = Platform::Sdk::ServiceHost::Current();
    if (host == nullptr || !host->StoreReview().CanRequestReview()) {
        return false;
    }
    host->StoreReview().RequestReview();
    return true;
}

}  // namespace Crashyard
