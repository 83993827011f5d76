#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Platform::Sdk {

// What a local notification shows.
struct NotificationContent {
    std::string title;
    std::string body;
    std::string categoryIdentifier;
    bool operator==(const NotificationContent&) const = default;
};

struct ScheduledNotification {
    NotificationContent content;
    double dueUnixSeconds = 0.0;
};

// Local notifications of the app, shown by the device at their due time even when the game is
// not running.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void CancelAllPending() = 0;
    virtual void Schedule(const NotificationContent& content, std::chrono::seconds delay) = 0;
    virtual std::vector<ScheduledNotification> Pending() const = 0;
};

}  // namespace Platform::Sdk
