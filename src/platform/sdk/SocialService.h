#pragma once

#include <functional>

namespace Platform::Sdk {

// The social SDK: initialised once, then told of every activation of the app.
class SocialService {
public:
    virtual ~SocialService() = default;

    virtual bool IsInitialized() const = 0;
    // Ends later, on the main thread.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace Platform::Sdk
