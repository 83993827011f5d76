#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTextInput.h"

namespace Crashyard::UI {

class MainMenuController;

// The main menu's view: the coin balance, the next round, the player's name, and the buttons.
class MainMenuPanel final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::Ref<Platform::UiText> CoinText;
    Platform::Ref<Platform::UiText> RoundNameText;
    Platform::Ref<Platform::UiTextInput> PlayerNameInputField;
    Platform::Ref<Platform::UiButton> OpenLeaderboardButton;
    // Its label is the text child.
    Platform::Ref<Platform::UiButton> StartGameButton;
    Platform::Ref<MainMenuController> Controller;

    static constexpr const char* StartButtonFirstRoundText = "Push to Start";
    static constexpr const char* StartButtonOtherText = "Next Match";
    static constexpr const char* ScreenName = "MainMenu";
    static constexpr float StartButtonPulseScale = 1.2f;
    static constexpr float StartButtonPulseDuration = 1.0f;

    void Initialize(MainMenuController& controller);
    void SetStartButtonText(int roundCount);
    void OnPlayerNameChanged(const std::string& playerName);
    void OnEnable() override;

private:
    void StartGame();
    void OpenLeaderboard();
    void PulseStartButton();
    void ShowCoins(int coin);

    Platform::Tween startButtonPulse;
    Platform::Vec3 startButtonRestingScale{1, 1, 1};
    bool isInitialized = false;
};

}  // namespace Crashyard::UI
