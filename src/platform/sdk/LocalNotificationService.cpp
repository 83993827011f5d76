#include "platform/sdk/LocalNotificationService.h"

#include "platform/DataDirectory.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/sdk/UtcTime.h"

namespace Platform::Sdk {

namespace {

std::optional<ScheduledNotification> FromJson(const nlohmann::json& entry) {
    const std::optional<std::string> title = ReadString(entry, "title");
    const std::optional<std::string> body = ReadString(entry, "body");
    const std::optional<std::string> category = ReadString(entry, "category");
    const std::optional<std::string> dueText = ReadString(entry, "due");
    const std::optional<double> due = dueText ? ParseUtc(*dueText) : std::nullopt;
    if (!title || !body || !category || !due) {
        return std::nullopt;
    }
    return ScheduledNotification{NotificationContent{*title, *body, *category}, *due};
}

}  // namespace

std::string LocalNotificationService::Path() const {
    return JoinPath(DataDirectory::Path(), FileName);
}

void LocalNotificationService::CancelAllPending() {
    Store({});
}

void LocalNotificationService::Schedule(const NotificationContent& content,
                                        std::chrono::seconds delay) {
    if (!initialized_) {
        Log::Warning("Local notifications are not initialised; dropped \"" + content.title + "\"");
        return;
    }
    std::vector<ScheduledNotification> notifications = Pending();
    notifications.push_back({content, host_.WallClock() + static_cast<double>(delay.count())});
    Store(notifications);
}

std::vector<ScheduledNotification> LocalNotificationService::Pending() const {
    const FsResult<std::string> text = ReadFile(Path(), ReadLimits{MaxFileBytes});
    if (!text) {
        return {};
    }
    const std::optional<nlohmann::json> document = ParseJson(text.Value());
    const nlohmann::json* list = document ? FindMember(*document, "notifications") : nullptr;
    if (list == nullptr || !list->is_array()) {
        Log::Warning("\"" + Path() + "\" is not a list of notifications; it counts as empty");
        return {};
    }
    std::vector<ScheduledNotification> notifications;
    for (const nlohmann::json& entry : *list) {
        if (std::optional<ScheduledNotification> notification = FromJson(entry)) {
            notifications.push_back(std::move(*notification));
        }
    }
    return notifications;
}

bool LocalNotificationService::Store(
    const std::vector<ScheduledNotification>& notifications) const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ScheduledNotification& notification : notifications) {
        list.push_back({{"title", notification.content.title},
                        {"body", notification.content.body},
                        {"category", notification.content.categoryIdentifier},
                        {"due", FormatUtc(notification.dueUnixSeconds)}});
    }
    const nlohmann::ordered_json document{{"notifications", std::move(list)}};
    return WriteFileAtomic(Path(),
                           document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace Platform::Sdk
