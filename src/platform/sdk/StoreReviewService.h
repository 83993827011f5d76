#pragma once

namespace Platform::Sdk {

// The store's rating prompt. The store keeps its own quota of prompts; the app may only ask.
class StoreReviewService {
public:
    virtual ~StoreReviewService() = default;

    virtual bool CanRequestReview() const = 0;
    virtual void RequestReview() = 0;
};

}  // namespace Platform::Sdk
