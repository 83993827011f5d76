/*
 * Routes between the game side and the screens around a match. Initialize finds the controllers on
 * this object, keeps a typed reference to each and enters the full-screen ones in panels; until it
 * has run, the references are empty. The Load calls fill a controller and switch to its panel
 * through OpenPanel, while the pause and reward popups open through OpenPopupPanel and leave the
 * active panel as it is. Requests from the screens go the other way, to the UIController.
 * References are tested before use, so a missing controller costs only its own part.
 */
#include "ui/InGameController.h"

#include <string>

#include "match/GameplayData.h"
#include "match/MatchData.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "ui/BonusGameStartController.h"
#include "ui/BonusRoundResultController.h"
#include "ui/BonusRoundResultPanel.h"
#include "ui/GamePauseController.h"
#include "ui/HUDController.h"
#include "ui/MatchResultController.h"
#include "ui/MatchResultPanel.h"
#include "ui/PanelRouting.h"
#include "ui/ProgressRewardController.h"
#include "ui/TournamentPanelController.h"
#include "ui/UIController.h"
#include "ui/VersusController.h"

namespace Crashyard::UI {

using Data::PanelType;
using Data::PopupPanelType;

// Looks the controller up among this object's behaviours and, if it is found, enters it in panels
// under its type. The caller gets the raw pointer, or null after an error in the log, and tests it
// before use. The body can stay out of the header because the calls to it are in this file.
template <class Controller>
Controller* InGameController::FindController(PanelType panelType) {
    Controller* found = GetBehaviour<Controller>();
    if (found == nullptr) {
        // A screen still missing from the layout: the others keep working without it.
        Platform::Log::Error("The in-game screens have no controller for " +
                             std::string(Data::ToString(panelType)));
    } else {
        panels[panelType] = Platform::Ref<IPanelController>(found);
    }
    return found;
}

void InGameController::Initialize(Crashyard::UI::UIController& uiController_) {
    uiController = Platform::Ref<Crashyard::UI::UIController>(uiController_);
    // Each controller is kept before its own Initialize runs, so a call back into the router from
    // there already finds it.
    if (auto* versus = FindController<VersusController>(PanelType::Versus)) {
        versusController = Platform::Ref<VersusController>(versus);
        versus->Initialize(*this);
    }
    if (auto* hud = FindController<HUDController>(PanelType::HUD)) {
        hudController = Platform::Ref<HUDController>(hud);
        hud->Initialize(*this);
    }
    // The result panel's progress track opens the reward popup, so the popup comes first.
    if (auto* reward = GetBehaviour<ProgressRewardController>()) {
        // Found with GetBehaviour, not FindController, so the popup is not entered in panels and
        // OpenPanel cannot switch to it.
        progressRewardController = Platform::Ref<ProgressRewardController>(reward);
        reward->Initialize(*this);
    } else {
        Platform::Log::Error("The in-game screens have no progress reward popup");
    }
    if (auto* result = FindController<MatchResultController>(PanelType::MatchResult)) {
        matchResultController = Platform::Ref<MatchResultController>(result);
        // The popup's reference may be empty here; the result panel is set up all the same.
        result->Initialize(*this, progressRewardController);
    }
    if (auto* bonusResult =
            FindController<BonusRoundResultController>(PanelType::BonusRoundResult)) {
        bonusRoundResultController = Platform::Ref<BonusRoundResultController>(bonusResult);
        bonusResult->Initialize(*this);
    }
    if (auto* bonusStart = FindController<BonusGameStartController>(PanelType::BonusGameStart)) {
        bonusGameStartController = Platform::Ref<BonusGameStartController>(bonusStart);
        bonusStart->Initialize(*this);
    }
    if (auto* ladder = FindController<::TournamentPanelController>(PanelType::TournamentResult)) {
        _tournamentPanelController = Platform::Ref<::TournamentPanelController>(ladder);
        ladder->Initilize(*this);
    }
    if (auto* pause = GetBehaviour<GamePauseController>()) {
        gamePauseController = Platform::Ref<GamePauseController>(pause);
        pause->Initialize(*this);
    } else {
        Platform::Log::Error("The in-game screens have no pause popup");
    }
    // Versus counts as active from the start although it is not shown here; without a versus
    // controller the reference is empty.
    activePanelController = Platform::Ref<IPanelController>(versusController.Get());
}

// Gives null both for a type that was not entered and for a controller that has gone since.
IPanelController* InGameController::PanelOf(PanelType panelType) const {
    const auto found = panels.find(panelType);
    return found == panels.end() ? nullptr : found->second.Get();
}

void InGameController::OpenPanel(PanelType panelType) {
    SwitchActivePanel(activePanelController, PanelOf(panelType));
    // The visit is reported even when no controller answers to the type.
    ReportScreenVisit(Data::ToString(panelType));
}

void InGameController::OpenPopupPanel(PopupPanelType popupPanelType) {
    // Popups bypass SwitchActivePanel, so activePanelController still names the panel beneath: a
    // pause over the HUD leaves the HUD active.
    if (popupPanelType == PopupPanelType::GamePause) {
        if (GamePauseController* pause = gamePauseController.Get()) {
            pause->ShowPanel();
        }
    } else if (popupPanelType == PopupPanelType::ProgressReward) {
        // The result panel's progress bar opens it itself, without a visit; this is the
        // router's own way in.
        if (ProgressRewardController* reward = progressRewardController.Get()) {
            reward->ShowPanel();
        }
    }
    ReportScreenVisit(Data::ToString(popupPanelType));
}

// --- what the game controller shows --------------------------------------------------------------

void InGameController::LoadVersusPanel(const std::shared_ptr<const GameplayData>& gameplayData) {
    // Without data only the filling is skipped; the panel still opens.
    if (VersusController* versus = versusController.Get(); versus && gameplayData) {
        versus->LoadVersusPanelData(*gameplayData);
    }
    OpenPanel(PanelType::Versus);
}

void InGameController::LoadHUDPanel(const std::shared_ptr<const GameplayData>& gameplayData) {
    // Data is required here, unlike for the versus panel, because IsBonusGame decides which panel
    // comes first.
    if (!gameplayData) {
        return;
    }
    if (HUDController* hud = hudController.Get()) {
        // The HUD is filled before either path is taken, so the bonus coroutine needs no data of
        // its own and has only panels to open.
        hud->LoadHUDData(*gameplayData);
    }
    if (gameplayData->IsBonusGame) {
        StartCoroutine(BonusGameStartDelay());
    } else {
        OpenPanel(PanelType::HUD);
    }
}

// A bonus game shows its start panel for 1.5 seconds and then the HUD. The wait suspends only this
// coroutine, so LoadHUDPanel returns before the HUD is opened.
Platform::Task InGameController::BonusGameStartDelay() {
    OpenPanel(PanelType::BonusGameStart);
    co_await Platform::WaitForSeconds{BonusStartPanelDisplayTime};
    OpenPanel(PanelType::HUD);
}

void InGameController::LoadMatchResultPanel(const std::shared_ptr<const MatchData>& matchData) {
    // Opened first and filled after, the reverse of the versus panel. With no matchData or no view
    // the panel is still switched to, only unfilled.
    OpenPanel(PanelType::MatchResult);
    if (MatchResultController* result = matchResultController.Get()) {
        if (MatchResultPanel* panel = result->View.Get(); panel && matchData) {
            panel->LoadResultPanel(*matchData);
        }
    }
}

void InGameController::LoadBonusResultPanel(const std::shared_ptr<const MatchData>& matchData) {
    OpenPanel(PanelType::BonusRoundResult);
    if (BonusRoundResultController* result = bonusRoundResultController.Get()) {
        if (BonusRoundResultPanel* panel = result->View.Get(); panel && matchData) {
            panel->LoadResultPanel(*matchData);
        }
    }
}

void InGameController::LoadTournamentPanel(const std::shared_ptr<const MatchData>& matchData) {
    OpenPanel(PanelType::TournamentResult);
    if (::TournamentPanelController* ladder = _tournamentPanelController.Get()) {
        // The ladder gets the shared pointer itself, so it can share ownership of the data beyond
        // this call; a null is passed on too.
        ladder->LoadTournamentResult(matchData);
    }
}

// Needed again for each new ball, since the hit indicator follows one ball at a time and lets go
// of it once the batting succeeds or fails.
void InGameController::InitializePlayerHitIndicator(Ball& playerBall) {
    if (HUDController* hud = hudController.Get()) {
        hud->InitializePlayerHitIndicator(playerBall);
    }
}

void InGameController::InitializeMatch(Match& match) {
    if (HUDController* hud = hudController.Get()) {
        hud->InitializeMatch(match);
    }
}

void InGameController::ShowPlayerHitSuccesfullUI(bool isPerfect, int perfectCount) {
    if (HUDController* hud = hudController.Get()) {
        hud->ShowHitTypeText(isPerfect, perfectCount);
    }
}

void InGameController::ShowPlayerMissedSwingUI(MissedSwing missedSwing) {
    if (HUDController* hud = hudController.Get()) {
        hud->ShowMissedSwingText(missedSwing);
    }
}

// --- what the screens ask for --------------------------------------------------------------------

void InGameController::OfferDeclined() {
    if (Crashyard::UI::UIController* ui = uiController.Get()) {
        ui->OfferDeclined();
    }
}

void InGameController::ClaimExtraCoin() {
    if (Crashyard::UI::UIController* ui = uiController.Get()) {
        ui->ClaimExtraCoin();
    }
}

void InGameController::Rematch() {
    if (Crashyard::UI::UIController* ui = uiController.Get()) {
        ui->Rematch();
    }
}

void InGameController::BonusGameContinueShowMainMenu() {
    if (Crashyard::UI::UIController* ui = uiController.Get()) {
        ui->BonusGameContinueShowMainMenu();
    }
}

void InGameController::PauseMatch() {
    if (Crashyard::UI::UIController* ui = uiController.Get()) {
        // The pause is passed on before the popup is shown, and the popup opens even with no
        // UIController to tell.
        ui->PauseMatch();
    }
    OpenPopupPanel(PopupPanelType::GamePause);
}

// Closing the popup needs no OpenPanel afterwards, because pausing left the active panel in place.
void InGameController::ResumeMatch() {
    if (Crashyard::UI::UIController* ui = uiController.Get()) {
        ui->ResumeMatch();
    }
    if (GamePauseController* pause = gamePauseController.Get()) {
        pause->ClosePanel();
    }
}

void InGameController::BackToMainMenu() {
    if (Crashyard::UI::UIController* ui = uiController.Get()) {
        ui->BackToMenu();
    }
    // The popup is not in panels, so it has to be closed by name here. Its reference is read only
    // after BackToMenu, so a controller gone by then reads empty and is skipped.
    if (GamePauseController* pause = gamePauseController.Get()) {
        pause->ClosePanel();
    }
}

}  // namespace Crashyard::UI
