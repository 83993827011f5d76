#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/sdk/FallbackAdNetwork.h"
#include "platform/sdk/ServiceSettings.h"

namespace Platform::Sdk {

class ServiceHost;

// The fallback ad network on this machine. Initialising takes a delay (or never ends, when the
// settings say so); placements asked for before that load once it is done. A loaded placement
// is ready until it is shown; every placement plays skippable in the ad overlay and finishes
// Finished when closed after its countdown, Skipped when skipped, Failed when it cannot play.
class LocalFallbackAdNetwork final : public FallbackAdNetwork {
public:
    static constexpr const char* NetworkName = "fallback";

    explicit LocalFallbackAdNetwork(ServiceHost& host) : host_(host) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize(const std::string& gameId, bool testMode, bool perPlacementLoading) override;
    void Load(const std::string& placementId) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }
    // Placements asked for, in order.
    const std::vector<std::string>& Loads() const { return loads_; }

private:
    // Live: a test or a scenario may change it, and the network takes its one-off outcomes.
    AdNetworkSettings& Behaviour() const;
    void StartLoad(const std::string& placementId);
    void Play(const std::string& placementId);

    ServiceHost& host_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    std::vector<std::string> waitingLoads_;
    std::vector<std::string> loads_;
    std::set<std::string, std::less<>> ready_;
};

}  // namespace Platform::Sdk
