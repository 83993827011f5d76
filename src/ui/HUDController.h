/*
 * Stands between the router and the HUD's view: the router hands it a match's data, ball and hit
 * results, and the view's pause button calls back through PauseMatch. Initialize comes first; the
 * router calls it before the loading calls.
 */
#pragma once

#include "match/GameplayData.h"
#include "match/MissedSwing.h"
#include "platform/Ref.h"
#include "ui/HUDScreen.h"
#include "ui/IInGameRouter.h"
#include "ui/IPanelController.h"

namespace Crashyard {
class Ball;
class Match;
}  // namespace Crashyard

namespace Crashyard::UI {

// The HUD's controller in the in-game router: follows the running match's score and clock.
class HUDController : public IPanelController {
public:
    Platform::Ref<HUDScreen> View;
    Platform::Ref<IInGameRouter> InGameController;

    void Initialize(IInGameRouter& inGameController);
    void ShowPanel() override;
    void ClosePanel() override;

    void LoadHUDData(const Crashyard::GameplayData& gameplayData);
    void InitializePlayerHitIndicator(Crashyard::Ball& playerBall);
    void InitializeMatch(Crashyard::Match& match);
    void PlayerScoreChanged(int newScore);
    void BotScoreChanged(int newScore);
    void RemainingTimeChanged(float remainingTime);
    // HUDScreen shows a count of 1 as PERFECT and 3 as PERFECT X3; a hit that is not perfect
    // ignores the count.
    void ShowHitTypeText(bool isPerfect, int perfectCount);
    void ShowMissedSwingText(MissedSwing missedSwing);
    void PauseMatch();

private:
    Platform::Ref<Crashyard::Match> currentMatch;
};

}  // namespace Crashyard::UI
