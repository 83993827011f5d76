#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/UiButton.h"
#include "ui/PlayerSwitches.h"

namespace Crashyard::UI {

class GamePauseController;

// The pause popup's view: the sound, vibration and timing tick switches, resume and main menu.
class GamePausePopupPanel final : public Platform::Behaviour {
public:
    // Scene data.
    PlayerSwitches Switches;
    Platform::Ref<Platform::UiButton> ResumeButton;
    Platform::Ref<Platform::UiButton> MainMenuButton;
    Platform::Ref<GamePauseController> Controller;

    static constexpr const char* ScreenName = "GamePause";

    void Initialize(GamePauseController& controller);
    // Each opening shows the stored switches, which the settings popup may have changed.
    void OnEnable() override;

private:
    void Resume();
    void MainMenu();
};

}  // namespace Crashyard::UI
