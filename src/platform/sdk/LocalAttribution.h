#pragma once

#include "platform/sdk/AttributionService.h"

namespace Platform::Sdk {

// Install attribution on this machine: there is no install to attribute, so it only notes that
// it was started.
class LocalAttribution final : public AttributionService {
public:
    void Start() override { started_ = true; }
    bool IsStarted() const override { return started_; }

private:
    bool started_ = false;
};

}  // namespace Platform::Sdk
