#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/StoreReviewService.h"

namespace Platform::Sdk {

class ServiceHost;

// The store's rating prompt on this machine, with the store's quota: at most three prompts in
// any 365 days. The prompts shown and the stars given are kept in "store-review.json" in the
// data directory:
//   {"prompts":["2026-12-23T10:45:52.250Z"],"ratings":[{"stars":5,"time":"..."}]}
class LocalStoreReview final : public StoreReviewService {
public:
    static constexpr const char* FileName = "store-review.json";
    // At most three prompts a year, and a rating for each.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;
    static constexpr int MaxPromptsInQuota = 3;
    static constexpr double QuotaSeconds = 365.0 * 24 * 60 * 60;

    explicit LocalStoreReview(ServiceHost& host) : host_(host) {}

    // No while a prompt is on the screen or the quota is used up.
    bool CanRequestReview() const override;
    // Does nothing when CanRequestReview() says no, as the store keeps its quota silently.
    void RequestReview() override;

    int PromptsInQuota() const;
    std::string Path() const;

private:
    std::vector<double> PromptTimes() const;
    void RecordRating(int stars);

    ServiceHost& host_;
};

}  // namespace Platform::Sdk
