/*
 * Keeps the pending notifications in one JSON file with no copy in memory, so each call reads or
 * rewrites the whole file. Schedule reads the list through Pending, adds one entry and writes it
 * back through Store, while CancelAllPending stores an empty list. Schedule needs Initialize
 * first; cancelling and reading work without it.
 */
#include "platform/sdk/LocalNotificationService.h"

#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/sdk/StandInFiles.h"

namespace Platform::Sdk {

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
    // The delay becomes an absolute wall-clock time, so it keeps its meaning in a later run: 60
    // seconds asked for at 1000 is stored as 1060.
    notifications.push_back({content, host_.WallClock() + static_cast<double>(delay.count())});
    Store(notifications);
}

std::vector<ScheduledNotification> LocalNotificationService::Pending() const {
    const FsResult<std::string> text = ReadFile(Path(), ReadLimits{MaxFileBytes});
    if (!text) {
        return {};
    }
    std::optional<std::vector<ScheduledNotification>> notifications =
        ParseNotifications(text.Value());
    if (!notifications) {
        Log::Warning("\"" + Path() + "\" is not a list of notifications; it counts as empty");
        return {};
    }
    return std::move(*notifications);
}

bool LocalNotificationService::Store(
    const std::vector<ScheduledNotification>& notifications) const {
    return WriteFileAtomic(Path(), NotificationsText(notifications));
}

}  // namespace Platform::Sdk
