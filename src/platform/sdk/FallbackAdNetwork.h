#pragma once

#include <string>

#include "platform/Event.h"

namespace Platform::Sdk {

// How a shown placement of the fallback network ended.
enum class FallbackShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// The fallback ad network: placements loaded one by one after it has been initialised with the
// publisher's game identifier. Its listener is the four events below, raised on the main thread.
class FallbackAdNetwork {
public:
    virtual ~FallbackAdNetwork() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode, bool perPlacementLoading) = 0;
    virtual void Load(const std::string& placementId) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;

    Platform::Event<const std::string&> AdReady;    // placement
    Platform::Event<const std::string&> AdErrored;  // message
    Platform::Event<const std::string&> AdStarted;  // placement
    Platform::Event<const std::string&, FallbackShowResult> AdFinished;
};

}  // namespace Platform::Sdk
