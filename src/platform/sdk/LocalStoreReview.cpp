/*
 * Limits and records rating prompts in a JSON file that is read anew for each check and rewritten
 * for each change. RequestReview asks CanRequestReview, notes the time of the prompt and opens the
 * overlay; the player's answer comes back through the callback, and RecordRating adds the stars.
 */
#include "platform/sdk/LocalStoreReview.h"

#include <algorithm>

#include "platform/DataDirectory.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/sdk/StandInFiles.h"
#include "platform/sdk/UtcTime.h"

namespace Platform::Sdk {

namespace {

nlohmann::json ReadRecord(const std::string& path) {
    nlohmann::json fresh{{"prompts", nlohmann::json::array()},
                         {"ratings", nlohmann::json::array()}};
    const FsResult<std::string> text = ReadFile(path, ReadLimits{LocalStoreReview::MaxFileBytes});
    if (!text) {
        return fresh;
    }
    std::optional<nlohmann::json> record = ParseStoreReviewRecord(text.Value());
    if (!record) {
        Log::Warning("\"" + path + "\" is not a record of rating prompts; it counts as empty");
        return fresh;
    }
    return std::move(*record);
}

}  // namespace

std::string LocalStoreReview::Path() const {
    return JoinPath(DataDirectory::Path(), FileName);
}

std::vector<double> LocalStoreReview::PromptTimes() const {
    return PromptTimesIn(ReadRecord(Path()));
}

int LocalStoreReview::PromptsInQuota() const {
    const double now = host_.WallClock();
    const std::vector<double> times = PromptTimes();
    return static_cast<int>(std::count_if(times.begin(), times.end(), [&](double time) {
        // The window slides with the clock: a prompt exactly 31,536,000 seconds old no longer
        // counts. One dated ahead of the clock, as after the clock was set back, does not count
        // either.
        return time <= now && now - time < QuotaSeconds;
    }));
}

bool LocalStoreReview::CanRequestReview() const {
    return !host_.RatingPrompt().Visible() && PromptsInQuota() < MaxPromptsInQuota;
}

void LocalStoreReview::RequestReview() {
    if (!CanRequestReview()) {
        return;
    }
    nlohmann::json record = ReadRecord(Path());
    record["prompts"].push_back(FormatUtc(host_.WallClock()));
    // Written before the prompt opens, so it uses up quota even when the player says Not Now or
    // the game ends first.
    WriteFileAtomic(Path(), DumpCompact(record));
    host_.RatingPrompt().Open([this](std::optional<int> stars) {
        if (stars) {
            RecordRating(*stars);
        }
    });
}

void LocalStoreReview::RecordRating(int stars) {
    nlohmann::json record = ReadRecord(Path());
    record["ratings"].push_back({{"time", FormatUtc(host_.WallClock())}, {"stars", stars}});
    WriteFileAtomic(Path(), DumpCompact(record));
}

}  // namespace Platform::Sdk
