/*
 * Waits for the cloud start-up to succeed, then clears the pending reminders and schedules a new
 * set. Start only makes the subscription; the work is done in the event handler.
 */
#include "services/LocalNotificationHelper.h"

#include <chrono>

#include "platform/sdk/ServiceHost.h"
#include "services/CloudServicesHelper.h"

namespace Crashyard {

void LocalNotificationHelper::Start() {
    // Without the cloud helper at this moment no subscription is made, and reminders from an
    // earlier launch stay pending.
    if (Platform::Ref<CloudServicesHelper> cloud = CloudServicesHelper::Instance()) {
        cloud->CloudInitialized.Subscribe(this, &LocalNotificationHelper::CloudInitialized);
    }
}

void LocalNotificationHelper::CloudInitialized() {
    Platform::Sdk::ServiceHost* host = Platform::Sdk::ServiceHost::Current();
    if (host == nullptr) {
        return;
    }
    Platform::Sdk::NotificationService& notifications = host->Notifications();
    if (!notifications.IsInitialized()) {
        notifications.Initialize();
    }
    // Cancelling must come before scheduling, or each launch would add three more reminders to the
    // old ones. A launch on day 0 sets days 1, 3 and 7; another on day 2 clears those still
    // pending and sets days 3, 5 and 9.
    notifications.CancelAllPending();
    ScheduleNotification(1, GetFirstDayContent());
    ScheduleNotification(3, GetThirdDayContent());
    ScheduleNotification(7, GetSeventhDayContent());
}

void LocalNotificationHelper::ScheduleNotification(
    int addedDays, const Platform::Sdk::NotificationContent& content) {
    if (Platform::Sdk::ServiceHost* host = Platform::Sdk::ServiceHost::Current()) {
        // Whole days from now, at no particular time of day, never repeated.
        host->Notifications().Schedule(content, std::chrono::hours(24 * addedDays));
    }
}

Platform::Sdk::NotificationContent LocalNotificationHelper::GetFirstDayContent() const {
    return GetNotificationContent(NotificationTitle, FirstDayBody, ReminderCategory);
}

Platform::Sdk::NotificationContent LocalNotificationHelper::GetThirdDayContent() const {
    return GetNotificationContent(NotificationTitle, ThirdDayBody, ReminderCategory);
}

Platform::Sdk::NotificationContent LocalNotificationHelper::GetSeventhDayContent() const {
    return GetNotificationContent(NotificationTitle, SeventhDayBody, ReminderCategory);
}

Platform::Sdk::NotificationContent LocalNotificationHelper::GetNotificationContent(
    const std::string& title, const std::string& body, const std::string& categoryId) const {
    // Filled by position, and all three are strings, so the order must match the struct's fields.
    return Platform::Sdk::NotificationContent{title, body, categoryId};
}

}  // namespace Crashyard
