#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/UiButton.h"
#include "ui/PlayerSwitches.h"

namespace Crashyard::UI {

class SettingsController;

// The settings popup's view: the sound, vibration and timing tick switches and the way back.
class SettingsPopupPanel final : public Platform::Behaviour {
public:
    // Scene data.
    PlayerSwitches Switches;
    Platform::Ref<Platform::UiButton> BackButton;
    Platform::Ref<SettingsController> Controller;

    static constexpr const char* ScreenName = "Settings";

    void Initialize(SettingsController& controller);
    // Each opening shows the stored switches, which the pause popup may have changed.
    void OnEnable() override;

private:
    void Back();
};

}  // namespace Crashyard::UI
