#pragma once

#include "platform/sdk/SocialService.h"

namespace Platform::Sdk {

class ServiceHost;

// The social SDK on this machine: it initialises after a short delay and counts the app's
// activations; one asked for before it is initialised is dropped with a warning.
class LocalSocialService final : public SocialService {
public:
    explicit LocalSocialService(ServiceHost& host) : host_(host) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> done) override;
    void ActivateApp() override;

    int Activations() const { return activations_; }

private:
    ServiceHost& host_;
    bool initialized_ = false;
    int activations_ = 0;
};

}  // namespace Platform::Sdk
