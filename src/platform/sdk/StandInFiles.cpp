#include "platform/sdk/StandInFiles.h"

#include "platform/Json.h"
#include "platform/sdk/UtcTime.h"

namespace Platform::Sdk {

namespace {

// The server sends every value as text: numbers and switches as they are written.
std::string AsText(const nlohmann::json& value) {
    if (value.is_string()) {
        // Taken as it is, since a dump would add quotes and escapes to the text.
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return {};
    }
    // Objects and arrays land here too, not just numbers and switches.
    return DumpCompact(value);
}

std::optional<ScheduledNotification> NotificationFrom(const nlohmann::json& entry) {
    const std::optional<std::string> title = ReadString(entry, "title");
    const std::optional<std::string> body = ReadString(entry, "body");
    const std::optional<std::string> category = ReadString(entry, "category");
    const std::optional<std::string> dueText = ReadString(entry, "due");
    // A missing due and one that ParseUtc refuses both end up empty, so the check below covers
    // both.
    const std::optional<double> due = dueText ? ParseUtc(*dueText) : std::nullopt;
    if (!title || !body || !category || !due) {
        return std::nullopt;
    }
    return ScheduledNotification{NotificationContent{*title, *body, *category}, *due};
}

}  // namespace

std::optional<RemoteSettingValues> ParseRemoteSettings(std::string_view text) {
    const std::optional<nlohmann::json> document = ParseJson(text);
    if (!document || !document->is_object()) {
        return std::nullopt;
    }
    // An object without members gives an empty map, which the caller can tell from the nullopt of
    // a broken text.
    RemoteSettingValues values;
    for (const auto& [key, value] : document->items()) {
        values.insert_or_assign(key, AsText(value));
    }
    return values;
}

std::optional<std::vector<ScheduledNotification>> ParseNotifications(std::string_view text) {
    const std::optional<nlohmann::json> document = ParseJson(text);
    // The pointer leads into document, which has to outlive the loop below.
    const nlohmann::json* list = document ? FindMember(*document, "notifications") : nullptr;
    if (list == nullptr || !list->is_array()) {
        return std::nullopt;
    }
    std::vector<ScheduledNotification> notifications;
    for (const nlohmann::json& entry : *list) {
        if (std::optional<ScheduledNotification> notification = NotificationFrom(entry)) {
            notifications.push_back(std::move(*notification));
        }
    }
    return notifications;
}

std::string NotificationsText(const std::vector<ScheduledNotification>& notifications) {
    // ordered_json keeps the fields in the order they are added, title first, where nlohmann::json
    // would sort them.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ScheduledNotification& notification : notifications) {
        // A due time FormatUtc cannot write becomes an empty text, and ParseNotifications leaves
        // such an entry out when it reads the file.
        list.push_back({{"title", notification.content.title},
                        {"body", notification.content.body},
                        {"category", notification.content.categoryIdentifier},
                        {"due", FormatUtc(notification.dueUnixSeconds)}});
    }
    const nlohmann::ordered_json document{{"notifications", std::move(list)}};
    // With the replace handler, bytes that are not valid UTF-8 come out as the replacement
    // character; the default handler would throw.
    return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> ParseLeaderboards(std::string_view text) {
    std::optional<nlohmann::json> boards = ParseJson<nlohmann::json>(text);
    if (!boards || !boards->is_object()) {
        return std::nullopt;
    }
    return boards;
}

std::optional<std::int64_t> BestScoreOn(const nlohmann::json& boards,
                                        const std::string& leaderboard) {
    const nlohmann::json* board = FindMember(boards, leaderboard);
    const nlohmann::json* score = board ? FindMember(*board, "score") : nullptr;
    // 12 counts as a score; 12.5 and "12" do not, and read the same as a board that is absent.
    if (score == nullptr || !score->is_number_integer()) {
        return std::nullopt;
    }
    return score->get<std::int64_t>();
}

std::optional<nlohmann::json> ParseStoreReviewRecord(std::string_view text) {
    std::optional<nlohmann::json> record = ParseJson<nlohmann::json>(text);
    if (!record || !record->is_object()) {
        return std::nullopt;
    }
    // Afterwards both members are arrays and the rest of the record is untouched: {"prompts":5}
    // becomes {"prompts":[],"ratings":[]}.
    for (const char* list : {"prompts", "ratings"}) {
        const nlohmann::json* member = FindMember(*record, list);
        if (member == nullptr || !member->is_array()) {
            (*record)[list] = nlohmann::json::array();
        }
    }
    return record;
}

std::vector<double> PromptTimesIn(const nlohmann::json& record) {
    std::vector<double> times;
    const nlohmann::json* prompts = FindMember(record, "prompts");
    if (prompts == nullptr || !prompts->is_array()) {
        return times;
    }
    for (const nlohmann::json& prompt : *prompts) {
        // Checked first because get<std::string>() throws on any other type.
        if (prompt.is_string()) {
            if (const std::optional<double> time = ParseUtc(prompt.get<std::string>())) {
                times.push_back(*time);
            }
        }
    }
    return times;
}

}  // namespace Platform::Sdk
