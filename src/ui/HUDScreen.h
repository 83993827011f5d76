#pragma once

#include "match/GameplayData.h"
#include "match/MissedSwing.h"
#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "ui/HitIndicator.h"

namespace Crashyard {
class Ball;
}

namespace Crashyard::UI {

class HUDController;

// The match's heads-up display: names, scores, round, clock, the swing warning, the hit-quality
// text, the timing rings and the pause button.
class HUDScreen : public Platform::Behaviour {
public:
    static constexpr float SwingBlinkDuration = 0.7f;
    static constexpr int SwingBlinkCount = 3;
    static constexpr float PerfectTextTime = 1.0f;
    static constexpr float GoodTextTime = 0.5f;
    static constexpr float MissedSwingTextTime = 0.5f;

    Platform::Ref<Platform::UiText> playerName;
    Platform::Ref<Platform::UiText> botName;
    Platform::Ref<Platform::UiText> playerScore;
    Platform::Ref<Platform::UiText> botScore;
    Platform::Ref<Platform::UiText> roundText;
    Platform::Ref<Platform::UiText> timerText;
    Platform::Ref<Platform::UiText> swingWarningText;
    Platform::Ref<HitIndicator> playerHitIndicator;
    Platform::Ref<Platform::UiText> HitTypeText;
    Platform::Ref<Platform::UiButton> PauseMatchButton;
    Platform::Ref<HUDController> Controller;

    // Hiding the HUD stops the hit text's closing wait, so the text goes with it.
    void OnDisable() override;

    void Initialize(HUDController& hudController);
    void SetInitialInfo(const Crashyard::GameplayData& gameplayData);
    void SetPlayerScore(int score);
    void SetBotScore(int score);
    void SetTimerText(float remainingSeconds);
    void InitializePlayerHitIndicator(Crashyard::Ball& playerBall);
    void ShowHitTypeText(bool isPerfect, int perfectCount);
    // "EARLY" or "LATE" where the hit texts show, so a miss tells the player why.
    void ShowMissedSwingText(MissedSwing missedSwing);
    void OnPauseMatchButtonClicked();

    // "m:ss" of the remaining seconds rounded up: 29.2 reads 0:30, 59.01 reads 1:00.
    static std::string FormatRemainingTime(float remainingSeconds);

private:
    static long long WholeSecondsLeft(float remainingSeconds);
    void BlinkSwingWarning();
    Platform::Task CloseHitTypeText(bool isPerfect);
    Platform::Task CloseMissedSwingText();
    void StartClosingHitTypeText(Platform::Task closing);

    // The warning's colour as laid out, so every match blinks it from the same colour.
    Platform::ColorRgba swingWarningColor{};
    bool swingWarningColorKept = false;
    // The match tells its clock every frame; the timer's text changes once a second.
    long long timerTextSeconds = -1;
};

}  // namespace Crashyard::UI
