#pragma once

#include <string>

#include "platform/sdk/PushMessagingService.h"

namespace Platform::Sdk {

class ServiceHost;

// Push messaging on this machine: a token for the device shortly after start, and messages
// only when a test or a scenario delivers one.
class LocalPushMessaging final : public PushMessagingService {
public:
    static constexpr const char* DeviceToken = "local-device-token";

    explicit LocalPushMessaging(ServiceHost& host);

    // Arrives in a later frame, like a message from the server.
    void Deliver(PushMessage message);

private:
    ServiceHost& host_;
};

}  // namespace Platform::Sdk
