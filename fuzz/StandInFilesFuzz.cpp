// Feeds arbitrary bytes to what the service stand-ins read from their files: the reminders, the
// leaderboards, the rating prompts and the remote settings server's file. Nothing may crash, and
// whatever a stand-in accepts it writes back as a file that reads the same again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Json.h"
#include "platform/sdk/RemoteValue.h"
#include "platform/sdk/StandInFiles.h"
#include "platform/sdk/UtcTime.h"

namespace {

using namespace Platform::Sdk;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Every value as the game reads a setting: a number, a switch or text.
void FuzzRemoteSettings(std::string_view text) {
    const std::optional<RemoteSettingValues> values = ParseRemoteSettings(text);
    if (!values) {
        return;
    }
    for (const auto& [key, value] : *values) {
        const RemoteValue remote(value, RemoteValueSource::Remote);
        static_cast<void>(remote.LongValue());
        static_cast<void>(remote.BooleanValue());
    }
}

void FuzzNotifications(std::string_view text) {
    const std::optional<std::vector<ScheduledNotification>> pending = ParseNotifications(text);
    if (!pending) {
        return;
    }
    const std::optional<std::vector<ScheduledNotification>> again =
        ParseNotifications(NotificationsText(*pending));
    Require(again && again->size() == pending->size());
    for (std::size_t i = 0; i < pending->size(); ++i) {
        Require((*again)[i].content == (*pending)[i].content);
    }
}

// A new best score written back as the game services write it.
void FuzzLeaderboards(std::string_view text) {
    std::optional<nlohmann::json> boards = ParseLeaderboards(text);
    if (!boards) {
        return;
    }
    static_cast<void>(BestScoreOn(*boards, "Total Wins"));
    (*boards)["Total Wins"] = {{"score", 1}, {"updated", FormatUtc(0.0)}};
    const std::optional<nlohmann::json> again = ParseLeaderboards(Platform::DumpCompact(*boards));
    Require(again && *again == *boards && BestScoreOn(*again, "Total Wins") == 1);
}

// A prompt written back as the store review writes it.
void FuzzStoreReview(std::string_view text) {
    std::optional<nlohmann::json> record = ParseStoreReviewRecord(text);
    if (!record) {
        return;
    }
    const std::size_t prompts = PromptTimesIn(*record).size();
    (*record)["prompts"].push_back(FormatUtc(0.0));
    const std::optional<nlohmann::json> again =
        ParseStoreReviewRecord(Platform::DumpCompact(*record));
    Require(again && *again == *record && PromptTimesIn(*again).size() == prompts + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzRemoteSettings(bytes);
    FuzzNotifications(bytes);
    FuzzLeaderboards(bytes);
    FuzzStoreReview(bytes);
    return 0;
}
