/*
 * Switches between the loading screen, the lobby and the in-game container, and passes calls
 * between them and the game controller. Initialize must come first, as it stores the game
 * controller that the button methods need. Screen and match calls go down to the in-game
 * controller or the lobby, and button presses go up to the game controller. A call whose target
 * reference is empty is dropped, except that the loading callbacks still run.
 */
#include "ui/UIController.h"

#include "flow/DataUtility.h"
#include "flow/GameController.h"
#include "match/GameplayData.h"
#include "match/MatchData.h"
#include "services/AdvertisementHelper.h"
#include "ui/CommonConstants.h"
#include "ui/InGameController.h"
#include "ui/LoadingUI.h"
#include "ui/LobbyController.h"
#include "ui/SlidingNotice.h"

namespace Crashyard::UI {

void UIController::Initialize(GameController& gameController_,
                              const Platform::Ref<::ShopCharacter>& shopCharacter) {
    gameController = Platform::Ref<GameController>(gameController_);
    // The type is written in full because inside this class the plain name LobbyController means
    // the member. The same goes for InGameController below.
    if (Crashyard::UI::LobbyController* lobby = LobbyController.Get()) {
        lobby->Initialize(*this, shopCharacter);
    }
    if (Crashyard::UI::InGameController* inGame = InGameController.Get()) {
        inGame->Initialize(*this);
    }
    // The window can draw before the game's first frame has run: the loading screen shows then
    // already, and nothing else, or the menu would stand under the loading screen's title.
    CloseAllContainers();
    SetShown(loadingUi ? &loadingUi->Object() : nullptr, true);
    // Without an ad helper nothing is subscribed, and the rest of the UI works as usual.
    if (const Platform::Ref<AdvertisementHelper> ads = AdvertisementHelper::Instance()) {
        ads->OnNoVideoAvailable.Subscribe(this, &UIController::ShowNoVideoNotice);
    }
}

void UIController::ShowNoVideoNotice(Data::RewardedVideoAwardType /*awardType*/) {
    // Whichever screen's button asked, the player learns why no video came.
    if (SlidingNotice* notice = NoVideoNotice.Get()) {
        notice->Show();
    }
}

// Accepts null, so callers can pass on the object of an empty reference without a branch of their
// own.
void UIController::SetShown(Platform::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// --- containers ----------------------------------------------------------------------------------

void UIController::ShowLoadingUI(std::function<void()> fadeInCompletedCallback) {
    // This hides the loading screen as well, before its fade-in is started.
    CloseAllContainers();
    if (LoadingUI* loading = loadingUi.Get()) {
        loading->FadeInToLoadingImage(std::move(fadeInCompletedCallback));
    } else if (fadeInCompletedCallback) {
        // With no loading screen there is no fade to wait for, so the callback runs at once and
        // the caller's next step still happens. The test matters because calling an empty
        // std::function throws.
        fadeInCompletedCallback();
    }
}

// Leaves the lobby and the in-game container as they are; which of them stands behind the fade is
// settled by other calls.
void UIController::HideLoadingUI(std::function<void()> fadeOutCompletedCallback) {
    if (LoadingUI* loading = loadingUi.Get()) {
        loading->FadeOutFromLoadingImage(std::move(fadeOutCompletedCallback));
    } else if (fadeOutCompletedCallback) {
        fadeOutCompletedCallback();
    }
}

void UIController::CloseAllContainers() {
    // Each reference is tested before its object is asked for, so a layout may lack any of the
    // three.
    SetShown(loadingUi ? &loadingUi->Object() : nullptr, false);
    SetShown(LobbyController ? &LobbyController->Object() : nullptr, false);
    SetShown(InGameController ? &InGameController->Object() : nullptr, false);
}

void UIController::ShowMainMenu() {
    // Closing all three first means the lobby is the one container left showing, whatever was open
    // before.
    CloseAllContainers();
    SetShown(LobbyController ? &LobbyController->Object() : nullptr, true);
}

void UIController::ShowInGameUI() {
    CloseAllContainers();
    SetShown(InGameController ? &InGameController->Object() : nullptr, true);
}

// --- screens -------------------------------------------------------------------------------------

void UIController::ShowVersusScreen(const std::shared_ptr<const GameplayData>& gameplayData) {
    // Opens the in-game container before loading its panel. The HUD and result methods below only
    // load a panel and leave the containers alone, so they count on the container being open
    // already.
    ShowInGameUI();
    if (Crashyard::UI::InGameController* inGame = InGameController.Get()) {
        inGame->LoadVersusPanel(gameplayData);
    }
}

void UIController::ShowHudScreen(const std::shared_ptr<const GameplayData>& gameplayData) {
    if (Crashyard::UI::InGameController* inGame = InGameController.Get()) {
        inGame->LoadHUDPanel(gameplayData);
    }
}

void UIController::ShowResultScreen(const std::shared_ptr<const MatchData>& matchData) {
    if (Crashyard::UI::InGameController* inGame = InGameController.Get()) {
        inGame->LoadMatchResultPanel(matchData);
    }
}

// Loads the ladder panel, with the same match data type that the plain result screen takes.
void UIController::ShowTournamentResultScreen(const std::shared_ptr<const MatchData>& matchData) {
    if (Crashyard::UI::InGameController* inGame = InGameController.Get()) {
        inGame->LoadTournamentPanel(matchData);
    }
}

void UIController::ShowBonusResultScreen(const std::shared_ptr<const MatchData>& matchData) {
    if (Crashyard::UI::InGameController* inGame = InGameController.Get()) {
        inGame->LoadBonusResultPanel(matchData);
    }
}

// The count goes to the lobby even while the lobby is hidden, so it can be set before the menu is
// shown.
void UIController::SetStartButtonText(int roundCount) {
    if (Crashyard::UI::LobbyController* lobby = LobbyController.Get()) {
        lobby->SetRoundCount(roundCount);
    }
}

// --- the match -----------------------------------------------------------------------------------

void UIController::InitializeMatchUi(Match& match) {
    // The match reaches the UI through this and the next three methods, which pass their arguments
    // on unchanged and keep nothing here.
    if (Crashyard::UI::InGameController* inGame = InGameController.Get()) {
        inGame->InitializeMatch(match);
    }
}

void UIController::InitializePlayerHitIndicator(Ball& playerBall) {
    if (Crashyard::UI::InGameController* inGame = InGameController.Get()) {
        inGame->InitializePlayerHitIndicator(playerBall);
    }
}

void UIController::ShowPlayerHitSuccesfullUI(bool isPerfect, int perfectCount) {
    if (Crashyard::UI::InGameController* inGame = InGameController.Get()) {
        inGame->ShowPlayerHitSuccesfullUI(isPerfect, perfectCount);
    }
}

void UIController::ShowPlayerMissedSwingUI(MissedSwing missedSwing) {
    if (Crashyard::UI::InGameController* inGame = InGameController.Get()) {
        inGame->ShowPlayerMissedSwingUI(missedSwing);
    }
}

// --- the routers' buttons ------------------------------------------------------------------------

void UIController::StartGame() {
    if (GameController* game = gameController.Get()) {
        game->StartGame(false);
    }
}

void UIController::StartChallengeGame() {
    // The main menu offers the challenge only to a player who can pay; a refused price still
    // starts it.
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        // The price goes in negated, as a change to the balance, and is charged before the game
        // starts.
        data->ChangeCoin(-Data::CommonConstants::CHALLENGE_COIN_COUNT);
    }
    if (GameController* game = gameController.Get()) {
        game->StartChallengeGame();
    }
}

// Despite its name this shows no menu itself: it reports the press, and the game controller
// decides what follows.
void UIController::BonusGameContinueShowMainMenu() {
    if (GameController* game = gameController.Get()) {
        game->BonusGameContinueButtonPressed();
    }
}

void UIController::OfferDeclined() {
    if (GameController* game = gameController.Get()) {
        game->OfferDeclined();
    }
}

void UIController::ClaimExtraCoin() {
    if (GameController* game = gameController.Get()) {
        game->ClaimExtraCoin();
    }
}

void UIController::Rematch() {
    if (GameController* game = gameController.Get()) {
        game->RematchClicked();
    }
}

// Pausing and resuming are one call on the game controller, with true here and false in
// ResumeMatch.
void UIController::PauseMatch() {
    if (GameController* game = gameController.Get()) {
        game->PauseMatch(true);
    }
}

void UIController::ResumeMatch() {
    if (GameController* game = gameController.Get()) {
        game->PauseMatch(false);
    }
}

void UIController::BackToMenu() {
    if (GameController* game = gameController.Get()) {
        // The pause is lifted before leaving, so that the match is not left paused behind the
        // menu.
        game->PauseMatch(false);
        game->BackToMainMenuFromGamePause();
    }
}

void UIController::PauseFromOutside() {
    // Goes to the in-game controller, not straight to the game controller as PauseMatch above
    // does, so the in-game UI takes part in the pause.
    if (Crashyard::UI::InGameController* inGame = InGameController.Get()) {
        inGame->PauseMatch();
    }
}

}  // namespace Crashyard::UI
