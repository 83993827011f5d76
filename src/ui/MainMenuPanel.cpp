#include "ui/MainMenuPanel.h"

#include "flow/DataUtility.h"
#include "platform/Easing.h"
#include "platform/SceneObject.h"
#include "platform/TweenManager.h"
#include "services/SDKManager.h"
#include "ui/MainMenuController.h"

namespace Crashyard::UI {

namespace {

void ReportButton(const char* buttonName) {
    if (const Platform::Ref<SDKManager> sdk = SDKManager::Instance()) {
        sdk->SendButtonClicked(MainMenuPanel::ScreenName, buttonName);
    }
}

}  // namespace

void MainMenuPanel::Initialize(MainMenuController& controller) {
    Controller = Platform::Ref<MainMenuController>(controller);
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    if (data) {
        ShowCoins(data->PlayerData.CurrentCoin);
    }
    // The stored name goes in before the change handler, so showing it stores nothing.
    if (Platform::UiTextInput* nameField = PlayerNameInputField.Get(); nameField && data) {
        nameField->SetTextWithoutNotify(data->PlayerData.Name);
    }
    if (Platform::UiButton* start = StartGameButton.Get()) {
        start->OnClick.Subscribe(*this, [this] { StartGame(); });
        startButtonRestingScale = start->Object().LocalScale();
    }
    if (Platform::UiButton* leaderboard = OpenLeaderboardButton.Get()) {
        leaderboard->OnClick.Subscribe(*this, [this] { OpenLeaderboard(); });
    }
    if (Platform::UiTextInput* nameField = PlayerNameInputField.Get()) {
        nameField->OnValueChanged.Subscribe(
            *this, [this](const std::string& name) { OnPlayerNameChanged(name); });
    }
    if (data) {
        data->CurrentCoinChanged.Subscribe(*this, [this](int, int coin) { ShowCoins(coin); });
    }
    isInitialized = true;
    if (IsActiveAndEnabled()) {
        PulseStartButton();
    }
}

void MainMenuPanel::OnEnable() {
    if (isInitialized) {
        PulseStartButton();
    }
}

void MainMenuPanel::SetStartButtonText(int roundCount) {
    Platform::UiButton* start = StartGameButton.Get();
    Platform::UiText* label =
        start != nullptr ? start->Object().GetBehaviourInChildren<Platform::UiText>(true) : nullptr;
    if (label != nullptr) {
        label->SetText(roundCount == 0 ? StartButtonFirstRoundText : StartButtonOtherText);
    }
}

void MainMenuPanel::OnPlayerNameChanged(const std::string& playerName) {
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        data->ChangeName(playerName);
    }
}

void MainMenuPanel::StartGame() {
    ReportButton("StartButton");
    if (MainMenuController* controller = Controller.Get()) {
        controller->StartGame();
    }
}

void MainMenuPanel::OpenLeaderboard() {
    ReportButton("OpenLeaderboardButton");
    if (MainMenuController* controller = Controller.Get()) {
        controller->OpenLeaderboardPanel();
    }
}

void MainMenuPanel::PulseStartButton() {
    Platform::UiButton* start = StartGameButton.Get();
    if (start == nullptr) {
        return;
    }
    // One pulse at a time, from the laid-out size, so showing the menu often never makes the
    // button creep larger.
    startButtonPulse.Kill();
    Platform::SceneObject& button = start->Object();
    button.SetLocalScale(startButtonRestingScale);
    startButtonPulse = Platform::Tweens(GetEngine())
                           .Scale(button, StartButtonPulseScale, StartButtonPulseDuration)
                           .SetEase(Platform::Ease::OutQuad)
                           .SetLoops(-1, Platform::LoopType::Yoyo);
}

void MainMenuPanel::ShowCoins(int coin) {
    if (Platform::UiText* coinText = CoinText.Get()) {
        coinText->SetText(std::to_string(coin));
    }
}

}  // namespace Crashyard::UI
