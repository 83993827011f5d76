/*
 * Shows the player's data on the main menu and turns taps into calls on the controller. Initialize
 * draws the stored values, wires the buttons and subscribes to coin changes, so the balance stays
 * current without further calls. The start button's pulse is restarted each time the menu is
 * enabled, once Initialize has recorded its resting size. The challenge is the one button with a
 * condition, as the balance is checked here before the controller is asked.
 */
#include "ui/MainMenuPanel.h"

#include "flow/DataUtility.h"
#include "platform/Easing.h"
#include "platform/SceneObject.h"
#include "platform/TweenManager.h"
#include "ui/CommonConstants.h"
#include "ui/MainMenuController.h"
#include "ui/PanelButtons.h"
#include "ui/ProgressBar.h"
#include "ui/SlidingNotice.h"

namespace Crashyard::UI {

void MainMenuPanel::Initialize(MainMenuController& controller) {
    Controller = Platform::Ref<MainMenuController>(controller);
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    if (data) {
        // The subscription below reports changes only, so the first balance is drawn by hand.
        ShowCoins(data->PlayerData.CurrentCoin);
    }
    // The stored name goes in before the change handler, so showing it stores nothing.
    if (Platform::UiTextInput* nameField = PlayerNameInputField.Get(); nameField && data) {
        nameField->SetTextWithoutNotify(data->PlayerData.Name);
    }
    WireButtons();
    if (Platform::UiTextInput* nameField = PlayerNameInputField.Get()) {
        nameField->OnValueChanged.Subscribe(
            *this, [this](const std::string& name) { OnPlayerNameChanged(name); });
    }
    DrawProgress();
    // The balance follows every change, also while the shop or a popup is in front.
    if (data) {
        // The event carries two numbers; the first is ignored and the second is shown as the
        // balance.
        data->CurrentCoinChanged.Subscribe(*this, [this](int, int coin) { ShowCoins(coin); });
    }
    if (Platform::UiButton* start = StartGameButton.Get()) {
        // This must be read before any pulse starts, or an enlarged size would be taken as the
        // resting one.
        startButtonRestingScale = start->Object().LocalScale();
    }
    isInitialized = true;
    // If the object is already enabled, its OnEnable may have passed while the flag was still
    // false, so the pulse is started here.
    if (IsActiveAndEnabled()) {
        PulseStartButton();
    }
}

void MainMenuPanel::WireButtons() {
    // The start and shop buttons, which lead away from the menu, ask for UntilShownAgain; the
    // other four keep the default tap flow.
    WireButton(
        StartGameButton, *this, [](MainMenuPanel& p) { p.StartGame(); }, TapFlow::UntilShownAgain);
    WireButton(OpenChallengeButton, *this, [](MainMenuPanel& p) { p.OpenChallenge(); });
    WireButton(EarnCoinButton, *this, [](MainMenuPanel& p) { p.OpenEarnReward(); });
    WireButton(SettingsButton, *this, [](MainMenuPanel& p) { p.OpenSettings(); });
    WireButton(OpenLeaderboardButton, *this, [](MainMenuPanel& p) { p.OpenLeaderboard(); });
    WireButton(
        OpenShopButton, *this, [](MainMenuPanel& p) { p.OpenShop(); }, TapFlow::UntilShownAgain);
}

void MainMenuPanel::OnEnable() {
    // Before Initialize the resting scale is still the default of 1, which could resize a button
    // laid out differently.
    if (isInitialized) {
        PulseStartButton();
    }
}

void MainMenuPanel::SetStartButtonText(int roundCount) {
    Platform::UiButton* start = StartGameButton.Get();
    // A missing button gives a null label, so the single test below covers both cases.
    Platform::UiText* label =
        start != nullptr ? start->Object().GetBehaviourInChildren<Platform::UiText>(true) : nullptr;
    if (label != nullptr) {
        // Zero rounds won gives "Push to Start"; any other count gives "Next Match".
        label->SetText(roundCount == 0 ? StartButtonFirstRoundText : StartButtonOtherText);
    }
}

void MainMenuPanel::OnPlayerNameChanged(const std::string& playerName) {
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        data->ChangeName(playerName);
    }
}

// --- buttons: each reports first, then acts ------------------------------------------------------

void MainMenuPanel::StartGame() {
    ReportButtonClicked(ScreenName, "StartButton");
    if (MainMenuController* controller = Controller.Get()) {
        controller->StartGame();
    }
}

void MainMenuPanel::OpenChallenge() {
    ReportButtonClicked(ScreenName, "OpenChallengeButton");
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    // Without the player data the balance cannot be checked, so no offer is made.
    if (!data) {
        return;
    }
    // A balance equal to the price is enough. The later steps in the controller rely on this check
    // and do not repeat it.
    if (data->PlayerData.CurrentCoin < Data::CommonConstants::CHALLENGE_COIN_COUNT) {
        ShowNotEnoughCoinImage();
    } else if (MainMenuController* controller = Controller.Get()) {
        controller->OpenChallengePanel();
    }
}

void MainMenuPanel::OpenEarnReward() {
    ReportButtonClicked(ScreenName, "EarnCoinButton");
    if (MainMenuController* controller = Controller.Get()) {
        controller->OpenEarnRewardPanel();
    }
}

void MainMenuPanel::OpenSettings() {
    ReportButtonClicked(ScreenName, "SettingsButton");
    if (MainMenuController* controller = Controller.Get()) {
        controller->OpenSettingsPanel();
    }
}

void MainMenuPanel::OpenLeaderboard() {
    ReportButtonClicked(ScreenName, "OpenLeaderboardButton");
    if (MainMenuController* controller = Controller.Get()) {
        controller->OpenLeaderboardPanel();
    }
}

void MainMenuPanel::OpenShop() {
    ReportButtonClicked(ScreenName, "OpenShopButton");
    if (MainMenuController* controller = Controller.Get()) {
        controller->OpenShopPanel();
    }
}

// --- what the menu shows -------------------------------------------------------------------------

void MainMenuPanel::DrawProgress() {
    if (Crashyard::UI::ProgressBar* bar = ProgressBar.Get()) {
        bar->SetActiveProgress();
        bar->SetRewardImage();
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
    // The button grows for one second and shrinks back in the next, a two-second cycle that
    // repeats until the tween is killed.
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

void MainMenuPanel::ShowNotEnoughCoinImage() {
    Platform::UiImage* image = ChallengeNotEnoughCoinImage.Get();
    // The notice sits on the image's own object; if either is missing, the tap has no visible
    // answer.
    if (SlidingNotice* notice =
            image != nullptr ? image->Object().GetBehaviour<SlidingNotice>() : nullptr) {
        notice->Show();
    }
}

}  // namespace Crashyard::UI
