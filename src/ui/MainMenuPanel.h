#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTextInput.h"
#include "ui/SlidingNotice.h"

namespace Crashyard::UI {

class MainMenuController;
class ProgressBar;

// The main menu's view: the coin balance, the next round, the player's name, the progress track
// and the six buttons, and the notice that slides in when the challenge is too dear.
class MainMenuPanel final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::Ref<Platform::UiText> CoinText;
    Platform::Ref<Platform::UiText> RoundNameText;
    Platform::Ref<Platform::UiTextInput> PlayerNameInputField;
    Platform::Ref<Crashyard::UI::ProgressBar> ProgressBar;
    // Its object carries the SlidingNotice that slides it.
    Platform::Ref<Platform::UiImage> ChallengeNotEnoughCoinImage;
    Platform::Ref<Platform::UiButton> EarnCoinButton;
    Platform::Ref<Platform::UiButton> SettingsButton;
    Platform::Ref<Platform::UiButton> OpenChallengeButton;
    Platform::Ref<Platform::UiButton> OpenLeaderboardButton;
    Platform::Ref<Platform::UiButton> OpenShopButton;
    // Its label is the text child.
    Platform::Ref<Platform::UiButton> StartGameButton;
    Platform::Ref<MainMenuController> Controller;

    static constexpr const char* StartButtonFirstRoundText = "Push to Start";
    static constexpr const char* StartButtonOtherText = "Next Match";
    static constexpr float NotEnoughCoinDuration = SlidingNotice::SlideDuration;
    static constexpr const char* ScreenName = "MainMenu";
    static constexpr float StartButtonPulseScale = 1.2f;
    static constexpr float StartButtonPulseDuration = 1.0f;

    void Initialize(MainMenuController& controller);
    void SetStartButtonText(int roundCount);
    void OnPlayerNameChanged(const std::string& playerName);
    void OnEnable() override;

private:
    void WireButtons();
    void StartGame();
    void OpenChallenge();
    void OpenEarnReward();
    void OpenSettings();
    void OpenLeaderboard();
    void OpenShop();
    void DrawProgress();
    void PulseStartButton();
    void ShowCoins(int coin);
    void ShowNotEnoughCoinImage();

    Platform::Tween startButtonPulse;
    Platform::Vec3 startButtonRestingScale{1, 1, 1};
    bool isInitialized = false;
};

}  // namespace Crashyard::UI
