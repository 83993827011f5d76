#pragma once

namespace Platform::Sdk {

// The install attribution back-end. It measures installs by itself once started; the game
// sends it nothing else.
class AttributionService {
public:
    virtual ~AttributionService() = default;

    virtual void Start() = 0;
    virtual bool IsStarted() const = 0;
};

}  // namespace Platform::Sdk
