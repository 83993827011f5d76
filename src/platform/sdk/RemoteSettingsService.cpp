/*
 * Turns a default into text, such as 12 into "12" and a true flag into "true", forms that
 * RemoteValue reads back.
 */
#include "platform/sdk/RemoteSettingsService.h"

namespace Platform::Sdk {

std::string RemoteDefaultText(const RemoteDefault& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*number);
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? "true" : "false";
    }
    return std::get<std::string>(value);
}

}  // namespace Platform::Sdk
