#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/RemoteSettingsService.h"
#include "platform/sdk/StandInFiles.h"

namespace Platform::Sdk {

class ServiceHost;

// Remote settings whose "server" is a JSON file of key -> value named by the settings
// (`remote-config`). A fetch reads it after a latency; a missing or broken file is a failed
// fetch. Values are kept as text, the way the real service keeps them, and converted on read.
class LocalRemoteSettings final : public RemoteSettingsService {
public:
    // A server's settings are a few dozen keys; anything past this is no settings file.
    static constexpr std::size_t MaxServerFileBytes = 1024 * 1024;

    explicit LocalRemoteSettings(ServiceHost& host) : host_(host) {}

    void SetDefaults(const RemoteDefaults& defaults) override;
    void FetchAsync(double cacheExpirySeconds, std::function<void(FetchStatus)> done) override;
    bool ActivateFetched() override;
    RemoteValue GetValue(const std::string& key) const override;

    // The keys of the registered defaults, in the order they were registered.
    const std::vector<std::string>& DefaultKeys() const { return defaultKeys_; }
    // Fetches that went to the server.
    int ServerFetches() const { return serverFetches_; }
    int Activations() const { return activations_; }

private:
    using Values = RemoteSettingValues;
    std::optional<Values> ReadServer() const;

    ServiceHost& host_;
    Values defaults_;
    std::vector<std::string> defaultKeys_;
    std::optional<Values> fetched_;
    Values active_;
    std::optional<double> lastFetchAt_;
    int serverFetches_ = 0;
    int activations_ = 0;
};

}  // namespace Platform::Sdk
