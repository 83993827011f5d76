#pragma once

#include <map>
#include <string>

#include "platform/Event.h"

namespace Platform::Sdk {

// One message of the push messaging service.
struct PushMessage {
    std::string from;
    std::string messageId;
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
};

// Push messaging: the device's token, and the messages sent to the app.
class PushMessagingService {
public:
    virtual ~PushMessagingService() = default;

    Platform::Event<const std::string&> TokenReceived;
    Platform::Event<const PushMessage&> MessageReceived;
};

}  // namespace Platform::Sdk
