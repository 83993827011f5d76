#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/NotificationService.h"

namespace Platform::Sdk {

class ServiceHost;

// Local notifications on this machine, kept in "notifications.json" in the data directory so
// that they outlive the run like the device's own schedule:
//   {"notifications":[{"title":"...","body":"...","category":"...",
//                      "due":"2026-12-24T10:45:52.000Z"}]}
class LocalNotificationService final : public NotificationService {
public:
    static constexpr const char* FileName = "notifications.json";
    // The game keeps three reminders; the room is for hundreds.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    explicit LocalNotificationService(ServiceHost& host) : host_(host) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override { initialized_ = true; }
    void CancelAllPending() override;
    // Dropped with a warning before Initialize, as the device refuses it.
    void Schedule(const NotificationContent& content, std::chrono::seconds delay) override;
    std::vector<ScheduledNotification> Pending() const override;

    std::string Path() const;

private:
    bool Store(const std::vector<ScheduledNotification>& notifications) const;

    ServiceHost& host_;
    bool initialized_ = false;
};

}  // namespace Platform::Sdk
