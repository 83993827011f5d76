/*
 * Fills the match result screen and turns its button presses into calls on the controller.
 * Initialize wires the buttons and hands the progress bar its reward controller, so it comes
 * before LoadResultPanel, which works out won and final once and passes them to the Show steps.
 * Timed effects run as sequences on the controller. The isRematch flag links one match to the
 * next: a rematch press sets it, and the next LoadResultPanel reads and clears it.
 */
#include "ui/MatchResultPanel.h"

#include "platform/SceneObject.h"

#include <string>
#include <utility>

#include "flow/DataUtility.h"
#include "ui/MatchResultController.h"
#include "ui/PanelButtons.h"
#include "ui/PanelType.h"
#include "ui/ProgressRewardController.h"

namespace Crashyard::UI {

namespace {
// An unset widget is skipped, so callers can switch optional parts of the layout without checking
// them first.
template <class Widget>
void Show(const Platform::Ref<Widget>& widget, bool shown) {
    if (widget) {
        widget->Object().SetActive(shown);
    }
}

// Free of the panel, so a count-up left running on the controller never reaches a panel
// that is gone.
Platform::Task CountUp(Platform::Ref<Platform::UiText> text, int gainedCoin, float stepTime) {
    // Both ends are shown: a gain of 3 writes +0, +1, +2 and +3, with four waits of stepTime. A
    // negative gain writes nothing and leaves the old text.
    for (int n = 0; n <= gainedCoin; ++n) {
        if (text) {
            text->SetText("+" + std::to_string(n));
        }
        co_await Platform::WaitForSeconds(stepTime);
    }
}

Platform::Task ShowLater(Platform::Ref<Platform::UiButton> button, float delay) {
    co_await Platform::WaitForSeconds(delay);
    // Tested after the wait rather than before it, because the button's state may change while the
    // delay runs.
    if (button) {
        button->Object().SetActive(true);
    }
}
}  // namespace

void MatchResultPanel::Initialize(
    MatchResultController& matchResultController,
    Platform::Ref<ProgressRewardController> progressRewardController) {
    Controller = matchResultController;
    isRematch = false;
    // The offer taken first is the one: a second finger on another is ignored until it is over.
    const auto declined = [](MatchResultPanel& p) { p.OnNoThanksButtonClicked(); };
    WireButton(NoThanksButton, *this, declined, TapFlow::UntilShownAgain);
    WireButton(ContinueButton, *this, declined, TapFlow::UntilShownAgain);
    WireButton(
        ClaimExtraMoneyButton, *this,
        [](MatchResultPanel& p) { p.OnClaimExtraMoneyButtonClicked(); }, TapFlow::RewardedVideo);
    WireButton(
        RematchButton, *this, [](MatchResultPanel& p) { p.OnRematchButtonClicked(); },
        TapFlow::RewardedVideo);
    // The type is written in full because ProgressBar alone names the member here. The bar needs
    // its Controller before a win is counted, as it reaches the reward popup through it.
    if (Crashyard::UI::ProgressBar* bar = ProgressBar.Get()) {
        bar->Controller = std::move(progressRewardController);
        bar->SetActiveProgress();
        bar->SetRewardImage();
    }
}

// Call it once per finished match: every call uses up isRematch, and every call for a won match
// moves the progress track on by one win.
void MatchResultPanel::LoadResultPanel(const Crashyard::MatchData& matchData) {
    const bool won = matchData.DidPlayerWin();
    const bool final = matchData.Round == FinalRound;
    ShowPicture(matchData, won, final);
    ShowOffers(won, final);
    ShowRows(matchData, won);
    ShowBalance();
    if (Crashyard::UI::ProgressBar* bar = ProgressBar.Get(); bar && won) {
        bar->ImproveProgress();
    }
    if (Controller) {
        Controller->RunSequence(
            CountUp(AnimatedCoinText, matchData.GainedCoin(), CoinCountStepTime));
        // ShowOffers has just hidden No thanks. Outside the final it comes back after the delay,
        // so the claim or rematch offer stands alone for that time; the final has Continue at
        // once.
        if (!final) {
            Controller->RunSequence(ShowLater(NoThanksButton, DeclineButtonDelay));
        }
    }
}

void MatchResultPanel::ShowPicture(const Crashyard::MatchData& matchData, bool won, bool final) {
    if (MatchResultImage) {
        // The tie counts only when the match was not won: without a win, 3:3 gives TieSprite and
        // 2:3 gives LoseSprite, in the final too.
        const bool tie = matchData.PlayerScore == matchData.BotScore;
        MatchResultImage->SetSprite(won ? (final ? EpicWinSprite : WinSprite)
                                        : (tie ? TieSprite : LoseSprite));
    }
    Show(TrophyImage, won && final);
    Show(ChampionText, won && final);
}

void MatchResultPanel::ShowOffers(bool won, bool final) {
    // A lost or tied final offers neither extra coins nor a rematch and no decline delay runs;
    // Continue is its way on, and it acts like No thanks.
    Show(ContinueButton, final);
    Show(NoThanksButton, false);
    // At most one of these two offers is up: a win before the final shows the claim, a loss or tie
    // before it shows the rematch.
    Show(ClaimExtraMoneyButton, won && !final);
    Show(RematchButton, !won && !final);
    // Has to follow the line that shows RematchButton, which would otherwise bring it back. The
    // flag is cleared after a won rematch too, so it affects one result only.
    if (isRematch) {
        // A lost rematch is offered no second one.
        Show(RematchButton, false);
        isRematch = false;
    }
}

void MatchResultPanel::ShowRows(const Crashyard::MatchData& matchData, bool won) {
    PlayerResult* upper = firstPlayerResult.Get();
    PlayerResult* lower = secondPlayerResult.Get();
    // After the swap, upper means the player's row and lower the bot's, wherever they lie. A tie
    // is not a win, so it puts the bot in firstPlayerResult.
    if (!won) {
        std::swap(upper, lower);
    }
    if (upper != nullptr) {
        upper->SetPlayerInfo(matchData.PlayerName, matchData.PlayerColor, matchData.PlayerScore);
    }
    if (lower != nullptr) {
        lower->SetPlayerInfo(matchData.BotName, matchData.BotColor, matchData.BotScore);
    }
}

void MatchResultPanel::ShowBalance() {
    auto data = DataUtility::Instance();
    // Without the stored data both texts keep what they showed before.
    if (!data) {
        return;
    }
    if (highScoreText) {
        highScoreText->SetText(std::to_string(data->PlayerData.HighScore));
    }
    if (CoinText) {
        CoinText->SetText(std::to_string(data->PlayerData.CurrentCoin));
    }
}

// Serves both No thanks and Continue, which therefore reach the analytics under the same button
// name.
void MatchResultPanel::OnNoThanksButtonClicked() {
    ReportButtonClicked(Data::ToString(Data::PanelType::MatchResult), "ContinueButton");
    isRematch = false;
    if (Controller) {
        Controller->OfferDeclined();
    }
}

void MatchResultPanel::OnClaimExtraMoneyButtonClicked() {
    ReportButtonClicked(Data::ToString(Data::PanelType::MatchResult), "ClaimExtraMoneyButton");
    if (Controller) {
        Controller->ClaimExtraCoin();
    }
}

void MatchResultPanel::OnRematchButtonClicked() {
    ReportButtonClicked(Data::ToString(Data::PanelType::MatchResult), "RematchButton");
    // Set before the controller is called, so IsRematch() is already true for whatever runs inside
    // Rematch().
    isRematch = true;
    if (Controller) {
        Controller->Rematch();
    }
}

}  // namespace Crashyard::UI
