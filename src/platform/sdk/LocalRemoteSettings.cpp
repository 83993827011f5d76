/*
 * Holds remote settings in three stages: defaults, fetched values and active values. FetchAsync
 * fills fetched_ through ReadServer, ActivateFetched moves that into active_, and GetValue looks
 * in active_ before defaults_, so a fetch alone changes no reading.
 */
#include "platform/sdk/LocalRemoteSettings.h"

#include <utility>

#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/sdk/StandInFiles.h"

namespace Platform::Sdk {

namespace {

void FetchFailed(const std::string& why) {
    Log::Warning("Remote settings fetch failed: " + why);
}

}  // namespace

void LocalRemoteSettings::SetDefaults(const RemoteDefaults& defaults) {
    for (const auto& [key, value] : defaults) {
        // The flag is true only for a new key, so registering a key again replaces its value but
        // keeps its first place in the order.
        if (defaults_.insert_or_assign(key, RemoteDefaultText(value)).second) {
            defaultKeys_.push_back(key);
        }
    }
}

void LocalRemoteSettings::FetchAsync(double cacheExpirySeconds,
                                     std::function<void(FetchStatus)> done) {
    // With an expiry of 3600 and a fetch at 100, a call at 3000 is answered from the cache, as
    // 2900 is below 3600. An expiry of zero goes to the server each time.
    const bool cached = cacheExpirySeconds > 0.0 && lastFetchAt_ &&
                        host_.Now() - *lastFetchAt_ < cacheExpirySeconds;
    if (cached) {
        host_.Post(0.0, [done = std::move(done)] { done(FetchStatus::Success); });
        return;
    }
    ++serverFetches_;
    host_.Post(host_.Settings().fetchSeconds, [this, done = std::move(done)] {
        std::optional<Values> values = ReadServer();
        // A failure leaves fetched_ and lastFetchAt_ as they were, so an earlier fetch can still
        // be activated.
        if (!values) {
            done(FetchStatus::Failure);
            return;
        }
        fetched_ = std::move(values);
        lastFetchAt_ = host_.Now();
        done(FetchStatus::Success);
    });
}

bool LocalRemoteSettings::ActivateFetched() {
    if (!fetched_) {
        return false;
    }
    active_ = std::move(*fetched_);
    // An optional still counts as filled after its value is moved out; without the reset a second
    // call would activate the emptied map and return true.
    fetched_.reset();
    ++activations_;
    return true;
}

RemoteValue LocalRemoteSettings::GetValue(const std::string& key) const {
    if (const auto found = active_.find(key); found != active_.end()) {
        return RemoteValue(found->second, RemoteValueSource::Remote);
    }
    if (const auto found = defaults_.find(key); found != defaults_.end()) {
        return RemoteValue(found->second, RemoteValueSource::Default);
    }
    return RemoteValue({}, RemoteValueSource::Static);
}

std::optional<LocalRemoteSettings::Values> LocalRemoteSettings::ReadServer() const {
    const std::string& path = host_.Settings().remoteConfigPath;
    if (path.empty()) {
        FetchFailed("no server is set");
        return std::nullopt;
    }
    const FsResult<std::string> text =
        ReadFile(path, ReadLimits{MaxServerFileBytes, LinkPolicy::Follow});
    if (!text) {
        FetchFailed("cannot read \"" + path + "\": " + text.Error().text);
        return std::nullopt;
    }
    std::optional<Values> values = ParseRemoteSettings(text.Value());
    if (!values) {
        FetchFailed("\"" + path + "\" is not a JSON object of key -> value");
    }
    return values;
}

}  // namespace Platform::Sdk
