#include "ui/SettingsPopupPanel.h"

#include "flow/DataUtility.h"
#include "services/SDKManager.h"
#include "ui/SettingsController.h"

namespace Crashyard::UI {

namespace {

void ReportButton(const char* buttonName) {
    if (const Platform::Ref<SDKManager> sdk = SDKManager::Instance()) {
        sdk->SendButtonClicked(SettingsPopupPanel::ScreenName, buttonName);
    }
}

void Wire(const Platform::Ref<Platform::UiButton>& button, SettingsPopupPanel& panel,
          void (*press)(SettingsPopupPanel&)) {
    if (Platform::UiButton* present = button.Get()) {
        present->OnClick.Subscribe(panel, [&panel, press] { press(panel); });
    }
}

}  // namespace

void SettingsPopupPanel::Initialize(SettingsController& controller) {
    Controller = Platform::Ref<SettingsController>(controller);
    Wire(ChangeAudioStateButton, *this, [](SettingsPopupPanel& p) { p.ChangeAudioState(); });
    Wire(ChangeVibrationStateButton, *this,
         [](SettingsPopupPanel& p) { p.ChangeVibrationState(); });
    Wire(BackButton, *this, [](SettingsPopupPanel& p) { p.Back(); });
}

void SettingsPopupPanel::OnEnable() {
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowAudioState(data->PlayerData.IsAudioOn);
        ShowVibrationState(data->PlayerData.IsVibrationOn);
    }
}

void SettingsPopupPanel::ChangeAudioState() {
    ReportButton("ChangeAudioStateButton");
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowAudioState(data->ToggleAudio());
    }
}

void SettingsPopupPanel::ChangeVibrationState() {
    ReportButton("ChangeVibrationStateButton");
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowVibrationState(data->ToggleVibration());
    }
}

void SettingsPopupPanel::Back() {
    ReportButton("BackButton");
    if (SettingsController* controller = Controller.Get()) {
        controller->ClosePanel();
    }
}

void SettingsPopupPanel::ShowAudioState(bool isAudioOn) {
    if (Platform::UiImage* image = AudioImage.Get()) {
        image->SetSprite(isAudioOn ? AudioOnSprite : AudioOffSprite);
    }
}

void SettingsPopupPanel::ShowVibrationState(bool isVibrationOn) {
    if (Platform::UiImage* image = VibrationImage.Get()) {
        image->SetSprite(isVibrationOn ? VibrationOnSprite : VibrationOffSprite);
    }
}

}  // namespace Crashyard::UI
