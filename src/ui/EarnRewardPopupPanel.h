#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/UiButton.h"

namespace Crashyard::UI {

class EarnRewardController;

// The earn-coins popup's view: watch a video for coins, or go back. It stays open after a video,
// so the player can watch another.
class EarnRewardPopupPanel final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::Ref<Platform::UiButton> BackButton;
    Platform::Ref<Platform::UiButton> WatchAdButton;
    Platform::Ref<EarnRewardController> Controller;

    static constexpr const char* ScreenName = "EarnReward";

    void Initialize(EarnRewardController& controller);

private:
    void WatchAd();
    void Back();
};

}  // namespace Crashyard::UI
