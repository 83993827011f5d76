/*
 * Declares the match result screen: its scene widgets and sprites, the timing of its effects and
 * the two calls that drive it. Initialize is called first, to bind the controller and buttons,
 * then LoadResultPanel for each result. The only state carried between results is isRematch.
 */
#pragma once

#include <memory>

#include "match/MatchData.h"
#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Ref.h"
#include "platform/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "ui/PlayerResult.h"
#include "ui/ProgressBar.h"

namespace Crashyard::UI {

class MatchResultController;
class ProgressRewardController;

// The result of a tournament or challenge match: the picture, both rows with the winner on top,
// high score and coins with the count-up of this match's coins, and the offers.
class MatchResultPanel : public Platform::Behaviour {
public:
    static constexpr float DeclineButtonDelay = 1.0f;
    // Seconds per number of the count-up, so its length grows with the gain: 20 coins take 21
    // steps, about 1.5 seconds.
    static constexpr float CoinCountStepTime = 0.07f;
    // Compared for equality with the match's Round; only this round gets the trophy, the champion
    // text and the Continue button.
    static constexpr int FinalRound = 8;

    Platform::Ref<Crashyard::UI::ProgressBar> ProgressBar;
    Platform::Ref<Platform::UiImage> MatchResultImage;
    Platform::SpritePtr EpicWinSprite;
    Platform::SpritePtr WinSprite;
    Platform::SpritePtr TieSprite;
    Platform::SpritePtr LoseSprite;
    Platform::Ref<Platform::UiImage> TrophyImage;
    Platform::Ref<Platform::UiText> ChampionText;
    Platform::Ref<PlayerResult> firstPlayerResult;
    Platform::Ref<PlayerResult> secondPlayerResult;
    Platform::Ref<Platform::UiText> highScoreText;
    Platform::Ref<Platform::UiText> CoinText;
    Platform::Ref<Platform::UiText> AnimatedCoinText;
    Platform::Ref<Platform::UiButton> NoThanksButton;
    Platform::Ref<Platform::UiButton> ContinueButton;
    Platform::Ref<Platform::UiButton> ClaimExtraMoneyButton;
    Platform::Ref<Platform::UiButton> RematchButton;
    // Also runs the timed sequences, so the count-up and the delayed No thanks button depend on
    // it.
    Platform::Ref<MatchResultController> Controller;

    // With no progressRewardController a filled step still pays its character, but no reward popup
    // is loaded.
    void Initialize(MatchResultController& matchResultController,
                    Platform::Ref<ProgressRewardController> progressRewardController = {});
    void LoadResultPanel(const Crashyard::MatchData& matchData);
    bool IsRematch() const { return isRematch; }

private:
    void ShowPicture(const Crashyard::MatchData& matchData, bool won, bool final);
    void ShowOffers(bool won, bool final);
    void ShowRows(const Crashyard::MatchData& matchData, bool won);
    void ShowBalance();
    void OnNoThanksButtonClicked();
    void OnClaimExtraMoneyButtonClicked();
    void OnRematchButtonClicked();

    // True from a rematch press until the next result is loaded, the offer is declined or
    // Initialize runs again.
    bool isRematch = false;
};

}  // namespace Crashyard::UI
