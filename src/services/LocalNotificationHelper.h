#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/sdk/NotificationService.h"

namespace Crashyard {

// Brings the player back: on every launch whose cloud start-up succeeds it replaces the pending
// reminders with three, due 1, 3 and 7 days later. A player who opens the game daily never sees
// one. A plain component of the main scene; it hears of the cloud start-up only if it has run
// its first frame by then.
class LocalNotificationHelper : public Platform::Behaviour {
public:
    static constexpr const char* NotificationTitle = "Crashyard";
    // Written with escapes so that the exact characters are plain to see: U+26BE baseball,
    // U+1F3BD running shirt, and U+2019, not an ASCII apostrophe, in "let’s".
    static constexpr const char* FirstDayBody =
        "\u26BE Ready to break some Windows? Time to Strike!\u26BE\U0001F3BD";
    static constexpr const char* ThirdDayBody =
        "\u26BE Grab your Bat and let\u2019s score some points!\u26BE";
    static constexpr const char* SeventhDayBody =
        "\u26BE We Miss You! Get in and continue your legacy!\u26BE";
    static constexpr const char* ReminderCategory = "notification.reminder.default";

    void Start() override;

    void CloudInitialized();
    void ScheduleNotification(int addedDays, const Platform::Sdk::NotificationContent& content);
    Platform::Sdk::NotificationContent GetFirstDayContent() const;
    Platform::Sdk::NotificationContent GetThirdDayContent() const;
    Platform::Sdk::NotificationContent GetSeventhDayContent() const;
    Platform::Sdk::NotificationContent GetNotificationContent(const std::string& title,
                                                              const std::string& body,
                                                              const std::string& categoryId) const;
};

}  // namespace Crashyard
