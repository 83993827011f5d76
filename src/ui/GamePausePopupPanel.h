#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace Crashyard::UI {

class GamePauseController;

// The pause popup's view: the sound, vibration and timing tick switches, resume and main menu.
class GamePausePopupPanel final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::Ref<Platform::UiButton> ChangeAudioStateButton;
    Platform::Ref<Platform::UiImage> AudioImage;
    Platform::SpritePtr AudioOnSprite;
    Platform::SpritePtr AudioOffSprite;
    Platform::Ref<Platform::UiButton> ChangeVibrationStateButton;
    Platform::Ref<Platform::UiImage> VibrationImage;
    Platform::SpritePtr VibrationOnSprite;
    Platform::SpritePtr VibrationOffSprite;
    Platform::Ref<Platform::UiButton> ChangeTimingTickStateButton;
    Platform::Ref<Platform::UiImage> TimingTickImage;
    Platform::SpritePtr TimingTickOnSprite;
    Platform::SpritePtr TimingTickOffSprite;
    Platform::Ref<Platform::UiButton> ResumeButton;
    Platform::Ref<Platform::UiButton> MainMenuButton;
    Platform::Ref<GamePauseController> Controller;

    static constexpr const char* ScreenName = "GamePause";

    void Initialize(GamePauseController& controller);
    // Each opening shows the stored switches, which the settings popup may have changed.
    void OnEnable() override;

private:
    void ChangeAudioState();
    void ChangeVibrationState();
    void ChangeTimingTickState();
    void Resume();
    void MainMenu();
    void ShowAudioState(bool isAudioOn);
    void ShowVibrationState(bool isVibrationOn);
    void ShowTimingTickState(bool isTimingTickOn);
};

}  // namespace Crashyard::UI
