#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/NotificationService.h"

// What the service stand-ins read from their files, from the text alone, and what they write
// back. A text that is broken, of another shape or nested too deeply gives an empty answer,
// never a throw or a crash: the stand-in counts its file as empty, and its next write replaces
// it. Documents are read into sorted keys, whose look-ups stay quick however many keys a file
// holds, so a file the stand-in rewrites comes back with its keys in that order.
namespace Platform::Sdk {

// The remote settings server's file: one JSON object of key -> value, every value kept as the
// text the server sends (numbers and switches as they are written, null as nothing).
using RemoteSettingValues = std::map<std::string, std::string, std::less<>>;
std::optional<RemoteSettingValues> ParseRemoteSettings(std::string_view text);

// "notifications.json": {"notifications":[{"title":...,"body":...,"category":...,"due":...}]}.
// An entry that lacks a field or has a due time that is no time is left out.
std::optional<std::vector<ScheduledNotification>> ParseNotifications(std::string_view text);
std::string NotificationsText(const std::vector<ScheduledNotification>& notifications);

// "leaderboards.json": {"Total Wins":{"score":12,"updated":"2026-12-23T10:45:52.250Z"}}.
std::optional<nlohmann::json> ParseLeaderboards(std::string_view text);
std::optional<std::int64_t> BestScoreOn(const nlohmann::json& boards,
                                        const std::string& leaderboard);

// "store-review.json": {"prompts":["..."],"ratings":[{"stars":5,"time":"..."}]}; a list that is
// missing or not a list reads as empty.
std::optional<nlohmann::json> ParseStoreReviewRecord(std::string_view text);
std::vector<double> PromptTimesIn(const nlohmann::json& record);

}  // namespace Platform::Sdk
