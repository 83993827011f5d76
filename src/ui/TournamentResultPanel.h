#pragma once

#include <vector>

#include "match/MatchData.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "ui/TournamentItemView.h"

class TournamentPanelController;

// The ladder of rounds shown after a tournament match: rounds won carry a check mark and the
// round just played shows its outcome.
class TournamentResultPanel : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<TournamentItemView>> itemViews;

    void Initialize(TournamentPanelController& controller);
    void ShowTournamentUi(const Crashyard::MatchData& matchData);
    void Init(bool isLevelPassed);

private:
    Platform::Ref<TournamentPanelController> _controller;
    int _activeTournamentRoundIndex = 0;
};
