/*
 * Feeds the HUD view from the running match. InitializeMatch subscribes to the match's score and
 * time events, and each callback writes the new value into the view. Hit texts and the player's
 * ball are passed straight to the view, while a pause request goes the other way, to the router.
 * Without a view, updates are dropped and not kept for later.
 */
#include "ui/HUDController.h"

#include "platform/SceneObject.h"

#include "match/Ball.h"
#include "match/Match.h"

namespace Crashyard::UI {

void HUDController::Initialize(IInGameRouter& inGameController) {
    InGameController = inGameController;
    if (View) {
        View->Initialize(*this);
    }
}

void HUDController::ShowPanel() {
    if (View) {
        View->Object().SetActive(true);
    }
}

void HUDController::ClosePanel() {
    if (View) {
        View->Object().SetActive(false);
    }
}

void HUDController::LoadHUDData(const Crashyard::GameplayData& gameplayData) {
    if (View) {
        View->SetInitialInfo(gameplayData);
    }
}

void HUDController::InitializePlayerHitIndicator(Crashyard::Ball& playerBall) {
    if (View) {
        View->InitializePlayerHitIndicator(playerBall);
    }
}

void HUDController::InitializeMatch(Crashyard::Match& match) {
    // The handlers are called directly with 0 so that the last match's scores do not stay up until
    // the first point. The timer is not set here and changes with the next RemainingTimeChanged.
    PlayerScoreChanged(0);
    BotScoreChanged(0);
    // The same match object plays every match of a run; listening twice would only repeat the
    // same texts, but once is what the HUD means.
    if (currentMatch) {
        // This also cuts off a different earlier match, whose events would otherwise go on writing
        // to this HUD.
        currentMatch->PlayerScoreChanged.Unsubscribe(this, &HUDController::PlayerScoreChanged);
        currentMatch->BotScoreChanged.Unsubscribe(this, &HUDController::BotScoreChanged);
        currentMatch->RemainingTimeChanged.Unsubscribe(this, &HUDController::RemainingTimeChanged);
    }
    // Remembered so that the next call can undo the three subscriptions below. An event added
    // there needs its Unsubscribe above as well.
    currentMatch = match;
    match.PlayerScoreChanged.Subscribe(this, &HUDController::PlayerScoreChanged);
    match.BotScoreChanged.Subscribe(this, &HUDController::BotScoreChanged);
    match.RemainingTimeChanged.Subscribe(this, &HUDController::RemainingTimeChanged);
}

void HUDController::PlayerScoreChanged(int newScore) {
    if (View) {
        View->SetPlayerScore(newScore);
    }
}

void HUDController::BotScoreChanged(int newScore) {
    if (View) {
        View->SetBotScore(newScore);
    }
}

void HUDController::RemainingTimeChanged(float remainingTime) {
    if (View) {
        View->SetTimerText(remainingTime);
    }
}

void HUDController::ShowMissedSwingText(MissedSwing missedSwing) {
    if (View) {
        View->ShowMissedSwingText(missedSwing);
    }
}

void HUDController::ShowHitTypeText(bool isPerfect, int perfectCount) {
    if (View) {
        View->ShowHitTypeText(isPerfect, perfectCount);
    }
}

void HUDController::PauseMatch() {
    if (InGameController) {
        InGameController->PauseMatch();
    }
}

}  // namespace Crashyard::UI
