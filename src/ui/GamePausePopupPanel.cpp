#include "ui/GamePausePopupPanel.h"

#include "flow/DataUtility.h"
#include "ui/GamePauseController.h"
#include "ui/PanelButtons.h"

namespace Crashyard::UI {

void GamePausePopupPanel::Initialize(GamePauseController& controller) {
    Controller = Platform::Ref<GamePauseController>(controller);
    WireButton(ChangeAudioStateButton, *this, [](GamePausePopupPanel& p) { p.ChangeAudioState(); });
    WireButton(ChangeVibrationStateButton, *this,
               [](GamePausePopupPanel& p) { p.ChangeVibrationState(); });
    WireButton(ChangeTimingTickStateButton, *this,
               [](GamePausePopupPanel& p) { p.ChangeTimingTickState(); });
    WireButton(ResumeButton, *this, [](GamePausePopupPanel& p) { p.Resume(); });
    WireButton(MainMenuButton, *this, [](GamePausePopupPanel& p) { p.MainMenu(); });
}

void GamePausePopupPanel::OnEnable() {
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowAudioState(data->PlayerData.IsAudioOn);
        ShowVibrationState(data->PlayerData.IsVibrationOn);
        ShowTimingTickState(data->PlayerData.IsTimingTickOn);
    }
}

void GamePausePopupPanel::ChangeAudioState() {
    ReportButtonClicked(ScreenName, "ChangeAudioStateButton");
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowAudioState(data->ToggleAudio());
    }
}

void GamePausePopupPanel::ChangeVibrationState() {
    ReportButtonClicked(ScreenName, "ChangeVibrationStateButton");
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowVibrationState(data->ToggleVibration());
    }
}

void GamePausePopupPanel::ChangeTimingTickState() {
    ReportButtonClicked(ScreenName, "ChangeTimingTickStateButton");
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowTimingTickState(data->ToggleTimingTick());
    }
}

void GamePausePopupPanel::Resume() {
    ReportButtonClicked(ScreenName, "ResumeButton");
    if (GamePauseController* controller = Controller.Get()) {
        controller->ResumeMatch();
    }
}

void GamePausePopupPanel::MainMenu() {
    ReportButtonClicked(ScreenName, "MainMenuButton");
    if (GamePauseController* controller = Controller.Get()) {
        controller->BackToMainMenu();
    }
}

void GamePausePopupPanel::ShowAudioState(bool isAudioOn) {
    ShowSwitchState(AudioImage, AudioOnSprite, AudioOffSprite, isAudioOn);
}

void GamePausePopupPanel::ShowVibrationState(bool isVibrationOn) {
    ShowSwitchState(VibrationImage, VibrationOnSprite, VibrationOffSprite, isVibrationOn);
}

void GamePausePopupPanel::ShowTimingTickState(bool isTimingTickOn) {
    ShowSwitchState(TimingTickImage, TimingTickOnSprite, TimingTickOffSprite, isTimingTickOn);
}

}  // namespace Crashyard::UI
