#include "ui/HUDScreen.h"

#include "platform/SceneObject.h"

#include <cmath>
#include <string>

#include "match/Ball.h"
#include "platform/Engine.h"
#include "platform/TweenManager.h"
#include "platform/ui/UiTweenTargets.h"
#include "ui/HUDController.h"
#include "ui/PanelButtons.h"
#include "ui/PanelType.h"

namespace Crashyard::UI {

namespace {
constexpr Platform::ColorRgba PerfectColor{0.0f, 1.0f, 0.16f, 1.0f};
constexpr Platform::ColorRgba GoodColor{1, 1, 1, 1};
// A miss reads apart from a hit at a glance: dark where a hit is bright, deep blue for too early
// and red for too late, both clear of the light glass and sky behind the text.
constexpr Platform::ColorRgba EarlyColor{0.05f, 0.12f, 0.5f, 1.0f};
constexpr Platform::ColorRgba LateColor{0.85f, 0.15f, 0.08f, 1.0f};

void ShowHolder(const Platform::Ref<Platform::UiText>& text, bool shown) {
    if (!text) {
        return;
    }
    Platform::SceneObject* holder = text->Object().Parent();
    (holder != nullptr ? *holder : text->Object()).SetActive(shown);
}

void SetText(const Platform::Ref<Platform::UiText>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}
}  // namespace

void HUDScreen::Initialize(HUDController& hudController) {
    Controller = hudController;
    // The pause popup lies over the HUD, which stays shown all the while: a hold on the HUD's
    // taps would never be freed, and the popup takes the taps meant for it anyway.
    WireButton(PauseMatchButton, *this, [](HUDScreen& s) { s.OnPauseMatchButtonClicked(); });
}

void HUDScreen::OnDisable() {
    if (HitTypeText) {
        HitTypeText->Object().SetActive(false);
    }
}

void HUDScreen::SetInitialInfo(const Crashyard::GameplayData& gameplayData) {
    if (gameplayData.PlayerData) {
        SetText(playerName, gameplayData.PlayerData->Name);
    }
    if (gameplayData.IsBonusGame) {
        SetText(roundText, "BONUS");
        ShowHolder(playerName, false);
        ShowHolder(botName, false);
    } else {
        if (gameplayData.BotData) {
            SetText(botName, gameplayData.BotData->Name);
        }
        SetText(roundText, gameplayData.GetRoundText());
        ShowHolder(playerName, true);
        ShowHolder(botName, true);
    }
    BlinkSwingWarning();
}

void HUDScreen::BlinkSwingWarning() {
    if (!swingWarningText) {
        return;
    }
    Platform::UiText& text = *swingWarningText;
    // The closing fade leaves the warning transparent; every match blinks it from the colour it
    // was laid out with, so the second match's warning is seen as well as the first.
    if (!swingWarningColorKept) {
        swingWarningColor = text.Color();
        swingWarningColorKept = true;
    }
    Platform::TweenManager& tweens = Platform::Tweens(GetEngine());
    tweens.KillAll(text);
    text.SetColor(swingWarningColor);
    Platform::ColorRgba transparent = swingWarningColor;
    transparent.a = 0.0f;
    const auto target = Platform::UiTweenTargets::Color(text);
    Platform::Sequence blink = tweens.CreateSequence();
    blink.Append(tweens.To(text, target.get, target.set, transparent, SwingBlinkDuration));
    blink.Append(tweens.To(text, target.get, target.set, swingWarningColor, SwingBlinkDuration));
    blink.SetLoops(SwingBlinkCount);
    const Platform::Ref<Platform::UiText> textRef(text);
    Platform::Engine& engine = GetEngine();
    blink.OnComplete([&engine, textRef, target, transparent] {
        if (textRef) {
            Platform::Tweens(engine).To(*textRef, target.get, target.set, transparent,
                                        SwingBlinkDuration);
        }
    });
}

void HUDScreen::SetPlayerScore(int score) {
    SetText(playerScore, std::to_string(score));
}

void HUDScreen::SetBotScore(int score) {
    SetText(botScore, std::to_string(score));
}

void HUDScreen::SetTimerText(float remainingSeconds) {
    const long long shown = WholeSecondsLeft(remainingSeconds);
    if (shown == timerTextSeconds) {
        return;
    }
    timerTextSeconds = shown;
    SetText(timerText, FormatRemainingTime(remainingSeconds));
}

long long HUDScreen::WholeSecondsLeft(float remainingSeconds) {
    return std::max(0LL, static_cast<long long>(std::ceil(static_cast<double>(remainingSeconds))));
}

std::string HUDScreen::FormatRemainingTime(float remainingSeconds) {
    const long long totalSeconds = WholeSecondsLeft(remainingSeconds);
    const long long minutes = (totalSeconds / 60) % 60;
    const long long seconds = totalSeconds % 60;
    return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void HUDScreen::InitializePlayerHitIndicator(Crashyard::Ball& playerBall) {
    if (playerHitIndicator) {
        playerHitIndicator->Initialize(playerBall);
    }
}

void HUDScreen::ShowHitTypeText(bool isPerfect, int perfectCount) {
    if (!HitTypeText) {
        return;
    }
    HitTypeText->Object().SetActive(true);
    if (isPerfect) {
        HitTypeText->SetText(perfectCount == 1 ? std::string("PERFECT")
                                               : "PERFECT X" + std::to_string(perfectCount));
        HitTypeText->SetColor(PerfectColor);
    } else {
        HitTypeText->SetText("GOOD");
        HitTypeText->SetColor(GoodColor);
    }
    StartClosingHitTypeText(CloseHitTypeText(isPerfect));
}

void HUDScreen::ShowMissedSwingText(MissedSwing missedSwing) {
    if (!HitTypeText) {
        return;
    }
    const bool early = missedSwing == MissedSwing::Early;
    HitTypeText->Object().SetActive(true);
    HitTypeText->SetText(early ? "EARLY" : "LATE");
    HitTypeText->SetColor(early ? EarlyColor : LateColor);
    StartClosingHitTypeText(CloseMissedSwingText());
}

Platform::Task HUDScreen::CloseMissedSwingText() {
    co_await Platform::WaitForSeconds(MissedSwingTextTime);
    if (HitTypeText) {
        HitTypeText->Object().SetActive(false);
    }
}

void HUDScreen::StartClosingHitTypeText(Platform::Task closing) {
    if (Object().ActiveInHierarchy()) {
        StartCoroutine(std::move(closing));
    } else {
        // A text shown while the HUD is hidden has nobody to take it away later.
        HitTypeText->Object().SetActive(false);
    }
}

Platform::Task HUDScreen::CloseHitTypeText(bool isPerfect) {
    co_await Platform::WaitForSeconds(isPerfect ? PerfectTextTime : GoodTextTime);
    if (HitTypeText) {
        HitTypeText->Object().SetActive(false);
    }
}

void HUDScreen::OnPauseMatchButtonClicked() {
    ReportButtonClicked(Data::ToString(Data::PanelType::HUD), "PauseMatchButton");
    if (Controller) {
        Controller->PauseMatch();
    }
}

}  // namespace Crashyard::UI
