#include "ui/SettingsPopupPanel.h"

#include "flow/DataUtility.h"
#include "ui/PanelButtons.h"
#include "ui/SettingsController.h"

namespace Crashyard::UI {

void SettingsPopupPanel::Initialize(SettingsController& controller) {
    Controller = Platform::Ref<SettingsController>(controller);
    WireButton(ChangeAudioStateButton, *this, [](SettingsPopupPanel& p) { p.ChangeAudioState(); });
    WireButton(ChangeVibrationStateButton, *this,
               [](SettingsPopupPanel& p) { p.ChangeVibrationState(); });
    WireButton(ChangeTimingTickStateButton, *this,
               [](SettingsPopupPanel& p) { p.ChangeTimingTickState(); });
    WireButton(BackButton, *this, [](SettingsPopupPanel& p) { p.Back(); });
}

void SettingsPopupPanel::OnEnable() {
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowAudioState(data->PlayerData.IsAudioOn);
        ShowVibrationState(data->PlayerData.IsVibrationOn);
        ShowTimingTickState(data->PlayerData.IsTimingTickOn);
    }
}

void SettingsPopupPanel::ChangeAudioState() {
    ReportButtonClicked(ScreenName, "ChangeAudioStateButton");
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowAudioState(data->ToggleAudio());
    }
}

void SettingsPopupPanel::ChangeVibrationState() {
    ReportButtonClicked(ScreenName, "ChangeVibrationStateButton");
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowVibrationState(data->ToggleVibration());
    }
}

void SettingsPopupPanel::ChangeTimingTickState() {
    ReportButtonClicked(ScreenName, "ChangeTimingTickStateButton");
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowTimingTickState(data->ToggleTimingTick());
    }
}

void SettingsPopupPanel::Back() {
    ReportButtonClicked(ScreenName, "BackButton");
    if (SettingsController* controller = Controller.Get()) {
        controller->ClosePanel();
    }
}

void SettingsPopupPanel::ShowAudioState(bool isAudioOn) {
    ShowSwitchState(AudioImage, AudioOnSprite, AudioOffSprite, isAudioOn);
}

void SettingsPopupPanel::ShowVibrationState(bool isVibrationOn) {
    ShowSwitchState(VibrationImage, VibrationOnSprite, VibrationOffSprite, isVibrationOn);
}

void SettingsPopupPanel::ShowTimingTickState(bool isTimingTickOn) {
    ShowSwitchState(TimingTickImage, TimingTickOnSprite, TimingTickOffSprite, isTimingTickOn);
}

}  // namespace Crashyard::UI
