#include "ui/GamePausePopupPanel.h"

#include "flow/DataUtility.h"
#include "services/SDKManager.h"
#include "ui/GamePauseController.h"

namespace Crashyard::UI {

namespace {

void ReportButton(const char* buttonName) {
    if (const Platform::Ref<SDKManager> sdk = SDKManager::Instance()) {
        sdk->SendButtonClicked(GamePausePopupPanel::ScreenName, buttonName);
    }
}

void Wire(const Platform::Ref<Platform::UiButton>& button, GamePausePopupPanel& panel,
          void (*press)(GamePausePopupPanel&)) {
    if (Platform::UiButton* present = button.Get()) {
        present->OnClick.Subscribe(panel, [&panel, press] { press(panel); });
    }
}

}  // namespace

void GamePausePopupPanel::Initialize(GamePauseController& controller) {
    Controller = Platform::Ref<GamePauseController>(controller);
    Wire(ChangeAudioStateButton, *this, [](GamePausePopupPanel& p) { p.ChangeAudioState(); });
    Wire(ChangeVibrationStateButton, *this,
         [](GamePausePopupPanel& p) { p.ChangeVibrationState(); });
    Wire(ResumeButton, *this, [](GamePausePopupPanel& p) { p.Resume(); });
    Wire(MainMenuButton, *this, [](GamePausePopupPanel& p) { p.MainMenu(); });
}

void GamePausePopupPanel::OnEnable() {
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowAudioState(data->PlayerData.IsAudioOn);
        ShowVibrationState(data->PlayerData.IsVibrationOn);
    }
}

void GamePausePopupPanel::ChangeAudioState() {
    ReportButton("ChangeAudioStateButton");
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowAudioState(data->ToggleAudio());
    }
}

void GamePausePopupPanel::ChangeVibrationState() {
    ReportButton("ChangeVibrationStateButton");
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        ShowVibrationState(data->ToggleVibration());
    }
}

void GamePausePopupPanel::Resume() {
    ReportButton("ResumeButton");
    if (GamePauseController* controller = Controller.Get()) {
        controller->ResumeMatch();
    }
}

void GamePausePopupPanel::MainMenu() {
    ReportButton("MainMenuButton");
    if (GamePauseController* controller = Controller.Get()) {
        controller->BackToMainMenu();
    }
}

void GamePausePopupPanel::ShowAudioState(bool isAudioOn) {
    if (Platform::UiImage* image = AudioImage.Get()) {
        image->SetSprite(isAudioOn ? AudioOnSprite : AudioOffSprite);
    }
}

void GamePausePopupPanel::ShowVibrationState(bool isVibrationOn) {
    if (Platform::UiImage* image = VibrationImage.Get()) {
        image->SetSprite(isVibrationOn ? VibrationOnSprite : VibrationOffSprite);
    }
}

}  // namespace Crashyard::UI
