#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/sdk/RemoteValue.h"

namespace Platform::Sdk {

// A built-in value of a remote setting, as the game registers it.
using RemoteDefault = std::variant<std::int32_t, bool, std::string>;
// Key -> value, in the order the game registers them.
using RemoteDefaults = std::vector<std::pair<std::string, RemoteDefault>>;

// A built-in value as the service keeps it: as text, written the way the server writes values.
std::string RemoteDefaultText(const RemoteDefault& value);

enum class FetchStatus { Success, Failure };

// Remote settings: built-in defaults, values fetched from the server that count only once they
// are activated, and reads that give the activated value if the server sent one, else the
// default.
class RemoteSettingsService {
public:
    virtual ~RemoteSettingsService() = default;

    virtual void SetDefaults(const RemoteDefaults& defaults) = 0;
    // Goes to the server unless a fetch younger than `cacheExpirySeconds` is at hand; ends
    // later, on the main thread.
    virtual void FetchAsync(double cacheExpirySeconds, std::function<void(FetchStatus)> done) = 0;
    // Makes what the last successful fetch brought visible; false when there was nothing new.
    virtual bool ActivateFetched() = 0;
    virtual RemoteValue GetValue(const std::string& key) const = 0;
};

}  // namespace Platform::Sdk
