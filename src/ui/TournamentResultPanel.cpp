/*
 * Turns a match's round and outcome into animation states for the items of the ladder.
 * ShowTournamentUi stores the round as an index and calls Init, which asks StatesOf about each
 * item and passes the answer to its view.
 */
#include "ui/TournamentResultPanel.h"

#include "platform/SceneObject.h"

#include <cstddef>

#include "ui/TournamentPanelController.h"

namespace {
struct ItemStates {
    AnimationState frame;
    AnimationState checkMark;
    AnimationState failMark;
};

constexpr ItemStates WonBefore{AnimationState::Inactive, AnimationState::Active,
                               AnimationState::Inactive};
constexpr ItemStates Blank{AnimationState::Inactive, AnimationState::Inactive,
                           AnimationState::Inactive};

// With activeRound 2 and a win, items 0 and 1 show their check marks at once, item 2 swaps its
// frame for a check mark, item 3 gains the frame and later items stay blank. After a loss item 2
// keeps its frame and gains the fail mark, and item 3 is blank too.
ItemStates StatesOf(int item, int activeRound, bool isLevelPassed) {
    if (item < activeRound) {
        return WonBefore;
    }
    if (item == activeRound) {
        return isLevelPassed ? ItemStates{AnimationState::Disappear, AnimationState::Appear,
                                          AnimationState::Inactive}
                             : ItemStates{AnimationState::Active, AnimationState::Inactive,
                                          AnimationState::Appear};
    }
    if (item == activeRound + 1 && isLevelPassed) {
        return {AnimationState::Appear, AnimationState::Inactive, AnimationState::Inactive};
    }
    return Blank;
}
}  // namespace

void TournamentResultPanel::Initialize(TournamentPanelController& controller) {
    _controller = controller;
    Object().SetActive(false);
}

void TournamentResultPanel::ShowTournamentUi(const Crashyard::MatchData& matchData) {
    // Rounds count from 1 and items from 0. Init reads this index, so it is set first.
    _activeTournamentRoundIndex = matchData.Round - 1;
    Init(matchData.DidPlayerWin());
}

void TournamentResultPanel::Init(bool isLevelPassed) {
    for (std::size_t i = 0; i < itemViews.size(); ++i) {
        // An empty slot is skipped but still counts as a round.
        if (itemViews[i]) {
            const ItemStates states =
                StatesOf(static_cast<int>(i), _activeTournamentRoundIndex, isLevelPassed);
            itemViews[i]->Init(states.frame, states.checkMark, states.failMark);
        }
    }
}
