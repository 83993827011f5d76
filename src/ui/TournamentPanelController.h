/*
 * Declares the controller that shows the tournament ladder for a fixed time and then asks the
 * in-game router for the match result.
 */
#pragma once

#include <memory>

#include "match/MatchData.h"
#include "platform/Coroutine.h"
#include "platform/Ref.h"
#include "ui/IInGameRouter.h"
#include "ui/IPanelController.h"
#include "ui/TournamentResultPanel.h"

class TournamentPanelController : public Crashyard::UI::IPanelController {
public:
    // In seconds, counted from ShowPanel.
    static constexpr float DisplayTime = 4.0f;

    Platform::Ref<TournamentResultPanel> View;

    void Initilize(Crashyard::UI::IInGameRouter& inGameController);
    // Shows the ladder and hands over to the result panel after its display time.
    void ShowPanel() override;
    void ClosePanel() override;
    // Call this before the display time runs out: the hand-over uses the data kept here.
    void LoadTournamentResult(const std::shared_ptr<const Crashyard::MatchData>& matchData);
    void LoadResultsPanel();

private:
    Platform::Task HandOverLater();

    Platform::Ref<Crashyard::UI::IInGameRouter> _inGameController;
    // Empty until LoadTournamentResult is called.
    std::shared_ptr<const Crashyard::MatchData> _matchData;
};
