/*
 * Shows the tournament ladder, waits, then moves on to the match result. LoadTournamentResult
 * keeps the match data and fills the view, ShowPanel starts the wait, and LoadResultsPanel passes
 * the kept data to the router.
 */
#include "ui/TournamentPanelController.h"

#include "platform/SceneObject.h"

void TournamentPanelController::Initilize(Crashyard::UI::IInGameRouter& inGameController) {
    _inGameController = inGameController;
    if (View) {
        View->Initialize(*this);
    }
}

void TournamentPanelController::ShowPanel() {
    if (View) {
        View->Object().SetActive(true);
    }
    StartCoroutine(HandOverLater());
}

void TournamentPanelController::ClosePanel() {
    if (View) {
        View->Object().SetActive(false);
    }
}

void TournamentPanelController::LoadTournamentResult(
    const std::shared_ptr<const Crashyard::MatchData>& matchData) {
    // Kept even without a view or when null, since LoadResultsPanel passes on whatever is stored
    // here.
    _matchData = matchData;
    if (View && matchData) {
        View->ShowTournamentUi(*matchData);
    }
}

void TournamentPanelController::LoadResultsPanel() {
    if (_inGameController) {
        _inGameController->LoadMatchResultPanel(_matchData);
    }
}

Platform::Task TournamentPanelController::HandOverLater() {
    co_await Platform::WaitForSeconds(DisplayTime);
    LoadResultsPanel();
}
