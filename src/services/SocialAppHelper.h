#pragma once

#include "flow/Singleton.h"

namespace Crashyard {

// Reports every activation of the app to the social SDK: at start and on every return from the
// background.
class SocialAppHelper : public Singleton<SocialAppHelper> {
public:
    bool IsInitializationFinished() const { return isInitializationFinished_; }

    void OnApplicationPause(bool paused) override;

protected:
    void OnSingletonAwake() override;

private:
    void ActivateSocialApp();

    bool isInitializationFinished_ = false;
};

}  // namespace Crashyard
