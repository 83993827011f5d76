/*
 * Raises the token and message events from tasks posted to the host, so that a listener added
 * right after construction can still hear the token.
 */
#include "platform/sdk/LocalPushMessaging.h"

#include <utility>

#include "platform/sdk/ServiceHost.h"

namespace Platform::Sdk {

LocalPushMessaging::LocalPushMessaging(ServiceHost& host) : host_(host) {
    host_.Post(host_.Settings().pushTokenSeconds, [this] { TokenReceived.Raise(DeviceToken); });
}

void LocalPushMessaging::Deliver(PushMessage message) {
    host_.Post(0.0, [this, message = std::move(message)] { MessageReceived.Raise(message); });
}

}  // namespace Platform::Sdk
